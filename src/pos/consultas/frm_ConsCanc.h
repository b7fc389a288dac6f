#pragma once

#include "pos/consultas/ConsultaPdv.h"

// The cancelled items of one terminal and date with who cancelled them, from the terminal's coupon file.
class TfrmConsCanc : public TfrmConsultaPdv
{
    Q_OBJECT
public:
    explicit TfrmConsCanc(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmConsCanc() override;
    void Btc1Click() override;
};

// The same list read from the coupon lines stored in Cupons.
class TfrmConsCancG : public TfrmConsultaPdv
{
    Q_OBJECT
public:
    explicit TfrmConsCancG(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmConsCancG() override;
    void Btc1Click() override;
};
