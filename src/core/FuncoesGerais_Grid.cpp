#include "core/FuncoesGeraisBase.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"

#include <QCollator>
#include <QHeaderView>
#include <QPainter>
#include <algorithm>
#include <optional>
#include <vector>

namespace
{
const QColor OddRowColor(220, 238, 239);
const QColor EvenRowColor(200, 228, 230);

// Rows of the source whose cell in column col passes the test go, in order, to the destination from row 1; the
// destination takes the source's size and its other data rows are emptied.
template <typename Keep> void copyRowsWhere(const StringGrid &source, StringGrid &dest, int col, Keep keep)
{
    dest.setColCount(source.ColCount());
    TFuncGeraisBase::LimpaGrid(dest, source.RowCount());
    int next = 1;
    for (int r = 1; r < source.RowCount(); ++r)
        if (keep(source.Cells(col, r)))
            dest.setRows(next++, source.Rows(r));
}
} // namespace

QColor TFuncGeraisBase::CorLinhaGrid(int ARow)
{
    return ARow % 2 == 1 ? OddRowColor : EvenRowColor;
}

void TFuncGeraisBase::DesenhaGrid(StringGrid &Grid, int ACol, int ARow, const QRect &Rect, QPainter &Canvas)
{
    DesenhaGrid(Grid, ACol, ARow, Rect, Canvas, {4});
}

void TFuncGeraisBase::DesenhaGrid(StringGrid &Grid, int ACol, int ARow, const QRect &Rect, QPainter &Canvas,
                                  std::initializer_list<int> colunasNegrito)
{
    Canvas.fillRect(Rect, CorLinhaGrid(ARow));
    QFont font = Grid.font();
    if (ARow == 0 || std::find(colunasNegrito.begin(), colunasNegrito.end(), ACol) != colunasNegrito.end())
        font.setBold(true);
    Canvas.setFont(font);
    // Dark text on the fixed light backgrounds, whatever the desktop theme.
    Canvas.setPen(Qt::black);
    Canvas.drawText(Rect.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, Grid.Cells(ACol, ARow));
}

void TFuncGeraisBase::DesenhaGrid(StringGrid &Grid)
{
    StringGrid *grid = &Grid;
    Grid.setOnDrawCell([grid](QPainter &painter, int col, int row, const QRect &rect)
                       { DesenhaGrid(*grid, col, row, rect, painter); });
}

void TFuncGeraisBase::LimpaGrid(StringGrid &lStringGrid, int nLinhas)
{
    // Dropping every data row empties them; the title row stays.
    lStringGrid.setRowCount(1);
    lStringGrid.setRowCount(nLinhas);
}

void TFuncGeraisBase::SortStringGrid(StringGrid &GenStrGrid, int ThatCol, bool eData)
{
    if (ThatCol < 0 || ThatCol >= GenStrGrid.ColCount())
        return;
    // The filled rows are expected first: as many rows take part as the column has filled cells.
    int filled = 0;
    for (int r = 1; r < GenStrGrid.RowCount(); ++r)
        if (!GenStrGrid.Cells(ThatCol, r).isEmpty())
            ++filled;

    struct Row
    {
        QStringList cells;
        QString key;
        QString whole;
        std::optional<QDate> date;
    };
    std::vector<Row> rows;
    rows.reserve(filled);
    for (int r = 1; r <= filled; ++r)
    {
        Row row;
        row.cells = GenStrGrid.Rows(r);
        row.key = row.cells[ThatCol];
        // Dates sort by year, month and day; a cell that is no date keeps its text and sorts as text.
        if (eData && row.key.size() > 5)
        {
            row.date = br::parseDate(row.key);
            if (row.date)
                row.key = row.date->toString(QStringLiteral("yyyyMMdd"));
        }
        row.whole = row.cells.join(u'\n');
        rows.push_back(std::move(row));
    }

    QCollator collator(QLocale(QLocale::Portuguese, QLocale::Brazil));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(rows.begin(), rows.end(),
                     [&collator](const Row &a, const Row &b)
                     {
                         const int byKey = collator.compare(a.key, b.key);
                         return byKey != 0 ? byKey < 0 : collator.compare(a.whole, b.whole) < 0;
                     });

    for (int i = 0; i < int(rows.size()); ++i)
    {
        QStringList cells = rows[i].cells;
        if (rows[i].date)
            cells[ThatCol] = br::formatDate(*rows[i].date);
        GenStrGrid.setRows(i + 1, cells);
    }
}

void TFuncGeraisBase::GridDeleteLinha(int RowNumber, StringGrid &Grid)
{
    if (RowNumber < 1 || RowNumber >= Grid.RowCount())
        return;
    Grid.setRow(RowNumber);
    for (int r = RowNumber; r < Grid.RowCount() - 1; ++r)
        Grid.setRows(r, Grid.Rows(r + 1));
    Grid.setRowCount(Grid.RowCount() - 1);
}

void TFuncGeraisBase::GridMarcaLinha(int lCol1, int lCol2, StringGrid &Grid)
{
    Q_UNUSED(lCol1);
    Q_UNUSED(lCol2);
    for (int r = 1; r < Grid.RowCount(); ++r)
        Grid.setCells(0, r, QString());
}

int TFuncGeraisBase::GridRelaciona(int lLinha, const StringGrid &GridChamada, const StringGrid &GridDestino)
{
    Q_UNUSED(lLinha);
    const QString mark = QStringLiteral(".");
    if (GridChamada.objectName() == u"StringGrid")
        return BuscaGrid(mark, 0, GridDestino);
    if (GridChamada.objectName() == u"StringGrid1")
        return BuscaGrid(mark, 0, GridChamada);
    return -1;
}

void TFuncGeraisBase::CopiaGrid(const StringGrid &GridOrigem, StringGrid &GridDestino)
{
    GridDestino.setColCount(GridOrigem.ColCount());
    GridDestino.setRowCount(GridOrigem.RowCount());
    for (int r = 1; r < GridOrigem.RowCount(); ++r)
        GridDestino.setRows(r, GridOrigem.Rows(r));
}

void TFuncGeraisBase::CopiaGridSe(const StringGrid &GridOrigem, StringGrid &GridDestino, int lCol)
{
    copyRowsWhere(GridOrigem, GridDestino, lCol, [](const QString &cell) { return cell.isEmpty(); });
}

void TFuncGeraisBase::CopiaGridExcluindo(const StringGrid &GridOrigem, StringGrid &GridDestino, int lCol,
                                     const QString &lConteudo)
{
    copyRowsWhere(GridOrigem, GridDestino, lCol,
                  [&lConteudo](const QString &cell) { return !cell.trimmed().startsWith(lConteudo); });
}

void TFuncGeraisBase::CopiaGridLinhas(const StringGrid &GridOrigem, StringGrid &GridDestino, int lLinhaIni, int lLinhaFim)
{
    // Neither grid changes size, and the title row is never copied.
    const int last = std::min(lLinhaFim, GridDestino.RowCount() - 1);
    const int cols = std::min(GridOrigem.ColCount(), GridDestino.ColCount());
    for (int r = std::max(lLinhaIni, 1); r <= last; ++r)
        for (int c = 0; c < cols; ++c)
            GridDestino.setCells(c, r, GridOrigem.Cells(c, r));
}

int TFuncGeraisBase::BuscaGrid(const QString &lDado, int lColuna, const StringGrid &GridBusca)
{
    for (int r = 1; r < GridBusca.RowCount(); ++r)
        if (GridBusca.Cells(lColuna, r) == lDado)
            return r;
    return -1;
}

int TFuncGeraisBase::BuscaGrid2(const QString &lDado1, const QString &lDado2, int lColuna1, int lColuna2,
                            const StringGrid &GridBusca)
{
    for (int r = 1; r < GridBusca.RowCount(); ++r)
        if (GridBusca.Cells(lColuna1, r) == lDado1 && GridBusca.Cells(lColuna2, r) == lDado2)
            return r;
    return -1;
}

int TFuncGeraisBase::BuscaGridLivre(StringGrid &GridBusca)
{
    for (int r = 1; r < GridBusca.RowCount(); ++r)
        if (GridBusca.Cells(0, r).trimmed().isEmpty())
            return r;
    GridBusca.setRowCount(GridBusca.RowCount() + 1);
    return GridBusca.RowCount() - 1;
}

void TFuncGeraisBase::AutoSizeDBGrid(QTableView &xDBGrid)
{
    const QAbstractItemModel *model = xDBGrid.model();
    if (!model)
        return;
    const int cols = model->columnCount();
    std::vector<int> tags(cols);
    int used = 0;
    int tagged = 0;
    for (int c = 0; c < cols; ++c)
    {
        tags[c] = model->headerData(c, Qt::Horizontal, FieldTagRole).toInt();
        if (tags[c] != 0)
            ++tagged;
        used += xDBGrid.columnWidth(c);
    }
    if (tagged == 0)
        return;
    // Section widths already hold the grid lines, and the viewport leaves out the row header.
    const int extra = (xDBGrid.viewport()->width() - used) / tagged;
    for (int c = 0; c < cols; ++c)
        if (tags[c] != 0)
            xDBGrid.setColumnWidth(c, std::max(xDBGrid.columnWidth(c) + extra, tags[c]));
}
