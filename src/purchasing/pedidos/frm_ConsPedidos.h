#pragma once

#include "purchasing/pedidos/PedidoBase.h"

// Read-only view of an order not yet received, handed over by the order grid.
class TfrmConsPedidos : public TPedidoBase
{
    Q_OBJECT
public:
    explicit TfrmConsPedidos(QWidget *parent = nullptr);
    ~TfrmConsPedidos() override;

    QString Public_IdPedidoA; // the order, handed by the order grid before it shows
    void FormShow();

protected:
    TfrmConsPedidos(QWidget *parent, Tipo tipo);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    virtual void antesDeLer() {}

private:
    bool m_aberto = false;
};

// The view of a received order: what goods receipt wrote into its lines and the invoice that answered it.
class TfrmConsPedidosR : public TfrmConsPedidos
{
    Q_OBJECT
public:
    explicit TfrmConsPedidosR(QWidget *parent = nullptr);
    ~TfrmConsPedidosR() override;

    QString Public_Recebto; // the order's received date "dd/mm/yyyy", handed by the order grid
    QLineEdit *edt_NFe;

protected:
    void antesDeLer() override;
    bool falhaAbertura(const QString &erro) override;
};
