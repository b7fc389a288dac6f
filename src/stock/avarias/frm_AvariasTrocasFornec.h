/*
 * Declares a registration window on top of the CRUD grid base: the overrides take the new, save,
 * edit, delete and undo actions and the switching of the fields, and the window's own handlers
 * cover the choice of store, supplier and product. The widget pointers have no initial value here,
 * so they must not be read before they are assigned.
 */
#pragma once

#include "core/janelas/Crud_PadraoGrid.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// Damaged or exchanged goods set aside per supplier: each registration lowers the chosen store's stock at once.
class TfrmAvariasTrocasFornec : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmAvariasTrocasFornec(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmAvariasTrocasFornec() override;

    QComboBox *cmbLojas;
    QLineEdit *edtId;
    QLineEdit *edtCNPJForn;
    QLineEdit *edtFornecedor;
    QToolButton *BtnFornec;
    QLineEdit *edtIdProd;
    QLineEdit *edtProduto;
    QToolButton *BtnProd;
    QLineEdit *edtIdAvaria;
    QLineEdit *edtAvariaTroca;
    QComboBox *cmbAvarias;
    QLineEdit *edtQuantidade;
    QLineEdit *edtCusto;
    QLineEdit *edtQtTrocada;
    QLineEdit *edtData;
    QLineEdit *edtHora;
    QLineEdit *edtUsuario;
    QLabel *lbl17;
    QString pLoja;
    // Starts at -1, the index QComboBox uses for no current item, so it cannot be taken for the
    // first entry, which is 0.
    int pItemIndexLoja = -1;

    void FormShow() override;
    void FormClose();
    void btnNovoClick() override;
    void btnSalvarClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnDesfazClick() override;
    // Key arrives by reference, as in the other key handlers, so a change made to it here is seen
    // by the caller.
    void edtCNPJFornKeyPress(QObject *Sender, QChar &Key);
    void edtCNPJFornKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void edtIdProdKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btnFornecedorClick();
    void edtIdProdKeyPress(QObject *Sender, QChar &Key);
    void btnProdutoClick();
    void cmbLojasChange();
    void cmbAvariasChange();
    void SoNumerosDecimais3b(QObject *Sender, QChar &Key);
    bool preencheCombo();
    bool preencheTabelaNoGrid();
    void Habilita() override;
    void Desabilita() override;
    void inicializaGrid();
    void StringGridClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void leProduto();
    // the reads it uses; handed on to the supplier and product look-ups it opens
    const janelas::Com<janelas::Leituras> m_faces;
};
