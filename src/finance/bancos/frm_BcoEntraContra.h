/*
 * Lays out a form that enters a movement touching two bank accounts at once. Fields ending in 2
 * belong to one account block and their unsuffixed twins to the other, and the form owns a
 * ContaBancaria object for each of its two accounts. A protected constructor takes a Variante,
 * through which the derived class reuses the whole form; that class declares no fields or handlers
 * of its own, so a change to the base reaches both screens.
 */
#pragma once

#include "core/janelas/FormPadrao.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace extrato
{
class ContaBancaria;
}

// One movement between two bank accounts of the chain: the first account, with a revenue category, is credited
// and the second, with an expense category, debited, both written by one server function in one call.
// TfrmBcoSaiContra shows the second account on top.
class TfrmBcoEntraContra : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmBcoEntraContra(QWidget *parent, const janelas::Meios &m);
    ~TfrmBcoEntraContra() override;

    QComboBox *cmbLojas;
    QLineEdit *edtBanco;
    QLineEdit *edtAgencia;
    QLineEdit *edtConta;
    QLineEdit *edtNomeBanco;
    QLineEdit *edtNomeAgencia;
    QLineEdit *edtDoc;
    QComboBox *cmbLanctos;
    QLineEdit *edtValorPago;
    QLineEdit *edtDataPagto;
    QLineEdit *edtObs;
    QLineEdit *edtDespesa;
    QLineEdit *edtDescDesp;
    QToolButton *btcBaixa;
    QToolButton *btcConsHist;
    QToolButton *btnConsulta;
    QToolButton *btcConsDesp;
    QLineEdit *edtBanco2;
    QLineEdit *edtAgencia2;
    QLineEdit *edtConta2;
    QLineEdit *edtNomeBanco2;
    QLineEdit *edtNomeAgencia2;
    QComboBox *cmbLanctos2;
    QLineEdit *edtDespesa2;
    QLineEdit *edtDescDesp2;
    QToolButton *btcConsDesp2;
    QLineEdit *edtValor2;
    QLineEdit *edtObs2;
    QToolButton *ColorButton1;
    QString pLoja;
    int pCredDeb = 1;

    void FormShow() override;
    void FormClose();
    void cmbLojasChange();
    void btcBaixaClick();
    bool Valida();
    void btcConsHistClick();
    void ColorButton1Click();
    void btnConsultaClick();
    void btcConsDespClick();
    void btcConsDesp2Click();
    void edtDespesaEnter();
    void edtDespesa2Enter();

protected:
    // Holds what may differ between the two screens as plain data, so one implementation can serve
    // both. The form keeps its Variante by value in m_var.
    struct Variante
    {
        QString nome;
        QString titulo;
        QString funcao;
        bool segundaEmCima;
        QString tituloDespesaNaoCadastrada; // at save
    };
    TfrmBcoEntraContra(QWidget *parent, const janelas::Meios &m, const Variante &v);

    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void conectaSinais();
    void copiaValor();
    extrato::ContaBancaria &blocoDe(int n) const;
    QString local() const;
    Variante m_var;
    const janelas::Meios m_faces;
    // Sole owners of the two account objects. ContaBancaria is only forward-declared in this
    // header, so the form's destructor has to be defined where the type is complete.
    std::unique_ptr<extrato::ContaBancaria> m_conta1;
    std::unique_ptr<extrato::ContaBancaria> m_conta2;
    bool m_preenchendo = false;
};

class TfrmBcoSaiContra : public TfrmBcoEntraContra
{
    Q_OBJECT
public:
    explicit TfrmBcoSaiContra(QWidget *parent, const janelas::Meios &m);
    ~TfrmBcoSaiContra() override;
};
