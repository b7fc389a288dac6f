#include "catalog/padroniza/frm_BotaCategoria.h"

TfrmBotaCategoria *frmBotaCategoria = nullptr;

TfrmBotaCategoria::TfrmBotaCategoria(QWidget *parent) : TPadronizaBase(padroniza::Padrao::Categoria, QStringLiteral("Padroniza Descrição do Produto"), parent)
{
    setObjectName(QStringLiteral("frmBotaCategoria"));
    frmBotaCategoria = this;
}

TfrmBotaCategoria::~TfrmBotaCategoria()
{
    if (frmBotaCategoria == this)
        frmBotaCategoria = nullptr;
}
