#include "core/Data_Modulo1.h"
#include "core/FormRegistry.h"
#include "core/Registro.h"
#include "core/FuncoesGerais.h"
#include "core/frm_Creditos.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
class JanelaTeste : public QDialog
{
    Q_OBJECT
public:
    using QDialog::QDialog;
    static inline int created = 0;
};

class JanelaDerivada : public JanelaTeste
{
    Q_OBJECT
public:
    using JanelaTeste::JanelaTeste;
};

class CriaForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        JanelaTeste::created = 0;
        forms::registerClass(QStringLiteral("JanelaTeste"),
                             [](QWidget *owner, const janelas::Meios &)
                             {
                                 ++JanelaTeste::created;
                                 return new JanelaTeste(owner);
                             });
    }
    void TearDown() override
    {
        forms::unregisterClass(QStringLiteral("JanelaTeste"));
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->inherits("JanelaTeste"))
                delete w;
    }
    ui::ScriptedDialogs dialogs;
    TDataModulo1 dados; // not connected: the windows here use none of it
    const janelas::Meios meios = janelas::meiosDe(dados, nullptr);
};

TEST_F(CriaForm, UnknownClassIsReported)
{
    TFuncGerais::CriaForm(QStringLiteral("***Falta Desenvolver Posteriormente***"), false, nullptr, meios);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Classe / Form não Registrado !")});
    EXPECT_EQ(JanelaTeste::created, 0);
}

TEST_F(CriaForm, OpenWindowIsShownAgainNotDuplicated)
{
    TFuncGerais::CriaForm(QStringLiteral("janelateste"), false, nullptr, meios);
    ASSERT_EQ(JanelaTeste::created, 1);
    QWidget *first = forms::findOpenWindow(QStringLiteral("JanelaTeste"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    first->hide();
    TFuncGerais::CriaForm(QStringLiteral("JANELATESTE"), true, nullptr, meios);
    EXPECT_EQ(JanelaTeste::created, 1);
    EXPECT_TRUE(first->isVisible());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(CriaForm, DerivedWindowCountsAsOpen)
{
    auto *derived = new JanelaDerivada;
    TFuncGerais::CriaForm(QStringLiteral("JanelaTeste"), false, nullptr, meios);
    EXPECT_EQ(JanelaTeste::created, 0);
    EXPECT_TRUE(derived->isVisible());
}

// One class serving two windows: each is open under its own name, and still answers to the class it derives from.
TEST_F(CriaForm, OneClassRegisteredUnderTwoNamesOpensTwoWindows)
{
    forms::registraComo<JanelaDerivada>(QStringLiteral("JanelaUm"));
    forms::registraComo<JanelaDerivada>(QStringLiteral("JanelaDois"));
    TFuncGerais::CriaForm(QStringLiteral("janelaum"), false, nullptr, meios);
    QWidget *um = forms::findOpenWindow(QStringLiteral("JanelaUm"));
    ASSERT_NE(um, nullptr);
    EXPECT_EQ(forms::findOpenWindow(QStringLiteral("JanelaDois")), nullptr);
    EXPECT_EQ(forms::findOpenWindow(QStringLiteral("JanelaDerivada")), nullptr); // its class is no name it carries
    EXPECT_EQ(forms::findOpenWindow(QStringLiteral("JanelaTeste")), um);
    EXPECT_EQ(forms::nomeDe(um), QStringLiteral("JanelaUm"));

    TFuncGerais::CriaForm(QStringLiteral("JanelaDois"), false, nullptr, meios);
    auto *dois = forms::aberta<JanelaDerivada>(QStringLiteral("JANELADOIS"));
    ASSERT_NE(dois, nullptr);
    EXPECT_NE(static_cast<QWidget *>(dois), um);
    um->hide();
    TFuncGerais::CriaForm(QStringLiteral("JanelaUm"), false, nullptr, meios);
    EXPECT_TRUE(um->isVisible());
    int abertas = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        abertas += w->inherits("JanelaDerivada");
    EXPECT_EQ(abertas, 2);
    forms::unregisterClass(QStringLiteral("JanelaUm"));
    forms::unregisterClass(QStringLiteral("JanelaDois"));

    QWidget avulsa;
    EXPECT_EQ(forms::nomeDe(&avulsa), QStringLiteral("QWidget"));
}

TEST_F(CriaForm, ExclusiveOpensModallyAndReleasesTheWindow)
{
    QPointer<QDialog> shown;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            shown = d;
            return int(QDialog::Accepted);
        });
    TFuncGerais::CriaForm(QStringLiteral("JanelaTeste"), true, nullptr, meios);
    EXPECT_EQ(JanelaTeste::created, 1);
    EXPECT_EQ(dialogs.shown().last().what, ui::ScriptedDialogs::Shown::Modal);
    EXPECT_TRUE(shown.isNull());
}

TEST_F(CriaForm, OwnerAndPreparation)
{
    QWidget dono;
    int preparadas = 0;
    auto prepara = [&](QWidget *w)
    {
        ++preparadas;
        EXPECT_FALSE(w->isVisible()); // before it is shown
    };
    TFuncGerais::CriaForm(QStringLiteral("JanelaTeste"), false, &dono, meios, prepara);
    QWidget *w = forms::findOpenWindow(QStringLiteral("JanelaTeste"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->parentWidget(), &dono);
    EXPECT_TRUE(w->isWindow());
    w->hide();
    TFuncGerais::CriaForm(QStringLiteral("JanelaTeste"), false, &dono, meios, prepara);
    EXPECT_EQ(preparadas, 2);
    EXPECT_EQ(JanelaTeste::created, 1);

    // a plain widget made by its factory stays a window of its own
    forms::registerClass(QStringLiteral("Simples"), [](QWidget *owner, const janelas::Meios &) { return new QWidget(owner); });
    TFuncGerais::CriaForm(QStringLiteral("Simples"), false, &dono, meios);
    forms::unregisterClass(QStringLiteral("Simples"));
    const auto filhos = dono.findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(filhos.size(), 2);
    for (QWidget *f : filhos)
        EXPECT_TRUE(f->isWindow());
}

TEST_F(CriaForm, CoreWindowsAreRegistered)
{
    core::registraJanelas();
    ASSERT_TRUE(forms::findClass(QStringLiteral("tfrmcreditos")).has_value());
    EXPECT_EQ(forms::findClass(QStringLiteral("TFRMMANUTENCAO"))->className, QStringLiteral("TfrmManutencao"));
    TFuncGerais::CriaForm(QStringLiteral("TfrmCreditos"), false, nullptr, meios);
    QWidget *c = forms::findOpenWindow(QStringLiteral("TfrmCreditos"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Créditos"));
    delete c;
}

TEST(Dialogos, QuestionAndMessageCaptions)
{
    ui::ScriptedDialogs dialogs;
    dialogs.answerYes();
    EXPECT_TRUE(TFuncGerais::ConfirmaNovo(QStringLiteral("Confirma ?")));
    TFuncGerais::MensagemNova(QStringLiteral("Feito"), QStringLiteral("Aviso"));
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Confirmação"));
    EXPECT_EQ(dialogs.shown()[1].title, QStringLiteral("Aviso"));
    EXPECT_EQ(dialogs.shown()[1].kind, ui::MsgKind::Information);
}

void writeFile(const QString &path, const QByteArray &text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

void addInterface(const QString &root, const QString &name, const QByteArray &address, const QByteArray &flags,
                  bool device)
{
    QDir(root).mkpath(name);
    writeFile(root + u'/' + name + QStringLiteral("/address"), address + '\n');
    writeFile(root + u'/' + name + QStringLiteral("/flags"), flags + '\n');
    writeFile(root + u'/' + name + QStringLiteral("/type"), name == QLatin1String("lo") ? "772\n" : "1\n");
    if (device)
        QDir(root).mkpath(name + QStringLiteral("/device"));
}

TEST(Estacao, NetworkCardAddress)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    EXPECT_EQ(TFuncGerais::GetMacAddress(root), QString()); // no card
    addInterface(root, QStringLiteral("lo"), "00:00:00:00:00:00", "0x9", false);
    addInterface(root, QStringLiteral("tun0"), "", "0x1091", false);
    EXPECT_EQ(TFuncGerais::GetMacAddress(root), QString());
    addInterface(root, QStringLiteral("docker0"), "02:42:ac:11:00:01", "0x1003", false);
    EXPECT_EQ(TFuncGerais::GetMacAddress(root), QStringLiteral("0242AC110001"));
    addInterface(root, QStringLiteral("eth0"), "52:54:00:ab:cd:0e", "0x1003", true);
    EXPECT_EQ(TFuncGerais::GetMacAddress(root), QStringLiteral("525400ABCD0E"));

    // this workstation: twelve hexadecimal digits, or nothing
    const QString here = TFuncGerais::GetMacAddress();
    EXPECT_TRUE(here.isEmpty() || QRegularExpression(QStringLiteral("^[0-9A-F]{12}$")).match(here).hasMatch())
        << here.toStdString();
}

TEST(Estacao, ServerReachability)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    EXPECT_TRUE(TFuncGerais::Ping(QStringLiteral("127.0.0.1"), 3, 32, server.serverPort()));
    const quint16 closed = server.serverPort();
    server.close();
    EXPECT_FALSE(TFuncGerais::Ping(QStringLiteral("127.0.0.1"), 6, 32, closed));
    EXPECT_TRUE(TFuncGerais::Ping(QStringLiteral("127.0.0.1"), 0, 32, closed));
    // a name that does not resolve
    EXPECT_FALSE(TFuncGerais::Ping(QStringLiteral("servidor.invalid"), 6, 32, 5432, 200));
}

TEST(Estacao, ServerReachabilityThroughItsSocketFolder)
{
    QTemporaryDir dir;
    QLocalServer server;
    ASSERT_TRUE(server.listen(dir.path() + QStringLiteral("/.s.PGSQL.5433")));
    EXPECT_TRUE(TFuncGerais::Ping(dir.path(), 2, 32, 5433));
    EXPECT_FALSE(TFuncGerais::Ping(dir.path(), 2, 32, 5432));
}
} // namespace

#include "FuncoesGeraisJanelasTest.moc"
