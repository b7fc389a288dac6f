#include "invoicing/issuing/DialogoEmissao.h"

#include "core/janelas/ColorButton.h"

#include <QBoxLayout>

void TDialogoEmissao::done(int r)
{
    FormClose();
    TFormBase::done(r);
}

void TDialogoEmissao::botoesGravaAbandona(QBoxLayout *raiz, const QString &grava, QPushButton *&BtcBtn_Grava,
                                          QPushButton *&Btc1)
{
    auto *botoes = new QHBoxLayout;
    BtcBtn_Grava = new TColorButton(grava, this);
    BtcBtn_Grava->setObjectName(QStringLiteral("BtcBtn_Grava"));
    Btc1 = new TColorButton(QStringLiteral("Abandona Procedimento"), this);
    Btc1->setObjectName(QStringLiteral("Btc1"));
    botoes->addWidget(BtcBtn_Grava);
    botoes->addWidget(Btc1);
    raiz->addLayout(botoes);
}
