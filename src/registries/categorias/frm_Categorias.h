#pragma once

#include "registries/comum/CadastroArvore.h"

class QLineEdit;

namespace categorias
{
struct Categoria;
}

// The four-level category tree: search by description, inclusion, alteration (logged) and deletion.
class TfrmCategorias : public TCadastroArvore
{
    Q_OBJECT
public:
    explicit TfrmCategorias(QWidget *parent = nullptr);
    ~TfrmCategorias() override;

    QLineEdit *edtMarkup;
    QLineEdit *edtCustOper;

    void FormClose() override;
    void btnSalvarClick() override;
    void Transfere() override;
    // The parent rule: a code without gaps whose parent group is a row of the table.
    bool ValidaTree(const QString &codigo);

protected:
    QStringList busca(const QString &texto) override;
    std::function<qsizetype()> leArvore() override;
    void iniciaAlteracao(const QString &codigo) override;
    std::pair<bool, bool> confereExclusao(const QString &codigo) override;
    void exclui(const QString &codigo) override;
    bool incluir() override;
    bool alterar() override;

private:
    void setupUi();
    categorias::Categoria campos() const;
};
