#pragma once

#include "core/janelas/FormPadrao.h"

class QLabel;

// The notice for routines that have moved elsewhere.
class TfrmManutencao : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmManutencao(QWidget *parent = nullptr);

    QLabel *Image1;
    QLabel *lbl1;
    QLabel *lbl2;
    QLabel *lbl3;
    QLabel *lbl4;

private:
    void setupUi();
};
