#pragma once

#include "stock/relatorios/RelBalancoBase.h"

// Counted products of a store with the date, time and type of each count.
class TfrmRelProdInvData : public TRelBalancoBase
{
    Q_OBJECT
public:
    explicit TfrmRelProdInvData(QWidget *parent = nullptr);
    ~TfrmRelProdInvData() override;
};

// Counted products of a store, quantity only; every store may be printed.
class TfrmRelProdInvProd : public TRelBalancoBase
{
    Q_OBJECT
public:
    explicit TfrmRelProdInvProd(QWidget *parent = nullptr);
    ~TfrmRelProdInvProd() override;
};
