#pragma once

#include "reports/base/RelatorioBase.h"

// RTR025: the products sold in a store and period, one line per product with its quantity, value and ICMS rate.
class TfrmRelProdVendICMS : public TRelatorioBase
{
    Q_OBJECT
public:
    explicit TfrmRelProdVendICMS(QWidget *parent = nullptr);
    ~TfrmRelProdVendICMS() override;

    void FormShow() override;
    void btnImprimeClick() override;
};
