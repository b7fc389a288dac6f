#pragma once

#include "sales/pedidos/PedidoVendaBase.h"

#include <QString>

namespace pedidos
{
// An order printed for good can no longer change: the grid and the change window say so alike.
inline const QString DocumentoBloqueado =
    QStringLiteral("Documento já Bloqueado. Impressão Definitiva já foi Selecionada");
} // namespace pedidos

// Alteration of an open route order: people and vehicle saved by "Gravar", each item added or removed written at
// once with store 1's stock.
class TfrmPedidosVendaAlt : public PedidoVendaBase
{
    Q_OBJECT
public:
    explicit TfrmPedidosVendaAlt(QWidget *parent, const janelas::MeiosTodosRelatorio &m);
    explicit TfrmPedidosVendaAlt(const PedidoDaGrade &pedido, QWidget *parent, const janelas::MeiosTodosRelatorio &m);
    ~TfrmPedidosVendaAlt() override;

    qint64 pIdPedVendItens = 0;

protected:
    void FormShow() override;
    bool grava(bool comPergunta) override;
    bool gravaItem(QString &chaveItem) override;
    bool removeItem(int row) override;
    void preencheItens(const QList<pedidos::ItemPedido> &itens) override;
};
