#pragma once

#include "catalog/padroniza/PadronizaBase.h"

class TfrmBotaMarca : public TPadronizaBase
{
    Q_OBJECT
public:
    explicit TfrmBotaMarca(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmBotaMarca() override;
};
