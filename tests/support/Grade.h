#pragma once

#include "platform/ui/StringGrid.h"

#include <QTest>

namespace testsupport
{
// A cell of a shown grid clicked or double-clicked with the mouse, as the user does; its row scrolled into view.
inline QPoint pontoDaCelula(StringGrid &g, int col, int row)
{
    const QModelIndex i = g.model()->index(row - 1, col);
    g.scrollTo(i);
    return g.visualRect(i).center();
}

inline void clica(StringGrid &g, int col, int row)
{
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, pontoDaCelula(g, col, row));
}

inline void duploClique(StringGrid &g, int col, int row)
{
    const QPoint p = pontoDaCelula(g, col, row);
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, p);
}
} // namespace testsupport
