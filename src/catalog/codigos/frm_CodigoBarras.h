#pragma once

#include "catalog/codigos/CodigoBarrasBase.h"

class TColorButton;

// Barcodes of a product not yet saved: edits the caller's barcode grid (copied in before the modal show and back
// after) and writes no table; the table is consulted only to refuse a code it already holds.
class TfrmCodigoBarras : public TCodigoBarrasBase
{
    Q_OBJECT
public:
    explicit TfrmCodigoBarras(QWidget *parent = nullptr, Money vendaPadrao = {});
    ~TfrmCodigoBarras() override;

    TColorButton *BtcBuscaLivre;

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    bool validacoes() override;
    void BtcBuscaLivreClick();

protected:
    QString nomeJanela() const override { return QStringLiteral("frmCodigoBarras"); }
};
