#pragma once

#include "catalog/padroniza/PadronizaBase.h"

class TfrmBotaCategoria : public TPadronizaBase
{
    Q_OBJECT
public:
    explicit TfrmBotaCategoria(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmBotaCategoria() override;
};
