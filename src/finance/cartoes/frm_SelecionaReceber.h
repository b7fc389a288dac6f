#pragma once

#include "finance/pagamentos/SelecaoTitulos.h"

#include <optional>

class QLabel;
class QToolButton;

// "Seleciona Cartões para Recebimento" of the bank reconciliation: the open receivables that the operators of one
// account owe (and titles without operator) for a period of due or event dates, each with the operator's fee and
// the net amount; the marked ones are settled straight into the account's statement, all in one transaction.
class TfrmSelecionaReceber : public finance::pagamentos::TfrmSelecaoTitulos
{
    Q_OBJECT
public:
    // The reconciliation's account, its store's list entry and its period.
    struct Conciliacao
    {
        int lojaIndice = -1;
        QString banco, nomeBanco, agencia, nomeAgencia, conta, inicio, fim;
    };

    explicit TfrmSelecionaReceber(QWidget *parent, const janelas::MeiosJanela &m);
    TfrmSelecionaReceber(const Conciliacao &c, QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmSelecionaReceber() override;

    QLabel *lblBanco;
    QLabel *lblNomeBanco;
    QLabel *lblAgencia;
    QLabel *lblNomeAgencia;
    QLabel *lblConta;
    QComboBox *rgTipoConsulta; // 0 due date, 1 event date
    QLineEdit *edtPix, *edtDebito, *edtCredito, *edtTkt, *edtDinheiro, *edtOutros, *edtTitulos, *edtTaxas;
    QLabel *lblProgresso;
    QToolButton *Btc2; // "Baixa Títulos Marcados"
    QToolButton *btcMarca;
    QToolButton *btcDesmarca;

    void FormShow() override;
    // Settles the marked rows; true when they were written.
    bool Btc2Click();

protected:
    finance::pagamentos::Selecao selecao() const override;
    QStringList celulas(const finance::pagamentos::TituloLido &t) const override;
    void listou() override;

private:
    // the store the reconciliation chose, when it opened the window
    std::optional<int> m_lojaConciliacao;
};
