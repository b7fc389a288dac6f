#pragma once

#include "core/janelas/Crud_PadraoGrid.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QToolButton;

// The store's cheque leaves: a leaf's value, date, status and note are filled in here; books are registered in
// TfrmTalaoCheque, opened from the "Talão" button.
class TfrmCheques : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmCheques(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m);
    ~TfrmCheques() override;

    QLineEdit *edtId;
    QLineEdit *edtBanco;
    QLineEdit *edtAgencia;
    QLineEdit *edtConta;
    QLineEdit *edtNumero;
    QLineEdit *edtValor;
    QDateEdit *dtp1;
    QComboBox *cmbStatus;
    QLineEdit *edtObservacao;
    QComboBox *cmbBancos;
    QLabel *lblTotal;
    QToolButton *btnTalao;

    void FormShow() override;
    void FormClose();
    void StringGridClick();
    void btnEditarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void btnTalaoClick();
    bool CarregaCheques();
    bool CarregaContas();
    void Desabilita() override;
    void Habilita() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void voltaRepouso();

    const janelas::Com<janelas::Alteracoes> m_faces; // the change log
};
