#include "catalog/padroniza/frm_BotaComplemento.h"

TfrmBotaComplemento::TfrmBotaComplemento(QWidget *parent) : TPadronizaBase(padroniza::Padrao::Complemento, QStringLiteral("Padroniza Complemento / gera Descrição do Produto"), parent)
{
    setObjectName(QStringLiteral("frmBotaComplemento"));
}

TfrmBotaComplemento::~TfrmBotaComplemento() = default;
