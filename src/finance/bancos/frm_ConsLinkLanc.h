#pragma once

#include "core/FormPadrao.h"

class QLabel;
class QLineEdit;
class StringGrid;

// The links of one bank to our history codes; the row current when it closes is what the caller reads
// (edtIdLan our code, the rest of the row beside it).
class TfrmConsLinkLanc : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmConsLinkLanc(QWidget *parent = nullptr);
    ~TfrmConsLinkLanc() override;

    QString pSQL; // selects id_lancto_bc, desc_bco, id_lancto_fk, desc_lancto of the bank bound as :banco
    QLineEdit *edtBanco;
    QLineEdit *edtNomeBanco;
    QLineEdit *edtIdLanBco;
    QLineEdit *edtDescLanBco;
    QLineEdit *edtIdLan;
    QLineEdit *edtDescLan;
    ::StringGrid *StringGrid;
    QLabel *lblDica;

    void FormShow();
    void StringGridClick();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    bool m_mostrada = false;
};

extern TfrmConsLinkLanc *frmConsLinkLanc;
