#pragma once

#include "core/Meios.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

// "Dados do cliente/Regime tributário": one store's registry data, read-only. A plain window: the form base's
// keys and colours do not apply. The certificate password is never read.
class TfrmDadosCliente : public QDialog
{
    Q_OBJECT
public:
    TfrmDadosCliente(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmDadosCliente() override;

    QComboBox *cbLoja;
    QLineEdit *edtIdLoja;
    QLineEdit *edtCnpj;
    QLineEdit *edtInscricao;
    QLineEdit *edtRazao;
    QLineEdit *edtFantasia;
    QLineEdit *edtEndereco;
    QLineEdit *edtNumero;
    QLineEdit *edtComplemento;
    QLineEdit *edtBairro;
    QLineEdit *edtCidade;
    QComboBox *cbUF;
    QLineEdit *edtCep;
    QLineEdit *edtFone;
    QLineEdit *edtCodUF;
    QLineEdit *edtCodMun;
    QLineEdit *edtFuncionarios;
    QLineEdit *edtCheckouts;
    QLineEdit *edtArea;
    QComboBox *cbRegime;
    QLineEdit *edtEmail;
    QLineEdit *edtGerente;
    QPlainTextEdit *mmoCaminho;
    QLineEdit *edtValidade;
    QLineEdit *edtLeitura;
    QLineEdit *edtGravacao;

    void FormShow();
    void cbLojaChange();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    janelas::MeiosJanela m_meios;
    QList<QLineEdit *> m_campos;
    bool m_mostrada = false;
};
