#include "core/Crud_PadraoGrid.h"

#include "platform/ui/StringGrid.h"

#include <QVBoxLayout>

TCrudPadraoGrid::TCrudPadraoGrid(QWidget *parent) : TCrudPadrao(parent)
{
    setWindowTitle(QStringLiteral("CrudPadraoGrid"));
    StringGrid = new ::StringGrid(this);
    StringGrid->setColCount(6);
    StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette pal = StringGrid->palette();
    pal.setColor(QPalette::Base, QColor(191, 205, 219));
    StringGrid->setPalette(pal);
    layoutPrincipal()->addWidget(StringGrid, 1);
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
