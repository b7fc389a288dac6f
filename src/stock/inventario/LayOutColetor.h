#pragma once

#include "core/Crud_PadraoGrid.h"

class QGridLayout;
class QLineEdit;

namespace inventario
{
class InventarioSql;
}

// What the two collector layout registries share: the list of stored layouts, a row into the fields, the
// include/alter/delete cycle and the save's messages.
class TLayOutColetor : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    TLayOutColetor(bool delimitado, QWidget *parent);

    QLineEdit *edtNome;

    void FormShow();
    void FormClose();
    bool preencheTabelaNoGrid();
    void StringGridClick();
    virtual void Clicou(int linha) = 0;
    virtual bool valida() = 0;

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Habilita() override;
    void Desabilita() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    virtual QList<QStringList> linhas(inventario::InventarioSql &dados) = 0;
    virtual void grava(inventario::InventarioSql &dados) = 0;
    virtual QList<QWidget *> campos() const = 0;       // every field but the name
    virtual QList<QLineEdit *> limpaNoNovo() const = 0; // cleared by New besides the name
    virtual QString falhaGravacao(const QString &erro) const = 0;

    // The name in upper case, at least 3 characters; for a new layout, not stored yet.
    bool nomeValido();
    bool nomeLivre();
    void poe(const QString &rotulo, QWidget *campo, int linha, int coluna);
    static int digitos(const QLineEdit *e);

    bool m_delimitado;
    QGridLayout *m_campos;

private:
    bool m_mostrada = false;
};
