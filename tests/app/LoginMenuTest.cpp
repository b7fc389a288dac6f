#include "MenuTestBase.h"
#include "app/Registro.h"
#include "core/Tela_Login.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// The login and the real main menu together, as the program runs them after the entry window.
class LoginMenuTest : public DataModuloDbTest
{
protected:
    void SetUp() override
    {
        DataModuloDbTest::SetUp();
        DataModulo1 = &dm;
        Public_DirExe = dir.path() + u'/';
        Public_VERSAOINI = QString::fromLatin1(VersaoPrograma);
        app::registraJanelas();
        login = std::make_unique<TTelaLogin>();
        login->Ping = [](const QString &) { return true; };
        login->EncerraAplicacao = [this] { ++encerrou; };
    }
    void TearDown() override
    {
        login.reset();
        forms::unregisterClass(QStringLiteral("TFormMenuPrincipal"));
        DataModulo1 = nullptr;
        Public_DirExe.clear();
        Public_VERSAOINI.clear();
        PublicVetMenus.clear();
        DataModuloDbTest::TearDown();
    }

    QTemporaryDir dir;
    std::unique_ptr<TTelaLogin> login;
    int encerrou = 0;
};

TEST_F(LoginMenuTest, TheAdministratorReachesTheMainMenuWithItsNameAndPicture)
{
    QString titulo, classe;
    bool temImagem = false;
    dialogs.answerModal(
        [&](QDialog *menu)
        {
            classe = QString::fromLatin1(menu->metaObject()->className());
            if (auto *m = qobject_cast<TFormMenuPrincipal *>(menu))
            {
                titulo = m->lbl1->text();
                temImagem = !m->caminhoImagem.isEmpty();
            }
            return 0;
        });
    login->edtUsuario->setText(QStringLiteral("quilpo"));
    login->edtSenha->setText(testdb::adminPassword());
    login->btnLoginClick();

    EXPECT_EQ(classe, QStringLiteral("TFormMenuPrincipal"));
    EXPECT_TRUE(titulo.endsWith(QStringLiteral(" - quilpo"))) << titulo.toStdString();
    EXPECT_TRUE(temImagem);  // no picture configured: the menu falls back to its own
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Não pude Verificar a Versão em: ")});
    EXPECT_EQ(encerrou, 1); // closing the menu ends the program
    EXPECT_TRUE(dialogs.allAnswersUsed());
}
}
