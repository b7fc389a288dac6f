#include "MenuTestBase.h"
#include "app/Registro.h"
#include "core/Tela_Login.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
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
        configuracao().dirExe = dir.path() + u'/';
        configuracao().versaoIni = QString::fromLatin1(VersaoPrograma);
        app::registraJanelas();
        login = std::make_unique<TTelaLogin>(raiz(), meios());
        login->Ping = [](const QString &) { return true; };
        login->EncerraAplicacao = [this] { ++encerrou; };
    }
    void TearDown() override
    {
        login.reset();
        qunsetenv("VELQUOR_HOME");
        forms::unregisterClass(QStringLiteral("TFormMenuPrincipal"));
        configuracao().dirExe.clear();
        configuracao().versaoIni.clear();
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
    EXPECT_EQ(dialogs.messages(), QStringList()); // no update folder in a new database: nothing to say about it
    EXPECT_EQ(encerrou, 1); // closing the menu ends the program
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(LoginMenuTest, OneEnterInThePasswordOpensTheMenuAndItsEscAsksBeforeEnding)
{
    // shown as the entry window shows it: the configuration file beside the program is read again
    qputenv("VELQUOR_HOME", dir.path().toUtf8());
    ASSERT_TRUE(dm.GravaIniFile(dir.path()));
    login->show();
    login->edtUsuario->setText(QStringLiteral("quilpo"));
    login->edtSenha->setText(testdb::adminPassword());
    login->edtSenha->setFocus();

    bool abertoAposNao = false;
    bool fechadoAposSim = false;
    dialogs.answerModal(
        [&](QDialog *menu)
        {
            // QDialog::exec's modality, without its loop
            menu->setWindowModality(Qt::ApplicationModal);
            menu->show();
            dialogs.answerNo();
            QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
            abertoAposNao = menu->isVisible();
            dialogs.answerYes();
            QTest::keyClick(menu->windowHandle(), Qt::Key_Escape);
            fechadoAposSim = !menu->isVisible();
            return menu->result();
        });
    QTest::keyClick(login->windowHandle(), Qt::Key_Return);

    QStringList vistos;
    for (const auto &d : dialogs.shown())
        vistos << d.text + u'|' + d.title;
    EXPECT_EQ(vistos, (QStringList{QStringLiteral("TFormMenuPrincipal|ERP Velquor - Retaguarda"),
                                   QStringLiteral("Deseja Sair do Sistema ?|Confirmação"),
                                   QStringLiteral("Deseja Sair do Sistema ?|Confirmação")}));
    EXPECT_TRUE(abertoAposNao);
    EXPECT_TRUE(fechadoAposSim);
    EXPECT_EQ(encerrou, 1);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}
}
