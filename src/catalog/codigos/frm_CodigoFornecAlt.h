#pragma once

#include "catalog/codigos/CamposFornec.h"
#include "catalog/codigos/CodigosComum.h"
#include "core/janelas/Crud_PadraoGrid.h"

// Supplier codes of an existing product: each inclusion and deletion is written to the table at once
// (deletions logged); codes are never altered. The caller hands over the product and copies its
// supplier-code grid in and out around the modal show.
class TfrmCodigoFornecAlt : public TCrudPadraoGrid, public CamposFornec
{
    Q_OBJECT
public:
    // everything: the supplier look-up is opened by its class name
    explicit TfrmCodigoFornecAlt(QWidget *parent, const janelas::Meios &m,
                                 const codigos::ProdutoDosCodigos &produto = {});
    ~TfrmCodigoFornecAlt() override;

    QLabel *lbl_idProd;
    QLabel *lbl_DescProd;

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
    // Includes or deletes the boxes' pair; "OK" or an answer beginning "ERR".
    QString GravaCodForBanco(janelas::Estado operacao);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    const janelas::Meios m_faces;
    bool m_mostrada = false;
};
