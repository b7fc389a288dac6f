#pragma once

#include "finance/comum/BaixaTitulos.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QToolButton;
class StringGrid;

namespace extrato
{
class ContaBancaria;
}

// "Baixa Múltiplos Títulos": several payables, picked with TfrmSelecionaPagto, paid with one bank movement through
// ins_pagtodiv_001; each title with its own amount and expense category. The window lives for one batch.
class TfrmBaixaContasMult : public finance::comum::TBaixaTitulos
{
    Q_OBJECT
public:
    explicit TfrmBaixaContasMult(QWidget *parent, const janelas::Meios &m);
    ~TfrmBaixaContasMult() override;

    QLineEdit *edtBanco;
    QLineEdit *edtAgencia;
    QLineEdit *edtConta;
    QLineEdit *edtNomeBanco;
    QLineEdit *edtNomeAgencia;
    QLineEdit *edtObs;
    QLineEdit *edtDespesa;
    QLineEdit *edtDescDesp;
    // edtTotal "Total Pago", edtDevido "Total Devido", btcBaixa "Baixa Título"
    QToolButton *btcSeleciona;  // "Seleciona Títulos"
    QToolButton *btcSubstitui;  // "Substitui Despesas Não Informadas"
    QToolButton *btcConsBanco;
    QToolButton *btcConsDesp;

    void btcSelecionaClick();
    void recebeSelecao(const ::StringGrid &picker) override;
    void btcSubstituiClick();
    bool Valida() override;
    QString GeraTripa() const;
    void btcBaixaClick();

protected:
    // F2 on the expense column looks the category up
    bool teclaPropria(QKeyEvent *e) override;
    void linhaExcluida() override { SomaTitulos(); }

private:
    void setupUi();
    std::unique_ptr<extrato::ContaBancaria> m_conta;
};
