#pragma once

#include "pos/relatorios/MovimentoPdv.h"
#include "pos/relatorios/frm_ConsMovOp.h"

class QLabel;

// What an operator received per tender at a terminal on a date, from the terminal's coupon file: one list for all
// the operator's coupons, cash net of the change given, sorted by tender code. One summary per opening.
class TfrmConsResOp : public TfrmConsOperador
{
    Q_OBJECT
public:
    explicit TfrmConsResOp(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmConsResOp() override;

    QList<relatorios::RegFin> Reg_Fin;

    void Btc1Click() override;
};

// The same from Cupons, one block per shift of the operator at the terminal with its first and last coupon time.
class TfrmConsResOpG : public TfrmConsOperador
{
    Q_OBJECT
public:
    explicit TfrmConsResOpG(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmConsResOpG() override;

    void Btc1Click() override;
};
