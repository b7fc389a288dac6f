/*
 * Declares the print window for items received with differences in units or cost.
 */
#pragma once

#include "purchasing/grade/PedRecebidos.h"

class TfrmPedDivergentes : public TPedRecebidos
{
    Q_OBJECT
public:
    explicit TfrmPedDivergentes(QWidget *parent = nullptr);
    ~TfrmPedDivergentes() override;
};
