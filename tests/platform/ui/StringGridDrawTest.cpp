/*
 * Paints a small StringGrid through a draw-cell handler and reads pixels back from a grab of the
 * whole widget. The handler gets grid rows, with 0 for the titles, so red there and blue elsewhere
 * shows that both the header and the body go through it. Clearing the handler must bring the
 * ordinary painting back.
 */
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QSet>
#include <gtest/gtest.h>

namespace
{
TEST(StringGrid, DrawCellHandlerPaintsEveryCellTitleRowIncluded)
{
    StringGrid g;
    g.setColCount(2);
    g.setRowCount(3);
    QSet<QPair<int, int>> painted;
    g.setOnDrawCell(
        [&](QPainter &p, int col, int row, const QRect &rect)
        {
            painted.insert({col, row});
            p.fillRect(rect, row == 0 ? Qt::red : Qt::blue);
        });
    g.resize(400, 200);
    g.show();
    QApplication::processEvents();
    const QImage shot = g.grab().toImage();

    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 2; ++col)
            EXPECT_TRUE(painted.contains({col, row})) << col << "," << row;
    // Model row 1 is grid row 2. The rectangle is in viewport coordinates, so it is mapped to the
    // grid before the pixel is looked up.
    const QRect cell = g.visualRect(g.model()->index(1, 1));
    EXPECT_EQ(QColor(shot.pixel(g.viewport()->mapTo(&g, cell.center()))), QColor(Qt::blue));
    const QHeaderView *header = g.horizontalHeader();
    const QPoint title = header->mapTo(&g, QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
    EXPECT_EQ(QColor(shot.pixel(title)), QColor(Qt::red));

    // Without a handler the grid paints as any table does.
    g.setOnDrawCell({});
    QApplication::processEvents();
    const QImage plain = g.grab().toImage();
    EXPECT_NE(QColor(plain.pixel(g.viewport()->mapTo(&g, cell.center()))), QColor(Qt::blue));
}
} // namespace
