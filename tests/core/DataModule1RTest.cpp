#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "platform/ui/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
const QString Missing = QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte");

void writeOrFail(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

const QByteArray ErrorsTemplate = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297">
    <TfrxReportTitle Name="ReportTitle1" Top="0" Height="30">
      <TfrxMemoView Name="Titulo" Width="718" Height="24" Font.Style="1" Text="Erros da [Loja] - [Versao]"/>
    </TfrxReportTitle>
    <TfrxMasterData Name="MasterData1" Top="40" Height="20" DataSetName="frxDBDataset1">
      <TfrxMemoView Name="Data" Width="100" Height="20" Text="[frxDBDataset1.&#34;data_erro&#34;]"/>
      <TfrxMemoView Name="Erro" Left="100" Width="500" Height="20" Text="[frxDBDataset1.&#34;erro&#34;]"/>
    </TfrxMasterData>
    <TfrxReportSummary Name="Resumo" Top="80" Height="20">
      <TfrxMemoView Name="Total" Width="300" Height="20" Text="[COUNT(MasterData1)] erros"/>
    </TfrxReportSummary>
  </TfrxReportPage>
</TfrxReport>
)";

class DataModule1RTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("VELQUOR_HOME", dir.path().toUtf8());
        QDir(dir.path()).mkdir(QStringLiteral("Relatorios"));
    }
    void TearDown() override { qunsetenv("VELQUOR_HOME"); }
    QString folder() const { return dir.path() + u'/'; }

    // The configuration file as the first-run window writes it, for the test server.
    void writeConfigForTestServer(const QString &database)
    {
        const db::ConnectionParams p = testdb::serverParams(database);
        TDataModulo1 central;
        central.Public_Server = p.server;
        central.Public_Port = p.port;
        central.Public_User = p.user;
        central.Public_Pass = p.password;
        central.Public_Db = p.database;
        ASSERT_TRUE(central.GravaIniFile(folder()));
    }

    QTemporaryDir dir;
    TDataModule1R dm;
};

TEST_F(DataModule1RTest, ReadsTheConnectionFromTheConfigurationFileWithItsDefaults)
{
    writeOrFail(folder() + QStringLiteral("Config_Velquor.Ini"), "[Db]\r\nServer=10.1.1.9\r\nUs=relatorios\r\n");
    dm.DataModuleCreate();
    const db::ConnectionParams &p = dm.FDConnection1.params();
    EXPECT_EQ(p.server, QStringLiteral("10.1.1.9"));
    EXPECT_EQ(p.database, QStringLiteral("Retaguarda"));
    EXPECT_EQ(p.user, QStringLiteral("relatorios"));
    EXPECT_EQ(p.password, QString()); // no Ps key: an empty password
    EXPECT_EQ(p.port, QStringLiteral("5432"));
    EXPECT_FALSE(dm.FDConnection1.connected());
    EXPECT_EQ(dm.Qry1.fetchBlock(), 200);

    QFile::remove(folder() + QStringLiteral("Config_Velquor.Ini"));
    TDataModule1R none;
    none.DataModuleCreate();
    EXPECT_EQ(none.FDConnection1.params().server, QStringLiteral("localhost"));
    EXPECT_EQ(none.FDConnection1.params().user, QStringLiteral("postgres"));
}

TEST_F(DataModule1RTest, DescramblesLikeTheCentralModule)
{
    TDataModulo1 central;
    central.DataModuleCreate();
    for (const QString &clear : {QStringLiteral("S3nha.Forte_#2026&x"), QStringLiteral("a"), QString()})
        EXPECT_EQ(dm.DecryptSTR(central.EncryptSTR(clear, 11), 11), clear);
    EXPECT_EQ(dm.DecryptSTR(QStringLiteral("ab~cd"), 11).size(), 4); // unknown characters are dropped
}

TEST_F(DataModule1RTest, ConectaTwiceKeepsTheSessionAndAFailureSaysNothing)
{
    writeConfigForTestServer(QStringLiteral("postgres"));
    dm.DataModuleCreate();
    ui::ScriptedDialogs dialogs;
    ASSERT_TRUE(dm.Conecta());
    dm.Qry1.Open(QStringLiteral("select pg_backend_pid() as pid"));
    const qint64 pid = dm.Qry1.FieldByName(QStringLiteral("pid")).AsInteger();
    EXPECT_TRUE(dm.Conecta());
    dm.Qry1.Open(QStringLiteral("select pg_backend_pid() as pid"));
    EXPECT_EQ(dm.Qry1.FieldByName(QStringLiteral("pid")).AsInteger(), pid);
    EXPECT_TRUE(dm.Desconecta());
    EXPECT_FALSE(dm.FDConnection1.connected());
    EXPECT_TRUE(dm.Desconecta());

    db::ConnectionParams wrong = dm.FDConnection1.params();
    wrong.database = QStringLiteral("banco_que_nao_existe");
    dm.FDConnection1.setParams(wrong);
    EXPECT_FALSE(dm.Conecta());
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(DataModule1RTest, MissingTemplateIsRefreshedOnceThenReportedWithTheMessage)
{
    ui::ScriptedDialogs dialogs;
    QStringList refreshed;
    dm.refreshTemplate = [&](const QString &path, const QString &name) { refreshed << path << name; };
    EXPECT_FALSE(dm.CarregaRelatorio(QStringLiteral("Rel_Erros.fr3"), QStringLiteral("Impressão da Nota 3")));
    EXPECT_EQ(refreshed,
              (QStringList{folder() + QStringLiteral("Relatorios/Rel_Erros.fr3"), QStringLiteral("Rel_Erros.fr3")}));
    EXPECT_EQ(dialogs.messages(), QStringList{Missing});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Impressão da Nota 3"));

    // Windows that load from Relatorios only do not refresh; a name is never a path.
    refreshed.clear();
    dialogs.clear();
    EXPECT_FALSE(dm.CarregaRelatorio(QStringLiteral("Rel_Erros.fr3"), {}, false));
    EXPECT_FALSE(dm.CarregaRelatorio(QStringLiteral("../Config_Velquor.Ini")));
    EXPECT_TRUE(refreshed.isEmpty());
    EXPECT_EQ(dialogs.messages(), (QStringList{Missing, Missing}));
}

TEST_F(DataModule1RTest, ByDefaultAMissingTemplateComesFromTheUpdateFolder)
{
    ui::ScriptedDialogs dialogs;
    QTemporaryDir updates;
    writeOrFail(updates.filePath(QStringLiteral("REL_ERROS.FR3")), ErrorsTemplate);
    SessaoUsuario sessao;
    sessao.pastaVersao = updates.path();
    TDataModule1R fresh;
    fresh.usaSessao(sessao);
    EXPECT_TRUE(fresh.CarregaRelatorio(QStringLiteral("Rel_Erros.fr3")));
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("Relatorios/Rel_Erros.fr3")));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(DataModule1RTest, RefreshedTemplateLoadsAndAPresentOneIsNotRefreshed)
{
    ui::ScriptedDialogs dialogs;
    int refreshes = 0;
    dm.refreshTemplate = [&](const QString &path, const QString &)
    {
        ++refreshes;
        writeOrFail(path, ErrorsTemplate);
    };
    EXPECT_TRUE(dm.CarregaRelatorio(QStringLiteral("Rel_Erros.fr3")));
    EXPECT_TRUE(dm.CarregaRelatorio(QStringLiteral("Rel_Erros.fr3")));
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_NE(dm.frxReport11.findObject(QStringLiteral("Titulo")), nullptr);

    // A file that is there but broken says why under the message.
    writeOrFail(TDataModule1R::templatePath(QStringLiteral("Quebrado.fr3")), "<TfrxReport><TfrxReportPage>");
    EXPECT_FALSE(dm.CarregaRelatorio(QStringLiteral("Quebrado.fr3")));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.lastMessage().startsWith(Missing + u'\n')) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(refreshes, 1);
}

class DataModule1RDbTest : public testdb::DbTest
{
protected:
    void SetUp() override
    {
        testdb::DbTest::SetUp();
        qputenv("VELQUOR_HOME", dir.path().toUtf8());
        QDir(dir.path()).mkdir(QStringLiteral("Relatorios"));
        QFile f(dir.path() + QStringLiteral("/Relatorios/Rel_Erros.fr3"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ErrorsTemplate);
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        testdb::DbTest::TearDown();
    }
    QTemporaryDir dir;
};

TEST_F(DataModule1RDbTest, TheSharedQueryFeedsTheSharedReport)
{
    TDataModule1R dm;
    dm.FDConnection1.setParams(database->params());
    ASSERT_TRUE(dm.Conecta());
    dm.frxReport11.setVariable(QStringLiteral("Loja"), QStringLiteral("Matriz"));
    dm.frxReport11.setVariable(QStringLiteral("Versao"), QStringLiteral("V.01.001.259"));
    dm.Qry1.Close();
    dm.Qry1.setSql(QStringLiteral("select d::date as data_erro, 'Falha ' || n as erro "
                                  "from (values (1, '2024-03-05'), (2, '2024-03-06')) v(n, d) where n <= :n"));
    dm.Qry1.ParamByName(QStringLiteral("n")).setAsInteger(2);
    dm.Qry1.Open();
    ASSERT_TRUE(dm.CarregaRelatorio(QStringLiteral("Rel_Erros.fr3")));
    ASSERT_TRUE(dm.frxReport11.prepare()) << dm.frxReport11.errorString().toStdString();
    const QString pdf = dir.path() + QStringLiteral("/erros.pdf");
    ASSERT_TRUE(dm.frxReport11.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Never));
    EXPECT_TRUE(dm.Desconecta());

    QProcess p;
    p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    EXPECT_EQ(text, QStringLiteral("Erros da Matriz - V.01.001.259 05/03/2024 Falha 1 06/03/2024 Falha 2 2 erros"));
}
} // namespace
