#pragma once

#include "core/Crud_Padrao.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

namespace categorias
{
struct Categoria;
}

// The four-level category tree: search by description, inclusion, alteration (logged) and deletion.
class TfrmCategorias : public TCrudPadrao
{
    Q_OBJECT
public:
    explicit TfrmCategorias(QWidget *parent = nullptr);
    ~TfrmCategorias() override;

    QLineEdit *edtBusca;
    QPushButton *btnBusca;
    QListWidget *tvBusca;
    QLabel *lbl1;
    QLineEdit *edtCategoria;
    QLineEdit *edtDescCategoria;
    QLineEdit *edtMarkup;
    QLineEdit *edtCustOper;
    QPushButton *btnColapse;
    QTreeWidget *tvCategoria;
    QLabel *lbl3;
    QString pSelectText;
    bool expandiu = false;

    void FormShow();
    void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void btnBuscaClick();
    void btnColapseClick();
    void tvCategoriaClick();
    void tvBuscaClick();
    void Habilita() override;
    void Desabilita() override;
    void Transfere() override;
    bool recarregaTreeView();
    // The parent rule: a code without gaps whose parent group is a row of the table.
    bool ValidaTree(const QString &codigo);

    QString codigo() const; // the code as typed, points kept

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void fimOperacao();
    categorias::Categoria campos() const;
    bool incluir();
    bool alterar();
};
