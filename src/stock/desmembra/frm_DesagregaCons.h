#pragma once

#include "core/janelas/FormPadrao.h"

class QLabel;
class StringGrid;

// Picker of the bases that have items: the chosen id and description stay in public2_Codigo/public2_Descricao.
class TfrmDesagregaCons : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmDesagregaCons(QWidget *parent, const janelas::Meios &m);

    ::StringGrid *Stg;
    QLabel *Label1;
    QString public2_Codigo;
    QString public2_Descricao;

    // The bases (id, description) into the grid.
    void carrega(const QList<QStringList> &bases);
    // The current row (or `linha`) as the choice.
    void escolhe(int linha = -1);
    void StgDblClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
