#pragma once

#include "invoicing/issuing/DialogoEmissao.h"

class QPlainTextEdit;
class QPushButton;

// The free text a note carries as additional information.
class TfrmInfObs : public TDialogoEmissao
{
    Q_OBJECT
public:
    explicit TfrmInfObs(QWidget *parent = nullptr);
    ~TfrmInfObs() override;

    static constexpr int MaximoMemo = 300;

    QPlainTextEdit *MemoDesc;
    QPushButton *BtcBtn_Grava, *Btc1;
    QString pObservacao;

    void FormShow() override;
    void BtcBtn_GravaClick();
    void Btc1Click();
    void FormClose() override;

private:
    void setupUi();
};
