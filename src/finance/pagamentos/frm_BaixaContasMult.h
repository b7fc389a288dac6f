#pragma once

#include "core/FormPadrao.h"
#include "finance/pagamentos/SelecaoTitulos.h"
#include "platform/sys/Relogio.h"

#include <QDateTime>
#include <functional>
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
class TfrmBaixaContasMult : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmBaixaContasMult(QWidget *parent = nullptr);
    ~TfrmBaixaContasMult() override;

    QLineEdit *edtBanco;
    QLineEdit *edtAgencia;
    QLineEdit *edtConta;
    QLineEdit *edtNomeBanco;
    QLineEdit *edtNomeAgencia;
    QLineEdit *edtDoc;
    QComboBox *cmbLanctos;
    QLineEdit *edtDataPagto;
    QLineEdit *edtObs;
    QLineEdit *edtDespesa;
    QLineEdit *edtDescDesp;
    QLineEdit *edtTotal;  // "Total Pago"
    QLineEdit *edtDevido; // "Total Devido"
    ::StringGrid *StringGrid;
    QToolButton *btcSeleciona;  // "Seleciona Títulos"
    QToolButton *btcBaixa;      // "Baixa Título"
    QToolButton *btcSubstitui;  // "Substitui Despesas Não Informadas"
    QToolButton *btcConsBanco;
    QToolButton *btcConsDesp;

    std::function<QDateTime()> agora = relogio::agora;

    void FormShow();
    void btcSelecionaClick();
    // Takes the picker's marked rows that are not listed yet.
    void recebeSelecao(const ::StringGrid &picker);
    void SomaTitulos();
    // A key typed on the grid's current cell; true when used.
    bool StringGridKeyPress(QChar k);
    void StringGridDblClick(int row);
    void btcSubstituiClick();
    bool Valida();
    QString GeraTripa() const;
    void btcBaixaClick();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    bool ehTitulo(int row) const;
    std::unique_ptr<extrato::ContaBancaria> m_conta;
    std::unique_ptr<finance::pagamentos::EditorValor> m_editor;
    bool m_mostrada = false;
};
