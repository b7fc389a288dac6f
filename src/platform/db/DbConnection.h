#pragma once

#include "platform/db/DbError.h"

#include <QString>
#include <memory>
#include <optional>
#include <vector>

struct pg_conn;
struct pg_result;

namespace db
{
struct ConnectionParams
{
    QString server;    // host name, address, or a socket folder (starting with "/")
    QString port = QStringLiteral("5432");
    QString database;
    QString user;
    QString password;
    int connectTimeoutSeconds = 5;
};

// Deleter so results can live in shared pointers without including libpq everywhere.
struct PgResultDeleter
{
    void operator()(pg_result *r) const;
};
using PgResultPtr = std::shared_ptr<pg_result>;

// One PostgreSQL session. Statements run in auto-commit unless a transaction was started. A session that dropped
// is reopened on the next statement when no transaction was open (automatic reconnect).
class DbConnection
{
public:
    DbConnection() = default;
    ~DbConnection();
    DbConnection(const DbConnection &) = delete;
    DbConnection &operator=(const DbConnection &) = delete;

    void setParams(const ConnectionParams &params);
    void clearParams();
    const ConnectionParams &params() const { return m_params; }

    bool autoReconnect() const { return m_autoReconnect; }
    void setAutoReconnect(bool on) { m_autoReconnect = on; }

    bool connected() const;
    void open();   // throws DbError (SQLSTATE 08001) with libpq's text
    void close();
    void setConnected(bool on) { on ? open() : close(); }

    void startTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }

    // Runs statement text with no parameters (several statements allowed): the script runner.
    void execScript(const QString &sql);

    // Low level, for the query classes: runs with text parameters (nullptr = NULL); throws DbError.
    PgResultPtr exec(const QString &sql, const std::vector<std::optional<QByteArray>> &params);
    void prepare(const QByteArray &name, const QString &sql, int nParams);
    PgResultPtr execPrepared(const QByteArray &name, const std::vector<std::optional<QByteArray>> &params);

private:
    pg_conn *ensureOpen();
    PgResultPtr checked(pg_result *res);
    template <typename F> PgResultPtr run(F &&call);

    ConnectionParams m_params;
    pg_conn *m_conn = nullptr;
    bool m_autoReconnect = true;
    bool m_inTransaction = false;
};
}
