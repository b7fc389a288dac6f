#pragma once

#include "core/janelas/FormPadrao.h"

class QBoxLayout;
class QPushButton;

// The small modal dialogs of the issuing windows: FormShow on every showing, FormClose on every way out (their
// buttons, a plain close).
class TDialogoEmissao : public TFormBase
{
    Q_OBJECT
public:
    using TFormBase::TFormBase;
    virtual void FormClose() {}

protected:
    void done(int r) override;
    // The dialog's store button and "Abandona Procedimento" side by side at the foot of `raiz`.
    void botoesGravaAbandona(QBoxLayout *raiz, const QString &grava, QPushButton *&BtcBtn_Grava, QPushButton *&Btc1);
};
