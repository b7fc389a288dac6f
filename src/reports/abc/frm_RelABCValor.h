#pragma once

#include "reports/base/RelatorioBase.h"

class TfrmRelABCValor : public TRelatorioBase
{
    Q_OBJECT
public:
    explicit TfrmRelABCValor(QWidget *parent = nullptr);
    ~TfrmRelABCValor() override;

    void btnImprimeClick() override;
};
