/*
 * Declares the window that shows a store's row and edits its two folders, with public widgets and
 * event handlers, and private helpers that clear, lock and list the fields.
 */
#pragma once

#include "core/Meios.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QToolButton;

// One store's record, read-only but for its two terminal exchange folders, which the user may change.
class TfrmDadosLoja : public QDialog
{
    Q_OBJECT
public:
    TfrmDadosLoja(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmDadosLoja() override;

    QComboBox *cmbLojas;
    QLineEdit *edtId;
    QLineEdit *edtCNPJ;
    QLineEdit *edtInscricao;
    QLineEdit *edtRazSoc;
    QLineEdit *edtFantasia;
    QLineEdit *edtEndereco;
    QLineEdit *edtNumero;
    QLineEdit *edtComplemento;
    QLineEdit *edtBairro;
    QLineEdit *edtCidade;
    QLineEdit *edtUF;
    QLineEdit *edtCEP;
    QLineEdit *edtFone;
    QLineEdit *edtCodigoUF;
    QLineEdit *edtCodMun;
    QLineEdit *edtNumFun;
    QLineEdit *edtNumCheck;
    QLineEdit *edtMetros;
    QLineEdit *edtRegime;
    QLineEdit *edtEmail;
    QLineEdit *edtGerente;
    QLineEdit *edtLeitura;
    QLineEdit *edtGravacao;
    QToolButton *btnEditar;
    QToolButton *btnSalvar;

    void FormShow();
    void FormClose();
    void cmbLojasChange();
    void btnEditarClick();
    void btnSalvarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    janelas::MeiosJanela m_meios;
    void setupUi();
    void limpaDados();
    void modoEdicao(bool edita);
    QString codigoLoja() const; // the chosen store's two-digit code; empty when none is chosen
    // The 21 read-only fields in the column order of the store's row; the two folder fields are
    // left out, so limpaDados does not clear them.
    QList<QLineEdit *> camposLoja() const;
    // True while the code itself changes cmbLojas, so that its index signal is ignored.
    bool m_preenchendo = false;
};
