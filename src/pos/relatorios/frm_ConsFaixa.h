#pragma once

#include "pos/consultas/ConsultaPdv.h"

// A store's sales of a date over ten hour bands, one row per terminal and a total row, from the terminals'
// cash-event files.
class TfrmConsFaixa : public TfrmConsultaPdv
{
    Q_OBJECT
public:
    explicit TfrmConsFaixa(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmConsFaixa() override;

    void Btc1Click() override;
};

// The same from the headers of the coupons stored in Cupons that were not cancelled.
class TfrmConsFaixaG : public TfrmConsultaPdv
{
    Q_OBJECT
public:
    explicit TfrmConsFaixaG(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmConsFaixaG() override;

    void Btc1Click() override;
};
