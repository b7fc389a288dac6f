#pragma once

#include "catalog/codigos/CamposFornec.h"
#include "core/janelas/Crud_PadraoGrid.h"

// Supplier codes of a product not yet saved: edits the caller's supplier-code grid (copied in before the modal
// show and back after) and writes no table; a code is refused when the grid or, for that supplier, the table
// already holds it.
class TfrmCodigoFornec : public TCrudPadraoGrid, public CamposFornec
{
    Q_OBJECT
public:
    // everything: the supplier look-up is opened by its class name
    explicit TfrmCodigoFornec(QWidget *parent, const janelas::Meios &m);
    ~TfrmCodigoFornec() override;

    void btc_ConsFabClick();
    void edt_CnpjFabKeyPress(QObject *Sender, QChar &Key);
    void edt_CodFornKeyPress(QObject *Sender, QChar &Key);
    void StringGridClick();
    bool ChecaCnpjGrade();
    bool validacoes() override;
    void Transfere() override;
    void Desabilita() override; // the table's fields, and the grid free again
    void btnNovoClick() override;
    void btnSalvarClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnDesfazClick() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_mostrada = false;
    const janelas::Meios m_faces;
};
