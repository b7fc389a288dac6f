#pragma once

#include "core/janelas/Crud_PadraoGrid.h"

#include <functional>
#include <memory>

class CamposLayoutDelimitado;
class CamposLayoutFixo;
class QGridLayout;
class QLabel;
class QLineEdit;

namespace inventario
{
class InventarioSql;

// Which collector layout registry a window is; each carries its own name ("TfrmInvLayOutTxt", "TfrmInvLayOutDel").
enum class TipoLayout
{
    Fixo,      // fixed-width files: start and end positions of each field
    Delimitado // delimited files: the field numbers, the delimiter and the decimal separator
};
} // namespace inventario

// The collector layout registry, given which kind of layout it keeps: the list of stored layouts, a row into the
// fields and the cycle of New, Alter, Delete and Save with its messages are one; the kind's field set (shared with
// its import window) comes after the layout's name, with its columns, checks and data steps.
class TfrmInvLayOut : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    TfrmInvLayOut(QWidget *parent, const janelas::MeiosJanela &m, inventario::TipoLayout tipo);
    ~TfrmInvLayOut() override;

    QLineEdit *edtNome;
    // The kind's field set; the other one is null.
    std::unique_ptr<CamposLayoutFixo> fixo;
    std::unique_ptr<CamposLayoutDelimitado> delimitado;
    QLabel *lblAtencao = nullptr; // delimited layouts only

    void FormShow() override;
    void FormClose();
    bool preencheTabelaNoGrid();
    void StringGridClick();
    // Grid row `linha` into the fields.
    void Clicou(int linha);
    bool valida();

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Habilita() override;
    void Desabilita() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // What each kind of layout does its own way.
    struct Passos
    {
        QList<QWidget *> campos;        // every field but the name
        QList<QLineEdit *> limpaNoNovo; // cleared by New besides the name
        std::function<QList<QStringList>(inventario::InventarioSql &)> linhas;
        std::function<void(int linha)> clicou;
        std::function<bool()> valida;
        std::function<void(inventario::InventarioSql &)> grava;
        std::function<QString(const QString &erro)> falhaGravacao;
    };
    void montaFixo();
    void montaDelimitado();
    // The name in upper case, at least 3 characters; for a new layout, not stored yet.
    bool nomeValido();
    bool nomeLivre();
    // End positions not before their starts.
    bool posicoesEmOrdem();
    void poe(const QString &rotulo, QWidget *campo, int linha, int coluna);

    bool m_delimitado;
    QGridLayout *m_campos;
    Passos m_passos;
};
