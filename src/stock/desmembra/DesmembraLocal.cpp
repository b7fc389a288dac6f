/*
 * Stores rows of seven text values in a SQLite file and reports failures as text instead of
 * throwing. cria replaces the file, creates the table and closes again, so abre has to follow
 * before limpa, grava or le can use the shared handle m_db. Without an open handle those three
 * answer an error.
 */
#include "stock/desmembra/DesmembraLocal.h"

#include <QFile>
#include <sqlite3.h>

namespace
{
const char *const CriaTabela = "CREATE TABLE IF NOT EXISTS desmembra (id VARCHAR(11), descricao VARCHAR(40), "
                               "qtde VARCHAR(20), venda VARCHAR(20), custo VARCHAR(20), custototal VARCHAR(10), "
                               "vendatotal VARCHAR(10))";
// Names the columns in the order of colunas(), because grava binds by position and le reads by
// position.
const char *const Insere = "INSERT INTO desmembra (id, descricao, qtde, venda, custo, custototal, vendatotal) "
                           "VALUES (:id, :descricao, :qtde, :venda, :custo, :custototal, :vendatotal)";
const char *const Le = "SELECT id, descricao, qtde, venda, custo, custototal, vendatotal FROM desmembra";

// Finalizes the statement on every return path. A failed prepare leaves s null, which
// sqlite3_finalize accepts.
struct Stmt
{
    sqlite3_stmt *s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};
} // namespace

const QStringList &DesmembraLocal::colunas()
{
    static const QStringList c = {"id", "descricao", "qtde", "venda", "custo", "custototal", "vendatotal"};
    return c;
}

void DesmembraLocal::fecha()
{
    if (m_db)
        sqlite3_close(m_db);
    // The null makes a repeated call harmless, as when the destructor follows an explicit close.
    m_db = nullptr;
}

QString DesmembraLocal::erro() const
{
    // SQLite leaves the handle null when it cannot allocate one, hence the fixed text.
    return m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)).trimmed() : QStringLiteral("out of memory");
}

QString DesmembraLocal::abre()
{
    fecha();
    const QByteArray nome = QFile::encodeName(m_arquivo);
    if (sqlite3_open_v2(nome.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    {
        // A failed open usually still yields a handle that holds the message, so it is copied
        // before fecha releases it.
        const QString e = erro();
        fecha();
        // An empty answer would mean success to the caller.
        return e.isEmpty() ? QStringLiteral("?") : e;
    }
    return {};
}

QString DesmembraLocal::cria()
{
    fecha();
    if (QFile::exists(m_arquivo) && !QFile::remove(m_arquivo))
        return QStringLiteral("Não Consegui Criar o Banco Local ") + QFile(m_arquivo).errorString().trimmed();
    if (const QString e = abre(); !e.isEmpty())
        return QStringLiteral("Não Consegui Criar o Banco Local ") + e;
    if (sqlite3_exec(m_db, CriaTabela, nullptr, nullptr, nullptr) != SQLITE_OK)
    {
        const QString e = QStringLiteral("Não Consegui Criar a Tabela Local") + erro();
        fecha();
        return e;
    }
    fecha();
    return {};
}

QString DesmembraLocal::limpa()
{
    if (!m_db || sqlite3_exec(m_db, "DELETE FROM desmembra", nullptr, nullptr, nullptr) != SQLITE_OK)
        return QStringLiteral("Não foi possível Excluir a Tabela Local");
    return {};
}

QString DesmembraLocal::grava(const QStringList &linha)
{
    Stmt st;
    if (!m_db || sqlite3_prepare_v2(m_db, Insere, -1, &st.s, nullptr) != SQLITE_OK)
        return QStringLiteral("Erro Gravação Tabela Local ") + erro();
    for (int c = 0; c < 7; ++c)
    {
        const QByteArray v = linha.value(c).toUtf8();
        // Parameters count from 1. SQLITE_TRANSIENT makes SQLite copy the bytes, since v dies with
        // each pass.
        sqlite3_bind_text(st.s, c + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
    }
    if (sqlite3_step(st.s) != SQLITE_DONE)
        return QStringLiteral("Erro Gravação Tabela Local ") + erro();
    return {};
}

// Appends to linhas without clearing it, so rows read before an error stay there.
QString DesmembraLocal::le(QList<QStringList> &linhas)
{
    Stmt st;
    if (!m_db || sqlite3_prepare_v2(m_db, Le, -1, &st.s, nullptr) != SQLITE_OK)
        return erro();
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW)
    {
        QStringList l;
        for (int c = 0; c < 7; ++c)
            l << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st.s, c)));
        linhas << l;
    }
    return rc == SQLITE_DONE ? QString() : erro();
}
