#pragma once

#include "sales/pedidos/PedidoVendaBase.h"

// The return of a route order: taken out, sold and returned per item, the return checker and vehicle recorded,
// the return manifest, and the settlement after which nothing changes.
class TfrmPedidosVendaRet : public PedidoVendaBase
{
    Q_OBJECT
public:
    explicit TfrmPedidosVendaRet(QWidget *parent, const janelas::MeiosTodosRelatorio &m);
    explicit TfrmPedidosVendaRet(const PedidoDaGrade &pedido, QWidget *parent, const janelas::MeiosTodosRelatorio &m);
    ~TfrmPedidosVendaRet() override;

    bool p_Conferido = false;
    int Public_Chave = 0;

    void MostraLinha(int row);
    void btnImprimeClick();
    void btnBloqueiaClick();
    Money SomaItens() override;

protected:
    void FormShow() override;
    bool grava(bool comPergunta) override;
    void preencheItens(const QList<pedidos::ItemPedido> &itens) override;

private:
    QList<Money> m_valores; // unit value of each item row, for the running total
};
