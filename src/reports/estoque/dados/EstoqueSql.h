#pragma once

#include <QString>

namespace db
{
class DbQuery;
}

// The stock and sales reports' statements, set on the query the report reads with the store bound; the row limit
// :LIM is bound by the caller. Store 0: every store.
namespace estoque::sql
{
// One line per product over every sale row of the period :DTIN .. :DTFI (bound by the caller): the sums are the
// database's, the limit counts products; the EAN is that of the product's first sale row. `qtd` is the quantity column
// and `ordem` the order, each from the window's fixed list.
void vendasPorProduto(db::DbQuery &q, const QString &qtd, int loja, const QString &ordem);
// The store's stock of goods by quantity, or by unit cost.
void quantidadeEstoque(db::DbQuery &q, int loja, bool porValor);
// The stock quantity of each category, largest first.
void estoquePorSecao(db::DbQuery &q, int loja);
} // namespace estoque::sql
