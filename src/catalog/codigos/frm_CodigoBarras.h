#pragma once

#include "catalog/codigos/CamposEan.h"
#include "core/janelas/Crud_PadraoGrid.h"

class TColorButton;

// Barcodes of a product not yet saved: edits the caller's barcode grid (copied in before the modal show and back
// after) and writes no table; the table is consulted only to refuse a code it already holds.
class TfrmCodigoBarras : public TCrudPadraoGrid, public CamposEan
{
    Q_OBJECT
public:
    explicit TfrmCodigoBarras(QWidget *parent, const janelas::Com<janelas::Leituras> &m, Money vendaPadrao = {});
    ~TfrmCodigoBarras() override;

    TColorButton *BtcBuscaLivre;

    void edt_EanKeyPress(QObject *Sender, QChar &Key);
    void Ck_eCommerceKeyPress(QObject *Sender, QChar &Key);
    void StringGridClick();
    void ChangeExit(QObject *Sender) override;
    void Transfere() override;
    void Habilita() override;   // the table's fields, the focus on the code
    void Desabilita() override; // the table's fields, and the grid free again

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    bool validacoes() override;
    void BtcBuscaLivreClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    const janelas::Com<janelas::Leituras> m_faces;
    bool m_mostrada = false;
};
