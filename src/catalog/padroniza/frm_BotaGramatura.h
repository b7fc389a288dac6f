#pragma once

#include "catalog/padroniza/PadronizaBase.h"

class TfrmBotaGramatura : public TPadronizaBase
{
    Q_OBJECT
public:
    explicit TfrmBotaGramatura(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmBotaGramatura() override;
};
