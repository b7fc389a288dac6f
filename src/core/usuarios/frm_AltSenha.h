#pragma once

#include "core/janelas/FormPadrao.h"

#include <functional>

class QLineEdit;
class TColorButton;

// The logged-in user replaces his own password; the program then ends so that he logs in again.
class TfrmAltSenha : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmAltSenha(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmAltSenha() override;

    QLineEdit *edtUsuario;
    QLineEdit *edtSenha;
    QLineEdit *edtNovaSenha;
    QLineEdit *edtConfirmaSenha;
    TColorButton *btnConfirma;
    TColorButton *btnCancela;

    // Ends the program after a change; tests put something harmless in its place.
    std::function<void()> EncerraAplicacao;

    void FormShow() override;
    void FormClose();
    void btnConfirmaClick();
    void btnCancelaClick();
    void Habilita();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
};
