#pragma once

#include "core/FuncoesGerais.h"
#include "platform/ui/StringGrid.h"

#include <QList>
#include <QStringList>

// The grids of the income statement layout window, as its units read and write them.
namespace paramdre
{
constexpr int LinhasParamDre = 14;

inline QString codigo(const StringGrid *g, int r)
{
    return g->Cells(0, r).trimmed();
}
inline bool temCodigo(const StringGrid *g, int r)
{
    return codigo(g, r).size() >= 2;
}
// The data rows of a grid.
inline QList<QStringList> linhas(const StringGrid *g)
{
    QList<QStringList> l;
    for (int r = 1; r < g->RowCount(); ++r)
        l << g->Rows(r);
    return l;
}
// Rows written from row 1 on; the grid keeps at least its starting rows and one free row beyond 13.
inline void escreve(StringGrid *g, const QList<QStringList> &l)
{
    g->setRowCount(1);
    g->setRowCount(qMax(LinhasParamDre, int(l.size()) + (l.size() >= LinhasParamDre - 1 ? 2 : 1)));
    for (int i = 0; i < l.size(); ++i)
        g->setRows(i + 1, l[i]);
}
} // namespace paramdre
