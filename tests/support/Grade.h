#pragma once

#include "platform/ui/StringGrid.h"

#include <QTest>
#include <utility>

namespace testsupport
{
// A cell of a shown grid clicked or double-clicked with the mouse, as the user does; its row scrolled into view.
inline QPoint pontoDaCelula(StringGrid &g, int col, int row)
{
    const QModelIndex i = g.model()->index(row - 1, col);
    g.scrollTo(i);
    return g.visualRect(i).center();
}

// The widget under the cell takes the click: a fixed cell is drawn over the scrolling ones.
inline std::pair<QWidget *, QPoint> sobACelula(StringGrid &g, int col, int row)
{
    const QPoint p = g.viewport()->mapTo(&g, pontoDaCelula(g, col, row));
    QWidget *alvo = g.childAt(p);
    if (!alvo)
        alvo = g.viewport();
    return {alvo, alvo->mapFrom(&g, p)};
}

inline void clica(StringGrid &g, int col, int row)
{
    const auto [alvo, p] = sobACelula(g, col, row);
    QTest::mouseClick(alvo, Qt::LeftButton, {}, p);
}

inline void duploClique(StringGrid &g, int col, int row)
{
    const auto [alvo, p] = sobACelula(g, col, row);
    QTest::mouseClick(alvo, Qt::LeftButton, {}, p);
    QTest::mouseDClick(alvo, Qt::LeftButton, {}, p);
}
} // namespace testsupport
