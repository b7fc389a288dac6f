#pragma once

#include "core/janelas/FormPadrao.h"

#include <QStringList>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StringGrid;

// Every coupon line of one product on every terminal of a store over a period, with the operator who closed
// each coupon, read from the terminals' coupon files.
class TfrmConsProdOp : public TFormBase
{
    Q_OBJECT
public:
    // It opens the product look-up by name: it is handed everything.
    explicit TfrmConsProdOp(QWidget *parent, const janelas::Meios &m);
    ~TfrmConsProdOp() override;

    QComboBox *cb_Lojas;
    QLineEdit *edtDataIni;
    QLineEdit *edtDataFim;
    QLineEdit *edt_IdProd;
    QPushButton *btn_ConsProd;
    QLineEdit *edt_DescProd;
    QLineEdit *edtEan;
    QLineEdit *edt_Gravacao;
    QLineEdit *edt_Tot;
    QPlainTextEdit *memoTrab;
    StringGrid *StringGrid1;
    QPushButton *Btc1;
    QPushButton *Btc3;

    QString pCnpj_Loja;
    QString pLeitura;
    QString pGravacao;
    QStringList pMatriz_Ean;

    void FormShow() override;
    void edt_IdProdKeyPress();
    void btn_ConsProdClick();
    void Btc1Click();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    // The product's description and barcodes; false when it is not found or cannot be read.
    bool leProduto(const QString &id);
    const janelas::Meios m_faces;
};
