#pragma once

#include "registries/categorias/dados/CategoriasSql.h"

#include <QList>
#include <QString>

class QLineEdit;
class QTreeWidget;
class QWidget;

// What the category registry and its look-up share: the code edit, the node texts and the tree.
namespace categorias
{
// The code edit: mask 99.99.99.99 with its points.
QLineEdit *criaEditCategoria(QWidget *parent);

// "code - description | markup" and, with the cost, " | cost"; a null number reads `nulo`.
QString textoNo(const Categoria &c, const QString &nulo, bool comCusto);

// The tree of the rows (in code order): each node under its own parent; a row whose parent is missing stays at
// the top.
void montaArvore(QTreeWidget *arvore, const QList<Categoria> &linhas, bool comCusto);

struct NoCategoria
{
    QString codigo, descricao, markup, custoper;
};
// A node text back into its fields; without the cost, the markup is everything after the first " | ".
NoCategoria leNo(const QString &texto, bool comCusto = true);
} // namespace categorias
