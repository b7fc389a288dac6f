#pragma once

#include "invoicing/issuing/DialogoEmissao.h"
#include "nfe/componente/TextoNFe.h"

class QPlainTextEdit;
class QPushButton;

// The free text a note carries as additional information.
class TfrmInfObs : public TDialogoEmissao
{
    Q_OBJECT
public:
    explicit TfrmInfObs(QWidget *parent, const janelas::MeiosJanela &m);
    // `observacao`: the text the note carries so far.
    explicit TfrmInfObs(const QString &observacao, QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmInfObs() override;

    // The text as the window leaves it, read by the note after it closes.
    const QString &observacao() const { return pObservacao; }

    static constexpr int MaximoMemo = 300;
    // How the note's writer will convert the text, for what the window shows before keeping it.
    textonfe::Opcoes opcoes;

    QPlainTextEdit *MemoDesc;
    QPushButton *BtcBtn_Grava, *Btc1;

    void FormShow() override;
    void BtcBtn_GravaClick();
    void Btc1Click();
    void FormClose() override;

private:
    QString pObservacao;
    void setupUi();
};
