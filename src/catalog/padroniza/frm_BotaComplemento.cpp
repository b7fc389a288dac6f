#include "catalog/padroniza/frm_BotaComplemento.h"

TfrmBotaComplemento *frmBotaComplemento = nullptr;

TfrmBotaComplemento::TfrmBotaComplemento(QWidget *parent) : TPadronizaBase(padroniza::Padrao::Complemento, QStringLiteral("Padroniza Complemento / gera Descrição do Produto"), parent)
{
    setObjectName(QStringLiteral("frmBotaComplemento"));
    frmBotaComplemento = this;
}

TfrmBotaComplemento::~TfrmBotaComplemento()
{
    if (frmBotaComplemento == this)
        frmBotaComplemento = nullptr;
}
