#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/dados/LoginSql.h"

#include <QPointer>
#include <QVariant>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class TAtualizaVersao;

// The login: checks that the database server answers, connects, validates the user and password through the
// server function sel_usuario_lojas_componentes_001, fills the logged-in state, warns about offers starting and
// ending today, loads the product-name and brand lists, runs the program update and shows the main menu modally.
// Created once by the entry window; it stays alive, hidden, while the main menu is open.
//
// Windows of other areas are reached through the window registry by class name: the offers window "TfrmOfertas"
// (janelas::IOfertas, heading label lblCabecalho) and the main menu "TFormMenuPrincipal" (janelas::IMenuPrincipal).
class TTelaLogin : public TFormBase
{
    Q_OBJECT
    const janelas::Meios m_faces;

public:
    explicit TTelaLogin(QWidget *parent, const janelas::Meios &m);
    ~TTelaLogin() override;

    QLabel *Img1;
    QLabel *lblAguarde;
    QLineEdit *edtUsuario;
    QLineEdit *edtSenha;
    QPushButton *btnLogin;
    QPushButton *btnSairA;

    QString pPastaAtu; // the update folder read at login
    QPointer<QWidget> FormMenuPrincipal;

    void FormShow() override;
    void btnLoginClick();
    void btnSairAClick();
    void FormClose() {}

    // The offer items to start or end today; 0 on any failure (said) or without a connection.
    int contaOfertas(login::Ofertas ofertas, const QString &hoje);
    static QString completaZerosEsquerda(const QString &text, int width);

    // Reachability of the database server (the address and the configured port); TFuncGerais::Ping by default. An
    // unreachable or unknown address answers false: the probe throws nothing.
    std::function<bool(const QString &address)> Ping;
    // Ends the program once an update has started.
    std::function<void()> EncerraAplicacao;
    // The update check; its program file, key and process start can be pointed elsewhere.
    TAtualizaVersao &Atualizacao();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void aguarde(const QString &text);
    bool servidorResponde();
    bool validaUsuario();
    void avisaOfertas();
    void abreOfertas(const QString &tipo, int itens);
    void mostraMenu();
    void preparaMenu(QWidget *menu, const QString &caminhoImagem);

    std::unique_ptr<TAtualizaVersao> m_atualizacao;
    QString m_caminhoImagem; // the appearance picture answered by the server function
};
