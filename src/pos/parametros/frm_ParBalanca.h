/*
 * Declares the window that loads, edits and saves one store's device parameters. Its public
 * widgets hold the whole state between loading and saving, with no separate copy of the stored
 * values. A store must be loaded before Habilita opens the fields, and Desabilita empties them
 * again.
 */
#pragma once

#include "core/janelas/FormPadrao.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TRadioGroup;

// Per store: the scales, the price checker and the terminal folders (table tab_auxiliar, one row per kind).
class TfrmParBalanca : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmParBalanca(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmParBalanca() override;

    QComboBox *cmbLojas;
    QComboBox *cb_TipoBalanca;
    QLineEdit *edt_LocBal;
    // Saved as the second place of the scale's row.
    QLineEdit *edt_SecaoPadrao;
    TRadioGroup *Rd_TipSec;
    // Derived from the chosen type and never saved.
    QLineEdit *edt_ArqB1;
    QComboBox *cb_TipoBalanca2;
    QLineEdit *edt_LocBal2;
    QLineEdit *edt_SecaoPadrao2;
    TRadioGroup *Rd_TipSec2;
    QLineEdit *edt_ArqB2;
    QComboBox *cb_TipoTiraTeima;
    QLineEdit *edt_LocTira;
    QLineEdit *edt_ArqbT;
    QComboBox *cb_PDV;
    QLineEdit *edt_Leitura;
    QLineEdit *edt_Gravacao;
    // The labels are members so that setupUi can hide them with the terminal fields.
    QLabel *lblPDV;
    QLabel *lblLeitura;
    QLabel *lblGravacao;
    QPushButton *btnEditar;
    QPushButton *btnSalvar;
    QPushButton *btnDesfaz;

    void FormShow() override;
    void FormClose();
    void cmbLojasChange();
    void btnEditarClick();
    void btnSalvarClick();
    void btnDesfazClick();
    void cb_TipoBalancaClick();
    void cb_TipoBalanca2Click();
    void cb_TipoTiraTeimaClick();
    void Habilita();
    void Desabilita();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void gravaParametros(const QString &loja);
};
