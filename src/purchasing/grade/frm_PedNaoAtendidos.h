/*
 * Declares the print window for items whose received units are zero.
 */
#pragma once

#include "purchasing/grade/PedRecebidos.h"

class TfrmPedNaoAtendidos : public TPedRecebidos
{
    Q_OBJECT
public:
    explicit TfrmPedNaoAtendidos(QWidget *parent = nullptr);
    ~TfrmPedNaoAtendidos() override;
};
