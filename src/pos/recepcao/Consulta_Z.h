#pragma once

#include "core/FormPadrao.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Shows a terminal's day-closing report as the terminal wrote it.
class TConsulta_Z : public TFormBase
{
    Q_OBJECT
public:
    explicit TConsulta_Z(QWidget *parent = nullptr);
    ~TConsulta_Z() override;

    QLabel *lbl_PDV;
    QPlainTextEdit *Memo1;
    QPushButton *Btc3;

    // Full name of the report file, set by the caller before showing.
    QString Public_ArquivoXML3;

    void FormShow();

protected:
    void showEvent(QShowEvent *event) override;
};
