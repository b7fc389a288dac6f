#pragma once

#include "catalog/padroniza/PadronizaBase.h"

class TfrmBotaProd : public TPadronizaBase
{
    Q_OBJECT
public:
    explicit TfrmBotaProd(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmBotaProd() override;
};
