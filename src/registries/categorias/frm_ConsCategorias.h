#pragma once

#include "core/FormPadrao.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

// The modal category look-up. The caller shows it and reads edtCategoria, edtDescCategoria and edtMarkup: the node
// last selected, the first category when closed without a choice.
class TfrmConsCategorias : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmConsCategorias(QWidget *parent = nullptr);
    ~TfrmConsCategorias() override;

    QLineEdit *edtBusca;
    QPushButton *btnBusca;
    QListWidget *tvBusca;
    QLabel *lbl1;
    QTreeWidget *tvCategoria;
    QLabel *lbl3;
    QLineEdit *edtCategoria;
    QLineEdit *edtDescCategoria;
    QLineEdit *edtMarkup;
    QString pSelectText;

    void FormShow();
    void FormClose();
    void btnBuscaClick();
    void tvCategoriaClick();
    void tvBuscaClick();
    bool recarregaTreeView();
    void Transfere();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Esc closes the look-up like a double click: the chosen node stays in the fields.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setupUi();
};

extern TfrmConsCategorias *frmConsCategorias;
