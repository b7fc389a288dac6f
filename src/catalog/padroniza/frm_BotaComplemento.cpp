#include "catalog/padroniza/frm_BotaComplemento.h"

TfrmBotaComplemento::TfrmBotaComplemento(QWidget *parent, const janelas::MeiosJanela &m)
    : TPadronizaBase(padroniza::Padrao::Complemento,
                     QStringLiteral("Padroniza Complemento / gera Descrição do Produto"), parent, m)
{
    setObjectName(QStringLiteral("frmBotaComplemento"));
}

TfrmBotaComplemento::~TfrmBotaComplemento() = default;
