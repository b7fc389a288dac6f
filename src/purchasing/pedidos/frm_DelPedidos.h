#pragma once

#include "purchasing/pedidos/PedidoBase.h"

// Shows an open order read-only and deletes it with all its lines through del_pedidos_001.
class TfrmDelPedidos : public TPedidoBase
{
    Q_OBJECT
public:
    explicit TfrmDelPedidos(QWidget *parent = nullptr);
    ~TfrmDelPedidos() override;

    QString Public_IdPedidoA; // the order, handed by the order grid before it shows

    void FormShow();
    void Btc_GravaPedidoClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_aberto = false;
};
