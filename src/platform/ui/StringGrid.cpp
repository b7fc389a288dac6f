/*
 * A text grid whose row 0 is the title row, kept in the model beside the data but shown by the
 * horizontal header. Grid row r is therefore model row r - 1, and each crossing between the two
 * shifts by one. Painting goes to an optional handler that numbers rows the grid's way. Fixed rows
 * and columns are up to three extra table views laid over the edges of the main one, sharing its
 * model and following its scroll bars. The selection model keeps the current cell out from under
 * them, and any change of size, columns or rows lays them out again.
 */
#include "platform/ui/StringGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace
{
// Data cells go through the grid's draw-cell handler when it has one.
class DrawCellDelegate : public QStyledItemDelegate
{
public:
    explicit DrawCellDelegate(StringGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (!m_grid->onDrawCell())
        {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // The handler may change pen, font or clip; save and restore keep that from leaking into
        // the next cell.
        painter->save();
        painter->setClipRect(option.rect);
        // Model row 0 is grid row 1, since row 0 is left to the header.
        m_grid->onDrawCell()(*painter, index.column(), index.row() + 1, option.rect);
        painter->restore();
        // The base painting was skipped, so the focus frame it would have drawn is added here, on
        // top of the handler's work.
        if (option.state & QStyle::State_HasFocus)
        {
            QStyleOptionFocusRect focus;
            focus.initFrom(m_grid);
            focus.rect = option.rect.adjusted(0, 0, -1, -1);
            m_grid->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, m_grid);
        }
    }

private:
    StringGrid *m_grid;
};

// The title row is the horizontal header; it goes through the same handler as row 0.
class TitleRowHeader : public QHeaderView
{
public:
    explicit TitleRowHeader(StringGrid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
    {
        setSectionsClickable(true);  // as the table's own header: windows act on clicks on the title row
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override
    {
        if (!m_grid->onDrawCell())
        {
            QHeaderView::paintSection(painter, rect, logicalIndex);
            return;
        }
        painter->save();
        painter->setClipRect(rect);
        m_grid->onDrawCell()(*painter, logicalIndex, 0, rect);
        // The grid lines between title cells, as the data rows have them.
        painter->setPen(m_grid->palette().color(QPalette::Mid));
        painter->drawLine(rect.topRight(), rect.bottomRight());
        painter->drawLine(rect.bottomLeft(), rect.bottomRight());
        painter->restore();
    }

private:
    StringGrid *m_grid;
};

// The current cell never lands on a fixed cell: keys, clicks and the windows' own moves go to the nearest cell
// below and right of the fixed ones, before anybody hears of the move.
class GridSelection : public QItemSelectionModel
{
public:
    GridSelection(QAbstractItemModel *model, StringGrid *grid) : QItemSelectionModel(model, grid), m_grid(grid) {}

    void setCurrentIndex(const QModelIndex &index, QItemSelectionModel::SelectionFlags command) override
    {
        // Corrected before the base class sees it, so currentChanged reports the final cell and
        // not a fixed one first.
        QItemSelectionModel::setCurrentIndex(clear(index), command);
    }

private:
    // Answers the index moved off the fixed cells; despite its name it empties nothing.
    QModelIndex clear(const QModelIndex &index) const
    {
        if (!index.isValid())
            return index;
        // The fixed row count includes the title row, which is no model row, hence the - 1. With 2
        // fixed rows and 1 fixed column, model cell (0, 0) becomes (1, 1), and (3, 0) becomes (3,
        // 1).
        const int firstRow = m_grid->FixedRows() - 1, firstCol = m_grid->FixedCols();
        const int rows = model()->rowCount(), cols = model()->columnCount();
        // If the fixed rows take up all the rows there is no free one to move to, and the row is
        // left alone; columns likewise.
        const int row = firstRow < rows ? std::max(index.row(), firstRow) : index.row();
        const int col = firstCol < cols ? std::max(index.column(), firstCol) : index.column();
        return row == index.row() && col == index.column() ? index : model()->index(row, col);
    }

    StringGrid *m_grid;
};
}

StringGridModel::StringGridModel(QObject *parent) : QAbstractTableModel(parent)
{
    // Starts with the title row and one blank data row.
    m_cells.resize(2);
    for (QStringList &r : m_cells)
        r = QStringList(m_cols, QString());
}

void StringGridModel::setColCount(int n)
{
    n = std::max(n, 1);
    beginResetModel();
    m_cols = n;
    // Every row, titles included, is padded or cut to exactly m_cols texts. Cell access relies on
    // this, as it checks the column against m_cols and not against the row's own length.
    for (QStringList &r : m_cells)
    {
        while (r.size() < n)
            r << QString();
        while (r.size() > n)
            r.removeLast();
    }
    endResetModel();
}

void StringGridModel::setRowCount(int n)
{
    // The title row stays even when 0 is asked for, leaving a model with no data rows.
    n = std::max(n, 1);
    const int old = RowCount();
    if (n > old)
    {
        // Both counts include the title row, the model's row numbers do not: growing from 3 to 5
        // adds model rows 2 to 3, that is old - 1 to n - 2.
        beginInsertRows({}, old - 1, n - 2);
        while (m_cells.size() < n)
            m_cells.append(QStringList(m_cols, QString()));
        endInsertRows();
    }
    else if (n < old)
    {
        // Shrinking from 5 to 3 takes out model rows 2 to 3, that is n - 1 to old - 2.
        beginRemoveRows({}, n - 1, old - 2);
        m_cells.resize(n);
        endRemoveRows();
    }
}

void StringGridModel::setDataRows(const std::vector<QStringList> &rows)
{
    beginResetModel();
    // Drops the data and keeps the titles.
    m_cells.resize(1);
    m_cells.reserve(qsizetype(rows.size()) + 1);
    for (const QStringList &r : rows)
    {
        // Texts past the last column are dropped and short rows are filled with blanks, to keep
        // the rows at m_cols.
        QStringList l = r.mid(0, m_cols);
        while (l.size() < m_cols)
            l << QString();
        m_cells.append(std::move(l));
    }
    // An empty list still leaves one blank data row, unlike setRowCount(1), which leaves none.
    if (m_cells.size() < 2)
        m_cells.append(QStringList(m_cols, QString()));
    endResetModel();
}

QString StringGridModel::cell(int col, int row) const
{
    if (row < 0 || row >= RowCount() || col < 0 || col >= m_cols)
        return {};
    return m_cells[row][col];
}

void StringGridModel::setCell(int col, int row, const QString &text)
{
    if (row < 0 || col < 0 || col >= m_cols)
        return;
    // Writing below the last row grows the grid to reach it, while a column out of range is
    // ignored. The growth comes first so that views know of the row before its text changes.
    if (row >= RowCount())
        setRowCount(row + 1);
    m_cells[row][col] = text;
    // The title row has no model index, so its change is announced as header data.
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, col, col);
    else
        emit dataChanged(index(row - 1, col), index(row - 1, col));
}

int StringGridModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : RowCount() - 1;
}

int StringGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_cols;
}

QVariant StringGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return cell(index.column(), index.row() + 1);
    // Text roles were answered above, so the style hook gets the others, such as colours, font or
    // alignment, with the grid's row number.
    if (cellStyle)
        return cellStyle(index.column(), index.row() + 1, role);
    return {};
}

bool StringGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    // setCell() already announces the change, so no signal is emitted here.
    setCell(index.column(), index.row() + 1, value.toString());
    return true;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return cell(section, 0);
    // Row labels match the grid's numbering, where the first data row is 1.
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (editable)
        f |= Qt::ItemIsEditable;
    return f;
}

StringGrid::StringGrid(QWidget *parent) : QTableView(parent), m_model(new StringGridModel(this))
{
    setHorizontalHeader(new TitleRowHeader(this));
    setItemDelegate(new DrawCellDelegate(this));
    setModel(m_model);
    // setModel() made a default selection model, and replacing it does not delete it, so it is
    // kept at hand and deleted once the new one is in place.
    QItemSelectionModel *plain = selectionModel();
    setSelectionModel(new GridSelection(m_model, this));
    delete plain;
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { emit celulaClicada(i.column(), linhaDe(i)); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { emit celulaDuploClique(i.column(), linhaDe(i)); });
    // Connected after the replacement; made earlier, it would be tied to the selection model just
    // deleted.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual)
            {
                if (atual.isValid())
                    emit celulaAtual(atual.column(), linhaDe(atual));
            });
}

QStringList StringGrid::Rows(int row) const
{
    QStringList out;
    for (int c = 0; c < ColCount(); ++c)
        out << Cells(c, row);
    return out;
}

void StringGrid::setRows(int row, const QStringList &values)
{
    // Columns without a value are blanked, not left as they were; surplus values are ignored.
    for (int c = 0; c < ColCount(); ++c)
        setCells(c, row, c < values.size() ? values[c] : QString());
}

int StringGrid::Row() const
{
    const QModelIndex i = currentIndex();
    if (i.isValid())
        return i.row() + 1;
    // With no current cell the answer is the first row below the fixed ones, or row 1 if all are
    // fixed, or 0 when only the title row exists.
    if (RowCount() > m_fixedRows)
        return m_fixedRows;
    return RowCount() > 1 ? 1 : 0;
}

int StringGrid::Col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : 0;
}

void StringGrid::setRow(int row)
{
    // The title row and rows out of range are ignored, leaving the current cell where it is.
    if (row >= 1 && row < RowCount())
        setCurrentIndex(m_model->index(row - 1, Col()));
}

void StringGrid::setCol(int col)
{
    // With at least one data row Row() answers 1 or more, so the model row below cannot become -1.
    if (col >= 0 && col < ColCount() && RowCount() > 1)
        setCurrentIndex(m_model->index(Row() - 1, col));
}

void StringGrid::setOnDrawCell(DrawCellHandler handler)
{
    m_onDrawCell = std::move(handler);
    viewport()->update();
    horizontalHeader()->viewport()->update();
}

void StringGrid::setFixedRows(int n)
{
    // The title row counts as fixed, so the least is 1. The call that follows builds or lays out
    // the strips and moves the current cell for both settings.
    m_fixedRows = std::max(n, 1);
    setFixedCols(m_fixedCols);
}

void StringGrid::setFixedCols(int n)
{
    m_fixedCols = std::max(n, 0);
    // The strips are built once, the first time something is fixed. Going back to no fixed cells
    // only hides them, through the layout.
    if ((m_fixedRows > 1 || m_fixedCols > 0) && !m_colsStrip)
    {
        // Pixel steps, as the strips cover the edge of the scrolling cells.
        setHorizontalScrollMode(ScrollPerPixel);
        setVerticalScrollMode(ScrollPerPixel);
        m_rowsStrip = strip(false);
        m_colsStrip = strip(true);
        m_corner = strip(false);
        // The links run both ways, so a wheel turn over a strip scrolls the grid too. They do not
        // echo endlessly, because a scroll bar signals only when its value really changes. The
        // corner gets no link.
        connect(verticalScrollBar(), &QScrollBar::valueChanged, m_colsStrip->verticalScrollBar(), &QScrollBar::setValue);
        connect(m_colsStrip->verticalScrollBar(), &QScrollBar::valueChanged, verticalScrollBar(), &QScrollBar::setValue);
        connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_rowsStrip->horizontalScrollBar(),
                &QScrollBar::setValue);
        connect(m_rowsStrip->horizontalScrollBar(), &QScrollBar::valueChanged, horizontalScrollBar(),
                &QScrollBar::setValue);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { layoutStrips(); });
        connect(verticalHeader(), &QHeaderView::sectionResized, this,
                [this](int row, int, int height)
                {
                    // Any row's height is copied, as scrolling rows appear in the column strip as
                    // well; only a fixed row's height changes the strips' own size.
                    for (QTableView *v : {m_rowsStrip, m_colsStrip, m_corner})
                        v->setRowHeight(row, height);
                    if (row < m_fixedRows - 1)
                        layoutStrips();
                });
        // after the views' own handling, which forgets the column widths
        connect(m_model, &QAbstractItemModel::modelReset, this, [this] { layoutStrips(); });
        for (auto sinal : {&QAbstractItemModel::columnsInserted, &QAbstractItemModel::rowsInserted,
                           &QAbstractItemModel::rowsRemoved})
            connect(m_model, sinal, this, [this] { layoutStrips(); });
    }
    // Setting the same cell again sends it through the selection model, which moves it if it has
    // just become fixed: model row 0 goes to row 1 when the fixed rows rise to 2.
    if (QModelIndex atual = currentIndex(); atual.isValid())
        setCurrentIndex(atual);
    layoutStrips();
}

QTableView *StringGrid::strip(bool header)
{
    // A child of the grid and not of its viewport, so that scrolling the cells does not carry it
    // along.
    auto *v = new QTableView(this);
    if (header)
    {
        auto *titulos = new TitleRowHeader(this);
        v->setHorizontalHeader(titulos);
        // the fixed titles answer clicks as the grid's own title row
        QHeaderView *h = horizontalHeader();
        connect(titulos, &QHeaderView::sectionPressed, h, [h](int c) { emit h->sectionPressed(c); });
        connect(titulos, &QHeaderView::sectionClicked, h, [h](int c) { emit h->sectionClicked(c); });
        connect(titulos, &QHeaderView::sectionDoubleClicked, h, [h](int c) { emit h->sectionDoubleClicked(c); });
    }
    v->setModel(m_model);
    v->setItemDelegate(new DrawCellDelegate(this));
    // Keys stay with the grid, and the selection and editing modes below keep the strip a display
    // that only reports clicks.
    v->setFocusPolicy(Qt::NoFocus);
    v->setSelectionMode(NoSelection);
    v->setEditTriggers(NoEditTriggers);
    v->setFrameShape(QFrame::NoFrame);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setHorizontalScrollMode(ScrollPerPixel);
    v->setVerticalScrollMode(ScrollPerPixel);
    v->verticalHeader()->setVisible(false);
    v->horizontalHeader()->setVisible(header);
    v->horizontalHeader()->setHighlightSections(false);
    // Sections cannot be dragged here; their sizes are copied from the grid.
    v->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(v, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) { forwardClick(i, false); });
    connect(v, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) { forwardClick(i, true); });
    return v;
}

// A click on a fixed column of a scrolling row is a click on that row; on a fixed row it is nothing.
void StringGrid::forwardClick(const QModelIndex &index, bool twice)
{
    // With 3 fixed rows, model rows 0 and 1 are refused. The index fits the grid as it is, because
    // strip and grid share one model.
    if (!index.isValid() || index.row() < m_fixedRows - 1)
        return;
    // The row becomes current before the signal goes out, so listeners can already ask for it. The
    // current column moves to the first free one, while the signal still carries the fixed column
    // that was clicked.
    setCurrentIndex(index);
    setFocus(Qt::MouseFocusReason);
    if (twice)
        emit doubleClicked(index);
    else
        emit clicked(index);
}

void StringGrid::layoutStrips()
{
    if (!m_colsStrip)
        return;
    // More may be declared fixed than the model holds, so both counts are cut to what exists.
    const int fixedCols = std::min(m_fixedCols, m_model->columnCount());
    const int fixedRows = std::min(m_fixedRows - 1, m_model->rowCount());
    const QRect vp = viewport()->geometry();
    int width = 0, height = 0;
    for (int c = 0; c < fixedCols; ++c)
        width += isColumnHidden(c) ? 0 : columnWidth(c);
    for (int r = 0; r < fixedRows; ++r)
        height += isRowHidden(r) ? 0 : rowHeight(r);
    // Fixed cells wider or taller than the viewport are cut at its edge, so the strips do not
    // cover the scroll bars.
    width = std::min(width, vp.width());
    height = std::min(height, vp.height());
    const int titulo = horizontalHeader()->isVisible() ? horizontalHeader()->height() : 0;
    for (QTableView *v : {m_rowsStrip, m_colsStrip, m_corner})
    {
        v->setShowGrid(showGrid());
        v->setGridStyle(gridStyle());
        v->setFont(font());
        v->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        // All columns are copied, not just the fixed ones, since the row strip shows the scrolling
        // columns too. The resize links listen to the grid's headers, so these settings do not
        // call this method again.
        for (int c = 0; c < m_model->columnCount(); ++c)
        {
            v->setColumnHidden(c, isColumnHidden(c));
            v->setColumnWidth(c, columnWidth(c));
        }
    }
    m_colsStrip->horizontalHeader()->setFixedHeight(titulo);
    m_colsStrip->horizontalHeader()->setVisible(titulo > 0);
    m_rowsStrip->setGeometry(vp.left(), vp.top(), vp.width(), height);
    // This strip also covers its columns' titles, so it starts higher by the title height: with
    // the viewport at 24 and titles 24 high it begins at 0 and is 24 taller, which lines its cells
    // up with the grid's.
    m_colsStrip->setGeometry(vp.left(), vp.top() - titulo, width, vp.height() + titulo);
    m_corner->setGeometry(vp.left(), vp.top(), width, height);
    m_rowsStrip->setVisible(height > 0);
    m_colsStrip->setVisible(width > 0);
    m_corner->setVisible(width > 0 && height > 0);
    // New sizes can change the scroll ranges, so the positions are matched again after the
    // geometry is set.
    m_rowsStrip->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    m_colsStrip->verticalScrollBar()->setValue(verticalScrollBar()->value());
    m_rowsStrip->raise();
    m_colsStrip->raise();
    // Raised last, to lie over both strips where they cross.
    m_corner->raise();
}

void StringGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    layoutStrips();
}

void StringGrid::updateGeometries()
{
    // The base class goes first because it places the viewport that the strips are measured
    // against.
    QTableView::updateGeometries();
    layoutStrips();
}

// A cell the cursor goes to is never left behind the fixed cells.
void StringGrid::scrollTo(const QModelIndex &index, ScrollHint hint)
{
    QTableView::scrollTo(index, hint);
    if (!m_colsStrip || !index.isValid())
        return;
    // Read after the base scroll, which counts a cell as visible even when a strip hides it.
    const QRect cell = visualRect(index);
    // With a strip 100 wide and the cell's left edge at 30, the bar goes back by 70 and the cell
    // lands at 100, just clear of the strip. This needs the bar to count in pixels, as set when
    // the strips were built. Fixed cells are skipped, since the strip itself shows them.
    if (index.column() >= m_fixedCols && m_colsStrip->isVisible() && cell.left() < m_colsStrip->width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (m_colsStrip->width() - cell.left()));
    if (index.row() >= m_fixedRows - 1 && m_rowsStrip->isVisible() && cell.top() < m_rowsStrip->height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (m_rowsStrip->height() - cell.top()));
}
