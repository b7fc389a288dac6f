#pragma once

#include "core/FormPadrao.h"

class QPlainTextEdit;
class QPushButton;

// The free text a note carries as additional information.
class TfrmInfObs : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmInfObs(QWidget *parent = nullptr);
    ~TfrmInfObs() override;

    static constexpr int MaximoMemo = 220;

    QPlainTextEdit *MemoDesc;
    QPushButton *BtcBtn_Grava, *Btc1;
    QString pObservacao;

    void FormShow();
    void BtcBtn_GravaClick();
    void Btc1Click();
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    // Every way out (its buttons, a plain close) passes through FormClose.
    void done(int r) override;

private:
    void setupUi();
};

extern TfrmInfObs *frmInfObs;
