#pragma once

#include "core/janelas/Crud_Padrao.h"

class StringGrid;

// The registry base with a string grid and a row-deletion helper.
class TCrudPadraoGrid : public TCrudPadrao
{
    Q_OBJECT
public:
    TCrudPadraoGrid(QWidget *parent, const janelas::MeiosJanela &meios);

    ::StringGrid *StringGrid;

    // A grid as the registry windows show it: six columns, a vertical scroll bar, grey-blue cells.
    static ::StringGrid *novaGrade(QWidget *parent);

    // Removes a data row: the rows below move up by one and the last row disappears.
    void GridDeleteRow(int row, ::StringGrid *grid);

    void ChangeEnter(QObject *Sender) override;
    void ChangeExit(QObject *Sender) override;
};
