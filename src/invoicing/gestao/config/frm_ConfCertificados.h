#pragma once

#include "core/janelas/FormPadrao.h"
#include "nfe/componente/DOVaNFe.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class StringGrid;

// The picker of the certificate to save on a store: one row per certificate with a CNPJ.
class TfrmSelCertificado : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmSelCertificado(QWidget *parent, const janelas::MeiosJanela &m);

    StringGrid *StringGrid1;
    QPushButton *btnOK;
    QPushButton *btnCancel;
};

// The stores' certificate data (serial number, scrambled password, validity, PFX path), checked against the
// store's CNPJ before it is saved. Here the certificate is the PFX file chosen by the path button, read with the
// typed password; there is no system certificate store.
class TfrmConfCertificados : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmConfCertificados(QWidget *parent, const janelas::Com<janelas::Alteracoes, janelas::Cifra> &m);
    ~TfrmConfCertificados() override;

    TDOVaNFe DOVaNFe1; // reads the chosen certificate only
    StringGrid *StringGrid1;
    QLineEdit *edtCnpj, *edtFantasia, *edtNumSerie, *edtSenha, *edtCaminho, *edtValidade, *edtRazaoCert, *edtCnpjCert;
    QToolButton *btn1;             // the picker
    QToolButton *btnCaminhoCert;   // the PFX file
    QPushButton *btnEditar, *btnSalvar, *btnDesfaz;
    int pLinha = 0;                // the selected grid row

    void FormShow() override;
    void FormClose();
    bool SelectGrade();
    void Transfere(int linha);
    void btnEditarClick();
    void btnSalvarClick();
    void btnDesfazClick();
    void btn1Click();
    void btnCaminhoCertClick();
    bool GravaCertificado(const QString &complemento);
    void Habilita();
    void Desabilita();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    const janelas::Com<janelas::Alteracoes, janelas::Cifra> m_faces;
    int m_loja = 0;
    QString m_senhaAntes; // the stored scrambled password when "Alterar" began
    AntesAlteracao m_antes; // the store as "Alterar" found it, until the alteration ends
    void registraSenha();
};
