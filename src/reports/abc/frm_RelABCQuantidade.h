#pragma once

#include "reports/base/RelatorioBase.h"

class TfrmRelABCQuantidade : public TRelatorioBase
{
    Q_OBJECT
public:
    explicit TfrmRelABCQuantidade(QWidget *parent = nullptr);
    ~TfrmRelABCQuantidade() override;

    void btnImprimeClick() override;
};
