#include "catalog/padroniza/frm_BotaMarca.h"

TfrmBotaMarca::TfrmBotaMarca(QWidget *parent, const janelas::MeiosJanela &m)
    : TPadronizaBase(padroniza::Padrao::Marca, QStringLiteral("Padroniza Marca do Produto"), parent, m)
{
    setObjectName(QStringLiteral("frmBotaMarca"));
}

TfrmBotaMarca::~TfrmBotaMarca() = default;
