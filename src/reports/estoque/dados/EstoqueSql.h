#pragma once

#include <QString>
#include <QStringList>

namespace db
{
class DbConnection;
class DbQuery;
} // namespace db
class TDataModule1R;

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

// The static products whose period ended ini .. fim (yymmdd), by description, store and period end, each with
// the selection's cost by unit and by average cost; with `faixa`, descriptions primeiro .. ultimo only. `filtro`:
// 0 any stock, 1 none, 2 negative, 3 positive. Opened on the report module's query (the template's dataset).
void abreEstaticos(TDataModule1R &relatorio, const QString &ini, const QString &fim, bool faixa,
                   const QString &primeiro, const QString &ultimo, int filtro);

// The category range :CI .. :CF of EST010 and MVE002; `loja` empty: every store.
struct FaixaCategorias
{
    QString ini, fim, loja;
};
// How many product rows EST010 prints for the range.
int contaEstoqueFaixa(db::DbConnection &conexao, const FaixaCategorias &faixa);
// EST010's rows (every product and store within the range), opened on the report module's query.
void abreEstoqueFaixa(TDataModule1R &relatorio, const FaixaCategorias &faixa);
// MVE002's rows (per category, sales beside their costs, sold diaIni .. diaFim), on the report module's query.
void abreCmvFaixa(TDataModule1R &relatorio, const FaixaCategorias &faixa, const QString &diaIni, const QString &diaFim);
} // namespace estoque::sql
