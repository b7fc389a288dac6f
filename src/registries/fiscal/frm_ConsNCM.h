#pragma once

#include "registries/fiscal/ConsultaTabela.h"

class QLabel;
class QToolButton;
class QTreeWidget;

// Modal NCM look-up: the full list, or a description search shown as a tree. The caller reads edt_IdNCM and
// edt_Desc after it closes; both are empty when the user picked nothing.
class TfrmConsNCM : public TConsultaTabela
{
    Q_OBJECT
public:
    explicit TfrmConsNCM(QWidget *parent = nullptr);
    ~TfrmConsNCM() override;

    QLabel *lbl3;
    QLineEdit *edtBusca;
    QToolButton *btnBusca;
    QTreeWidget *tvBusca;

    void FormShow() override;
    void ListaGeral();
    void btnBuscaClick();
    void tvBuscaClick();
    void edt_DescEnter(); // Enter in the description refines the grid

private:
    void setupUi();
};

extern TfrmConsNCM *frmConsNCM;
