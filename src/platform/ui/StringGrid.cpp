#include "platform/ui/StringGrid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPainter>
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
        painter->save();
        painter->setClipRect(option.rect);
        m_grid->onDrawCell()(*painter, index.column(), index.row() + 1, option.rect);
        painter->restore();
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
}

StringGridModel::StringGridModel(QObject *parent) : QAbstractTableModel(parent)
{
    m_cells.resize(2);
    for (QStringList &r : m_cells)
        r = QStringList(m_cols, QString());
}

void StringGridModel::setColCount(int n)
{
    n = std::max(n, 1);
    beginResetModel();
    m_cols = n;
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
    n = std::max(n, 1);
    const int old = RowCount();
    if (n > old)
    {
        beginInsertRows({}, old - 1, n - 2);
        while (m_cells.size() < n)
            m_cells.append(QStringList(m_cols, QString()));
        endInsertRows();
    }
    else if (n < old)
    {
        beginRemoveRows({}, n - 1, old - 2);
        m_cells.resize(n);
        endRemoveRows();
    }
}

void StringGridModel::setDataRows(const std::vector<QStringList> &rows)
{
    beginResetModel();
    m_cells.resize(1);
    m_cells.reserve(qsizetype(rows.size()) + 1);
    for (const QStringList &r : rows)
    {
        QStringList l = r.mid(0, m_cols);
        while (l.size() < m_cols)
            l << QString();
        m_cells.append(std::move(l));
    }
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
    if (row >= RowCount())
        setRowCount(row + 1);
    m_cells[row][col] = text;
    if (row == 0)
        emit headerDataChanged(Qt::Horizontal, col, col);
    else
        emit dataChanged(index(row - 1, col), index(row - 1, col));
}

int StringGridModel::rowCount(const QModelIndex &parent) const
{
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
    if (cellStyle)
        return cellStyle(index.column(), index.row() + 1, role);
    return {};
}

bool StringGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole)
        return false;
    setCell(index.column(), index.row() + 1, value.toString());
    return true;
}

QVariant StringGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
        return cell(section, 0);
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
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    connect(this, &QAbstractItemView::clicked, this,
            [this](const QModelIndex &i) { emit celulaClicada(i.column(), linhaDe(i)); });
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex &i) { emit celulaDuploClique(i.column(), linhaDe(i)); });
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
    for (int c = 0; c < ColCount(); ++c)
        setCells(c, row, c < values.size() ? values[c] : QString());
}

int StringGrid::Row() const
{
    const QModelIndex i = currentIndex();
    if (i.isValid())
        return i.row() + 1;
    return RowCount() > 1 ? 1 : 0;
}

int StringGrid::Col() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.column() : 0;
}

void StringGrid::setRow(int row)
{
    if (row >= 1 && row < RowCount())
        setCurrentIndex(m_model->index(row - 1, Col()));
}

void StringGrid::setCol(int col)
{
    if (col >= 0 && col < ColCount() && RowCount() > 1)
        setCurrentIndex(m_model->index(Row() - 1, col));
}

void StringGrid::setOnDrawCell(DrawCellHandler handler)
{
    m_onDrawCell = std::move(handler);
    viewport()->update();
    horizontalHeader()->viewport()->update();
}
