#pragma once

#include "catalog/codigos/CamposEan.h"
#include "catalog/codigos/CodigosComum.h"
#include "core/Meios.h"
#include "core/janelas/Crud_PadraoGrid.h"

class QLabel;

// Barcodes of an existing product: every inclusion, alteration and deletion is written to the table at once;
// alterations and deletions go to the change log. The caller hands over the product and copies its
// barcode grid in and out around the modal show; for a product of the web shop (ecommerce) an altered code also
// stamps the product's web-shop change date.
class TfrmCodigoBarrasAlt : public TCrudPadraoGrid, public CamposEan
{
    Q_OBJECT
public:
    explicit TfrmCodigoBarrasAlt(QWidget *parent, const janelas::Com<janelas::Alteracoes, janelas::Leituras> &m,
                                 const codigos::ProdutoDosCodigos &produto = {});
    ~TfrmCodigoBarrasAlt() override;

    QLabel *lbl_idProd;
    QLabel *lbl_DescProd;
    bool ecommerce = false; // the product goes to the web shop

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

    // Writes the boxes' code (include, alter or delete); "OK" or an answer beginning "ERR".
    QString GravaEanBanco(janelas::Estado operacao);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    const janelas::Com<janelas::Alteracoes, janelas::Leituras> m_faces;
    bool m_mostrada = false;
    // The code as it stood when its alteration started, which the change log compares with.
    AntesAlteracao m_antes;
    QString textoLog() const;
    qint64 idProduto() const;
};
