#pragma once

#include "reports/abc/CurvaAbc.h"

class TfrmRelABCQuantidade : public TCurvaAbc
{
    Q_OBJECT
public:
    explicit TfrmRelABCQuantidade(QWidget *parent = nullptr);
    ~TfrmRelABCQuantidade() override;
};
