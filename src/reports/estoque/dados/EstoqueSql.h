#pragma once

#include <QString>
#include <QStringList>

namespace db
{
class DbConnection;
class DbQuery;
} // namespace db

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

// The lowest-level categories (upper levels end in ".00") as "code - description", by code.
QStringList secoes(db::DbConnection &conexao);
// The products of a category with their store rows.
void produtosDaSecao(db::DbQuery &q, const QString &categoria, int loja);
// Every category, by code.
void categorias(db::DbQuery &q);
// The families that have a marked member.
QStringList familiasMarcadas(db::DbConnection &conexao);
// Every product once: the marked ones and the members of `familias` (a text array "{...}").
void produtosVinculados(db::DbQuery &q, const QString &familias);
// The composite products' items, with the base product's name.
void produtosCompostos(db::DbQuery &q);
// The special groupings with their products.
void grupamentosEspeciais(db::DbQuery &q);
} // namespace estoque::sql
