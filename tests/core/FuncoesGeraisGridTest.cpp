/*
 * Checks the grid helpers of TFuncGerais: clearing, deleting, searching, copying, sorting,
 * painting and sizing columns. In a StringGrid row 0 is the title row and data starts at row 1,
 * and nearly every test guards that border by reading the titles again after the call. fill builds
 * a grid from "a|b|c" texts and dataRows turns it back into such texts, so that whole grids can be
 * compared as lists. The last tests need a running QApplication, because they show widgets and
 * read pixels or widths.
 */
#include "core/FuncoesGerais.h"
#include "platform/ui/StringGrid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTableView>
#include <gtest/gtest.h>

namespace
{
using F = TFuncGerais;

// A grid with the given title row and data rows ("a|b|c" per row).
void fill(StringGrid &g, const QString &titles, const QStringList &rows)
{
    // The titles set the number of columns, and one row more than the data is needed for row 0.
    // Sizes are set before the cells are written, so the rows exist when setRows reaches them.
    const QStringList t = titles.split(u'|');
    g.setColCount(int(t.size()));
    g.setRowCount(int(rows.size()) + 1);
    g.setRows(0, t);
    for (int r = 0; r < rows.size(); ++r)
        g.setRows(r + 1, rows[r].split(u'|'));
}

QStringList dataRows(const StringGrid &g)
{
    // The title row is left out. Empty cells stay visible through their separators: an empty row
    // of three columns reads "||".
    QStringList out;
    for (int r = 1; r < g.RowCount(); ++r)
        out << g.Rows(r).join(u'|');
    return out;
}

TEST(FuncoesGeraisGrid, LimpaGridKeepsTheTitleRow)
{
    StringGrid g;
    fill(g, QStringLiteral("Id|Nome"), QStringList(9, QStringLiteral("1|x")));
    ASSERT_EQ(g.RowCount(), 10);
    F::LimpaGrid(g, 2);
    EXPECT_EQ(g.RowCount(), 2);
    EXPECT_EQ(g.Rows(0), QStringList({"Id", "Nome"}));
    EXPECT_EQ(dataRows(g), QStringList({"|"}));
    // Shrinking to 2 and growing again must not bring back the former texts of rows 2 and 3.
    F::LimpaGrid(g, 4); // grown rows are empty too
    EXPECT_EQ(dataRows(g), QStringList({"|", "|", "|"}));
}

TEST(FuncoesGeraisGrid, GridDeleteLinhaMovesLaterRowsUp)
{
    StringGrid g;
    fill(g, QStringLiteral("Id"), {"1", "2", "3", "4"});
    F::GridDeleteLinha(3, g);
    EXPECT_EQ(g.RowCount(), 4);
    EXPECT_EQ(dataRows(g), QStringList({"1", "2", "4"}));
    F::GridDeleteLinha(3, g); // the last row: only that row goes
    EXPECT_EQ(dataRows(g), QStringList({"1", "2"}));
    F::GridDeleteLinha(0, g); // never the title row
    // A row beyond the end changes nothing, and the row count stays as it was.
    F::GridDeleteLinha(7, g);
    EXPECT_EQ(g.Cells(0, 0), QStringLiteral("Id"));
    EXPECT_EQ(dataRows(g), QStringList({"1", "2"}));
}

TEST(FuncoesGeraisGrid, SearchesAnswerDataRowsOrMinusOne)
{
    StringGrid g;
    fill(g, QStringLiteral("Cod|Loja"), {"10|01", "20|01", "10|02", " |03"});
    // Answers are grid rows, so the first data row is 1, and of the two rows with 10 the upper one
    // wins. A column that does not exist gives -1 as well.
    EXPECT_EQ(F::BuscaGrid(QStringLiteral("10"), 0, g), 1);
    EXPECT_EQ(F::BuscaGrid(QStringLiteral("Cod"), 0, g), -1); // the title row never matches
    EXPECT_EQ(F::BuscaGrid(QStringLiteral("1"), 0, g), -1);   // exact comparison
    EXPECT_EQ(F::BuscaGrid(QStringLiteral("10"), 9, g), -1);
    // Both cells have to match in the same row: row 1 has the 10 but the wrong shop, so the search
    // goes on to row 3.
    EXPECT_EQ(F::BuscaGrid2(QStringLiteral("10"), QStringLiteral("02"), 0, 1, g), 3);
    EXPECT_EQ(F::BuscaGrid2(QStringLiteral("20"), QStringLiteral("02"), 0, 1, g), -1);

    EXPECT_EQ(F::BuscaGridLivre(g), 4); // blanks count as free
    g.setCells(0, 4, QStringLiteral("30"));
    EXPECT_EQ(F::BuscaGridLivre(g), 5); // all in use: the grid grows by one row
    EXPECT_EQ(g.RowCount(), 6);
}

TEST(FuncoesGeraisGrid, MarksAndPairedGrids)
{
    StringGrid left, right;
    // The object names decide how two grids are paired, so they must be set before the call. A
    // name that differs only in case is not recognised and gives -1.
    left.setObjectName(QStringLiteral("StringGrid"));
    right.setObjectName(QStringLiteral("StringGrid1"));
    fill(left, QStringLiteral("M|Prod"), {"|a", ".|b"});
    fill(right, QStringLiteral("M|Prod"), {"|x", "|y", ".|z"});
    EXPECT_EQ(F::GridRelaciona(0, left, right), 3);
    // Swapping the arguments gives the same answer: the row marked "." in StringGrid1, which is 3,
    // and not row 2 marked in the other grid.
    EXPECT_EQ(F::GridRelaciona(0, right, left), 3);
    StringGrid other;
    other.setObjectName(QStringLiteral("stringgrid"));
    EXPECT_EQ(F::GridRelaciona(0, other, right), -1);

    // Row 0 serves to clear all marks, since the title row itself is never marked. Afterwards no
    // pair is left to be found.
    F::GridMarcaLinha(0, 0, right);
    EXPECT_EQ(dataRows(right), QStringList({"|x", "|y", "|z"}));
    EXPECT_EQ(right.Cells(0, 0), QStringLiteral("M"));
    EXPECT_EQ(F::GridRelaciona(0, left, right), -1);
}

TEST(FuncoesGeraisGrid, CopiesLeaveTheDestinationTitleRow)
{
    StringGrid src;
    fill(src, QStringLiteral("Chave|Nome|Obs"),
         {"1|a|x", "|b|y", "3|c|z", " |d|w", "Ex|e|v"}); // rows 2 and 4 have an empty key... row 4 has a blank

    StringGrid dst;
    fill(dst, QStringLiteral("T1|T2"), {"old|old"});
    F::CopiaGrid(src, dst);
    EXPECT_EQ(dst.RowCount(), 6);
    EXPECT_EQ(dst.ColCount(), 3);
    EXPECT_EQ(dst.Cells(0, 0), QStringLiteral("T1"));
    EXPECT_EQ(dataRows(dst), dataRows(src));

    fill(dst, QStringLiteral("T1|T2"), {"old|old"});
    // Copies the rows whose key cell is empty and closes the gaps, so row 2 of the source lands in
    // row 1. The size still follows the source, which leaves four empty rows below.
    F::CopiaGridSe(src, dst, 0); // blanks count as content
    EXPECT_EQ(dst.RowCount(), 6);
    EXPECT_EQ(dst.Cells(1, 0), QStringLiteral("T2"));
    EXPECT_EQ(dataRows(dst), QStringList({"|b|y", "||", "||", "||", "||"}));

    // Rows whose key contains the text are left out: "Ex" goes and the other four move together at
    // the top. The empty row at the end shows that the size again follows the source.
    F::CopiaGridExcluindo(src, dst, 0, QStringLiteral("E"));
    EXPECT_EQ(dataRows(dst), QStringList({"1|a|x", "|b|y", "3|c|z", " |d|w", "||"}));
    F::CopiaGridExcluindo(src, dst, 0, QStringLiteral("e")); // case-sensitive
    EXPECT_EQ(dst.Cells(0, 5), QStringLiteral("Ex"));
    F::CopiaGridExcluindo(src, dst, 0, QString()); // an empty text excludes every row
    EXPECT_EQ(dataRows(dst), QStringList(5, QStringLiteral("||")));

    StringGrid part;
    fill(part, QStringLiteral("A|B"), {"-|-", "-|-", "-|-"});
    // The range 0 to 9 is cut to what the destination has, rows 1 to 3 and two columns, so the
    // third source column is lost. Rows keep their numbers here instead of closing up.
    F::CopiaGridLinhas(src, part, 0, 9); // neither the title row nor the size changes
    EXPECT_EQ(part.RowCount(), 4);
    EXPECT_EQ(part.ColCount(), 2);
    EXPECT_EQ(part.Rows(0), QStringList({"A", "B"}));
    EXPECT_EQ(dataRows(part), QStringList({"1|a", "|b", "3|c"}));
    fill(part, QStringLiteral("A|B"), {"-|-", "-|-", "-|-"});
    F::CopiaGridLinhas(src, part, 2, 2);
    EXPECT_EQ(dataRows(part), QStringList({"-|-", "|b", "-|-"}));
    // A range whose start lies after its end copies nothing and leaves the cells as they were.
    F::CopiaGridLinhas(src, part, 3, 1);
    EXPECT_EQ(dataRows(part), QStringList({"-|-", "|b", "-|-"}));
}

TEST(FuncoesGeraisGrid, SortStringGridSortsFilledRowsByOneColumn)
{
    struct Case
    {
        const char *name;
        QStringList rows;
        int col;
        bool dates;
        QStringList expected;
    };
    // With dates set, cells are compared as dates: as texts 15/06/2025 would come before
    // 31/01/2025. A cell that is no date goes behind the dates, and two-digit years are rewritten
    // with four. Without dates the comparison is by text, so 10 comes before 9.
    const Case cases[] = {
        {"dates",
         {"a|31/01/2025", "b|01/12/2024", "c|15/06/2025"},
         1,
         true,
         {"b|01/12/2024", "a|31/01/2025", "c|15/06/2025"}},
        {"two-digit years come back in the display form",
         {"a|01/02/25", "b|01/01/25"},
         1,
         true,
         {"b|01/01/2025", "a|01/02/2025"}},
        {"dates of two centuries", {"a|01/01/2001", "b|31/12/1999"}, 1, true, {"b|31/12/1999", "a|01/01/2001"}},
        {"a cell that is no date stays as it is",
         {"a|31/01/2025", "b|sem data", "c|01/01/2020"},
         1,
         true,
         {"c|01/01/2020", "a|31/01/2025", "b|sem data"}},
        {"numbers sort as texts", {"a|9", "b|10"}, 1, false, {"b|10", "a|9"}},
        {"case is ignored, accents collate",
         {"1|banana", "2|Abacate", "3|ábaco", "4|Caju"},
         1,
         false,
         {"2|Abacate", "3|ábaco", "1|banana", "4|Caju"}},
        {"equal cells order by the whole row", {"b|x", "a|x", "c|w"}, 1, false, {"c|w", "a|x", "b|x"}},
        {"cells with @ keep their rows", {"1|z@b.com|q", "2|a@b.com|r"}, 1, false, {"2|a@b.com|r", "1|z@b.com|q"}},
        {"only the filled rows take part", {"1|b", "2|a", "3|", "4|"}, 1, false, {"2|a", "1|b", "3|", "4|"}},
    };
    for (const auto &c : cases)
    {
        StringGrid g;
        // The title text is cut to as many parts as the rows have, so cases with two columns do
        // not get a third, empty one.
        fill(g, QStringLiteral("Id|Valor|Extra").section(u'|', 0, int(c.rows[0].count(u'|'))), c.rows);
        F::SortStringGrid(g, c.col, c.dates);
        EXPECT_EQ(dataRows(g), c.expected) << c.name;
        EXPECT_EQ(g.Cells(0, 0), QStringLiteral("Id")) << c.name;
        EXPECT_EQ(g.RowCount(), c.rows.size() + 1) << c.name;
    }
}

// Dark pixels of one painted cell: more of them means bolder text.
int inkOf(StringGrid &g, int col, int row)
{
    // Format_RGB32 starts with undefined pixels, so the white fill is needed before painting. Row
    // backgrounds are light, about 219 in grey for 200, 228, 230, and stay above the limit of 128,
    // which leaves only text to be counted.
    QImage img(120, 24, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    F::DesenhaGrid(g, col, row, QRect(0, 0, 120, 24), p);
    // Painting has to be finished before the pixels are read.
    p.end();
    int ink = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128)
                ++ink;
    return ink;
}

TEST(FuncoesGeraisGrid, DesenhaGridPaintsRowColoursAndBoldCells)
{
    StringGrid g;
    fill(g, QStringLiteral("A|B|C|D|E|F"), {"MMMM|MMMM|MMMM|MMMM|MMMM|MMMM", "MMMM|MMMM|MMMM|MMMM|MMMM|MMMM"});
    EXPECT_GT(inkOf(g, 4, 1), inkOf(g, 3, 1)); // column 4 in bold
    EXPECT_GT(inkOf(g, 4, 2), inkOf(g, 3, 2));
    EXPECT_EQ(inkOf(g, 5, 1), inkOf(g, 3, 1)); // the bold stays with its cell

    // Gives the title cells the same text as the data cells; otherwise the ink would differ
    // through the letters and not through the weight.
    g.setRows(0, QStringList(6, QStringLiteral("MMMM")));
    EXPECT_GT(inkOf(g, 0, 0), inkOf(g, 0, 1)); // title row in bold

    // On screen, through the grid's draw-cell handler: row 1, row 2 and the title row.
    F::DesenhaGrid(g);
    g.resize(700, 200);
    g.show();
    // Lets the show and layout events run, because the cell positions read below are settled only
    // then.
    QApplication::processEvents();
    const QImage shot = g.grab().toImage();
    auto colourAt = [&](int col, int row)
    {
        // The title row is the header of the view and not a row of its model, so grid row 1 is
        // model row 0.
        const QRect cell = g.visualRect(g.model()->index(row - 1, col));
        // The point lies near the upper right corner, away from the text, so that it hits the
        // background.
        const QPoint at = g.viewport()->mapTo(&g, cell.topRight() + QPoint(-3, 3));
        return QColor(shot.pixel(at));
    };
    EXPECT_EQ(colourAt(1, 1), QColor(220, 238, 239));
    EXPECT_EQ(colourAt(1, 2), QColor(200, 228, 230));
    const QHeaderView *header = g.horizontalHeader();
    const QPoint title = header->mapTo(&g, QPoint(header->sectionViewportPosition(1) + header->sectionSize(1) - 5, 4));
    EXPECT_EQ(QColor(shot.pixel(title)), QColor(200, 228, 230));
}

// A query model whose columns carry minimum widths as their fields' tags.
class TaggedModel : public QAbstractTableModel
{
public:
    explicit TaggedModel(QList<int> tags) : m_tags(std::move(tags)) {}
    int rowCount(const QModelIndex & = {}) const override { return 2; }
    int columnCount(const QModelIndex & = {}) const override { return int(m_tags.size()); }
    QVariant data(const QModelIndex &, int) const override { return {}; }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // Returns the minimum width of a column through the role that AutoSizeDBGrid reads; a tag
        // of 0 leaves the column out of the sharing. Every other role gives an empty value.
        if (o == Qt::Horizontal && role == F::FieldTagRole)
            return m_tags[section];
        return {};
    }

private:
    QList<int> m_tags;
};

TEST(FuncoesGeraisGrid, AutoSizeDBGridSpreadsTheFreeWidthOverTaggedColumns)
{
    struct Case
    {
        QList<int> tags;
        int viewWidth;
        QList<int> expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, 600, {100, 100, 100}},   // no tagged column: nothing changes
        {{0, 50, 50}, 600, {100, 250, 250}}, // 300 free over two columns
        {{0, 40, 200}, 200, {100, 50, 200}}, // 100 short: each loses 50, but never goes below its tag
    };
    for (const auto &c : cases)
    {
        QTableView view;
        TaggedModel model(c.tags);
        view.setModel(&model);
        view.verticalHeader()->hide();
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Without this the header would enforce its own minimum and could hide a width that the
        // function itself had set too small.
        view.horizontalHeader()->setMinimumSectionSize(1);
        for (int col = 0; col < c.tags.size(); ++col)
            view.setColumnWidth(col, 100);
        // The frame takes space on both sides, so it is added for the viewport to get exactly the
        // width in the table. The hidden row header and scroll bars serve the same end.
        view.resize(c.viewWidth + 2 * view.frameWidth(), 200);
        view.show();
        QApplication::processEvents();
        // The expected widths are worked out from this number: 600 - 300 leaves 300, so each of
        // two tagged columns gains 150. With another width the comparison below would mean
        // nothing, so the test stops here.
        ASSERT_EQ(view.viewport()->width(), c.viewWidth);
        F::AutoSizeDBGrid(view);
        QList<int> widths;
        for (int col = 0; col < c.tags.size(); ++col)
            widths << view.columnWidth(col);
        EXPECT_EQ(widths, c.expected) << c.viewWidth;
    }
}
} // namespace
