#include "catalog/padroniza/frm_BotaCategoria.h"

TfrmBotaCategoria::TfrmBotaCategoria(QWidget *parent, const janelas::MeiosJanela &m)
    : TPadronizaBase(padroniza::Padrao::Categoria, QStringLiteral("Padroniza Descrição do Produto"), parent, m)
{
    setObjectName(QStringLiteral("frmBotaCategoria"));
}

TfrmBotaCategoria::~TfrmBotaCategoria() = default;
