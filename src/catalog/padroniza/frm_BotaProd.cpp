#include "catalog/padroniza/frm_BotaProd.h"

TfrmBotaProd *frmBotaProd = nullptr;

TfrmBotaProd::TfrmBotaProd(QWidget *parent) : TPadronizaBase(padroniza::Padrao::Nome, QStringLiteral("Padroniza Descrição do Produto"), parent)
{
    setObjectName(QStringLiteral("frmBotaProd"));
    frmBotaProd = this;
}

TfrmBotaProd::~TfrmBotaProd()
{
    if (frmBotaProd == this)
        frmBotaProd = nullptr;
}
