#pragma once

#include "stock/avarias/ImpTrocaBase.h"

// Exchanges of all suppliers or of one, per period.
class TfrmImpTrocaFornec : public TImpTrocaBase
{
    Q_OBJECT
public:
    explicit TfrmImpTrocaFornec(QWidget *parent = nullptr);
    ~TfrmImpTrocaFornec() override;
};

// Exchanges of one supplier, whose CNPJ/CPF is required.
class TfrmImpTrocaPorFornec : public TImpTrocaBase
{
    Q_OBJECT
public:
    explicit TfrmImpTrocaPorFornec(QWidget *parent = nullptr);
    ~TfrmImpTrocaPorFornec() override;
};
