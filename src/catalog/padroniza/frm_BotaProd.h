#pragma once

#include "catalog/padroniza/PadronizaBase.h"

class TfrmBotaProd : public TPadronizaBase
{
    Q_OBJECT
public:
    explicit TfrmBotaProd(QWidget *parent = nullptr);
    ~TfrmBotaProd() override;
};
