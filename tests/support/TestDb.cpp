/*
 * Gives tests throwaway PostgreSQL databases on a server described by environment variables.
 * FreshDatabase clones a template over a short-lived superuser connection and drops the clone the
 * same way, while the fixtures connect to it as the ordinary role. DbTest does this for each test,
 * SharedDbTest once per suite, and both let go of their connection before the database.
 */
#include "support/TestDb.h"

#include <QCoreApplication>
#include <atomic>
#include <cstdlib>

namespace testdb
{
namespace
{
// Ends the whole test process, not just one test; a variable set to empty counts as unset.
QString env(const char *name)
{
    const QString v = qEnvironmentVariable(name);
    if (v.isEmpty())
    {
        fprintf(stderr, "%s is not set: run the tests through scripts/test.sh\n", name);
        std::abort();
    }
    return v;
}

std::unique_ptr<db::DbConnection> adminConnection()
{
    auto c = std::make_unique<db::DbConnection>();
    c->setParams(superuserParams(QStringLiteral("postgres")));
    c->open();
    return c;
}

QString scalarOn(db::DbConnection &c, const QString &sql)
{
    db::DbQuery q(&c);
    q.Open(sql);
    return q.Eof() ? QString() : q.Fields(0).AsString();
}
}

db::ConnectionParams serverParams(const QString &database)
{
    db::ConnectionParams p;
    p.server = env("VELQUOR_TEST_PGHOST");
    p.port = env("VELQUOR_TEST_PGPORT");
    p.user = env("VELQUOR_TEST_PGUSER");
    p.password = env("VELQUOR_TEST_PGPASSWORD");
    p.database = database;
    return p;
}

db::ConnectionParams superuserParams(const QString &database)
{
    // The ordinary user and password are read first and then replaced, so their variables must be
    // set too.
    db::ConnectionParams p = serverParams(database);
    p.user = env("VELQUOR_TEST_SUPERUSER");
    p.password = env("VELQUOR_TEST_SUPERUSER_PASSWORD");
    return p;
}

QString templateName()
{
    return env("VELQUOR_TEST_TEMPLATE");
}

QString adminPassword()
{
    return env("VELQUOR_TEST_ADMIN_PASSWORD");
}

FreshDatabase::FreshDatabase()
{
    static std::atomic<int> counter{0};
    // The process id keeps test programs running at once apart, the counter the databases within
    // one: process 4711 makes t_4711_1, then t_4711_2.
    m_name = QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
    // A file copy of the small template is quicker than writing it through the WAL, which this throwaway cluster
    // does not need.
    adminConnection()->execScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 OWNER %3 STRATEGY FILE_COPY")
                                      .arg(m_name, templateName(), env("VELQUOR_TEST_PGUSER")));
}

FreshDatabase::~FreshDatabase()
{
    // An exception leaving a destructor would terminate the process, so a failed drop is only
    // printed.
    try
    {
        // FORCE ends sessions still open on the database, which would otherwise make the drop
        // fail.
        adminConnection()->execScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_name));
    }
    catch (const std::exception &e)
    {
        fprintf(stderr, "could not drop %s: %s\n", qPrintable(m_name), e.what());
    }
}

void DbTest::SetUp()
{
    database = std::make_unique<FreshDatabase>();
    conn.setParams(database->params());
    conn.open();
}

void DbTest::TearDown()
{
    conn.close();
    database.reset();
}

QString DbTest::scalar(const QString &sql)
{
    return scalarOn(conn, sql);
}

void SharedDbTest::SetUpTestSuite()
{
    s_db = std::make_unique<FreshDatabase>();
    s_conn = std::make_unique<db::DbConnection>();
    s_conn->setParams(s_db->params());
    s_conn->open();
}

void SharedDbTest::TearDownTestSuite()
{
    // The statics are shared by the suites derived from this class, so they are emptied before the
    // next one.
    s_conn.reset();
    s_db.reset();
}

QString SharedDbTest::scalar(const QString &sql)
{
    return scalarOn(*s_conn, sql);
}
}
