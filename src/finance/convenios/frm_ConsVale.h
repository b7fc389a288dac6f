#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/sys/Money.h"
#include "registries/fornecedores/ValesComprador.h"

class QLabel;
class QLineEdit;
class QToolButton;
class StringGrid;

// A buyer's charge-sale vouchers from a date, the credit limit and balance; stores the buyer's debt and opens the
// settlement of the pending vouchers. The customer register hands it the buyer and takes back the debt.
class TfrmConsVale : public TFormBase, public fornecedores::IValesComprador
{
    Q_OBJECT
public:
    explicit TfrmConsVale(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsVale() override;

    QString pCpf_Funcionario;
    Money pLimite_Funcionario;
    Money pSaldo_Funcionario;
    Money pConsumo_Funcionario;

    QLabel *lblFuncionario;
    QLineEdit *edt_Data;
    QLineEdit *edtLimite;
    QLineEdit *edtSaldo;
    QToolButton *Btc1;
    QToolButton *Btc3;
    QToolButton *ColorButton1;
    ::StringGrid *StringGrid1;

    void Btc1Click();
    void ColorButton1Click();
    void edt_DataEnter();
    // Sum of the buyer's vouchers stored as consumption when it changed; false after a database failure.
    bool AtualizaDivida();

    void defineComprador(const fornecedores::CompradorVales &comprador) override;
    std::optional<fornecedores::DividaComprador> escolhida() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
};
