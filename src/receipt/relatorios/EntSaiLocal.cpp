/*
 * Stages report rows in a local SQLite file and reads them back sorted. cria has to come first,
 * since it opens the handle that limpa, grava and le work on; without it those three return their
 * error text. fecha, also called by the destructor and at the start of cria, releases the handle.
 * Cells travel as text in the order given by colunas(), which the table, the insert and the
 * reading share.
 */
#include "receipt/relatorios/EntSaiLocal.h"

#include <QFile>
#include <sqlite3.h>

namespace
{
const char *const Tabela = "entsai";
// SQLite does not enforce the VARCHAR lengths, and the text affinity hands a value such as "12,5"
// back exactly as it was written.
const char *const CriaTabela =
    "CREATE TABLE if not exists [entsai]([id] VARCHAR(10),[descprod] VARCHAR(60),[categoria] VARCHAR(11),"
    "[desccat] VARCHAR(50),[totent] VARCHAR(16),[qtdent] VARCHAR(14),\n"
    "[totsai] VARCHAR(16),[qtdsai] VARCHAR(14),[venda] VARCHAR(12),[custo] VARCHAR(14));";
// The parameters are bound by position, so their order here must match colunas() and the cells
// that grava receives.
const char *const Insere = "INSERT INTO entsai (id,descprod,categoria,desccat,totent,qtdent,totsai,qtdsai,venda,custo) "
                           "VALUES (:id,:descprod,:categoria,:desccat,:totent,:qtdent,:totsai,:qtdsai,:venda,:custo)";
const char *const Le = "select * from entsai order by categoria,descprod";

// Prepared statement released on every path.
struct Stmt
{
    // Finalizing a null statement does nothing, so a failed prepare needs no special case. A
    // statement left alive would make sqlite3_close refuse to close the connection.
    sqlite3_stmt *s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};
} // namespace

const QStringList &EntSaiLocal::colunas()
{
    static const QStringList c = {"id", "descprod", "categoria", "desccat", "totent",
                                  "qtdent", "totsai", "qtdsai", "venda", "custo"};
    return c;
}

EntSaiLocal::EntSaiLocal(QString arquivo) : m_arquivo(std::move(arquivo))
{
}

EntSaiLocal::~EntSaiLocal()
{
    fecha();
}

void EntSaiLocal::fecha()
{
    if (m_db)
        sqlite3_close(m_db);
    // Cleared so that a second fecha, or the destructor after it, does not close the same handle
    // twice.
    m_db = nullptr;
}

QString EntSaiLocal::erro() const
{
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
}

QString EntSaiLocal::cria()
{
    // The old connection is closed before its file is removed, because some systems refuse to
    // delete an open file.
    fecha();
    if (QFile::exists(m_arquivo) && !QFile::remove(m_arquivo))
        return QStringLiteral("Não Consegui Criar o Banco Local ") + QFile(m_arquivo).errorString();
    const QByteArray nome = QFile::encodeName(m_arquivo);
    if (sqlite3_open_v2(nome.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    {
        // The text is copied before fecha because it belongs to the handle. A failed open usually
        // still leaves a handle, which has to be closed too.
        const QString e = erro();
        fecha();
        return QStringLiteral("Não Consegui Criar o Banco Local ") + e;
    }
    if (sqlite3_exec(m_db, CriaTabela, nullptr, nullptr, nullptr) != SQLITE_OK)
        return QStringLiteral("Não Consegui Criar a Tabela Local") + erro();
    return {};
}

QString EntSaiLocal::limpa()
{
    const QByteArray sql = QByteArray("delete from  ") + Tabela;
    if (!m_db || sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        return QStringLiteral("Não foi possível Excluir a Tabela Local");
    return {};
}

QString EntSaiLocal::grava(const QList<QStringList> &linhas)
{
    const auto falha = [this] { return QStringLiteral("Erro Gravação Tabela Local ") + erro(); };
    Stmt st;
    if (!m_db || sqlite3_prepare_v2(m_db, Insere, -1, &st.s, nullptr) != SQLITE_OK)
        return falha();
    // one transaction: a month of a large chain is many thousand rows
    sqlite3_exec(m_db, "BEGIN", nullptr, nullptr, nullptr);
    for (const QStringList &l : linhas)
    {
        // The statement is reused for each row and must be reset before new values can be bound.
        // All ten parameters are bound again, so nothing carries over from the row before.
        sqlite3_reset(st.s);
        for (int c = 0; c < 10; ++c)
        {
            // value(c) answers an empty string for a missing cell, so a short line is padded, and
            // cells past the tenth are ignored. SQLITE_TRANSIENT makes SQLite copy the bytes,
            // which is needed because `v` dies at the end of each pass.
            const QByteArray v = l.value(c).toUtf8();
            sqlite3_bind_text(st.s, c + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(st.s) != SQLITE_DONE)
        {
            // The message is taken before the COMMIT, which would replace the connection's last
            // error.
            const QString e = falha();
            // the rows already inserted stay
            sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr);
            return e;
        }
    }
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return falha();
    return {};
}

QString EntSaiLocal::le(QList<QStringList> &linhas)
{
    const auto falha = [this] { return QStringLiteral("Erro Select Tabela Local ") + erro(); };
    Stmt st;
    if (!m_db || sqlite3_prepare_v2(m_db, Le, -1, &st.s, nullptr) != SQLITE_OK)
        return falha();
    const int n = sqlite3_column_count(st.s);
    int rc;
    // Rows are appended without clearing `linhas`. The last `rc` tells a normal end from a
    // failure, and after a failure the rows read so far remain in the list.
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW)
    {
        QStringList l;
        l.reserve(n);
        for (int c = 0; c < n; ++c)
        {
            // sqlite3_column_text comes before sqlite3_column_bytes so that the length counts the
            // UTF-8 bytes just returned. A NULL column becomes a null QString.
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st.s, c));
            l << (t ? QString::fromUtf8(t, sqlite3_column_bytes(st.s, c)) : QString());
        }
        linhas << l;
    }
    if (rc != SQLITE_DONE)
        return falha();
    return {};
}
