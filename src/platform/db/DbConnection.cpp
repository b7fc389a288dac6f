#include "platform/db/DbConnection.h"
#include "platform/db/LinhasCopia.h"

#include "platform/db/ReferenciaCadastro.h"

#include <QDeadlineTimer>
#include <QRegularExpression>
#include <algorithm>
#include <libpq-fe.h>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <poll.h>

namespace db
{
namespace
{
void quietNotices(void *, const char *) {}

QString trimmedPgText(const char *text)
{
    return QString::fromUtf8(text ? text : "").trimmed();
}

// A text longer than its column (SQLSTATE 22001) that no check caught: the user reads Portuguese, with the limit
// the server's own text names ("character varying(25)"); the server's text stays as the detail for the error log.
QString textoMaiorQueCampo(const QString &primary)
{
    static const QRegularExpression limite(QStringLiteral("\\((\\d+)\\)"));
    const QRegularExpressionMatch m = limite.match(primary);
    return m.hasMatch() ? QStringLiteral("Texto maior que o campo permite (máximo de %1 caracteres).").arg(m.captured(1))
                        : QStringLiteral("Texto maior que o campo permite.");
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

bool isLocalServer(const QString &server)
{
    const QString s = server.trimmed().toLower();
    return s.isEmpty() || s.startsWith(u'/') || s == u"localhost" || s == u"::1" || s.startsWith(QLatin1String("127."));
}

std::vector<std::pair<QByteArray, QByteArray>> connectionOptions(const ConnectionParams &p)
{
    std::vector<std::pair<QByteArray, QByteArray>> o{
        {"host", p.server.toUtf8()},
        {"port", p.port.toUtf8()},
        {"dbname", p.database.toUtf8()},
        {"user", p.user.toUtf8()},
        {"password", p.password.toUtf8()},
        {"connect_timeout", QByteArray::number(p.connectTimeoutSeconds)},
        {"client_encoding", "UTF8"},
        {"options", "-c DateStyle=ISO,DMY -c statement_timeout=" +
                        QByteArray::number(qMax(0, p.statementTimeoutSeconds) * 1000)},
        {"application_name", "velquor"},
        // A server or network that vanished is noticed within about a minute instead of never.
        {"keepalives", "1"},
        {"keepalives_idle", "30"},
        {"keepalives_interval", "10"},
        {"keepalives_count", "3"},
    };
    if (!isLocalServer(p.server))
    {
        o.push_back({"tcp_user_timeout", "60000"});
        QString mode = p.sslMode.trimmed();
        if (mode.isEmpty() && !p.sslRootCert.trimmed().isEmpty())
            mode = QStringLiteral("verify-full");
        if (!mode.isEmpty())
            o.push_back({"sslmode", mode.toUtf8()});
        if (!p.sslRootCert.trimmed().isEmpty())
            o.push_back({"sslrootcert", p.sslRootCert.trimmed().toUtf8()});
    }
    return o;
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
    const auto options = connectionOptions(m_params);
    std::vector<const char *> keys, values;
    for (const auto &[k, v] : options)
    {
        keys.push_back(k.constData());
        values.push_back(v.constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn *c = PQconnectdbParams(keys.data(), values.data(), 0);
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
    m_transactionLost = false;
    m_broken = false;
}

void DbConnection::setStatementTimeout(int seconds)
{
    m_params.statementTimeoutSeconds = qMax(0, seconds);
    if (m_conn && PQstatus(m_conn) == CONNECTION_OK)
    {
        const QByteArray sql = "SET statement_timeout = " + QByteArray::number(m_params.statementTimeoutSeconds * 1000);
        run([&](pg_conn *c) { return PQsendQuery(c, sql.constData()); });
    }
}

void DbConnection::close()
{
    if (m_conn)
    {
        PQfinish(m_conn);
        m_conn = nullptr;
    }
    m_inTransaction = false;
    m_transactionLost = false;
    m_broken = false;
    forgetRows();
    m_copying = false;
}

void DbConnection::forgetRows()
{
    m_rows = 0;
    m_copyShape.reset();
    m_copyOver = false;
    m_copyEnd.reset();
}

namespace
{
// Whether the session is known to be gone before anything is sent: a server that ended it (restart, terminated
// backend) has closed the socket, which reads as end of file.
bool sessionGone(pg_conn *c)
{
    for (int i = 0; i < 4; ++i)
    {
        if (PQstatus(c) != CONNECTION_OK)
            return true;
        pollfd p{PQsocket(c), POLLIN, 0};
        if (::poll(&p, 1, 0) <= 0)
            return false;
        if (!PQconsumeInput(c))
            return true;
    }
    return PQstatus(c) != CONNECTION_OK;
}
}

void DbConnection::lost(const QString &reason)
{
    if (m_inTransaction)
        m_transactionLost = true;
    throw DbError(QStringLiteral("08006"), reason);
}

pg_conn *DbConnection::ensureOpen()
{
    if (!m_conn)
        throw DbError(QStringLiteral("08003"), QStringLiteral("Conexão com o Banco de Dados não está aberta."));
    endRows(m_rows);
    cancelCopy();
    if (m_transactionLost)
        throw DbError(QStringLiteral("08006"), QStringLiteral("A conexão com o Banco de Dados caiu durante a "
                                                              "transação; nada dela foi gravado."));
    if (m_broken || sessionGone(m_conn))
    {
        const QString reason = trimmedPgText(PQerrorMessage(m_conn));
        if (m_inTransaction)
        {
            m_transactionLost = true;
            throw DbError(QStringLiteral("08006"),
                          QStringLiteral("A conexão com o Banco de Dados caiu durante a transação; nada dela foi "
                                         "gravado."),
                          reason);
        }
        if (!m_autoReconnect)
            throw DbError(QStringLiteral("08006"), reason);
        // Nothing was sent on the dead session: reopening and sending now runs the statement exactly once.
        PQreset(m_conn);
        if (PQstatus(m_conn) != CONNECTION_OK)
            throw DbError(QStringLiteral("08006"), trimmedPgText(PQerrorMessage(m_conn)));
        // The new session starts from the options of the first connect: what was set since is set again.
        const QByteArray sql = "SET statement_timeout = " + QByteArray::number(m_params.statementTimeoutSeconds * 1000);
        const PgResultPtr set(PQexec(m_conn, sql.constData()), PgResultDeleter{});
        if (!set || PQresultStatus(set.get()) != PGRES_COMMAND_OK)
        {
            m_broken = true;
            throw DbError(QStringLiteral("08006"), trimmedPgText(PQerrorMessage(m_conn)));
        }
        m_broken = false;
    }
    return m_conn;
}

PgResultPtr DbConnection::checked(pg_result *res)
{
    PgResultPtr holder(res, PgResultDeleter{});
    if (!res)
        lost(trimmedPgText(PQerrorMessage(m_conn)));
    const ExecStatusType st = PQresultStatus(res);
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY)
        return holder;
    QString state = QString::fromLatin1(PQresultErrorField(res, PG_DIAG_SQLSTATE));
    QString primary = trimmedPgText(PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY));
    if (primary.isEmpty())
        primary = trimmedPgText(PQresultErrorMessage(res));
    if (PQstatus(m_conn) != CONNECTION_OK)
        lost(primary.isEmpty() ? trimmedPgText(PQerrorMessage(m_conn)) : primary);
    if (state.isEmpty())
        state = QStringLiteral("XX000");
    if (state == u"57014" && primary.contains(QLatin1String("statement timeout")))
        throw DbError(state,
                      QStringLiteral("Tempo limite do comando esgotado (%1 s).").arg(m_params.statementTimeoutSeconds),
                      primary);
    if (state == u"22001")
        throw DbError(state, textoMaiorQueCampo(primary), primary);
    const QString detail = trimmedPgText(PQresultErrorField(res, PG_DIAG_MESSAGE_DETAIL));
    // a registry row missing or still in use: the user's text, the server's words kept in the detail
    if (state == u"23503")
        throw DbError(state, textoReferencia(primary, detail), primary + u' ' + detail);
    // a key stored meanwhile, or a lock conflict, with another workstation: said in Portuguese, the server's
    // words (constraint names and all) kept in the detail for the error log
    if (state == u"23505")
        throw DbError(state,
                      QStringLiteral("Registro já gravado por outra estação. Nada foi gravado; consulte novamente."),
                      (primary + u' ' + detail).trimmed());
    if (state == u"40P01" || state == u"40001" || state == u"55P03")
        throw DbError(state,
                      QStringLiteral("Conflito com outra estação ao mesmo tempo. Nada foi gravado; tente novamente."),
                      (primary + u' ' + detail).trimmed());
    throw DbError(state, primary, detail);
}

QDeadlineTimer DbConnection::statementDeadline() const
{
    const int limit = m_params.statementTimeoutSeconds;
    return limit > 0 ? QDeadlineTimer(qint64(limit + qMax(0, m_params.responseGraceSeconds)) * 1000)
                     : QDeadlineTimer(QDeadlineTimer::Forever);
}

namespace
{
// Waits until the session's socket has something to read (or failed); false when the deadline passed.
bool readable(pg_conn *c, const QDeadlineTimer &deadline)
{
    for (;;)
    {
        const qint64 left = deadline.remainingTime();
        pollfd p{PQsocket(c), POLLIN, 0};
        const int ready = left == 0 ? 0 : ::poll(&p, 1, left < 0 ? -1 : int(qMin<qint64>(left, 60000)));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0 && !deadline.hasExpired())
            continue;
        return ready != 0;
    }
}
}

// Waits until libpq can hand over the next result (or the session failed); false when the deadline passed.
bool DbConnection::waitResult(pg_conn *c, const QDeadlineTimer &deadline)
{
    while (PQisBusy(c))
    {
        if (!readable(c, deadline))
            return false;
        if (!PQconsumeInput(c))
            break;
    }
    return true;
}

void DbConnection::noAnswer()
{
    // The session is in an unknown state: the next statement reopens it (never inside a transaction).
    m_broken = true;
    forgetRows();
    lost(QStringLiteral("O Banco de Dados não respondeu em %1 s.")
             .arg(m_params.statementTimeoutSeconds + qMax(0, m_params.responseGraceSeconds)));
}

// Waits for the whole answer, at most the statement time-out plus a grace: a server that stopped answering
// must not freeze the program. Answers the last result, or the first error.
pg_result *DbConnection::awaitResult(pg_conn *c)
{
    const QDeadlineTimer deadline = statementDeadline();
    pg_result *answer = nullptr;
    for (;;)
    {
        if (!waitResult(c, deadline))
        {
            if (answer)
                PQclear(answer);
            noAnswer();
        }
        pg_result *r = PQgetResult(c);
        if (!r)
            break;
        if (answer && PQresultStatus(answer) == PGRES_FATAL_ERROR)
            PQclear(r);  // keep the first error
        else
        {
            if (answer)
                PQclear(answer);
            answer = r;
        }
        if (PQstatus(c) != CONNECTION_OK)
            break;
    }
    return answer;
}

template <typename F> PgResultPtr DbConnection::run(F &&send)
{
    pg_conn *c = ensureOpen();
    if (!send(c))
        lost(trimmedPgText(PQerrorMessage(c)));
    return checked(awaitResult(c));
}

PgResultPtr DbConnection::exec(const QString &sql, const std::vector<std::optional<QByteArray>> &params)
{
    const QByteArray text = sql.toUtf8();
    const ParamArrays p(params);
    return run([&](pg_conn *c) {
        return PQsendQueryParams(c, text.constData(), int(params.size()), nullptr, p.values.data(),
                                 p.lengths.data(), p.formats.data(), 0);
    });
}

void DbConnection::prepare(const QByteArray &name, const QString &sql, int nParams)
{
    const QByteArray text = sql.toUtf8();
    run([&](pg_conn *c) { return PQsendPrepare(c, name.constData(), text.constData(), nParams, nullptr); });
}

PgResultPtr DbConnection::execPrepared(const QByteArray &name, const std::vector<std::optional<QByteArray>> &params)
{
    const ParamArrays p(params);
    return run([&](pg_conn *c) {
        return PQsendQueryPrepared(c, name.constData(), int(params.size()), p.values.data(), p.lengths.data(),
                                   p.formats.data(), 0);
    });
}

quint64 DbConnection::sendRows(const QString &sql, const std::vector<std::optional<QByteArray>> &params)
{
    pg_conn *c = ensureOpen();
    const QByteArray text = sql.toUtf8();
    const ParamArrays p(params);
    if (!PQsendQueryParams(c, text.constData(), int(params.size()), nullptr, p.values.data(), p.lengths.data(),
                           p.formats.data(), 0))
        lost(trimmedPgText(PQerrorMessage(c)));
    m_rows = ++m_lastRows;
    m_rowsDeadline = statementDeadline();
    if (!PQsetSingleRowMode(c))
    {
        // the whole answer comes as one result: read it now, so no row is lost
        m_rows = 0;
        checked(awaitResult(c));
        throw DbError(QStringLiteral("XX000"), QStringLiteral("Leitura linha a linha recusada pelo cliente do banco."));
    }
    return m_rows;
}

void DbConnection::checkReading(quint64 rows, bool copy) const
{
    if (!readingRows(rows) || (copy && !m_copyShape))
        throw DbError(QStringLiteral("55000"),
                      QStringLiteral("A leitura foi interrompida por outro comando na mesma conexão."));
}

PgResultPtr DbConnection::nextRow(quint64 rows)
{
    checkReading(rows, false);
    if (m_copyShape)
        return nextCopyBlock();
    if (!waitResult(m_conn, m_rowsDeadline))
        noAnswer();
    pg_result *r = PQgetResult(m_conn);
    if (r && PQresultStatus(r) == PGRES_SINGLE_TUPLE)
        return PgResultPtr(r, PgResultDeleter{});
    // the last result (rows over, or an error): what follows it up to the end of the answer is read away
    m_rows = 0;
    std::unique_ptr<pg_result, PgResultDeleter> last(r);
    while (r && PQstatus(m_conn) == CONNECTION_OK)
    {
        if (!waitResult(m_conn, m_rowsDeadline))
            noAnswer();
        r = PQgetResult(m_conn);
        PQclear(r);
    }
    return checked(last.release());
}

void DbConnection::endRows(quint64 rows)
{
    if (rows == 0 || rows != m_rows)
        return;
    try
    {
        while (m_rows == rows)
            nextRow(rows);
    }
    catch (const DbError &)
    {
        // the answer was given up: its rows were not wanted, and a dropped session is reopened by the next
        // statement (or fails it inside a transaction)
    }
}

void DbConnection::copyIn(const QString &sql)
{
    pg_conn *c = ensureOpen();
    const QByteArray text = sql.toUtf8();
    if (!PQsendQuery(c, text.constData()))
        lost(trimmedPgText(PQerrorMessage(c)));
    if (!waitResult(c, statementDeadline()))
        noAnswer();
    pg_result *r = PQgetResult(c);
    if (r && PQresultStatus(r) == PGRES_COPY_IN)
    {
        PQclear(r);
        m_copying = true;
        return;
    }
    refused(c, r);
}

void DbConnection::refused(pg_conn *c, pg_result *first)
{
    // refused before any row: the rest of the answer is read away with the error
    std::unique_ptr<pg_result, PgResultDeleter> held(first);
    for (pg_result *r = first; r && PQstatus(c) == CONNECTION_OK;)
    {
        r = PQgetResult(c);
        PQclear(r);
    }
    checked(held.release());
    throw DbError(QStringLiteral("XX000"), QStringLiteral("Cópia recusada pelo servidor."));
}

namespace
{
// Rows of a COPY answer per block at most.
constexpr int LinhasBloco = 1000;

// One row of COPY's text form decoded in place (a value never grows), each value handed to `poe(col, data, size)`
// (null data for NULL): fields split at tabs, "\N" alone is NULL, a backslash escape read as COPY FROM reads it.
// False when the row has other columns than `colunas` or a value could not be stored.
template <typename Poe> bool decodificaLinha(char *d, int n, int colunas, Poe &&poe)
{
    if (n > 0 && d[n - 1] == '\n')
        --n;
    int col = 0;
    for (int i = 0;; ++col)
    {
        if (col >= colunas)
            return false;
        const char *tab = static_cast<const char *>(memchr(d + i, '\t', size_t(n - i)));
        const int fim = tab ? int(tab - d) : n;
        if (fim - i == 2 && d[i] == '\\' && d[i + 1] == 'N')
        {
            if (!poe(col, nullptr, -1))
                return false;
            i = fim + 1;
            if (!tab)
                break;
            continue;
        }
        // a value without a backslash stays where it is
        const char *barra = static_cast<const char *>(memchr(d + i, '\\', size_t(fim - i)));
        const int semEscape = barra ? int(barra - d) : fim;
        int w = semEscape;
        for (int r = semEscape; r < fim;)
        {
            if (d[r] != '\\' || r + 1 == fim)
            {
                d[w++] = d[r++];
                continue;
            }
            const char c = d[r + 1];
            r += 2;
            const auto octal = [](char x) { return x >= '0' && x <= '7'; };
            const auto hexa = [](char x) { return std::isxdigit(static_cast<unsigned char>(x)) != 0; };
            const auto valorHexa = [](char x) { return x <= '9' ? x - '0' : (x | 0x20) - 'a' + 10; };
            switch (c)
            {
            case 'b': d[w++] = '\b'; break;
            case 'f': d[w++] = '\f'; break;
            case 'n': d[w++] = '\n'; break;
            case 'r': d[w++] = '\r'; break;
            case 't': d[w++] = '\t'; break;
            case 'v': d[w++] = '\v'; break;
            case 'x':
                if (r < fim && hexa(d[r]))
                {
                    int v = valorHexa(d[r++]);
                    if (r < fim && hexa(d[r]))
                        v = v * 16 + valorHexa(d[r++]);
                    d[w++] = char(v);
                }
                else
                    d[w++] = c;
                break;
            default:
                if (octal(c))
                {
                    int v = c - '0';
                    for (int k = 0; k < 2 && r < fim && octal(d[r]); ++k)
                        v = v * 8 + (d[r++] - '0');
                    d[w++] = char(v);
                }
                else
                    d[w++] = c;
            }
        }
        if (!poe(col, d + i, w - i))
            return false;
        i = fim + 1;
        if (!tab)
            break;
    }
    return col + 1 == colunas;
}

// The same into row `row` of the block.
bool poeLinha(pg_result *bloco, int row, char *d, int n)
{
    return decodificaLinha(d, n, PQnfields(bloco), [bloco, row](int col, char *v, int tamanho)
                           { return PQsetvalue(bloco, row, col, v, tamanho) != 0; });
}
}

void LinhasCopia::forma(const PgResultPtr &colunas)
{
    m_forma = colunas;
    m_colunas = PQnfields(colunas.get());
    m_tipos.resize(std::size_t(m_colunas));
    for (int c = 0; c < m_colunas; ++c)
        m_tipos[std::size_t(c)] = PQftype(colunas.get(), c);
    m_linhas = 0;
    m_dados.clear();
    m_vagas.clear();
}

bool LinhasCopia::poe(const char *linha, int tamanho)
{
    const std::size_t base = m_dados.size();
    m_dados.resize(base + std::size_t(tamanho));
    char *d = m_dados.data() + base;
    std::memcpy(d, linha, std::size_t(tamanho));
    const std::size_t vagas = m_vagas.size();
    m_vagas.resize(vagas + std::size_t(m_colunas));
    Vaga *vaga = m_vagas.data() + vagas;
    const char *inicio = m_dados.data();
    const bool ok = decodificaLinha(d, tamanho, m_colunas, [vaga, inicio](int col, const char *v, int n)
                                    {
                                        vaga[col] = v ? Vaga{qint32(v - inicio), n} : Vaga{};
                                        return true;
                                    });
    if (!ok)
    {
        m_dados.resize(base);
        m_vagas.resize(vagas);
        return false;
    }
    // a value the same as the row before's (a note's header on each of its items) points to that one's bytes, so
    // a reader that made its text knows it by its place without comparing the bytes
    if (m_linhas > 0)
        for (int col = 0; col < m_colunas; ++col)
        {
            Vaga &v = vaga[col];
            const Vaga &antes = vaga[col - m_colunas];
            if (v.tamanho > 0 && v.tamanho == antes.tamanho &&
                std::memcmp(inicio + v.inicio, inicio + antes.inicio, std::size_t(v.tamanho)) == 0)
                v.inicio = antes.inicio;
        }
    ++m_linhas;
    return true;
}

quint64 DbConnection::sendCopyRows(const QString &select)
{
    // the columns first: COPY says how many, not their names and types
    const QByteArray text = select.toUtf8();
    run([&](pg_conn *c) { return PQsendPrepare(c, "", text.constData(), 0, nullptr); });
    PgResultPtr colunas = run([](pg_conn *c) { return PQsendDescribePrepared(c, ""); });
    const QByteArray copia = "COPY (" + text + ") TO STDOUT";
    pg_conn *c = ensureOpen();
    if (!PQsendQuery(c, copia.constData()))
        lost(trimmedPgText(PQerrorMessage(c)));
    if (!waitResult(c, statementDeadline()))
        noAnswer();
    pg_result *r = PQgetResult(c);
    if (!r || PQresultStatus(r) != PGRES_COPY_OUT)
        refused(c, r);
    PQclear(r);
    m_rows = ++m_lastRows;
    m_rowsDeadline = statementDeadline();
    m_copyShape = std::move(colunas);
    return m_rows;
}

int DbConnection::copyRows(int maximo, int minimo, const std::function<bool(char *, int)> &poe)
{
    int n = 0;
    while (n < maximo)
    {
        char *linha = nullptr;
        const int tamanho = PQgetCopyData(m_conn, &linha, 1);
        if (tamanho > 0)
        {
            const std::unique_ptr<char, void (*)(void *)> solta(linha, PQfreemem);
            if (!poe(linha, tamanho))
            {
                // a row this reader cannot take: the session is reopened before the next statement
                m_broken = true;
                forgetRows();
                throw DbError(QStringLiteral("XX000"), QStringLiteral("Linha da cópia fora do formato esperado."));
            }
            ++n;
        }
        else if (tamanho == 0)
        {
            // nothing more arrived: hand over what did, or wait for more
            if (n >= minimo)
                break;
            if (!readable(m_conn, m_rowsDeadline))
                noAnswer();
            PQconsumeInput(m_conn); // a failed session answers -2 next
        }
        else
        {
            // the copy ended (-1) or the session failed (-2): its result follows
            m_copyEnd.reset(awaitResult(m_conn));
            m_copyOver = true;
            break;
        }
    }
    return n;
}

void DbConnection::endCopyRows()
{
    // the rows are over: the copy's own result says whether it ended well
    std::unique_ptr<pg_result, PgResultDeleter> fim = std::move(m_copyEnd);
    forgetRows();
    checked(fim.release());
}

PgResultPtr DbConnection::nextCopyBlock()
{
    PgResultPtr bloco(PQcopyResult(m_copyShape.get(), PG_COPYRES_ATTRS), PgResultDeleter{});
    int n = 0;
    if (!m_copyOver)
        n = copyRows(LinhasBloco, 1, [&bloco, linhaNova = 0](char *linha, int tamanho) mutable
                     { return poeLinha(bloco.get(), linhaNova++, linha, tamanho); });
    if (n == 0 && m_copyOver)
        endCopyRows();
    return bloco;
}

void DbConnection::nextCopyRows(quint64 rows, LinhasCopia &destino, int maximo, int minimo)
{
    checkReading(rows, true);
    destino.forma(m_copyShape);
    int n = 0;
    if (!m_copyOver)
        n = copyRows(std::max(1, maximo), std::clamp(minimo, 1, std::max(1, maximo)),
                     [&destino](char *linha, int tamanho) { return destino.poe(linha, tamanho); });
    if (n == 0 && m_copyOver)
        endCopyRows();
}

QString DbConnection::literal(const std::optional<QByteArray> &value)
{
    if (!value)
        return QStringLiteral("NULL");
    pg_conn *c = ensureOpen();
    char *quoted = PQescapeLiteral(c, value->constData(), size_t(value->size()));
    if (!quoted)
        throw DbError(QStringLiteral("22021"), trimmedPgText(PQerrorMessage(c)));
    const QString out = QString::fromUtf8(quoted);
    PQfreemem(quoted);
    return out;
}

void DbConnection::copyData(const QByteArray &dados)
{
    if (!m_copying || !m_conn)
        throw DbError(QStringLiteral("55000"), QStringLiteral("Nenhuma cópia em andamento."));
    if (PQputCopyData(m_conn, dados.constData(), int(dados.size())) != 1)
    {
        m_copying = false;
        lost(trimmedPgText(PQerrorMessage(m_conn)));
    }
}

void DbConnection::copyEnd()
{
    if (!m_copying || !m_conn)
        throw DbError(QStringLiteral("55000"), QStringLiteral("Nenhuma cópia em andamento."));
    m_copying = false;
    if (PQputCopyEnd(m_conn, nullptr) != 1)
        lost(trimmedPgText(PQerrorMessage(m_conn)));
    checked(awaitResult(m_conn));
}

void DbConnection::cancelCopy()
{
    if (!m_copying || !m_conn)
        return;
    m_copying = false;
    if (PQputCopyEnd(m_conn, "cancelada") == 1)
        PQclear(awaitResult(m_conn));
}

void DbConnection::execScript(const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    run([&](pg_conn *c) { return PQsendQuery(c, text.constData()); });
}

void DbConnection::startTransaction()
{
    if (m_inTransaction)
        throw DbError(QStringLiteral("25001"), QStringLiteral("Já existe uma transação em andamento."));
    run([](pg_conn *c) { return PQsendQuery(c, "BEGIN"); });
    m_inTransaction = true;
    m_transactionLost = false;
}

void DbConnection::commit()
{
    if (!m_inTransaction)
        return;
    // COMMIT of a failed transaction silently rolls back: report it as the failure it is.
    if (m_conn && !m_transactionLost && !m_broken && PQtransactionStatus(m_conn) == PQTRANS_INERROR)
    {
        rollback();
        throw DbError(QStringLiteral("25P02"), QStringLiteral("Transação desfeita por erro anterior."));
    }
    // Whatever happens below, the transaction is over.
    struct Ended
    {
        DbConnection *c;
        ~Ended() { c->m_inTransaction = false, c->m_transactionLost = false; }
    } ended{this};
    pg_conn *c = ensureOpen();  // a session found dropped: nothing of the transaction was kept
    PgResultPtr r;
    try
    {
        if (!PQsendQuery(c, "COMMIT"))
            lost(trimmedPgText(PQerrorMessage(c)));
        r = checked(awaitResult(c));
    }
    catch (const DbError &e)
    {
        if (!e.isConnectionError())
            throw;
        throw DbError(QStringLiteral("08007"),
                      QStringLiteral("A conexão com o Banco de Dados caiu ao confirmar a transação; verifique se "
                                     "ela foi gravada."),
                      e.message());
    }
    if (QByteArray(PQcmdStatus(r.get())) == "ROLLBACK")
        throw DbError(QStringLiteral("25P02"), QStringLiteral("Transação desfeita por erro anterior."));
}

void DbConnection::rollback()
{
    if (!m_inTransaction)
        return;
    const bool sessionLost = m_transactionLost || m_broken || !m_conn;
    m_inTransaction = false;
    m_transactionLost = false;
    if (sessionLost || sessionGone(m_conn))
        return;  // the server already dropped the transaction with the session
    try
    {
        run([](pg_conn *c) { return PQsendQuery(c, "ROLLBACK"); });
    }
    catch (const DbError &)
    {
        // a session that fails now leaves nothing open on the server either
    }
}
}
