#pragma once

#include "purchasing/pedidos/PedidoBase.h"

// Read-only view of an order not yet received, handed over by the order grid.
class TfrmConsPedidos : public TPedidoBase, public purchasing::IPedidoAberto
{
    Q_OBJECT
public:
    explicit TfrmConsPedidos(QWidget *parent, const janelas::Meios &m);
    ~TfrmConsPedidos() override;

    void definePedido(const purchasing::PedidoAberto &aberto) override { m_pedido = aberto; }
    const QString &pedido() const { return m_pedido.pedido; }
    void FormShow() override;

protected:
    TfrmConsPedidos(QWidget *parent, const janelas::Meios &m, Tipo tipo);
    void closeEvent(QCloseEvent *event) override;
    virtual void antesDeLer() {}

    purchasing::PedidoAberto m_pedido; // the order, named by the order grid before it shows

private:
};

// The view of a received order: what goods receipt wrote into its lines and the invoice that answered it.
class TfrmConsPedidosR : public TfrmConsPedidos
{
    Q_OBJECT
public:
    explicit TfrmConsPedidosR(QWidget *parent, const janelas::Meios &m);
    ~TfrmConsPedidosR() override;

    QLineEdit *edt_NFe;

protected:
    void antesDeLer() override;
    bool falhaAbertura(const QString &erro) override;
};
