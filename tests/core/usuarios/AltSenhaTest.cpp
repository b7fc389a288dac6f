#include "JanelaDbTest.h"
#include "core/janelas/ColorButton.h"
#include "core/FormRegistry.h"
#include "core/usuarios/SenhaUsuario.h"
#include "core/usuarios/frm_AltSenha.h"
#include "support/Mostra.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace
{
class AltSenha : public JanelaDbTest
{
protected:
    void SetUp() override
    {
        JanelaDbTest::SetUp();
        exec("INSERT INTO usuarios (nome_usuario, login_usuario, senha) VALUES ('BRUNO', 'bruno', md5('antiga1'))");
        entra("bruno", "BRUNO", "3");
        w = new TfrmAltSenha(raiz(), meios());
        w->EncerraAplicacao = [this] { ++encerrou; };
        testsupport::mostra(*w);
    }
    void TearDown() override
    {
        delete w.data();
        JanelaDbTest::TearDown();
    }
    void troca(const QString &atual, const QString &nova, const QString &confirma)
    {
        w->edtSenha->setText(atual);
        w->edtNovaSenha->setText(nova);
        w->edtConfirmaSenha->setText(confirma);
        w->btnConfirmaClick();
    }
    QString senha() { return scalar("SELECT senha FROM usuarios WHERE login_usuario = 'bruno'"); }
    // What the login does: the trimmed password checked against the stored form, which the login's own server
    // function then takes.
    bool entraCom(const QString &texto)
    {
        const QString guardada = senha();
        return senhausuario::confere(texto.trimmed(), guardada) &&
               scalar("SELECT retusuariolojas <> '' FROM sel_usuario_lojas_componentes_001('bruno', '" + guardada +
                      "')") == "True";
    }
    QPointer<TfrmAltSenha> w;
    int encerrou = 0;
};

TEST_F(AltSenha, ShowsTheLoginAndEmptyFields)
{
    EXPECT_EQ(w->edtUsuario->text(), "bruno");
    EXPECT_TRUE(w->edtUsuario->isReadOnly());
    EXPECT_TRUE(w->edtSenha->text().isEmpty());
    EXPECT_EQ(w->edtSenha->echoMode(), QLineEdit::Password);
}

TEST_F(AltSenha, RefusalsInOrderLeaveThePasswordAsItWas)
{
    const struct
    {
        const char *atual, *nova, *confirma, *mensagem;
    } casos[] = {
        // the current password is checked before the new one is looked at
        {"errada1", "x", "y", "Senha atual inválida."},
        {" antiga1 ", "12345", "12345", "A senha tem que ter no mínimo 6 posições e no máximo 20."},
        // blanks at the ends are not part of the password, so they do not count for its length
        {"antiga1", " 12345 ", " 12345 ", "A senha tem que ter no mínimo 6 posições e no máximo 20."},
        {"antiga1", "      ", "      ", "A senha tem que ter no mínimo 6 posições e no máximo 20."},
        {"antiga1", "Segredo2", "segredo2", "A confirmação de senha não confere."},
    };
    for (const auto &c : casos)
    {
        dialogs.clear();
        troca(c.atual, c.nova, c.confirma);
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)}) << c.atual << c.nova;
        EXPECT_EQ(dialogs.lastTitle(), "Alteração de senha");
    }
    EXPECT_EQ(senha(), md5("antiga1"));
    EXPECT_EQ(encerrou, 0);
}

TEST_F(AltSenha, NewPasswordIsStoredAsTheLoginComparesItAndTheProgramEnds)
{
    troca("antiga1", " nova12 ", " nova12 ");
    EXPECT_EQ(dialogs.messages(), QStringList{"Senha alterada com sucesso.\nO sistema será encerrado."});
    EXPECT_TRUE(senha().startsWith("pbkdf2-sha256$310000$")) << senha().toStdString();
    EXPECT_TRUE(entraCom("nova12"));
    EXPECT_TRUE(entraCom("  nova12"));
    EXPECT_FALSE(entraCom("antiga1"));
    EXPECT_EQ(encerrou, 1);
    EXPECT_FALSE(dm.FDConnection1.connected());
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
}

TEST_F(AltSenha, CancelClosesAndReleasesTheWindow)
{
    w->show();
    w->btnCancela->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(forms::aberta<TfrmAltSenha>(), nullptr);
}
} // namespace
