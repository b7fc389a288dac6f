/*
 * Declares a grid CRUD window that overrides the base's button handlers, FormShow and Desabilita,
 * and adds its own handlers for the store, the product fields and grid clicks. The widgets and
 * pLoja are public members, so code outside the class can reach them too.
 */
#pragma once

#include "core/janelas/Crud_PadraoGrid.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Counted quantities typed one product at a time for one store, added to the product's count or replacing it.
class TfrmDigInventario : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmDigInventario(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmDigInventario() override;

    // These raw pointers have no initialiser, so none may be read before it has been assigned.
    QComboBox *cmbLojas;
    QPushButton *Btc3;
    QLineEdit *edtId;
    QComboBox *ComboBox1;
    QLabel *lblCodigo;
    QLineEdit *edtCodigo;
    QPushButton *btnConsulta;
    QPushButton *btnImprime;
    QLineEdit *edtDescricao;
    QLineEdit *edt_Ean;
    QLineEdit *edtQuantAnt;
    QLineEdit *edtQuantNova;
    QLineEdit *edt_IdCodigo;
    QLabel *lblDica;

    QString pLoja;
    int publicCol = 0;

    void FormShow() override;
    void FormClose();
    void cmbLojasChange();
    void Btc3Click();
    void ComboBox1Change();
    // Enter in the code field.
    bool BuscaProduto();
    void btnConsultaClick();
    // Key comes by reference, so a change made to it here reaches the caller; edtCodigoKeyDown
    // takes its key code the same way.
    void edtQuantNovaKeyPress(QObject *Sender, QChar &Key);
    void edtCodigoKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void StringGridClick();
    void StringGridMouseDown(int x, int y);
    void StringGridDblClick();

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Desabilita() override;

protected:
    // Qt calls this when the window is asked to close.
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void carregaLista();
    bool modoEan() const;
    void poeNaLista(const QString &idProduto, const QString &descricao, const QString &ean, const QString &qtd);
    bool m_preenchendo = false;
};
