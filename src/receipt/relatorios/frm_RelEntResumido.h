#pragma once

#include "core/FormPadrao.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TRadioGroup;

// Received notes of one store and receipt period in summary (MVE003), with the first installment's due date and
// payment condition, printed from "Rel_EntResumido2.fr3". Closing only hides it.
class TfrmRelEntResumido : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmRelEntResumido(QWidget *parent = nullptr);
    ~TfrmRelEntResumido() override;

    QComboBox *cb_Loja;
    QLineEdit *edt_Inicial;
    QLineEdit *edt_Final;
    TRadioGroup *RdOrdem;
    QCheckBox *ckBonif;
    QPushButton *Btc1;
    QString pLoja;

    void FormShow();
    void edt_InicialKeyPress(QObject *Sender, QChar &Key);
    void Btc1Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
};

extern TfrmRelEntResumido *frmRelEntResumido;
