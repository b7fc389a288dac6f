#pragma once

#include "core/janelas/FormPadrao.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Adds the card payments of each coupon's NFC-e XML to a rebuilt coupon file of one terminal and date.
class TfrmCuponsTef : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmCuponsTef(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmCuponsTef() override;

    QComboBox *cb_Lojas;
    QLineEdit *edtData;
    QLineEdit *edtPDV;
    QLineEdit *edtLoja;
    QLineEdit *edtLeitura;
    QLineEdit *edtGravacao;
    QLabel *lblAguarde;
    QPlainTextEdit *mmo1;
    QPushButton *btnConsulta;
    QPushButton *btnFechar;

    QString pNumLoja;
    QString pCnpj_Loja;
    QString pLeitura;
    QString pGravacao;

    void FormShow() override;
    void cb_LojasChange();
    void edtDataKeyPress();
    void edtPDVExit();
    void btnConsultaClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // The store row; false after "Erro de leitura parâmetros de Loja".
    bool leLoja(const QString &codigo);
};
