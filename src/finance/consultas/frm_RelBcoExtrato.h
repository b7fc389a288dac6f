#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "platform/sys/Money.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;
namespace extrato
{
class ContaBancaria;
}

// "Extrato Bancário": the statement of one bank account for a period, printed through Extrato.fr3: the opening
// balance (credits less debits before the start date, every store) and the period's movements with a running
// balance. It writes nothing.
class TfrmRelBcoExtrato : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    explicit TfrmRelBcoExtrato(QWidget *parent, const janelas::MeiosTodosRelatorio &m);
    ~TfrmRelBcoExtrato() override;

    QLineEdit *edtBanco;
    QLineEdit *edtAgencia;
    QLineEdit *edtConta;
    QLineEdit *edtNomeBanco;
    QLineEdit *edtNomeAgencia;
    QToolButton *btnConsBanco;
    QPushButton *btnFechar;

    Money pCredito, pDebito;

    void FormShow() override;
    void edtBancoKeyPress(QObject *Sender, QChar &Key);
    void btnConsBancoClick();
    bool ValData();
    void btnImprimeClick();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    void avisa(const QString &texto) override;

private:
    void setupUi();
    bool somaSaldo(const QString &ini);
    std::unique_ptr<extrato::ContaBancaria> m_conta;
};
