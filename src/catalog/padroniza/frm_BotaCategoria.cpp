#include "catalog/padroniza/frm_BotaCategoria.h"

TfrmBotaCategoria::TfrmBotaCategoria(QWidget *parent) : TPadronizaBase(padroniza::Padrao::Categoria, QStringLiteral("Padroniza Descrição do Produto"), parent)
{
    setObjectName(QStringLiteral("frmBotaCategoria"));
}

TfrmBotaCategoria::~TfrmBotaCategoria() = default;
