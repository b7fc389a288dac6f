#pragma once

#include <QList>
#include <QString>

namespace db
{
class DbConnection;
}

namespace purchasing
{
// A product in one store as the item entry shows it.
struct ProdutoLoja
{
    QString id, descricao, cstPisCofins, unidade, qtdCaixa, cst, icms, redBc;
    QString estoque, ultCompra, ultVenda, venda, custo, loja;
};
// Units sold of a product in one store.
struct VendaLoja
{
    QString loja, produto, total;
};

// The product with its fiscal profile and its store rows, by store; inactive products only when asked.
QList<ProdutoLoja> produtoNasLojas(db::DbConnection &conn, qint64 produto, bool inativos);
// Units sold of the product per store between two inverted dates, both inclusive.
QList<VendaLoja> vendasDoProduto(db::DbConnection &conn, qint64 produto, const QString &inicio, const QString &fim);
} // namespace purchasing
