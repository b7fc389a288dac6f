#pragma once

#include "stock/relatorios/RelBalancoBase.h"

// Count sheets: a store's products, one line per barcode, with the current stock.
class TfrmRelDigBalanco : public TRelBalancoBase
{
    Q_OBJECT
public:
    explicit TfrmRelDigBalanco(QWidget *parent = nullptr);
    ~TfrmRelDigBalanco() override;
};
