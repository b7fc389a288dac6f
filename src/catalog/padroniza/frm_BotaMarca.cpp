#include "catalog/padroniza/frm_BotaMarca.h"

TfrmBotaMarca *frmBotaMarca = nullptr;

TfrmBotaMarca::TfrmBotaMarca(QWidget *parent) : TPadronizaBase(padroniza::Padrao::Marca, QStringLiteral("Padroniza Marca do Produto"), parent)
{
    setObjectName(QStringLiteral("frmBotaMarca"));
    frmBotaMarca = this;
}

TfrmBotaMarca::~TfrmBotaMarca()
{
    if (frmBotaMarca == this)
        frmBotaMarca = nullptr;
}
