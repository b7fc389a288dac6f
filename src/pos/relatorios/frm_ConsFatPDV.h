#pragma once

#include "pos/consultas/ConsultaPdv.h"

// Revenue of each terminal of a store on a date, from the terminals' cash-event files: sales minus cancellations.
// The terminals listed are those that left a configuration file, with the time it was last written.
class TfrmConsFatPDV : public TfrmConsultaPdv
{
    Q_OBJECT
public:
    explicit TfrmConsFatPDV(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmConsFatPDV() override;

    void Btc1Click() override;

protected:
    void showEvent(QShowEvent *event) override;
};

// The same per terminal from the coupon lines stored in Cupons: the totals of the coupons not cancelled.
class TfrmConsFatPDVG : public TfrmConsultaPdv
{
    Q_OBJECT
public:
    explicit TfrmConsFatPDVG(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmConsFatPDVG() override;

    void Btc1Click() override;

protected:
    void showEvent(QShowEvent *event) override;
};
