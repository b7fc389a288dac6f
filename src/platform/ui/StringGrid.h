#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>
#include <QVector>
#include <functional>
#include <vector>

class QPainter;
class StringGrid;

// Cells as the grid keeps them: row 0 is the fixed title row (shown as the header), data rows from 1.
class StringGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit StringGridModel(QObject *parent = nullptr);

    int ColCount() const { return m_cols; }
    int RowCount() const { return int(m_cells.size()); }
    void setColCount(int n);
    void setRowCount(int n);
    QString cell(int col, int row) const;
    // Every data row at once (row 1 onward), the title row kept: one model reset for a large grid.
    void setDataRows(const std::vector<QStringList> &rows);
    void setCell(int col, int row, const QString &text);
    bool editable = false;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // Per-cell colours set by the painting helpers.
    std::function<QVariant(int col, int row, int role)> cellStyle;

private:
    int m_cols = 5;
    QVector<QStringList> m_cells;  // m_cells[row][col]
};

// The string grid of the windows: Cells(col, row), ColCount, RowCount (title row included), Row/Col of the
// current cell. Row 0 is never a data row.
class StringGrid : public QTableView
{
    Q_OBJECT
public:
    explicit StringGrid(QWidget *parent = nullptr);

    int ColCount() const { return m_model->ColCount(); }
    void setColCount(int n) { m_model->setColCount(n); }
    int RowCount() const { return m_model->RowCount(); }
    void setRowCount(int n) { m_model->setRowCount(n); }
    // Fixed rows count the title row (1 by default), fixed columns start at column 0 (none by default). Fixed cells
    // stay in place while the rest scrolls, and the cursor never lands on them.
    int FixedRows() const { return m_fixedRows; }
    int FixedCols() const { return m_fixedCols; }
    void setFixedRows(int n);
    void setFixedCols(int n);

    QString Cells(int col, int row) const { return m_model->cell(col, row); }
    void setCells(int col, int row, const QString &text) { m_model->setCell(col, row, text); }
    QStringList Rows(int row) const;
    void setRows(int row, const QStringList &values);

    // Current cell; Row() is 0 only while the grid has no data row. With no current cell it is the first row below
    // the fixed ones.
    int Row() const;
    int Col() const;
    void setRow(int row);
    void setCol(int col);

    // The window's draw-cell handler: paints every cell, the title row (row 0) included, in place of the default
    // painting. The grid still frames the focused cell, as a grid does after its handler. Empty: default painting.
    using DrawCellHandler = std::function<void(QPainter &painter, int col, int row, const QRect &rect)>;
    void setOnDrawCell(DrawCellHandler handler);
    const DrawCellHandler &onDrawCell() const { return m_onDrawCell; }

    void setEditable(bool on) { m_model->editable = on; }
    void setColWidth(int col, int width) { setColumnWidth(col, width); }

    StringGridModel *gridModel() const { return m_model; }

    // The grid row of a model index (the view counts from 0, the grid from its title row); 0 for none.
    static int linhaDe(const QModelIndex &index) { return index.isValid() ? index.row() + 1 : 0; }
    // The grid row under a viewport height; 0 for none.
    int linhaEm(int y) const { return rowAt(y) + 1; }

    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

signals:
    // Clicks and the current cell in grid rows, as Cells takes them: handlers connect here, never to the view's
    // model-index signals, so no window adds or forgets the title row.
    void celulaClicada(int col, int row);
    void celulaDuploClique(int col, int row);
    // The current cell moved to a data cell.
    void celulaAtual(int col, int row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void updateGeometries() override;

private:
    QTableView *strip(bool header);
    void layoutStrips();
    void keepOffFixed(const QModelIndex &current);
    void forwardClick(const QModelIndex &index, bool twice);

    StringGridModel *m_model;
    DrawCellHandler m_onDrawCell;
    int m_fixedRows = 1;
    int m_fixedCols = 0;
    // The fixed cells drawn over the scrolling ones: the fixed columns (with their titles; they follow the vertical
    // scroll), the fixed data rows (they follow the horizontal scroll) and the corner where both meet.
    QTableView *m_colsStrip = nullptr;
    QTableView *m_rowsStrip = nullptr;
    QTableView *m_corner = nullptr;
};
