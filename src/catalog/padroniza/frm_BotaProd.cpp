#include "catalog/padroniza/frm_BotaProd.h"

TfrmBotaProd::TfrmBotaProd(QWidget *parent) : TPadronizaBase(padroniza::Padrao::Nome, QStringLiteral("Padroniza Descrição do Produto"), parent)
{
    setObjectName(QStringLiteral("frmBotaProd"));
}

TfrmBotaProd::~TfrmBotaProd() = default;
