#include "app/frm_ConfigBD.h"
#include "core/Data_Modulo1.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/ScriptedDialogs.h"
#include "support/Mostra.h"

#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace
{
class ConfigBD : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("VELQUOR_HOME", dir.path().toUtf8());
        dm.DataModuleCreate();
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        dm.configuracao().versaoIni.clear();
        dm.configuracao().servidorPDV.clear();
        dm.configuracao().servidorPDVLeitura.clear();
    }
    static void fill(TfrmConfigBD &w)
    {
        w.edtIP->setText(QStringLiteral("192.168.0.10"));
        w.edtCaminho->setText(QStringLiteral("/srv/banco"));
        w.edtPorta->setText(QStringLiteral("5433"));
        w.edtIPServidor->setText(QStringLiteral("10.0.0.5"));
        w.edtUsuario->setText(QStringLiteral("retaguarda"));
        w.edtSenha->setText(QStringLiteral("S3nh@_forte.9"));
        w.edtNomeBD->setText(QStringLiteral("Retaguarda"));
    }
    QString iniPath() const { return arquivoConfiguracao(dir.path()); }

    QTemporaryDir dir;
    ui::ScriptedDialogs dialogs;
    TDataModulo1 dm;
};

TEST_F(ConfigBD, ChecksRunInOrderAndStopAtTheFirstFailure)
{
    TfrmConfigBD w(dm);
    const struct
    {
        QLineEdit *field;
        const char *value;
        const char *message;
    } steps[] = {
        {nullptr, "", "Informe o IP da máquina."},
        {w.edtIP, "192.168.0.256", "IP da máquina inválido."},
        {w.edtIP, " 192.168.0.10 ", "Informe o caminho do Banco de Dados."},
        {w.edtCaminho, "/srv/banco", "Informe a porta do Banco de Dados."},
        {w.edtPorta, "5432", "Informe o IP do servidor do Banco de Dados."},
        {w.edtIPServidor, "servidor", "IP do servidor inválido."},
        {w.edtIPServidor, "10..0.1", "Informe o usuário do Banco de Dados."},
        {w.edtUsuario, "postgres", "Informe a senha do usuário do Banco de Dados."},
        {w.edtSenha, "segredo", "Informe o nome do Banco de Dados."},
        {w.edtNomeBD, "Retaguarda", nullptr},
    };
    for (const auto &s : steps)
    {
        if (s.field)
            s.field->setText(QString::fromUtf8(s.value));
        if (!s.message)
            break;
        dialogs.clear();
        w.btnCriaINI->click();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(s.message)});
        EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Erro"));
    }
    // the log folder starts with an example and is required too
    EXPECT_FALSE(w.edtCaminhoServLog->text().isEmpty());
    w.edtCaminhoServLog->setText(QStringLiteral("  "));
    dialogs.clear();
    w.btnCriaINI->click();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Informe o caminho do Servidor Contingências Gravação de Logs."));
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(ConfigBD, WritesTheConnectionAndAsksForARestart)
{
    TfrmConfigBD w(dm);
    fill(w);
    w.btnCriaINI->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Reinicie o sistema.")});
    EXPECT_EQ(w.result(), QDialog::Accepted);

    const IniFile ini(iniPath());
    EXPECT_EQ(ini.readString(QStringLiteral("Db"), QStringLiteral("Server")), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(ini.readString(QStringLiteral("Db"), QStringLiteral("Porta")), QStringLiteral("5433"));
    EXPECT_EQ(ini.readString(QStringLiteral("Db"), QStringLiteral("Us")), QStringLiteral("retaguarda"));
    EXPECT_EQ(ini.readString(QStringLiteral("Db"), QStringLiteral("Db")), QStringLiteral("Retaguarda"));
    EXPECT_NE(ini.readString(QStringLiteral("Db"), QStringLiteral("Ps")), QStringLiteral("S3nh@_forte.9"));
    EXPECT_EQ(ini.readString(QStringLiteral("Sistema"), QStringLiteral("Versao"), QStringLiteral("x")), QString());
    EXPECT_EQ(ini.readString(QStringLiteral("SERVIDORLOCAL"), QStringLiteral("Gravacao"), QStringLiteral("x")),
              QString());

    TDataModulo1 next;
    next.DataModuleCreate();
    EXPECT_EQ(next.Public_Pass, QStringLiteral("S3nh@_forte.9"));
    EXPECT_EQ(next.Public_Server, QStringLiteral("10.0.0.5"));
}

TEST_F(ConfigBD, APasswordTheFileCannotKeepIsRefused)
{
    TfrmConfigBD w(dm);
    fill(w);
    w.edtSenha->setText(QStringLiteral("senha com espaço!"));
    w.btnCriaINI->click();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("A senha do usuário do Banco de Dados só pode ter letras sem "
                                                    "acento, números e os caracteres . - _ @ # $ % &"));
    EXPECT_FALSE(QFile::exists(iniPath()));
}

TEST_F(ConfigBD, AFileThatCannotBeWrittenIsReportedNotAnnouncedAsDone)
{
    QFile blocker(dir.filePath(QStringLiteral("arquivo")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("VELQUOR_HOME", blocker.fileName().toUtf8() + "/sub");
    TfrmConfigBD w(dm);
    fill(w);
    w.btnCriaINI->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.lastMessage().startsWith(QStringLiteral("Não foi possível gravar o arquivo ")));
    EXPECT_NE(w.result(), QDialog::Accepted);
}

TEST_F(ConfigBD, EntriesAndKeys)
{
    TfrmConfigBD w(dm);
    testsupport::mostra(w);
    QCoreApplication::processEvents(); // the notice comes over the shown window
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Configure o arquivo INI e reinicie o sistema"));
    EXPECT_EQ(dialogs.shown().last().kind, ui::MsgKind::Information);

    // the machine address only comes from the button
    QTest::keyClicks(w.edtIP, QStringLiteral("10.1.1.1"));
    EXPECT_EQ(w.edtIP->text(), QString());
    w.btnPegaIP->click();
    if (!w.edtIP->text().isEmpty())
    {
        EXPECT_TRUE(TFuncGerais::ChecaIP(w.edtIP->text())) << w.edtIP->text().toStdString();
    }

    QTest::keyClicks(w.edtPorta, QStringLiteral("54a3b2"));
    EXPECT_EQ(w.edtPorta->text(), QStringLiteral("5432"));
    EXPECT_EQ(w.edtSenha->echoMode(), QLineEdit::Password);

    w.show();
    w.edtCaminho->setFocus();
    const QList<QWidget *> chain{w.edtCaminhoServLog, w.edtPorta,  w.edtIPServidor, w.edtUsuario,
                                 w.edtSenha,          w.edtNomeBD, w.btnCriaINI};
    for (QWidget *next : chain)
    {
        QTest::keyClick(w.focusWidget(), Qt::Key_Return);
        EXPECT_EQ(w.focusWidget(), next);
    }
    EXPECT_EQ(dialogs.messages().size(), 1); // Enter on the fields never pressed "Gera arquivo INI"
}

TEST_F(ConfigBD, MissingFileShowsTheWindowModally)
{
    // the entry window ends the program only when the file was written
    bool gravado = true;
    dm.onMissingConfig = [this, &gravado] { gravado = TfrmConfigBD::Executa(dm); };
    QPointer<QDialog> shown;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            shown = d;
            d->reject();
            return int(QDialog::Rejected);
        });
    dm.DataModuleCreate();
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("TfrmConfigBD"));
    EXPECT_EQ(dialogs.shown().last().title, QStringLiteral("Configuração do Banco de Dados"));
    EXPECT_FALSE(gravado);
    EXPECT_TRUE(shown.isNull());

    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *w = static_cast<TfrmConfigBD *>(d);
            fill(*w);
            w->btnCriaINI->click();
            return w->result();
        });
    dm.DataModuleCreate();
    EXPECT_TRUE(gravado);
    EXPECT_TRUE(QFile::exists(iniPath()));
    EXPECT_EQ(forms::aberta<TfrmConfigBD>(), nullptr);
}
} // namespace
