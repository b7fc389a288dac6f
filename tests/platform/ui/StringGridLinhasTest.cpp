/*
 * Checks that the grid's signals and its lookup of a row from a position number rows as Cells
 * does, with the titles at 0. Each data row carries its own number as text, so a result that is
 * off by one shows up against the cell itself.
 */
#include "platform/ui/StringGrid.h"
#include "support/Grade.h"

#include <QApplication>
#include <QList>
#include <QStringList>
#include <gtest/gtest.h>

namespace
{
// Every click, double click and current cell reaches its handler in grid rows, the last data row included.
TEST(StringGridLinhas, SignalsCountRowsAsCellsDoes)
{
    StringGrid g;
    g.setColCount(2);
    g.setRowCount(21);
    for (int r = 1; r < g.RowCount(); ++r)
        g.setRows(r, {QStringLiteral("L%1").arg(r), QString()});
    g.resize(300, 200);
    g.show();
    QApplication::processEvents();

    QList<std::pair<QString, int>> visto;
    QObject::connect(&g, &StringGrid::celulaClicada, [&](int, int row) { visto.append({"clique", row}); });
    QObject::connect(&g, &StringGrid::celulaDuploClique, [&](int, int row) { visto.append({"duplo", row}); });
    QObject::connect(&g, &StringGrid::celulaAtual, [&](int, int row) { visto.append({"atual", row}); });

    for (const int row : {20, 7, 1})
    {
        SCOPED_TRACE(row);
        visto.clear();
        testsupport::duploClique(g, 0, row);
        EXPECT_EQ(g.Cells(0, g.Row()), QStringLiteral("L%1").arg(row));
        // One double click may send a signal more than once, so just the first appearance of each
        // kind counts: the current cell changes, then the click, then the double click.
        QStringList tipos;
        for (const auto &[tipo, linha] : visto)
        {
            EXPECT_EQ(linha, row) << tipo.toStdString();
            if (!tipos.contains(tipo))
                tipos << tipo;
        }
        EXPECT_EQ(tipos, QStringList({"atual", "clique", "duplo"}));
        EXPECT_EQ(g.linhaEm(testsupport::pontoDaCelula(g, 1, row).y()), row);
    }
    // Where there is no row the answer is 0, the number of the title row, so callers must not take
    // 0 for a data row.
    EXPECT_EQ(g.linhaEm(100000), 0);
    EXPECT_EQ(StringGrid::linhaDe(QModelIndex()), 0);
}
} // namespace
