#include "platform/ui/StringGrid.h"
#include "support/Grade.h"

#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
// Each cell painted in a colour of its own: red counts the column, green the row.
QColor cor(int col, int row)
{
    return QColor(col * 25, row * 10, 128);
}

class Fixas : public ::testing::Test
{
protected:
    void SetUp() override
    {
        g.setColCount(10);
        g.setRowCount(21);
        for (int c = 0; c < 10; ++c)
            g.setColWidth(c, 90);
        g.setFixedRows(2);
        g.setFixedCols(2);
        g.setOnDrawCell([](QPainter &p, int col, int row, const QRect &rect) { p.fillRect(rect, cor(col, row)); });
        g.resize(420, 260);
        g.show();
        QApplication::processEvents();
    }

    // Where a cell stands in the grid before any scrolling.
    QPoint ponto(int col, int row)
    {
        if (row == 0)
        {
            const QHeaderView *h = g.horizontalHeader();
            return h->mapTo(&g, QPoint(h->sectionViewportPosition(col) + 20, h->height() / 2));
        }
        return g.viewport()->mapTo(&g, g.visualRect(g.model()->index(row - 1, col)).center());
    }

    QColor naTela(const QPoint &p)
    {
        QApplication::processEvents();
        return QColor(g.grab().toImage().pixel(p));
    }

    void teclas(Qt::Key tecla, int vezes)
    {
        for (int i = 0; i < vezes; ++i)
            QTest::keyClick(&g, tecla);
    }

    StringGrid g;
};

// The user scrolls down and right by keys and by the scroll bars: the titles, the first data row and the first two
// columns stay where they stand; the cursor never lands on them.
TEST_F(Fixas, FixedCellsStayInPlaceAndTheCursorKeepsOffThem)
{
    const QPoint titulo = ponto(0, 0), canto = ponto(1, 1), linhaFixa = ponto(3, 1), colunaFixa = ponto(0, 5),
                 livre = ponto(3, 5);
    EXPECT_EQ(naTela(livre), cor(3, 5));
    EXPECT_EQ(g.Row(), 2);

    testsupport::clica(g, 3, 2);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 3);
    teclas(Qt::Key_Down, 18);
    teclas(Qt::Key_Right, 6);
    EXPECT_EQ(g.Row(), 20);
    EXPECT_EQ(g.Col(), 9);
    EXPECT_GT(g.verticalScrollBar()->value(), 0);
    EXPECT_GT(g.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(naTela(titulo), cor(0, 0));
    EXPECT_EQ(naTela(canto), cor(1, 1));
    EXPECT_EQ(naTela(linhaFixa).green(), cor(0, 1).green()) << "the fixed row follows only the horizontal scroll";
    EXPECT_NE(naTela(linhaFixa).red(), cor(3, 1).red());
    EXPECT_EQ(naTela(colunaFixa).red(), cor(0, 0).red()) << "the fixed column follows only the vertical scroll";
    EXPECT_NE(naTela(colunaFixa).green(), cor(0, 5).green());
    EXPECT_NE(naTela(livre), cor(3, 5));

    // the cell the cursor went to is shown clear of the fixed cells
    const QRect atual = g.visualRect(g.currentIndex());
    EXPECT_EQ(naTela(g.viewport()->mapTo(&g, atual.center())), cor(9, 20));

    teclas(Qt::Key_Up, 30);
    teclas(Qt::Key_Left, 12);
    QTest::keyClick(&g, Qt::Key_Home);
    QTest::keyClick(&g, Qt::Key_PageUp);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 2);
    EXPECT_EQ(naTela(ponto(2, 2)), cor(2, 2));

    g.verticalScrollBar()->setValue(g.verticalScrollBar()->maximum());
    g.horizontalScrollBar()->setValue(g.horizontalScrollBar()->maximum());
    EXPECT_EQ(naTela(titulo), cor(0, 0));
    EXPECT_EQ(naTela(canto), cor(1, 1));

    // a window moving the cursor onto a fixed cell moves it to the first free one
    g.setRow(1);
    g.setCol(0);
    EXPECT_EQ(g.Row(), 2);
    EXPECT_EQ(g.Col(), 2);
}

// A click on a fixed column is a click on its row; a click on a fixed row is nothing. The fixed titles answer
// clicks as the others.
TEST_F(Fixas, ClicksOnFixedCells)
{
    QList<std::pair<int, int>> clicadas;
    QList<int> titulos;
    QObject::connect(&g, &StringGrid::celulaClicada, [&](int c, int r) { clicadas << std::pair{c, r}; });
    QObject::connect(g.horizontalHeader(), &QHeaderView::sectionClicked, [&](int c) { titulos << c; });
    testsupport::clica(g, 0, 5);
    EXPECT_EQ(g.Row(), 5);
    EXPECT_EQ(g.Col(), 2);
    testsupport::clica(g, 3, 1);
    EXPECT_EQ(g.Row(), 5);
    EXPECT_EQ(clicadas, (QList<std::pair<int, int>>{{0, 5}}));
    QTest::mouseClick(g.childAt(ponto(1, 0)), Qt::LeftButton, {}, g.childAt(ponto(1, 0))->mapFrom(&g, ponto(1, 0)));
    EXPECT_EQ(titulos, QList<int>{1});
}

// A grid without fixed cells scrolls whole, as before.
TEST(StringGridSemFixas, EverythingScrolls)
{
    StringGrid g;
    g.setColCount(3);
    g.setRowCount(40);
    EXPECT_EQ(g.FixedRows(), 1);
    EXPECT_EQ(g.FixedCols(), 0);
    EXPECT_EQ(g.Row(), 1);
    g.setRow(1);
    g.setCol(0);
    EXPECT_EQ(g.Col(), 0);
    EXPECT_EQ(g.findChildren<QTableView *>().size(), 0);
}
} // namespace
