#pragma once

#include "purchasing/pedidos/PedidoBase.h"

// Shows an open order read-only and deletes it with all its lines through del_pedidos_001.
class TfrmDelPedidos : public TPedidoBase, public purchasing::IPedidoAberto
{
    Q_OBJECT
public:
    explicit TfrmDelPedidos(QWidget *parent, const janelas::Meios &m);
    ~TfrmDelPedidos() override;

    void definePedido(const purchasing::PedidoAberto &aberto) override { m_pedido = aberto; }
    const QString &pedido() const { return m_pedido.pedido; }

    void FormShow() override;
    void Btc_GravaPedidoClick();

protected:

private:
    purchasing::PedidoAberto m_pedido; // the order, named by the order grid before it shows
};
