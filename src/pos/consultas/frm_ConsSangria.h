#pragma once

#include "pos/consultas/ConsultaPdv.h"

// The cash withdrawals of one terminal, or of every terminal ("000"), on one date, from the cash-event files.
class TfrmConsSangria : public TfrmConsultaPdv
{
    Q_OBJECT
public:
    explicit TfrmConsSangria(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmConsSangria() override;
    void Btc1Click() override;
};

// The event log of one terminal and date.
class TfrmConsLogs : public TfrmConsultaPdv
{
    Q_OBJECT
public:
    explicit TfrmConsLogs(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmConsLogs() override;
    void Btc1Click() override;
};
