#include "platform/report/StagingLocal.h"

#include "platform/report/ReportDataset.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/ProgramDir.h"

#include <QFile>
#include <sqlite3.h>

namespace report
{
const QString StagingLocal::ErroCriaBanco = QStringLiteral("Não Consegui Criar o Banco Local ");
const QString StagingLocal::ErroCriaTabela = QStringLiteral("Não Consegui Criar a Tabela Local");
const QString StagingLocal::ErroExclui = QStringLiteral("Não foi possível Excluir a Tabela Local");
const QString StagingLocal::ErroGrava = QStringLiteral("Erro Gravação Tabela Local ");
const QString StagingLocal::ErroLe = QStringLiteral("Erro Leitura Tabela Local ");
const QString StagingLocal::AvisoManutencao = QStringLiteral("Avise a Manutenção, Sqlite Local");

namespace
{
// Prepared statement released on every path.
struct Stmt
{
    sqlite3_stmt *s = nullptr;
    ~Stmt() { sqlite3_finalize(s); }
};

bool executa(sqlite3 *db, const QString &sql)
{
    return sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
}
} // namespace

StagingLocal::StagingLocal(const QString &arquivo, QString tabela, QList<Coluna> colunas)
    : m_caminho(programdir::file(arquivo)), m_tabela(std::move(tabela)), m_colunas(std::move(colunas)),
      m_avisoCriacao(AvisoManutencao), m_erroLe(ErroLe)
{
}

StagingLocal::~StagingLocal()
{
    fecha();
}

QStringList StagingLocal::nomes() const
{
    QStringList n;
    n.reserve(m_colunas.size());
    for (const Coluna &c : m_colunas)
        n << c.nome;
    return n;
}

void StagingLocal::fecha()
{
    if (m_db)
        sqlite3_close(m_db);
    m_db = nullptr;
}

QString StagingLocal::erroBanco() const
{
    return (m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory")).trimmed();
}

QString StagingLocal::abre()
{
    fecha();
    const QByteArray nome = QFile::encodeName(m_caminho);
    if (sqlite3_open_v2(nome.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    {
        const QString e = erroBanco();
        fecha();
        return ErroCriaBanco + e;
    }
    return {};
}

QString StagingLocal::cria()
{
    if (QFile::exists(m_caminho) && !QFile::remove(m_caminho) && m_exclusaoObrigatoria)
        return ErroCriaBanco + QFile(m_caminho).errorString();
    if (QString e = abre(); !e.isEmpty())
        return e;
    QStringList defs;
    for (const Coluna &c : std::as_const(m_colunas))
        defs << QStringLiteral("[%1] %2").arg(c.nome, c.tipo);
    const QString sql = QStringLiteral("CREATE TABLE if not exists [%1](%2);").arg(m_tabela, defs.join(u','));
    QString e;
    if (!executa(m_db, sql))
        e = ErroCriaTabela + erroBanco();
    fecha();
    return e;
}

QString StagingLocal::enche(const QList<QStringList> &linhas)
{
    if (QString e = abre(); !e.isEmpty())
        return e;
    if (!executa(m_db, QStringLiteral("delete from  ") + m_tabela))
    {
        fecha();
        return ErroExclui;
    }
    const QStringList n = nomes();
    QStringList marcas;
    for (const QString &c : n)
        marcas << u':' + c;
    const QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES ( %3)").arg(m_tabela, n.join(u','), marcas.join(u','));
    const auto falha = [this]
    {
        const QString e = ErroGrava + erroBanco();
        fecha();
        return e;
    };
    Stmt st;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st.s, nullptr) != SQLITE_OK)
        return falha();
    // one transaction: a row per commit would make a year's print crawl
    executa(m_db, QStringLiteral("BEGIN"));
    for (const QStringList &l : linhas)
    {
        sqlite3_reset(st.s);
        for (int c = 0; c < n.size(); ++c)
        {
            const QByteArray v = l.value(c).toUtf8();
            sqlite3_bind_text(st.s, c + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        if (sqlite3_step(st.s) != SQLITE_DONE)
        {
            const QString e = ErroGrava + erroBanco();
            // the rows written before the failure stay
            executa(m_db, QStringLiteral("COMMIT"));
            fecha();
            return e;
        }
    }
    if (!executa(m_db, QStringLiteral("COMMIT")))
        return falha();
    fecha();
    return {};
}

QString StagingLocal::le(TableDataset &destino, const QString &ordem)
{
    destino.clearRows();
    if (QString e = abre(); !e.isEmpty())
        return e;
    const auto falha = [this]
    {
        const QString e = m_erroLe + erroBanco();
        fecha();
        return e;
    };
    Stmt st;
    QString sql = QStringLiteral("select * from ") + m_tabela;
    if (!ordem.isEmpty())
        sql += QStringLiteral(" order by ") + ordem;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st.s, nullptr) != SQLITE_OK)
        return falha();
    const int n = sqlite3_column_count(st.s);
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW)
    {
        QVariantList l;
        l.reserve(n);
        for (int c = 0; c < n; ++c)
        {
            const auto *t = reinterpret_cast<const char *>(sqlite3_column_text(st.s, c));
            l << (t ? QVariant(QString::fromUtf8(t, sqlite3_column_bytes(st.s, c))) : QVariant());
        }
        destino.appendRow(std::move(l));
    }
    if (rc != SQLITE_DONE)
    {
        destino.clearRows();
        return falha();
    }
    fecha();
    return {};
}

QStringList StagingLocal::caixas(const QString &erro) const
{
    if (erro.isEmpty())
        return {};
    if (erro.startsWith(ErroCriaBanco))
        return {erro, m_avisoCriacao};
    return {erro};
}

QString StagingLocal::texto(Money valor)
{
    return br::formatFloat(QStringLiteral("0.####"), valor);
}
} // namespace report
