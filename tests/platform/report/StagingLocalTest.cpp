/*
 * Tests the local SQLite staging table from creation through filling to reading back into a report
 * dataset. The steps cria, enche and le each return an empty string on success and the message for
 * the user on failure, so the tests compare against QString() to go on. The database lives in a
 * temporary folder that the fixture announces through VELQUOR_HOME. Failures are provoked with a
 * real folder, table or constraint rather than a mock.
 */
#include "platform/report/ReportDataset.h"
#include "platform/report/StagingLocal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

using report::StagingLocal;

namespace
{
class StagingLocalTest : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so no test works without its folder.
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
    }
    // The variable is removed before the pasta member deletes the folder, so no later test is
    // pointed at a path that is gone.
    void TearDown() override { qunsetenv("VELQUOR_HOME"); }

    QTemporaryDir pasta;
};

// The text has a decimal comma, no thousands separator and no padding zeros: 1000000.1 becomes
// "1000000,1". Each valor must parse, since the result of fromString is dereferenced unchecked. No
// database is touched, hence TEST without the fixture.
TEST(StagingLocalTexto, MoneyAsStagedText)
{
    const struct
    {
        const char *valor;
        const char *texto;
    } casos[] = {{"0", "0"},           {"-12.5", "-12,5"},   {"1234.5678", "1234,5678"}, {"10", "10"},
                 {"0.05", "0,05"},     {"-0.0001", "-0,0001"}, {"1000000.1", "1000000,1"}};
    for (const auto &c : casos)
        EXPECT_EQ(StagingLocal::texto(*Money::fromString(QString::fromLatin1(c.valor))), QString::fromUtf8(c.texto))
            << c.valor;
}

TEST_F(StagingLocalTest, FileInProgramFolderRefilledAndReadBackInOrder)
{
    StagingLocal s(QStringLiteral("teste.db"), QStringLiteral("fluxo"),
                   {{QStringLiteral("datreg"), QStringLiteral("VARCHAR(10)")},
                    {QStringLiteral("venda"), QStringLiteral("VARCHAR(12)")}});
    EXPECT_EQ(s.caminho(), QDir(pasta.path()).filePath(QStringLiteral("teste.db")));
    // The dataset takes its columns from the staging object, so both sides use the same names.
    report::TableDataset ds(QStringLiteral("frxDBDataset1"), s.nomes());
    ASSERT_EQ(s.cria(), QString());
    ASSERT_EQ(s.enche({{QStringLiteral("31/01/2026"), QStringLiteral("9")}}), QString());
    // a second filling replaces the rows; a short line leaves its cells empty
    ASSERT_EQ(s.enche({{QStringLiteral("31/01/2026"), QStringLiteral("-12,5")}, {QStringLiteral("01/02/2026")}}),
              QString());
    ASSERT_EQ(s.le(ds), QString());
    ASSERT_EQ(ds.rowCount(), 2);
    ds.First();
    EXPECT_EQ(ds.value(QStringLiteral("datreg")).toString(), QStringLiteral("31/01/2026"));
    EXPECT_EQ(ds.value(QStringLiteral("venda")).toString(), QStringLiteral("-12,5"));
    ds.Next();
    EXPECT_EQ(ds.value(QStringLiteral("datreg")).toString(), QStringLiteral("01/02/2026"));
    // This holds for a NULL cell as well as for an empty text, since a null QString equals an
    // empty one.
    EXPECT_EQ(ds.value(QStringLiteral("venda")).toString(), QString());
    // the file is closed between steps: the next print deletes and recreates it
    ASSERT_EQ(s.cria(), QString());
    // The dataset still holds two rows from the first reading, so a count of 0 shows both that the
    // table is new and that le replaces old rows.
    ASSERT_EQ(s.le(ds), QString());
    EXPECT_EQ(ds.rowCount(), 0);
}

TEST_F(StagingLocalTest, EachStepStopsWithItsMessage)
{
    // a file where a folder is expected: the database cannot be created
    {
        StagingLocal s(QStringLiteral("pasta.db"), QStringLiteral("t"), {{QStringLiteral("a"), QStringLiteral("TEXT")}});
        ASSERT_TRUE(QDir(pasta.path()).mkpath(QStringLiteral("pasta.db")));
        const QString e = s.cria();
        EXPECT_TRUE(e.startsWith(QStringLiteral("Não Consegui Criar o Banco Local "))) << e.toStdString();
        // A creation failure yields two texts, the error and a notice whose wording
        // setAvisoCriacao can change; the table failure further down yields only the error.
        EXPECT_EQ(s.caixas(e), (QStringList{e, QStringLiteral("Avise a Manutenção, Sqlite Local")}));
        s.setAvisoCriacao(QStringLiteral("Avise ao Suporte, Sqlite Local"));
        EXPECT_EQ(s.caixas(e), (QStringList{e, QStringLiteral("Avise ao Suporte, Sqlite Local")}));
    }
    // a bad column type: the table is not created, the text follows without a blank
    {
        StagingLocal s(QStringLiteral("b.db"), QStringLiteral("t"), {{QStringLiteral("a"), QStringLiteral("(")}});
        const QString e = s.cria();
        // The word "near" is the start of SQLite's own syntax error text, joined directly to the
        // message.
        EXPECT_TRUE(e.startsWith(QStringLiteral("Não Consegui Criar a Tabela Localnear"))) << e.toStdString();
        EXPECT_EQ(s.caixas(e), QStringList{e});
    }
    // the table gone before the filling
    {
        StagingLocal s(QStringLiteral("c.db"), QStringLiteral("t"), {{QStringLiteral("a"), QStringLiteral("TEXT")}});
        ASSERT_EQ(s.cria(), QString());
        // A second connection drops the table behind the object's back, so enche fails at its
        // first step, clearing the old rows.
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(s.caminho()).constData(), &db), SQLITE_OK);
        sqlite3_exec(db, "drop table t", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        EXPECT_EQ(s.enche({{QStringLiteral("x")}}), QStringLiteral("Não foi possível Excluir a Tabela Local"));
    }
    // a row refused: the filling stops with the database text, the rows before it stay
    {
        // The column type goes into the table definition as written, which lets a CHECK constraint
        // ride along and refuse one chosen value.
        StagingLocal s(QStringLiteral("d.db"), QStringLiteral("t"),
                       {{QStringLiteral("a"), QStringLiteral("TEXT CHECK (a <> 'ruim')")}});
        ASSERT_EQ(s.cria(), QString());
        // "outro" would be accepted, so the single row read back below proves that nothing after
        // the refused row is tried. The expected message repeats the constraint, so the two must
        // change together.
        EXPECT_EQ(s.enche({{QStringLiteral("bom")}, {QStringLiteral("ruim")}, {QStringLiteral("outro")}}),
                  QStringLiteral("Erro Gravação Tabela Local CHECK constraint failed: a <> 'ruim'"));
        report::TableDataset ds(QStringLiteral("frxDBDataset1"), s.nomes());
        ASSERT_EQ(s.le(ds), QString());
        ASSERT_EQ(ds.rowCount(), 1);
        ds.First();
        EXPECT_EQ(ds.value(QStringLiteral("a")).toString(), QStringLiteral("bom"));
    }
}
} // namespace
