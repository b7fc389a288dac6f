#pragma once

#include "catalog/codigos/CodigoBarrasBase.h"
#include "catalog/codigos/CodigosComum.h"

class QLabel;

// Barcodes of an existing product: every inclusion, alteration and deletion is written to the table at once;
// alterations and deletions go to the change log. The caller hands over the product and copies its
// barcode grid in and out around the modal show; for a product of the web shop (ecommerce) an altered code also
// stamps the product's web-shop change date.
class TfrmCodigoBarrasAlt : public TCodigoBarrasBase
{
    Q_OBJECT
public:
    explicit TfrmCodigoBarrasAlt(QWidget *parent = nullptr, const codigos::ProdutoDosCodigos &produto = {});
    ~TfrmCodigoBarrasAlt() override;

    QLabel *lbl_idProd;
    QLabel *lbl_DescProd;
    bool ecommerce = false; // the product goes to the web shop

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    bool validacoes() override;

    // Writes the boxes' code (include, alter or delete); "OK" or an answer beginning "ERR".
    QString GravaEanBanco(janelas::Estado operacao);

protected:
    QString titulo(Titulo) const override { return {}; }
    QString nomeJanela() const override { return QStringLiteral("frmCodigoBarrasAlt"); }
    void closeEvent(QCloseEvent *event) override;

private:
    QString textoLog() const;
    qint64 idProduto() const;
};
