/*
 * Checks how a list of components goes from a delimited text into a StringGrid and is then
 * totalled there. RecalculaComposto writes one row per item below the title row; SomaComposto
 * reads those cells back, returns the sums as a text and rewrites the cells in display form. The
 * grid is the only state the two calls share, so what its cells hold between the calls decides the
 * result.
 */
#include "core/FuncoesGerais.h"
#include "platform/ui/StringGrid.h"

#include <gtest/gtest.h>

namespace
{
using F = TFuncGerais;

const QString TwoItems = QStringLiteral("1 | 7 | 101 | 2 | 1 | 0 | 0.500 | Farinha | 10.0000 | 1.50 * "
                                        "1 | 7 | 102 | 0.5 | 2 | 4 | 1.000 | Açúcar | 1234.5 | 10 * ");

class CompositeGrid : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.setColCount(8);
        const char *titles[] = {" Id", " Descrição", "  Quantidade %", "     Nível", "  Tipo", " Peso", " Custo",
                                " Estoque Und"};
        for (int c = 0; c < 8; ++c)
            grid.setCells(c, 0, QString::fromUtf8(titles[c]));
    }
    QStringList row(int r) const { return grid.Rows(r); }

    StringGrid grid;
};

TEST_F(CompositeGrid, FillFromDetailText)
{
    grid.setRowCount(2);
    F::RecalculaComposto(&grid, TwoItems);
    EXPECT_EQ(grid.RowCount(), 3);
    EXPECT_EQ(row(1), (QStringList{"101", "Farinha", "2", "1", "0", "0,5", "1.50", "10.0000"}));
    EXPECT_EQ(row(2), (QStringList{"102", "Açúcar", "0,5", "2", "4", "1", "10", "1234.5"}));
    EXPECT_EQ(grid.Cells(1, 0), QStringLiteral(" Descrição"));
}

TEST_F(CompositeGrid, FillEmptiesOldRows)
{
    grid.setRowCount(10);
    for (int r = 1; r < 10; ++r)
        grid.setCells(0, r, QStringLiteral("old"));
    F::RecalculaComposto(&grid, TwoItems);
    EXPECT_EQ(grid.RowCount(), 9);
    EXPECT_EQ(grid.Cells(0, 2), QStringLiteral("102"));
    // Two items fill rows 1 and 2, so none of the old texts may survive in the rows that remain
    // below them.
    for (int r = 3; r < 9; ++r)
        EXPECT_EQ(grid.Cells(0, r), QString()) << r;
    EXPECT_EQ(grid.Cells(0, 0), QStringLiteral(" Id"));
}

TEST_F(CompositeGrid, CutOffTextEnds)
{
    F::RecalculaComposto(&grid, QStringLiteral("1 | 7 | 101 | 2"));
    EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("101"));
    F::RecalculaComposto(&grid, QString());
    EXPECT_EQ(grid.Cells(0, 1), QString());
}

TEST_F(CompositeGrid, Totals)
{
    grid.setRowCount(2);
    F::RecalculaComposto(&grid, TwoItems);
    grid.setRowCount(4);
    grid.setCells(1, 3, QStringLiteral("X"));  // one-character description: skipped
    grid.setCells(2, 3, QStringLiteral("100"));
    grid.setCells(6, 3, QStringLiteral("100"));

    // Weights 0.5 + 1 give 1,5. Costs 2 x 1.50 = 3 and 0.5 x 10 = 5 give 8, and each product
    // replaces the cost in column 6. The 100 of row 3 stays out of the sum.
    EXPECT_EQ(F::SomaComposto(&grid, Money(), 0), QStringLiteral("|1,5|8|0|"));
    EXPECT_EQ(row(1), (QStringList{"101", "Farinha", "2", "1-Produto Simples", "0.Produto Normal", "0,5", "3", "10"}));
    EXPECT_EQ(row(2),
              (QStringList{"102", "Açúcar", "0,5", "2-Produto Composto", "4.Composto", "1", "5", "1.234,5000"}));
    EXPECT_EQ(grid.Cells(6, 3), QStringLiteral("100"));

    // A second call multiplies the line costs again; the shown stock reads back unchanged.
    EXPECT_EQ(F::SomaComposto(&grid), QStringLiteral("|1,5|8,5|0|"));
    EXPECT_EQ(grid.Cells(6, 1), QStringLiteral("6"));
    EXPECT_EQ(grid.Cells(6, 2), QStringLiteral("2,5"));
    EXPECT_EQ(grid.Cells(7, 2), QStringLiteral("1.234,5000"));
    EXPECT_EQ(grid.Cells(4, 2), QStringLiteral("4.Composto"));
}

TEST_F(CompositeGrid, UnknownKindKeepsItsCell)
{
    grid.setRowCount(2);
    const QStringList cells{"9", "Produto", "1", "1", "7", "0", "2", "0"};
    for (int c = 0; c < 8; ++c)
        grid.setCells(c, 1, cells[c]);
    EXPECT_EQ(F::SomaComposto(&grid), QStringLiteral("|0|2|0|"));
    EXPECT_EQ(grid.Cells(4, 1), QStringLiteral("7"));
    EXPECT_EQ(grid.Cells(7, 1), QStringLiteral("0"));
}
}
