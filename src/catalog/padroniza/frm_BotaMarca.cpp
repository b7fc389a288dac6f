#include "catalog/padroniza/frm_BotaMarca.h"

TfrmBotaMarca::TfrmBotaMarca(QWidget *parent) : TPadronizaBase(padroniza::Padrao::Marca, QStringLiteral("Padroniza Marca do Produto"), parent)
{
    setObjectName(QStringLiteral("frmBotaMarca"));
}

TfrmBotaMarca::~TfrmBotaMarca() = default;
