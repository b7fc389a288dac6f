#pragma once

#include "catalog/padroniza/PadronizaBase.h"

class TfrmBotaComplemento : public TPadronizaBase
{
    Q_OBJECT
public:
    explicit TfrmBotaComplemento(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmBotaComplemento() override;
};
