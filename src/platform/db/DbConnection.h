#pragma once

#include "platform/db/DbError.h"

#include <QDeadlineTimer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct pg_conn;
struct pg_result;

namespace db
{
class LinhasCopia;

struct ConnectionParams
{
    QString server;    // host name, address, or a socket folder (starting with "/")
    QString port = QStringLiteral("5432");
    QString database;
    QString user;
    QString password;
    int connectTimeoutSeconds = 5;
    // Server-side limit of one statement (0 = none); long reports may raise it. A server that does not answer
    // within this limit plus responseGraceSeconds is given up and the session dropped.
    int statementTimeoutSeconds = 300;
    int responseGraceSeconds = 15;
    // TLS for a server that is not local: empty means verify-full when a CA file is given, else libpq's default.
    QString sslMode;
    QString sslRootCert;
};

// True for a socket folder, an empty host, localhost and the loopback addresses.
bool isLocalServer(const QString &server);
// The libpq connection keywords and values for these parameters (password included), in order.
std::vector<std::pair<QByteArray, QByteArray>> connectionOptions(const ConnectionParams &params);

// Deleter so results can live in shared pointers without including libpq everywhere.
struct PgResultDeleter
{
    void operator()(pg_result *r) const;
};
using PgResultPtr = std::shared_ptr<pg_result>;

// One PostgreSQL session. Statements run in auto-commit unless a transaction was started.
// A session found closed before a statement is sent is reopened first (automatic reconnect), but only outside a
// transaction: a statement is never sent twice, and a transaction whose session dropped stays failed (every
// statement and the commit raise a connection error) until the caller rolls it back.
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

    // Changes the statement time-out of this session (and of later reopened ones); 0 = none.
    void setStatementTimeout(int seconds);

    // Runs statement text with no parameters (several statements allowed): the script runner.
    void execScript(const QString &sql);

    // Low level, for the query classes: runs with text parameters (nullptr = NULL); throws DbError.
    PgResultPtr exec(const QString &sql, const std::vector<std::optional<QByteArray>> &params);
    void prepare(const QByteArray &name, const QString &sql, int nParams);
    PgResultPtr execPrepared(const QByteArray &name, const std::vector<std::optional<QByteArray>> &params);

    // Row by row, for answers too long to hold whole: sends the statement and answers the id of its answer;
    // each nextRow(id) answers the next row as a result of one row, and once the rows are over the final result
    // of none. Until then the session runs nothing else: another statement first reads the rest of the answer
    // away, and a later nextRow of that answer throws.
    quint64 sendRows(const QString &sql, const std::vector<std::optional<QByteArray>> &params);
    PgResultPtr nextRow(quint64 rows);
    // Reads the rest of the answer away, when it is still the one open.
    void endRows(quint64 rows);
    // The same for a SELECT read through COPY, its parameters already in its text (see literal): each nextRow
    // answers a block of the rows already arrived, with the columns a plain read gives, and once the rows are over
    // an empty block. Far cheaper per row than sendRows on long answers.
    quint64 sendCopyRows(const QString &select);
    // The rows of that answer, up to `maximo`, into `destino` (its memory kept): at least `minimo` (waiting for them
    // to arrive) unless the rows end first, then as many more as already arrived; none once the rows are over. For
    // readers that take every value of long answers: no answer is built value by value.
    void nextCopyRows(quint64 rows, LinhasCopia &destino, int maximo, int minimo = 1);
    // Whether the answer is still the one open (nextRow throws when not).
    bool readingRows(quint64 rows) const { return rows != 0 && rows == m_rows && m_conn; }
    // A value as a literal of statement text: NULL, or the value quoted for this session.
    QString literal(const std::optional<QByteArray> &value);

    // COPY ... FROM STDIN: copyIn sends the statement, copyData the rows as they are made (the text format),
    // copyEnd ends the copy and throws the statement's error. A copy left open is cancelled by the next
    // statement, which fails the statement and so its transaction.
    void copyIn(const QString &sql);
    void copyData(const QByteArray &dados);
    void copyEnd();

private:
    void cancelCopy();
    // Throws when `rows` is no longer the answer being read (of a COPY, with `copy`).
    void checkReading(quint64 rows, bool copy) const;
    PgResultPtr nextCopyBlock();
    int copyRows(int maximo, int minimo, const std::function<bool(char *, int)> &poe);
    void endCopyRows();
    void forgetRows();
    [[noreturn]] void refused(pg_conn *c, pg_result *first);
    pg_conn *ensureOpen();
    PgResultPtr checked(pg_result *res);
    template <typename F> PgResultPtr run(F &&send);
    pg_result *awaitResult(pg_conn *c);
    bool waitResult(pg_conn *c, const QDeadlineTimer &deadline);
    QDeadlineTimer statementDeadline() const;
    [[noreturn]] void noAnswer();
    [[noreturn]] void lost(const QString &reason);

    ConnectionParams m_params;
    pg_conn *m_conn = nullptr;
    bool m_autoReconnect = true;
    bool m_inTransaction = false;
    bool m_transactionLost = false;  // the session dropped inside the open transaction
    bool m_broken = false;           // gave up waiting: reopen before the next statement
    quint64 m_rows = 0;              // the answer being read row by row, 0 when none
    quint64 m_lastRows = 0;
    bool m_copying = false;          // a COPY FROM STDIN is open
    PgResultPtr m_copyShape;         // the columns of the answer read through COPY, null when none
    bool m_copyOver = false;         // its rows are over; m_copyEnd says how it ended
    std::unique_ptr<pg_result, PgResultDeleter> m_copyEnd;
    QDeadlineTimer m_rowsDeadline;
};
}
