#pragma once

#include "core/janelas/Crud_PadraoGrid.h"

class QComboBox;
class QLabel;
class QLineEdit;

// Cheque books: lists them and registers a new book of one account, whose blank leaves the server creates.
class TfrmTalaoCheque : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmTalaoCheque(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmTalaoCheque() override;

    QComboBox *cmbBancos;
    QLineEdit *edtBanco;
    QLineEdit *edtAgencia;
    QLineEdit *edtConta;
    QLineEdit *edtId;
    QLineEdit *edtPrimeiro;
    QLineEdit *edtUltimo;
    QLineEdit *edtQtFolhas;
    QComboBox *cmbTaloes;
    QLabel *lblTotal;

    void FormShow() override;
    void StringGridClick();
    void cmbBancosChange();
    // Leaf count from the first and last numbers; false (count "0") when the last is below the first.
    bool CalculaFolhas();
    void btnNovoClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    bool CarregaTaloes(bool lista);
    bool CarregaContas();
    void LayoutRepouso();
    void LayoutNovo();

protected:

private:
    void setupUi();
};
