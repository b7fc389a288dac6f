#include "core/janelas/Crud_PadraoGrid.h"

#include "platform/ui/StringGrid.h"

#include <QVBoxLayout>

TCrudPadraoGrid::TCrudPadraoGrid(QWidget *parent, const janelas::MeiosJanela &meios) : TCrudPadrao(parent, meios)
{
    setWindowTitle(QStringLiteral("CrudPadraoGrid"));
    StringGrid = novaGrade(this);
    layoutPrincipal()->addWidget(StringGrid, 1);
}

::StringGrid *TCrudPadraoGrid::novaGrade(QWidget *parent)
{
    auto *grid = new ::StringGrid(parent);
    grid->setColCount(6);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = grid->palette();
    pal.setColor(QPalette::Base, QColor(191, 205, 219));
    grid->setPalette(pal);
    return grid;
}

void TCrudPadraoGrid::GridDeleteRow(int row, ::StringGrid *grid)
{
    grid->setRow(row);
    for (int r = row; r < grid->RowCount() - 1; ++r)
        grid->setRows(r, grid->Rows(r + 1));
    grid->setRowCount(grid->RowCount() - 1);
}

void TCrudPadraoGrid::ChangeEnter(QObject *Sender)
{
    TCrudPadrao::ChangeEnter(Sender);
}

void TCrudPadraoGrid::ChangeExit(QObject *Sender)
{
    TCrudPadrao::ChangeExit(Sender);
}
