#include "catalog/padroniza/frm_BotaGramatura.h"

TfrmBotaGramatura *frmBotaGramatura = nullptr;

TfrmBotaGramatura::TfrmBotaGramatura(QWidget *parent) : TPadronizaBase(padroniza::Padrao::Gramatura, QStringLiteral("Padroniza Gramatura do Produto"), parent)
{
    setObjectName(QStringLiteral("frmBotaGramatura"));
    frmBotaGramatura = this;
}

TfrmBotaGramatura::~TfrmBotaGramatura()
{
    if (frmBotaGramatura == this)
        frmBotaGramatura = nullptr;
}
