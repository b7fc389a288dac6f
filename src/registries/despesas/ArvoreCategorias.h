#pragma once

#include <QString>

class QTreeWidget;

namespace db
{
class DbConnection;
}

// The three-level tree of the expense and revenue charts, shared by the chart windows and their pickers.
namespace categorias
{
// Empties the tree and fills it from `sql` (code and description, in code order): codes with ".00.00" are roots,
// other codes with ".00" hang under the root read last, the rest under the second level read last (a missing
// parent makes a root). Rows without exactly two points are counted and not shown. Answers the rows read; a
// database error propagates with the nodes added before it kept.
int carregaArvore(QTreeWidget *arvore, db::DbConnection &conexao, const QString &sql);

// True when a node's text begins with `prefixo`, or when the tree has no node.
bool buscaArvore(const QTreeWidget *arvore, const QString &prefixo);

// Whether a complete code AA.BB.CC has its upper level in the tree: AA.00.00 always, AA.00.CC never, AA.BB.00
// under AA., AA.BB.CC under AA.BB.
bool validaArvore(const QTreeWidget *arvore, const QString &codigo);
} // namespace categorias
