#pragma once

#include "pos/consultas/ConsultaPdv.h"

// The coupons of one terminal and date as a receipt, read from the terminal's coupon file; one coupon or all.
class TfrmConsCupons : public TfrmConsultaPdv
{
    Q_OBJECT
public:
    explicit TfrmConsCupons(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmConsCupons() override;

    QLineEdit *edtCupom;

    void edtCupomKeyPress();
    void Btc1Click() override;
};

// The same receipt read from the coupon lines stored in Cupons.
class TfrmConsCuponsG : public TfrmConsultaPdv
{
    Q_OBJECT
public:
    explicit TfrmConsCuponsG(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmConsCuponsG() override;

    void Btc1Click() override;
};

namespace consultas
{
// Row writers the coupon twins share.
QStringList linhaTotal(const QString &valor);
QStringList linhaPagamento(const QString &descricao, const QString &valor);
QStringList linhaTroco(const QString &valor);
QStringList linhaSeparador();
} // namespace consultas
