#include "catalog/padroniza/frm_BotaGramatura.h"

TfrmBotaGramatura::TfrmBotaGramatura(QWidget *parent) : TPadronizaBase(padroniza::Padrao::Gramatura, QStringLiteral("Padroniza Gramatura do Produto"), parent)
{
    setObjectName(QStringLiteral("frmBotaGramatura"));
}

TfrmBotaGramatura::~TfrmBotaGramatura() = default;
