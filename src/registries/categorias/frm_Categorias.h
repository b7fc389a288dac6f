#pragma once

#include "core/janelas/Crud_Padrao.h"
#include "registries/comum/Arvore.h"

class QLineEdit;

namespace categorias
{
struct Categoria;
}

// The four-level category tree: search by description, inclusion, alteration (logged) and deletion.
class TfrmCategorias : public TCrudPadrao
{
    Q_OBJECT
    const janelas::Com<janelas::Alteracoes> m_faces;

public:
    explicit TfrmCategorias(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m);
    ~TfrmCategorias() override;

    registros::Arvore arvore;
    QLineEdit *edtCategoria;
    QLineEdit *edtDescCategoria;
    QLineEdit *edtMarkup;
    QLineEdit *edtCustOper;

    void btnNovoClick() override { arvore.btnNovoClick(); }
    void btnEditarClick() override { arvore.btnEditarClick(); }
    void btnDeletarClick() override { arvore.btnDeletarClick(); }
    void btnSalvarClick() override;
    void btnDesfazClick() override { arvore.btnDesfazClick(); }
    void Habilita() override;
    void Desabilita() override;
    void Transfere() override;
    // The parent rule: a code without gaps whose parent group is a row of the table.
    bool ValidaTree(const QString &codigo);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    registros::Arvore::Forma forma();
    void setupUi();
    categorias::Categoria campos() const;
    bool incluir();
    bool alterar();
    // the category as its alteration started, for the change log of its save
    AntesAlteracao m_antes;
};
