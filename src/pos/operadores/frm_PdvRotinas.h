#pragma once

#include "core/janelas/FormPadrao.h"

class QComboBox;
class QPushButton;
class StringGrid;

// Which function must authorise each terminal routine (table pdv_rotinas); every row is editable.
class TfrmPdvRotinas : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmPdvRotinas(QWidget *parent, const janelas::MeiosJanela &m);

    StringGrid *StringGrid1;
    QComboBox *cbbFuncao;
    QPushButton *btnGravar;
    QPushButton *btnFechar;

    void FormShow() override;
    void FormClose();
    // A cell of the level column chosen: the level list floats over it.
    void StringGrid1SelectCell(int col, int row);
    void cbbFuncaoEnter();
    void cbbFuncaoChange();
    void btnGravarClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    int m_linha = 0;
};
