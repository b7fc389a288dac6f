#pragma once

#include "reports/abc/CurvaAbc.h"

class TfrmRelABCValor : public TCurvaAbc
{
    Q_OBJECT
public:
    explicit TfrmRelABCValor(QWidget *parent = nullptr);
    ~TfrmRelABCValor() override;
};
