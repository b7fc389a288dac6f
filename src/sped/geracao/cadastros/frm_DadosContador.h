#pragma once

#include "core/janelas/FormPadrao.h"

class QComboBox;
class QLineEdit;
class QPushButton;

// The accountant of register 0100: the single Contador row (id 1), inserted on the first save and updated after.
class TfrmDadosContador : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmDadosContador(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmDadosContador() override;

    static const QString Titulo;

    QComboBox *cmbCnpjCpf;
    QLineEdit *edtCnpjCpf, *edtRazaoSocial, *edtCRC, *edtEndereco, *edtNumero, *edtComplemento, *edtBairro,
        *edtCidade, *edtEstado, *edtNomeEstado, *edtCep, *edtCodigoUF, *edtCodMun, *edtTelefones, *edtEmail;
    QPushButton *btnMunicipios, *btnSalvar;

    bool bExiste = false;
    int Public_id = 0;

    void FormShow() override;
    void FormClose();
    void mascaracnpjcpf();
    void edtCnpjCpfKeyPress();
    void edtEmailKeyPress();
    void edtEstadoKeyPress();
    void btnMunicipiosClick();
    void btnSalvarClick();
    bool Validacoes();
    // Row 1 into the fields (bExiste tells whether there is one).
    void leContador();
    // The fields into row 1: updated when it exists, else inserted; false when it was not saved.
    bool gravaContador();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
};
