#pragma once

#include "core/janelas/FormPadrao.h"

class QLabel;
class TColorButton;

// The message window of TFormBase::Mensagens: one "Ok" button or "Sim"/"Não".
class TfrmMensagens : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmMensagens(QWidget *parent = nullptr);

    QLabel *lbl1;
    QLabel *lbl2;
    TColorButton *btnProssegue;
    TColorButton *btnSim;
    TColorButton *btnNao;

    int pTipo = 0; // 0: one button; other: two buttons
    QString pMensagens;
    bool pBotaoDefault = false; // in: the default answer; out: the answer

    void FormShow() override;
    void btnProssegueClick();
    void btnSimClick();
    void btnNaoClick();

    // A message of at most 32 characters stays whole; a longer one is split after the last blank or "-" among
    // its first 33 characters (after character 32 when there is none).
    static std::pair<QString, QString> divideMensagem(const QString &text);

protected:

private:
    void setupUi();
};
