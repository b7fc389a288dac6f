#pragma once

#include "purchasing/pedidos/PedidoBase.h"

// Alteration of an open order handed over by the order grid: terms, receiving date, suggestion settings,
// observations, freight (loaded as stored) and lines. A removed stored line and the new total are written at
// once, the rest by ins_pedidos_002 on saving. Orders delivered at the distribution centre and distributed get
// their additions through the plain item entry: new lines carry no distribution boxes.
class TfrmAltPedidos : public TPedidoBase, public purchasing::IPedidoAberto
{
    Q_OBJECT
public:
    explicit TfrmAltPedidos(QWidget *parent, const janelas::Meios &m);
    ~TfrmAltPedidos() override;

    void definePedido(const purchasing::PedidoAberto &aberto) override { m_pedido = aberto; }
    const QString &pedido() const { return m_pedido.pedido; }
    int Public_ItensPedido = 0;

    void FormShow() override;
    void Btc_IniciaPedidoClick();
    void Btc_GravaPedidoClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool removeGuardada(qint64 idItens, const QString &total) override;

private:
    void habilitaItens(bool on);
    purchasing::PedidoAberto m_pedido; // the order, named by the order grid before it shows
};
