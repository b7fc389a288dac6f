#pragma once

#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"

#include <gtest/gtest.h>
#include <memory>

// The private test server started by scripts/test.sh (VELQUOR_TEST_* variables).
namespace testdb
{
// As the program connects: its own role, no superuser, owner of the database and its objects.
db::ConnectionParams serverParams(const QString &database);
// The cluster's superuser, only for what production runs as one (creating databases and roles, the database
// scripts); a test that uses it says why.
db::ConnectionParams superuserParams(const QString &database);
QString templateName();
QString adminPassword();  // the built-in administrator's password given to the template

// A database cloned from the template, owned by the program's role as production's, dropped when destroyed.
class FreshDatabase
{
public:
    FreshDatabase();
    ~FreshDatabase();
    FreshDatabase(const FreshDatabase &) = delete;
    FreshDatabase &operator=(const FreshDatabase &) = delete;

    const QString &name() const { return m_name; }
    db::ConnectionParams params() const { return serverParams(m_name); }

private:
    QString m_name;
};

// Each test gets its own database and an open connection `conn` to it.
class DbTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs statement text (several statements allowed) on `conn`.
    void exec(const QString &sql) { conn.execScript(sql); }
    // First column of the first row as text ("" when no row).
    QString scalar(const QString &sql);

    std::unique_ptr<FreshDatabase> database;
    db::DbConnection conn;
};

// One database for the whole suite: for read-only tests or tests that clean up after themselves.
class SharedDbTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    static db::DbConnection &conn() { return *s_conn; }
    static const FreshDatabase &database() { return *s_db; }
    static QString scalar(const QString &sql);

private:
    static inline std::unique_ptr<FreshDatabase> s_db;
    static inline std::unique_ptr<db::DbConnection> s_conn;
};
}
