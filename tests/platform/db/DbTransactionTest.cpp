/*
 * Runs transactions, COPY streaming and stored-procedure answers against a PostgreSQL test
 * database and checks which rows survive. Rows go in through insere() on the fixture's one
 * connection, so they join whatever transaction is open there, and ids() reads the table back as a
 * single string. A transaction ends here by commit or by leaving its scope, and the rows are
 * looked at afterwards. The table of answer texts needs no database.
 */
#include "platform/db/DbTransaction.h"

#include "platform/db/DbQuery.h"
#include "support/TestDb.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

using db::DbError;
using db::DbTransaction;

namespace
{
class DbTransactionTest : public testdb::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The primary key lets a test provoke a failing statement at will, by inserting the same
        // id twice.
        exec(QStringLiteral("CREATE TABLE tt (id integer PRIMARY KEY)"));
    }
    void insere(int id)
    {
        db::DbQuery q(&conn);
        q.setSql(QStringLiteral("INSERT INTO tt VALUES (:id)"));
        q.ParamByName(QStringLiteral("id")).setAsInteger(id);
        q.ExecSQL();
    }
    QString ids()
    {
        // string_agg gives NULL for an empty table; coalesce turns it into '', which compares
        // equal to QString(). Ordering by the integer id keeps the text independent of how the
        // rows are stored.
        return scalar(QStringLiteral("SELECT coalesce(string_agg(id::text, ',' ORDER BY id), '') FROM tt"));
    }
    // Two rows in one transaction; `fim` decides how the block ends.
    void salva(const std::function<void(DbTransaction &)> &fim)
    {
        // tx is a local, so its destructor runs after both inserts, whether fim returns or throws.
        DbTransaction tx(conn);
        insere(1);
        insere(2);
        fim(tx);
    }
};

TEST_F(DbTransactionTest, OnlyACommitKeepsTheRows)
{
    salva([](DbTransaction &) {}); // early return
    EXPECT_EQ(ids(), QString());
    // Ids 1 and 2 are used again: had the early return left them in the table, this would throw
    // DbError for the duplicate instead of runtime_error.
    EXPECT_THROW(salva([](DbTransaction &) { throw std::runtime_error("falha"); }), std::runtime_error);
    EXPECT_EQ(ids(), QString());
    EXPECT_FALSE(conn.inTransaction());
    salva([](DbTransaction &tx) { tx.commit(); });
    EXPECT_EQ(ids(), QStringLiteral("1,2"));
    EXPECT_FALSE(conn.inTransaction());
}

TEST_F(DbTransactionTest, AFailedStatementLeavesNothingAndTheCommitSaysSo)
{
    {
        DbTransaction tx(conn);
        insere(1);
        EXPECT_THROW(insere(1), DbError);
        // After the duplicate key PostgreSQL holds the transaction as aborted and answers COMMIT
        // with a rollback, not an error. The exception is what tells the caller that row 1 is gone
        // too.
        EXPECT_THROW(tx.commit(), DbError);
        EXPECT_FALSE(tx.active());
    }
    EXPECT_EQ(ids(), QString());
    // the connection is usable again, in auto-commit
    insere(3);
    EXPECT_EQ(ids(), QStringLiteral("3"));
}

TEST_F(DbTransactionTest, TransactionsDoNotNest)
{
    DbTransaction tx(conn);
    try
    {
        DbTransaction inner(conn);
        FAIL() << "a second transaction opened";
    }
    catch (const DbError &e)
    {
        EXPECT_EQ(e.sqlState(), QStringLiteral("25001"));
    }
    EXPECT_TRUE(tx.active());
}

TEST(FunctionAnswer, OnlyTheSuccessFormIsSuccess)
{
    // The success form must match exactly, from the first character: "OK - 15" and " Ok" both fail
    // against "Ok". An empty success form matches nothing, although any string starts with an
    // empty one.
    struct Case
    {
        const char *retorno;
        const char *success;
        bool ok;
        const char *rest;
    } cases[] = {
        {"Ok - 15 - gravado", "Ok", true, " - 15 - gravado"},
        {"Ok", "Ok", true, ""},
        {"OK - 15", "Ok", false, ""},
        {" Ok", "Ok", false, ""},
        {"", "Ok", false, ""},
        {"Erro: login já existe", "Ok", false, ""},
        {"OK", "OK", true, ""},
        {"qualquer", "", false, ""},
    };
    for (const Case &c : cases)
    {
        const db::FunctionAnswer a = db::answerOf(QString::fromUtf8(c.retorno), QString::fromUtf8(c.success));
        EXPECT_EQ(a.ok, c.ok) << c.retorno;
        EXPECT_EQ(bool(a), c.ok) << c.retorno;
        EXPECT_EQ(a.text, QString::fromUtf8(c.retorno));
        // rest() is what follows the success form, so "Ok - 15 - gravado" leaves " - 15 -
        // gravado"; for a failed answer it is empty.
        EXPECT_EQ(a.rest(QString::fromUtf8(c.success)), QString::fromUtf8(c.rest)) << c.retorno;
    }
}

TEST_F(DbTransactionTest, TheAnswerIsReadFromTheFunctionsRetorno)
{
    exec(
        QStringLiteral("CREATE FUNCTION grava_tt(pid integer, OUT retorno text) AS $$ BEGIN "
                       "INSERT INTO tt VALUES (pid); retorno := 'Ok - ' || pid; "
                       "EXCEPTION WHEN unique_violation THEN retorno := 'Já existe ' || pid; END $$ LANGUAGE plpgsql"));
    db::DbStoredProc sp(&conn);
    sp.setStoredProcName(QStringLiteral("grava_tt"));
    sp.ParamByName(QStringLiteral("pid")).setAsInteger(7);
    sp.ExecProc();
    EXPECT_TRUE(db::answerOf(sp));
    EXPECT_EQ(db::answerOf(sp).rest(), QStringLiteral(" - 7"));
    // pid is still bound to 7, so this call hits the primary key. The function handles that
    // itself, and the failure arrives as text instead of a DbError.
    sp.ExecProc();
    const db::FunctionAnswer again = db::answerOf(sp);
    EXPECT_FALSE(again);
    EXPECT_EQ(again.text, QStringLiteral("Já existe 7"));
}

// Rows copied in as they are made: kept by the commit; a copy the caller leaves open is cancelled by the next
// statement, failing its transaction; a bad row fails the copy with the server's message.
TEST_F(DbTransactionTest, CopyInRowsAsTheyAreMade)
{
    {
        DbTransaction tx(conn);
        conn.copyIn(QStringLiteral("COPY tt FROM STDIN"));
        conn.copyData("1\n2\n");
        conn.copyData("3\n");
        conn.copyEnd();
        tx.commit();
    }
    EXPECT_EQ(ids(), "1,2,3");
    {
        DbTransaction tx(conn);
        conn.copyIn(QStringLiteral("COPY tt FROM STDIN"));
        conn.copyData("4\n");
        EXPECT_THROW(insere(5), DbError);
    }
    EXPECT_FALSE(conn.inTransaction());
    EXPECT_EQ(ids(), "1,2,3");
    conn.copyIn(QStringLiteral("COPY tt FROM STDIN"));
    // "x" is no integer, but copyData() is expected to accept it; the server's refusal comes out
    // at copyEnd().
    conn.copyData("x\n");
    try
    {
        conn.copyEnd();
        ADD_FAILURE() << "a bad row was copied";
    }
    catch (const DbError &e)
    {
        EXPECT_EQ(e.sqlState(), "22P02") << e.message().toStdString();
    }
    // A missing table fails when the copy starts. The insert of 6 then shows that neither failed
    // copy left the connection stuck.
    EXPECT_THROW(conn.copyIn(QStringLiteral("COPY nenhuma FROM STDIN")), DbError);
    insere(6);
    EXPECT_EQ(ids(), "1,2,3,6");
}
} // namespace
