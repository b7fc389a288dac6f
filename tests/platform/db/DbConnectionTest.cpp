#include "platform/db/DbQuery.h"
#include "support/TestDb.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <csignal>
#include <map>

using db::DbError;
using db::DbQuery;

namespace
{
const QString LostInTransaction =
    QStringLiteral("A conexão com o Banco de Dados caiu durante a transação; nada dela foi gravado.");

// Sessions dropped by the server while the program holds them, as a restart or an administrator would.
class DbSessionLossTest : public testdb::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("CREATE TABLE tl (id integer)"));
        other.setParams(database->params());
        other.open();
    }
    void TearDown() override
    {
        other.close();
        DbTest::TearDown();
    }
    QString onOther(const QString &sql)
    {
        DbQuery q(&other);
        q.Open(sql);
        return q.Eof() ? QString() : q.Fields(0).AsString();
    }
    // Ends conn's session on the server and waits until it is gone.
    void terminate()
    {
        const QString pid = scalar(QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_EQ(onOther(QStringLiteral("SELECT pg_terminate_backend(%1, 5000)").arg(pid)), QStringLiteral("True"));
    }
    int rows() { return onOther(QStringLiteral("SELECT count(*) FROM tl")).toInt(); }
    void insert(int id) { DbQuery(&conn).ExecSQL(QStringLiteral("INSERT INTO tl VALUES (%1)").arg(id)); }

    db::DbConnection other;
};

TEST_F(DbSessionLossTest, ACommitAfterTheSessionDroppedFailsAndNothingIsWritten)
{
    conn.startTransaction();
    insert(1);
    insert(2);
    terminate();
    try
    {
        conn.commit();
        FAIL() << "the commit reported success";
    }
    catch (const DbError &e)
    {
        EXPECT_TRUE(e.isConnectionError());
        EXPECT_EQ(e.message(), LostInTransaction);
    }
    EXPECT_FALSE(conn.inTransaction());
    EXPECT_EQ(rows(), 0);
    // the next statement outside a transaction reopens the session
    insert(3);
    EXPECT_EQ(rows(), 1);
}

TEST_F(DbSessionLossTest, StatementsOfALostTransactionFailUntilRolledBack)
{
    conn.startTransaction();
    insert(1);
    terminate();
    for (int id : {2, 3})
    {
        try
        {
            insert(id);
            FAIL() << "written outside the transaction";
        }
        catch (const DbError &e)
        {
            EXPECT_EQ(e.sqlState(), QStringLiteral("08006"));
            EXPECT_EQ(e.message(), LostInTransaction);
        }
    }
    EXPECT_TRUE(conn.inTransaction());
    EXPECT_EQ(rows(), 0);
    conn.rollback();
    EXPECT_FALSE(conn.inTransaction());
    insert(4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(id::text, ',') FROM tl")), QStringLiteral("4"));
}

TEST_F(DbSessionLossTest, AStatementTheServerMayHaveRunIsNeverSentAgain)
{
    // The insert is committed, then the session dies before the answer arrives.
    try
    {
        conn.execScript(
            QStringLiteral("INSERT INTO tl VALUES (1); COMMIT; SELECT pg_terminate_backend(pg_backend_pid())"));
        FAIL();
    }
    catch (const DbError &e)
    {
        EXPECT_TRUE(e.isConnectionError()) << e.sqlState().toStdString();
    }
    EXPECT_EQ(rows(), 1);
    insert(2);  // the session found closed before sending is reopened
    EXPECT_EQ(rows(), 2);
}

TEST_F(DbSessionLossTest, ASessionFoundClosedBeforeSendingIsReopenedOutsideTransactions)
{
    const QString pid = scalar(QStringLiteral("SELECT pg_backend_pid()"));
    terminate();
    EXPECT_EQ(scalar(QStringLiteral("SELECT 41 + 1")), QStringLiteral("42"));
    EXPECT_NE(scalar(QStringLiteral("SELECT pg_backend_pid()")), pid);

    conn.setAutoReconnect(false);
    terminate();
    EXPECT_THROW(insert(1), DbError);
}

// A time-out set at run time survives the automatic reopening of a lost session.
TEST_F(DbSessionLossTest, ASessionReopenedKeepsTheStatementTimeoutSetSince)
{
    conn.setStatementTimeout(600);
    EXPECT_EQ(scalar(QStringLiteral("SHOW statement_timeout")), QStringLiteral("10min"));
    const QString pid = scalar(QStringLiteral("SELECT pg_backend_pid()"));
    terminate();
    EXPECT_EQ(scalar(QStringLiteral("SHOW statement_timeout")), QStringLiteral("10min"));
    EXPECT_NE(scalar(QStringLiteral("SELECT pg_backend_pid()")), pid);
}

TEST(DbStatementTimeout, ALongStatementEndsWithAClearMessage)
{
    testdb::FreshDatabase database;
    db::ConnectionParams p = database.params();
    p.statementTimeoutSeconds = 1;
    db::DbConnection c;
    c.setParams(p);
    c.open();
    // a timeout that did not fire lets the sleep end and the statement succeed: no wall-clock limit needed
    try
    {
        DbQuery(&c).Open(QStringLiteral("SELECT pg_sleep(5)"));
        FAIL();
    }
    catch (const DbError &e)
    {
        EXPECT_EQ(e.sqlState(), QStringLiteral("57014"));
        EXPECT_EQ(e.message(), QStringLiteral("Tempo limite do comando esgotado (1 s)."));
    }
    // a long report raises it for its session
    c.setStatementTimeout(600);
    DbQuery q(&c);
    q.Open(QStringLiteral("SHOW statement_timeout"));
    EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("10min"));
}

TEST(DbStatementTimeout, AStoppedServerDoesNotFreezeTheProgram)
{
    testdb::FreshDatabase database;
    db::ConnectionParams p = database.params();
    p.statementTimeoutSeconds = 1;
    p.responseGraceSeconds = 1;
    db::DbConnection c;
    c.setParams(p);
    c.open();
    DbQuery q(&c);
    q.Open(QStringLiteral("SELECT pg_backend_pid()"));
    const pid_t backend = pid_t(q.Fields(0).AsInteger());
    // A stopped backend blocks CREATE and DROP DATABASE for every other test: a detached watchdog resumes it even
    // if this test dies before its own guard runs.
    ASSERT_TRUE(QProcess::startDetached(QStringLiteral("/bin/sh"),
                                        {QStringLiteral("-c"), QStringLiteral("sleep 8; kill -CONT %1").arg(backend)}));
    ASSERT_EQ(::kill(backend, SIGSTOP), 0);
    struct Resume
    {
        pid_t pid;
        ~Resume() { ::kill(pid, SIGCONT); }
    } resume{backend};
    // a grace that did not end it would wait for the watchdog's resume and succeed
    try
    {
        q.Open(QStringLiteral("SELECT 1"));
        FAIL();
    }
    catch (const DbError &e)
    {
        EXPECT_EQ(e.sqlState(), QStringLiteral("08006"));
        EXPECT_EQ(e.message(), QStringLiteral("O Banco de Dados não respondeu em 2 s."));
    }
    ::kill(backend, SIGCONT);
    // the stalled session is replaced on the next statement
    q.Open(QStringLiteral("SELECT pg_backend_pid()"));
    EXPECT_NE(pid_t(q.Fields(0).AsInteger()), backend);
}

TEST(DbConnectionOptions, KeepalivesTimeoutAndTlsForRemoteServers)
{
    struct Case
    {
        QString server, sslMode, caFile;
        QByteArray expectedMode, expectedCa;
    };
    const Case cases[] = {
        {QStringLiteral("/tmp/velquor-pg"), QStringLiteral("verify-full"), QStringLiteral("/etc/ca.pem"), {}, {}},
        {QStringLiteral("localhost"), {}, QStringLiteral("/etc/ca.pem"), {}, {}},
        {QStringLiteral("127.0.0.1"), QStringLiteral("require"), {}, {}, {}},
        {QStringLiteral("db.loja.com.br"), {}, QStringLiteral("/etc/ca.pem"), "verify-full", "/etc/ca.pem"},
        {QStringLiteral("10.0.0.5"), QStringLiteral("require"), {}, "require", {}},
        {QStringLiteral("10.0.0.5"), QStringLiteral("verify-ca"), QStringLiteral("/etc/ca.pem"), "verify-ca",
         "/etc/ca.pem"},
        {QStringLiteral("10.0.0.5"), {}, {}, {}, {}},  // libpq's own default
    };
    for (const Case &c : cases)
    {
        db::ConnectionParams p;
        p.server = c.server;
        p.sslMode = c.sslMode;
        p.sslRootCert = c.caFile;
        std::map<QByteArray, QByteArray> o;
        for (const auto &[k, v] : db::connectionOptions(p))
            o[k] = v;
        EXPECT_EQ(o.count("sslmode") ? o["sslmode"] : QByteArray(), c.expectedMode) << c.server.toStdString();
        EXPECT_EQ(o.count("sslrootcert") ? o["sslrootcert"] : QByteArray(), c.expectedCa) << c.server.toStdString();
        EXPECT_EQ(o["keepalives"], "1");
        EXPECT_EQ(o["options"], "-c DateStyle=ISO,DMY -c statement_timeout=300000");
    }
}
}
