#pragma once

#include "core/janelas/FormPadrao.h"

#include <QList>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;
class TColorButton;

// "Modifica Status do Produto": one product's status per store, stepped by a double click within what its stock
// allows, and saved with one change-log row per store shown.
class TfrmStatusPro : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmStatusPro(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmStatusPro() override;

    QComboBox *cb_Lojas;
    QLineEdit *edt_IdProd;
    QPushButton *btn_ConsProd;
    QLineEdit *edt_DescProd;
    StringGrid *Grid;
    TColorButton *btcAlterar;
    TColorButton *btcGravar;
    QLabel *lblExplica;

    // codes read for the grid rows, row 1 first (none: null in the database)
    QList<std::optional<int>> pVetAtivo;

    void FormShow() override;
    void edt_IdProdEnter();
    void btn_ConsProdClick();
    void btcAlterarClick();
    void StringGridDblClick(int row);
    void btcGravarClick();
    void Desabilita(bool bBool);
    bool buscaLojas(int loja);
    bool AtualizaStatus();
    void FormClose();

    // "0 Ativo", "1 Desativado", "2 Excluído"; any other code, or none, shows as "0 Ativo".
    static QString textoStatus(std::optional<int> codigo);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
};
