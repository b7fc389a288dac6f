#pragma once

#include "core/janelas/FormPadrao.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class StringGrid;

namespace extrato
{
class ContaBancaria;
}

// "Consulta Extratos Bancários Importados": the lines that reconciliations kept for one account and period, which
// of them were paired, and on a double click the paired movement of our statement.
class TfrmBcoExtratoImp : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmBcoExtratoImp(QWidget *parent, const janelas::Meios &m);
    ~TfrmBcoExtratoImp() override;

    QComboBox *cmb_Loja;
    QLineEdit *edtBanco, *edtAgencia, *edtConta, *edtNomeBanco, *edtNomeAgencia;
    QLineEdit *edtInicial, *edtFinal;
    QToolButton *btcExtrato;
    QToolButton *btnConsulta;
    StringGrid *StringGrid1;
    QString pLoja = QStringLiteral("00");

    void FormShow() override;
    void btcExtratoClick();
    // Row from 1.
    void StringGrid1DblClick(int row);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    std::unique_ptr<extrato::ContaBancaria> m_conta;
};

// The movement of our statement that an imported line was paired with.
// A paired line of the imported statement: the movement it was paired with and the account it came in on.
struct LinhaImportada
{
    QString reg = {};
    QString tipo = {}; // "R" or "P"
    QString historico = {};
    QString banco = {};
    QString agencia = {};
    QString conta = {};
    QString nomeBanco = {};
    QString nomeAgencia = {};
};

class TfrmBcoExtratoImpCons : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmBcoExtratoImpCons(QWidget *parent, const janelas::MeiosJanela &m);
    explicit TfrmBcoExtratoImpCons(const LinhaImportada &linha, QWidget *parent, const janelas::MeiosJanela &m);

    QLineEdit *edtCnpj, *edtRazao, *edtNota, *edtSerie, *edtParcela, *edtLoja;
    QLineEdit *edtBanco, *edtAgencia, *edtConta, *edtNomeBanco, *edtNomeAgencia;
    QLineEdit *edtDoc, *edtCodLan, *edtDescLan, *edtDespesa, *edtDescDesp, *edtValorPago, *edtDataPagto, *edtObs;
    QLineEdit *edtHistBco;
    QLabel *lblPagRec;

    // Reads the movement; a failed read says "Problemas no Acesso, tente mais tarde, por favor.".
    void FormShow() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    LinhaImportada m_linha;
};
