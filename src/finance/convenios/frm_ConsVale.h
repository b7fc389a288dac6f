#pragma once

#include "core/FormPadrao.h"
#include "platform/sys/Money.h"

class QLabel;
class QLineEdit;
class QToolButton;
class StringGrid;

// A buyer's charge-sale vouchers from a date, the credit limit and balance; stores the buyer's debt and opens the
// settlement of the pending vouchers. The customer register fills and reads it through the properties.
class TfrmConsVale : public TFormBase
{
    Q_OBJECT
    Q_PROPERTY(QString lblFuncionario READ nomeComprador WRITE setNomeComprador)
    Q_PROPERTY(QString pCpf_Funcionario MEMBER pCpf_Funcionario)
    Q_PROPERTY(Money pLimite_Funcionario MEMBER pLimite_Funcionario)
    Q_PROPERTY(Money pSaldo_Funcionario MEMBER pSaldo_Funcionario)
    Q_PROPERTY(Money pConsumo_Funcionario MEMBER pConsumo_Funcionario)
    Q_PROPERTY(QString edtLimite READ textoLimite WRITE setTextoLimite)
    Q_PROPERTY(QString edtSaldo READ textoSaldo WRITE setTextoSaldo)
public:
    explicit TfrmConsVale(QWidget *parent = nullptr);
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

    QString nomeComprador() const;
    void setNomeComprador(const QString &nome);
    QString textoLimite() const;
    void setTextoLimite(const QString &t);
    QString textoSaldo() const;
    void setTextoSaldo(const QString &t);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
};
