#pragma once

#include "sales/pedidos/PedidoVendaBase.h"

// A new route order: typed here, stored by one call of the creation function, its dispatch manifest offered.
class TfrmPedidosVendaInc : public PedidoVendaBase
{
    Q_OBJECT
public:
    explicit TfrmPedidosVendaInc(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmPedidosVendaInc() override;

    QString pTripa;

    // The packed items ("id|value|quantity|...") and the running total.
    void GeraItens();

protected:
    void FormShow() override;
    bool grava(bool comPergunta) override;
};
