#include "catalog/padroniza/frm_BotaGramatura.h"

TfrmBotaGramatura::TfrmBotaGramatura(QWidget *parent, const janelas::MeiosJanela &m)
    : TPadronizaBase(padroniza::Padrao::Gramatura, QStringLiteral("Padroniza Gramatura do Produto"), parent, m)
{
    setObjectName(QStringLiteral("frmBotaGramatura"));
}

TfrmBotaGramatura::~TfrmBotaGramatura() = default;
