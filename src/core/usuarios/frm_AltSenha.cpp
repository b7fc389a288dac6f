/*
 * Changes the password of the logged-in user. Showing the window takes the login from the session
 * and empties the three password fields. Confirming reads the stored password, checks the typed
 * one against it, then checks the length and the repetition of the new one, and writes only if the
 * stored value is still the one read. After a success the program ends through `EncerraAplicacao`;
 * a refusal leaves the window open for another try. Closing the window releases the shared query
 * and the connection.
 */
#include "core/usuarios/frm_AltSenha.h"

#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBancoMostra.h"
#include "core/usuarios/SenhaUsuario.h"
#include "core/usuarios/UsuariosComum.h"
#include "core/usuarios/dados/UsuariosSql.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace usuarios;
using namespace janelas;

namespace
{
const QString kTituloAltSenha = QStringLiteral("Alteração de senha");
} // namespace

TfrmAltSenha::TfrmAltSenha(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    // Set first as the default, so that whoever creates the window can replace it afterwards.
    EncerraAplicacao = [] { QCoreApplication::quit(); };
    setupUi();
    connect(btnConfirma, &QPushButton::clicked, this, &TfrmAltSenha::btnConfirmaClick);
    connect(btnCancela, &QPushButton::clicked, this, &TfrmAltSenha::btnCancelaClick);
    FormCreate();
}

TfrmAltSenha::~TfrmAltSenha() = default;

void TfrmAltSenha::setupUi()
{
    setObjectName(QStringLiteral("frmAltSenha"));
    setWindowTitle(QStringLiteral("Alteração da senha"));
    resize(420, 210);
    edtUsuario = new QLineEdit(this);
    edtUsuario->setReadOnly(true);
    edtSenha = new QLineEdit(this);
    edtNovaSenha = new QLineEdit(this);
    edtConfirmaSenha = new QLineEdit(this);
    for (QLineEdit *e : {edtSenha, edtNovaSenha, edtConfirmaSenha})
    {
        // The same upper limit that `btnConfirmaClick` checks; here it counts blanks at the ends
        // too.
        setMaxLength(e, 20);
        e->setEchoMode(QLineEdit::Password);
    }
    btnConfirma = new TColorButton(QStringLiteral("Confirma"), this);
    btnCancela = new TColorButton(QStringLiteral("Cancela"), this);

    auto *campos = new QGridLayout;
    campos->addWidget(rotulo(QStringLiteral("Usuário:"), this), 0, 0);
    campos->addWidget(edtUsuario, 0, 1);
    campos->addWidget(rotulo(QStringLiteral("Digite a senha atual:"), this), 1, 0);
    campos->addWidget(edtSenha, 1, 1);
    campos->addWidget(rotulo(QStringLiteral("Digite a nova senha:"), this), 2, 0);
    campos->addWidget(edtNovaSenha, 2, 1);
    campos->addWidget(rotulo(QStringLiteral("Confirme a nova senha:"), this), 3, 0);
    campos->addWidget(edtConfirmaSenha, 3, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnConfirma);
    botoes->addWidget(btnCancela);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(campos);
    layout->addStretch();
    layout->addLayout(botoes);
}

// The login is read-only and comes from the session, which ties the later lookup by `edtUsuario`
// to the logged-in user.
void TfrmAltSenha::Habilita()
{
    edtUsuario->setText(sessao().login);
    for (QLineEdit *e : {edtSenha, edtNovaSenha, edtConfirmaSenha})
    {
        e->clear();
        e->setEnabled(true);
    }
    edtSenha->setFocus();
}

void TfrmAltSenha::FormShow()
{
    Habilita();
}

// A refusal returns with the connection still open; `FormClose` drops it when the window goes.
void TfrmAltSenha::btnConfirmaClick()
{
    const auto mostra = [](const QString &texto, const QString &titulo) { ui::showMessage(texto, titulo); };
    const janelas::Falha falha{.local = {},
                               .texto = QStringLiteral("Erro de Conexão com Servidor/Internet na Consulta"),
                               .titulo = QString(),
                               .registra = false};
    // The login takes the trimmed text: the current and the new password are taken the same way.
    const QString nova = edtNovaSenha->text().trimmed();
    if (!conecta(meios().banco))
        return;
    // Stays 0 until the typed password matches the stored one.
    int id = 0;
    QString atual; // the stored form, for the change to hold only while it is still there
    std::optional<std::pair<int, QString>> lido;
    if (!janelas::passoBanco(meios(), mostra, falha,
                             [&] { lido = UsuariosSql(meios().banco.conexao()).senhaDoLogin(edtUsuario->text()); }))
        return;
    if (lido && senhausuario::confere(edtSenha->text().trimmed(), lido->second))
    {
        id = lido->first;
        atual = lido->second;
    }
    // An unknown login and a wrong password both end here, with the same message.
    if (id == 0)
    {
        Mensagem(QStringLiteral("Senha atual inválida."), kTituloAltSenha);
        return;
    }
    // Counts the trimmed text: " abc12 " has 5 characters and is refused, " abc123" has 6 and
    // passes.
    if (nova.size() < 6 || nova.size() > 20)
    {
        Mensagem(QStringLiteral("A senha tem que ter no mínimo 6 posições e no máximo 20."), kTituloAltSenha);
        return;
    }
    // Compares the texts as typed, so a blank at the end of only one of them counts as a
    // difference.
    if (edtNovaSenha->text() != edtConfirmaSenha->text())
    {
        Mensagem(QStringLiteral("A confirmação de senha não confere."), kTituloAltSenha);
        return;
    }
    // The write follows a new connect, so `UsuariosSql` is built again from the connection instead
    // of being kept from the read.
    desconecta(meios().banco);
    if (!conecta(meios().banco))
        return;
    qint64 alteradas = 0;
    if (!janelas::passoBanco(
            meios(), mostra, falha,
            [&] { alteradas = UsuariosSql(meios().banco.conexao()).alteraSenha(id, senhausuario::gera(nova), atual); }))
        return;
    // The row no longer holds the password read above, or the user is gone: nothing was written
    // and the program goes on.
    if (alteradas == 0)
    {
        Mensagem(QStringLiteral("Senha atual inválida."), kTituloAltSenha);
        return;
    }
    Mensagem(QStringLiteral("Senha alterada com sucesso.\nO sistema será encerrado."), kTituloAltSenha);
    fechaConsultaCompartilhada(meios().banco);
    desconecta(meios().banco);
    // Calling an empty std::function would throw, so a caller may also clear it to keep the
    // program running.
    if (EncerraAplicacao)
        EncerraAplicacao();
}

void TfrmAltSenha::btnCancelaClick()
{
    close();
}

void TfrmAltSenha::FormClose()
{
    fechaConsultaCompartilhada(meios().banco);
    desconecta(meios().banco);
    // Set before the base handles the close event, so that Qt deletes the window once the close is
    // accepted.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmAltSenha::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
