/*
 * Declares the window in which a supplier write-off is entered. A row chosen in the inherited grid
 * fills the fields and the history in StringGridBaixa, and edtBaixa takes the new amount.
 */
#pragma once

#include "core/janelas/Crud_PadraoGrid.h"

class QComboBox;
class QLabel;
class QLineEdit;

// Write-offs of the open damage and exchange registrations against their supplier.
class TfrmAvariasTrocasBaixas : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmAvariasTrocasBaixas(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmAvariasTrocasBaixas() override;

    QComboBox *cmbLojas;
    QLineEdit *edtId;
    // Id of the chosen registration, kept apart from the visible edtId and sent with the
    // write-off.
    QLineEdit *edtIdAT;
    QLineEdit *edtCNPJForn;
    QLineEdit *edtFornecedor;
    QLineEdit *edtIdProd;
    QLineEdit *edtProduto;
    QLineEdit *edtQuantidade;
    QLineEdit *edtBaixa;
    QLineEdit *edtTrocado;
    QLineEdit *edtRestante;
    QLineEdit *edtData;
    QLineEdit *edtHora;
    QLineEdit *edtUsuario;
    QLabel *lbl17;
    ::StringGrid *StringGridBaixa;
    QLabel *Label9;
    // Store code set again at each save; empty when no store is selected.
    QString pLoja;

    void FormShow() override;
    void FormClose();
    void StringGridClick();
    void btnNovoClick() override;
    void btnSalvarClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnDesfazClick() override;
    bool preencheTabelaNoGrid();
    void inicializaGrid();
    void inicializaGridBaixa();
    void Habilita() override;
    void Desabilita() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Reads edtQuantidade to work out the remainder, so that field must be filled first.
    bool leBaixas(qint64 registro);
};
