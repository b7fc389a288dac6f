#include "platform/db/DbConnection.h"

#include <libpq-fe.h>

namespace db
{
namespace
{
void quietNotices(void *, const char *) {}

QString trimmedPgText(const char *text)
{
    return QString::fromUtf8(text ? text : "").trimmed();
}

struct ParamArrays
{
    std::vector<const char *> values;
    std::vector<int> lengths;
    std::vector<int> formats;

    explicit ParamArrays(const std::vector<std::optional<QByteArray>> &params)
    {
        for (const auto &p : params)
        {
            values.push_back(p ? p->constData() : nullptr);
            lengths.push_back(p ? int(p->size()) : 0);
            formats.push_back(0);
        }
    }
};
}

void PgResultDeleter::operator()(pg_result *r) const
{
    if (r)
        PQclear(r);
}

DbConnection::~DbConnection()
{
    close();
}

void DbConnection::setParams(const ConnectionParams &params)
{
    close();
    m_params = params;
}

void DbConnection::clearParams()
{
    close();
    m_params = ConnectionParams{};
}

bool DbConnection::connected() const
{
    return m_conn != nullptr;
}

void DbConnection::open()
{
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK)
        return;
    close();
    const QByteArray host = m_params.server.toUtf8();
    const QByteArray port = m_params.port.toUtf8();
    const QByteArray dbname = m_params.database.toUtf8();
    const QByteArray user = m_params.user.toUtf8();
    const QByteArray password = m_params.password.toUtf8();
    const QByteArray timeout = QByteArray::number(m_params.connectTimeoutSeconds);
    const char *keys[] = {"host", "port", "dbname", "user", "password", "connect_timeout", "client_encoding",
                          "options", "application_name", nullptr};
    const char *values[] = {host.constData(), port.constData(), dbname.constData(), user.constData(),
                            password.constData(), timeout.constData(), "UTF8", "-c DateStyle=ISO,DMY",
                            "velquor", nullptr};
    PGconn *c = PQconnectdbParams(keys, values, 0);
    if (!c || PQstatus(c) != CONNECTION_OK)
    {
        const QString msg = c ? trimmedPgText(PQerrorMessage(c)) : QStringLiteral("out of memory");
        if (c)
            PQfinish(c);
        throw DbError(QStringLiteral("08001"), msg);
    }
    PQsetNoticeProcessor(c, quietNotices, nullptr);
    m_conn = c;
    m_inTransaction = false;
}

void DbConnection::close()
{
    if (m_conn)
    {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
    m_inTransaction = false;
}

pg_conn *DbConnection::ensureOpen()
{
    if (!m_conn)
        throw DbError(QStringLiteral("08003"), QStringLiteral("Conexão com o Banco de Dados não está aberta."));
    if (PQstatus(m_conn) != CONNECTION_OK)
    {
        const bool wasInTransaction = m_inTransaction;
        m_inTransaction = false;
        if (!m_autoReconnect || wasInTransaction)
            throw DbError(QStringLiteral("08006"), trimmedPgText(PQerrorMessage(m_conn)));
        PQreset(m_conn);
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw DbError(QStringLiteral("08006"), trimmedPgText(PQerrorMessage(m_conn)));
    }
    return m_conn;
}

PgResultPtr DbConnection::checked(pg_result *res)
{
    PgResultPtr holder(res, PgResultDeleter{});
    if (!res)
        throw DbError(QStringLiteral("08006"), trimmedPgText(PQerrorMessage(m_conn)));
    const ExecStatusType st = PQresultStatus(res);
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY)
        return holder;
    QString state = QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE));
    QString primary = trimmedPgText(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
    if (primary.isEmpty())
        primary = trimmedPgText(PQresultErrorMessage(res));
    if (state.isEmpty())
        state = PQstatus(m_conn) == CONNECTION_OK ? QStringLiteral("XX000") : QStringLiteral("08006");
    if (PQstatus(m_conn) != CONNECTION_OK)
        m_inTransaction = false;
    throw DbError(state, primary, trimmedPgText(PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL)));
}

template <typename F> PgResultPtr DbConnection::run(F &&call)
{
    pg_conn *c = ensureOpen();
    pg_result *r = call(c);
    const bool failed = !r || PQresultStatus(r) == PGRES_FATAL_ERROR;
    if (failed && PQstatus(c) == CONNECTION_BAD && m_autoReconnect && !m_inTransaction)
    {
        // The session dropped under us: reopen once and run again.
        if (r)
            PQclear(r);
        PQreset(c);
        if (PQstatus(c) != CONNECTION_OK)
            throw DbError(QStringLiteral("08006"), trimmedPgText(PQerrorMessage(c)));
        r = call(c);
    }
    return checked(r);
}

PgResultPtr DbConnection::exec(const QString &sql, const std::vector<std::optional<QByteArray>> &params)
{
    const QByteArray text = sql.toUtf8();
    const ParamArrays p(params);
    return run([&](pg_conn *c) {
        return PQexecParams(c, text.constData(), int(params.size()), nullptr, p.values.data(), p.lengths.data(),
                            p.formats.data(), 0);
    });
}

void DbConnection::prepare(const QByteArray &name, const QString &sql, int nParams)
{
    const QByteArray text = sql.toUtf8();
    run([&](pg_conn *c) { return PQprepare(c, name.constData(), text.constData(), nParams, nullptr); });
}

PgResultPtr DbConnection::execPrepared(const QByteArray &name, const std::vector<std::optional<QByteArray>> &params)
{
    const ParamArrays p(params);
    return run([&](pg_conn *c) {
        return PQexecPrepared(c, name.constData(), int(params.size()), p.values.data(), p.lengths.data(),
                              p.formats.data(), 0);
    });
}

void DbConnection::execScript(const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    run([&](pg_conn *c) { return PQexec(c, text.constData()); });
}

void DbConnection::startTransaction()
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("25001"), QStringLiteral("Já existe uma transação em andamento."));
    run([](pg_conn *c) { return PQexec(c, "BEGIN"); });
    m_inTransaction = true;
}

void DbConnection::commit()
{
    if (!m_inTransaction)
        return;
    // COMMIT of a failed transaction silently rolls back: report it as the failure it is.
    if (m_conn && PQtransactionStatus(m_conn) == PQTRANS_INERROR)
    {
        rollback();
        throw DbError(QStringLiteral("25P02"), QStringLiteral("Transação desfeita por erro anterior."));
    }
    m_inTransaction = false;
    run([](pg_conn *c) { return PQexec(c, "COMMIT"); });
}

void DbConnection::rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK)
        PQclear(PQexec(m_conn, "ROLLBACK"));
}
}
