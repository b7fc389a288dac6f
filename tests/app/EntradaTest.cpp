#include "app/Entrada.h"

#include "app/SingleInstance.h"
#include "app/VelquorApplication.h"
#include "core/Data_Modulo1.h"
#include "core/FormRegistry.h"
#include "core/Tela_Login.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QFile>
#include <QProgressBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
class Entrada : public ::testing::Test
{
protected:
    void SetUp() override { entrada.lockPath = lockPath(); }
    void TearDown() override
    {
        forms::unregisterClass(QStringLiteral("TTelaLogin"));
    }
    QString lockPath() const { return dir.filePath(QStringLiteral("velquor.lock")); }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            entrada.Timer1Timer();
    }
    static void registerLogin()
    {
        forms::registerClass(QStringLiteral("TTelaLogin"),
                             [](QWidget *owner, const janelas::Meios &)
                             {
                                 auto *w = new QWidget(owner, Qt::Window);
                                 w->setObjectName(QStringLiteral("login"));
                                 return w;
                             });
    }

    QTemporaryDir dir;
    TDataModulo1 dados; // not connected: the login stand-in uses none of it
    TFormEntrada entrada{nullptr, janelas::meiosDe(dados, nullptr)};
};

TEST_F(Entrada, ProgressThenTheLoginWindow)
{
    registerLogin();
    entrada.show();
    EXPECT_TRUE(entrada.Timer1->isActive());
    EXPECT_EQ(entrada.Timer1->interval(), 50);
    ticks(49);
    EXPECT_EQ(entrada.pb1->value(), 98);
    EXPECT_EQ(entrada.telaLogin(), nullptr);
    ticks(1);
    EXPECT_FALSE(entrada.Timer1->isActive());
    EXPECT_EQ(entrada.Timer1->interval(), 0);
    EXPECT_FALSE(entrada.pb1->isVisible());
    EXPECT_FALSE(entrada.pb1->isEnabled());
    ASSERT_NE(entrada.telaLogin(), nullptr);
    EXPECT_EQ(entrada.telaLogin()->parentWidget(), &entrada);
    EXPECT_TRUE(entrada.telaLogin()->isVisible());
    EXPECT_TRUE(entrada.isVisible()); // left open under the login window
}

TEST_F(Entrada, ASecondCopyEndsSilently)
{
    registerLogin();
    SingleInstance running(lockPath());
    ASSERT_TRUE(running.tryLock());
    ui::ScriptedDialogs dialogs;
    entrada.show();
    ticks(50);
    EXPECT_EQ(entrada.telaLogin(), nullptr);
    EXPECT_FALSE(entrada.isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(Entrada, WithoutALoginWindowNothingMoreIsShown)
{
    entrada.show();
    ticks(50);
    EXPECT_EQ(entrada.telaLogin(), nullptr);
    EXPECT_TRUE(entrada.isVisible());
}

TEST_F(Entrada, AfterTheFirstRunWroteTheFileTheWindowClosesAtOnce)
{
    entrada.configGravada = true;
    entrada.show();
    EXPECT_FALSE(entrada.Timer1->isActive());
    QTest::qWait(20);
    EXPECT_FALSE(entrada.isVisible());
    EXPECT_EQ(entrada.pb1->value(), 0);
}

TEST(SingleInstanceLock, OneHolderPerPath)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velquor.lock"));
    {
        SingleInstance first(path);
        EXPECT_TRUE(first.tryLock());
        EXPECT_TRUE(first.tryLock());
        SingleInstance second(path);
        EXPECT_FALSE(second.tryLock());
    }
    SingleInstance later(path);
    EXPECT_TRUE(later.tryLock());
}

TEST(SingleInstanceLock, ALockLeftByAnEndedProcessDoesNotBlock)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("velquor.lock"));
    // the lock file of a copy that crashed: its process no longer runs
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("3999999\nvelquor\n\n");
    f.close();
    SingleInstance next(path);
    EXPECT_TRUE(next.tryLock());
}

TEST(SingleInstanceLock, DefaultIsPerUser)
{
    EXPECT_TRUE(SingleInstance::defaultLockPath().endsWith(QStringLiteral("/velquor.lock")));
}

TEST(UncaughtExceptions, AreShownInsteadOfEndingTheProgram)
{
    ui::ScriptedDialogs dialogs;
    EXPECT_TRUE(VelquorApplication::guarded([] { return true; }));
    EXPECT_FALSE(VelquorApplication::guarded([]() -> bool { throw std::runtime_error("Key violation"); }));
    EXPECT_FALSE(VelquorApplication::guarded([]() -> bool { throw 42; }));
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Houve violação de Chave.  Registro já incluido."),
                                               QStringLiteral("Ocorreu um erro inesperado: erro desconhecido")}));
}
} // namespace
