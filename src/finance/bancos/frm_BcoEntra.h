#pragma once

#include "core/janelas/FormPadrao.h"
#include "finance/bancos/dados/ExtratoSql.h"

#include <memory>
#include <optional>

namespace janelas
{
struct Falha;
}

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

namespace extrato
{
class ContaBancaria;
}

// One bank movement typed by hand: a credit with a revenue category (this window) or a debit with an expense
// category (TfrmBcoSai), written as one statement row that settles no title.
class TfrmBcoEntra : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmBcoEntra(QWidget *parent, const janelas::Meios &m);
    ~TfrmBcoEntra() override;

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
    QLabel *lblDespesa;
    QToolButton *btcBaixa;
    QToolButton *btcConsHist;
    QToolButton *btnConsulta;
    QToolButton *btcConsDesp;
    QString pLoja;

    void FormShow() override;
    void FormClose();
    void cmbLojasChange();
    void btcBaixaClick();
    bool Valida();
    void btcConsHistClick();
    void btnConsultaClick();
    void btcConsDespClick();
    // Enter in the category field.
    void edtDespesaEnter();

protected:
    // What the credit and the debit windows differ in.
    struct Lado
    {
        QString nome;   // window name
        QString titulo; // caption
        QString rotulo; // category label
        extrato::Plano plano;
        QString naoCadastrada;
        QString tituloCategoria;
        QString tp;
        QString tipo;
        // the caption of a second message with the database's own text after a failed step (none when unset)
        std::optional<QString> tituloDetalhe = std::nullopt;
    };
    TfrmBcoEntra(QWidget *parent, const janelas::Meios &m, const Lado &lado);

    void closeEvent(QCloseEvent *event) override;

    // The checks from the category to the amount; `falta` and `tituloFalta` say an empty category.
    bool validaLancamento(const QString &falta, const QString &tituloFalta);
    // The movement in the fields.
    extrato::Movimento movimento() const;
    // A failed read of the window: the notice, logged under "Erro Select " and the window's name.
    janelas::Falha falhaLeitura() const;

    Lado m_lado;
    const janelas::Meios m_faces;

private:
    void setupUi();
    void conectaSinais();
    void limpaMovimento();
    std::unique_ptr<extrato::ContaBancaria> m_conta;
    bool m_preenchendo = false;
};

class TfrmBcoSai : public TfrmBcoEntra
{
    Q_OBJECT
public:
    explicit TfrmBcoSai(QWidget *parent, const janelas::Meios &m);
    ~TfrmBcoSai() override;
};
