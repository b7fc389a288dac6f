#include "catalog/padroniza/frm_BotaProd.h"

TfrmBotaProd::TfrmBotaProd(QWidget *parent, const janelas::MeiosJanela &m)
    : TPadronizaBase(padroniza::Padrao::Nome, QStringLiteral("Padroniza Descrição do Produto"), parent, m)
{
    setObjectName(QStringLiteral("frmBotaProd"));
}

TfrmBotaProd::~TfrmBotaProd() = default;
