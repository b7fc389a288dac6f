#pragma once

#include "core/FormPadrao.h"

class QLineEdit;
class QPushButton;
class StringGrid;

// Bank-account look-up by part of the bank's name; the chosen row is left in cBco, cAge, cCC, cNomeBco and
// cNomeAge when the window closes (all empty when nothing was listed).
class TfrmConsBanco : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmConsBanco(QWidget *parent = nullptr);
    ~TfrmConsBanco() override;

    QLineEdit *edtRazaoSocial;
    QPushButton *btnDespesas;
    ::StringGrid *StringGrid;
    int Public_Chave = 0;
    QString cBco;
    QString cAge;
    QString cCC;
    QString cNomeBco;
    QString cNomeAge;

    void btnDespesasClick();
    void StringGridClick();
    void FormClose();

    void done(int r) override; // Escape and the close button also leave the chosen row

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    bool m_preenchendo = false;
};

extern TfrmConsBanco *frmConsBanco;
