#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "platform/ui/ScriptedDialogs.h"
#include "support/DataModuloDb.h"
#include "support/TestDb.h"
#include "support/TestFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

class DataModulo1Test : public ::testing::Test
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
        configuracao().versaoIni.clear();
        configuracao().versao.clear();
        configuracao().servidorPDV.clear();
        configuracao().servidorPDVLeitura.clear();
        configuracao().servidorBanco.clear();
    }
    QString folder() const { return dir.path() + u'/'; }
    ConfiguracaoPrograma &configuracao() { return dm.configuracao(); }
    void useTestServer() { useServer(dm, testdb::serverParams(QStringLiteral("postgres"))); }

    QTemporaryDir dir;
    TDataModulo1 dm;
};

TEST_F(DataModulo1Test, FileWithOnlyTheServerTakesTheDefaults)
{
    ASSERT_TRUE(testfiles::writeBytes(folder() + QStringLiteral("Config_Velquor.Ini"), "[Db]\r\nServer=10.1.1.9\r\n"));
    dm.LeIniFile(folder());
    EXPECT_EQ(dm.Public_Server, QStringLiteral("10.1.1.9"));
    EXPECT_EQ(dm.Public_Db, QStringLiteral("Retaguarda"));
    EXPECT_EQ(dm.Public_User, QStringLiteral("postgres"));
    EXPECT_EQ(dm.Public_Pass, QString());
    EXPECT_EQ(dm.Public_Port, QStringLiteral("5432"));
    EXPECT_EQ(configuracao().servidorBanco, QStringLiteral("10.1.1.9"));
    EXPECT_EQ(configuracao().versaoIni, QStringLiteral("01.001.259"));
    EXPECT_EQ(configuracao().versao, QStringLiteral("01.001.259"));
    EXPECT_EQ(configuracao().pisReal.toString(), QStringLiteral("1.6500"));
    EXPECT_EQ(configuracao().cofReal.toString(), QStringLiteral("7.6000"));
    EXPECT_EQ(dm.FDConnection1.params().server, QStringLiteral("10.1.1.9"));
    EXPECT_EQ(dm.FDConnection2.params().database, QStringLiteral("Retaguarda"));
    EXPECT_FALSE(dm.FDConnection1.connected());
}

TEST_F(DataModulo1Test, ScramblerRoundTripAndDroppedCharacters)
{
    const QString clear = QStringLiteral("S3nha.Forte_#2026&x");
    const QString scrambled = dm.EncryptSTR(clear, 11);
    EXPECT_EQ(scrambled.size(), clear.size());
    EXPECT_NE(scrambled, clear);
    EXPECT_EQ(dm.DecryptSTR(scrambled, 11), clear);
    // "a" at an odd and at an even position scrambles differently
    EXPECT_NE(dm.EncryptSTR(QStringLiteral("aa"), 11)[0], dm.EncryptSTR(QStringLiteral("aa"), 11)[1]);
    // characters outside the alphabets disappear
    EXPECT_EQ(dm.EncryptSTR(QStringLiteral("á b!"), 11).size(), 1);
    EXPECT_EQ(dm.DecryptSTR(QStringLiteral("~ !"), 11), QString());
    EXPECT_EQ(dm.DecryptSTR(QStringLiteral("ab~cd"), 11).size(), 4);
    // any text made of alphabet characters descrambles to the same length
    EXPECT_EQ(dm.DecryptSTR(QStringLiteral("abcXYZ012"), 11).size(), 9);
}

// A stored password keeps every character; one the scrambler keeps whole is stored as it always was, so rows
// stored by an older version read as before.
TEST_F(DataModulo1Test, StoredPasswordsKeepEveryCharacterAndOlderRowsReadAsBefore)
{
    struct Caso
    {
        QString senha;
        bool formaAntiga;
    };
    const Caso casos[] = {
        {QStringLiteral("Senha123"), true},       {QStringLiteral("s3nh@-Teste.#_$%&"), true},
        {QStringLiteral("s3nh@-Teste!"), false},  {QStringLiteral(" a b "), false},
        {QStringLiteral("\u00e7\u00e3o\u20ac"), false}, {QStringLiteral("~x"), false},
        {QString(), true},
    };
    for (const Caso &c : casos)
    {
        const QString guardada = dm.SenhaGuardada(c.senha);
        EXPECT_EQ(dm.SenhaLida(guardada), c.senha) << c.senha.toStdString();
        EXPECT_EQ(guardada == dm.EncryptSTR(c.senha, 0), c.formaAntiga) << c.senha.toStdString();
        EXPECT_EQ(dm.DecryptGuardada(guardada), c.senha) << c.senha.toStdString();
    }
    // a row stored in the older form reads as before, whatever its first character
    for (const QString &antiga : {dm.EncryptSTR(QStringLiteral("Senha123"), 0), QStringLiteral("RA_gt8")})
        EXPECT_EQ(dm.SenhaLida(antiga), dm.DecryptSTR(antiga, 0)) << antiga.toStdString();
    // a value that only starts like the new form is read by the older rule
    EXPECT_EQ(dm.SenhaLida(QStringLiteral("~RA")), dm.DecryptSTR(QStringLiteral("~RA"), 0));
    EXPECT_EQ(dm.DecryptGuardada(QStringLiteral("~clara")), QStringLiteral("~clara"));
}

TEST_F(DataModulo1Test, WritingAfterAFirstRunLeavesUnsetKeysEmptyAndTheFileOwnerOnly)
{
    dm.Public_Db = QStringLiteral("Retaguarda");
    dm.Public_User = QStringLiteral("velquor");
    dm.Public_Pass = QStringLiteral("segredo123");
    dm.Public_Server = QStringLiteral("db.loja");
    dm.Public_Port = QStringLiteral("5433");
    QString error;
    ASSERT_TRUE(dm.GravaIniFile(folder(), &error)) << error.toStdString();
    const QString path = folder() + QStringLiteral("Config_Velquor.Ini");
    const QByteArray bytes = testfiles::readBytes(path);
    EXPECT_TRUE(bytes.startsWith("[Sistema]\r\nVersao=\r\n")) << bytes.constData();
    EXPECT_TRUE(bytes.contains("[SERVIDORLOCAL]\r\nGravacao=\r\nLeitura=\r\n")) << bytes.constData();
    EXPECT_FALSE(bytes.contains("segredo123"));
    EXPECT_EQ(testfiles::fileMode(path), 0600);

    TDataModulo1 other;
    other.DataModuleCreate();
    EXPECT_EQ(other.Public_Pass, QStringLiteral("segredo123"));
    EXPECT_EQ(other.Public_Server, QStringLiteral("db.loja"));
    EXPECT_EQ(other.Public_Port, QStringLiteral("5433"));
    EXPECT_EQ(other.Public_User, QStringLiteral("velquor"));
}

TEST_F(DataModulo1Test, AFailedWriteLeavesTheOldFile)
{
    const QString path = folder() + QStringLiteral("Config_Velquor.Ini");
    ASSERT_TRUE(testfiles::writeBytes(path, "[Db]\r\nServer=antigo\r\n"));
    QString error;
    EXPECT_FALSE(dm.GravaIniFile(folder() + QStringLiteral("nao_existe/"), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(testfiles::readBytes(path), QByteArray("[Db]\r\nServer=antigo\r\n"));
}

TEST_F(DataModulo1Test, MissingFileOpensTheFirstRunWindowAndReadsNothing)
{
    TDataModulo1 fresh;
    int shown = 0;
    fresh.onMissingConfig = [&] { ++shown; };
    fresh.DataModuleCreate();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(fresh.Public_Db, QString());
    EXPECT_EQ(fresh.configuracao().dirExe, folder());
}

TEST_F(DataModulo1Test, ConectaOnAnOpenConnectionKeepsItAndDesconectaOnAClosedOneAnswersTrue)
{
    useTestServer();
    ui::ScriptedDialogs dialogs;
    EXPECT_TRUE(dm.Desconecta());
    ASSERT_TRUE(dm.Conecta());
    dm.Qry1.Open(QStringLiteral("SELECT pg_backend_pid() AS pid"));
    const qint64 pid = dm.Qry1.FieldByName(QStringLiteral("pid")).AsInteger();
    EXPECT_TRUE(dm.Conecta());
    dm.Qry1.Open(QStringLiteral("SELECT pg_backend_pid() AS pid"));
    EXPECT_EQ(dm.Qry1.FieldByName(QStringLiteral("pid")).AsInteger(), pid);
    EXPECT_TRUE(dm.Desconecta());
    EXPECT_FALSE(dm.FDConnection1.connected());
    EXPECT_TRUE(dm.Desconecta());
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(DataModulo1Test, WrongPasswordOrUnreachableServerShowTheConnectionMessage)
{
    useTestServer();
    dm.Public_Pass = QStringLiteral("errada");
    dm.Parametriza();
    ui::ScriptedDialogs dialogs;
    EXPECT_FALSE(dm.Conecta());
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Parâmetros de conexão com o Banco de Dados incorretos."));
    EXPECT_EQ(dialogs.shown().last().kind, ui::MsgKind::Plain);

    dm.Public_Server = QStringLiteral("127.0.0.1");
    dm.Public_Port = QStringLiteral("1");
    dm.Parametriza();
    const ResultadoBanco recusada = dm.Conecta();
    EXPECT_FALSE(recusada);
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_FALSE(dm.FDConnection1.connected());
    EXPECT_TRUE(recusada.erro.contains(QStringLiteral("Connection refused"))) << recusada.erro.toStdString();
}

// A module that writes the file before it was created keeps the password: connecting must never depend on the
// libpq environment of whoever runs the program.
TEST_F(DataModulo1Test, AFileWrittenByAFreshModuleKeepsThePasswordAndConnects)
{
    const db::ConnectionParams p = testdb::serverParams(QStringLiteral("postgres"));
    {
        TDataModulo1 fresh;
        fresh.Public_Server = p.server;
        fresh.Public_Port = p.port;
        fresh.Public_User = p.user;
        fresh.Public_Pass = p.password;
        fresh.Public_Db = p.database;
        ASSERT_TRUE(fresh.GravaIniFile(folder()));
    }
    qunsetenv("PGPASSWORD");
    dm.DataModuleCreate();
    EXPECT_EQ(dm.Public_Pass, p.password);
    ui::ScriptedDialogs dialogs;
    const ResultadoBanco conectou = dm.Conecta();
    EXPECT_TRUE(conectou) << conectou.erro.toStdString();
}
} // namespace
