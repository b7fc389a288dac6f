#pragma once

#include "core/FormPadrao.h"

class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

// Pick-list of suppliers and customers: search by number or by part of the name; the chosen row's number,
// name and type are left in edtCnpjCpf, edtRazaoSocial and edt_TipoCnpj for the caller.
class TfrmConsFornec : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmConsFornec(QWidget *parent = nullptr);
    ~TfrmConsFornec() override;

    QLabel *Label1;
    QLineEdit *edtCnpjCpf;
    QLabel *Label2;
    QLineEdit *edtRazaoSocial;
    ::StringGrid *StringGrid;
    QLabel *Label3;
    QPushButton *btnDespesas;
    QLabel *Label4;
    QLineEdit *edt_TipoCnpj;
    int Public_Chave = 0;

    void FormShow();
    void btnDespesasClick();
    void StringGridClick();
    void Transfere();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    bool m_preenchendo = false;
};

extern TfrmConsFornec *frmConsFornec;
