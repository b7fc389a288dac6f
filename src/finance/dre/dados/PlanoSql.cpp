/*
 * Reads and writes one chart of categories, expense or revenue, with the same statements for both.
 * Table and column names are put into the SQL text through %n, since identifiers cannot be bound,
 * while codes and values go in as parameters. The methods share the single query m_q, so each one
 * sets its own statement before binding. The logged versions of change and delete wrap the plain
 * ones in a callback that the change log runs.
 */
#include "finance/dre/dados/PlanoSql.h"

#include "core/Meios.h"
#include "registries/despesas/ArvoreCategorias.h"

namespace finance::dre
{
namespace
{
const QString SqlArvore = QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %1");
const QString SqlRegistro = QStringLiteral("SELECT %1, %2, prov_debito, prov_credito, efet_debito, efet_credito "
                                           "FROM %3 WHERE %1 = :id");
// The numbering differs between statements: here %1 is the table, while in the selects it is the
// key column, so the order of the arg() calls must follow each text.
const QString SqlInsere = QStringLiteral("INSERT INTO %1 (%2, %3, prov_debito, prov_credito, efet_debito, "
                                         "efet_credito) VALUES (:IDDE, :DESC, :PRDE, :PRCR, :EFDE, :EFCR)");
const QString SqlAltera = QStringLiteral("UPDATE %1 SET %2 = :DESC, prov_debito = :PRDE, prov_credito = :PRCR, "
                                         "efet_debito = :EFDE, efet_credito = :EFCR WHERE %3 = :IDLI");
const QString SqlDescricao = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 = :id");
const QString SqlExclui = QStringLiteral("DELETE FROM %1 WHERE %2 = :IDLI");
} // namespace

int PlanoSql::carregaArvore(QTreeWidget *arvore)
{
    return categorias::carregaArvore(arvore, *m_q.connection(), SqlArvore.arg(m_colId, m_colDesc, m_tabela));
}

QString PlanoSql::sqlRegistro() const
{
    return SqlRegistro.arg(m_colId, m_colDesc, m_tabela);
}

// Returns an empty optional when no row has the code. The accounts start at field 2, after code
// and description, so fields 2 to 5 become contas[0] to contas[3].
std::optional<Categoria> PlanoSql::categoria(const QString &codigo)
{
    m_q.setSql(sqlRegistro());
    m_q.ParamByName(QStringLiteral("id")).setAsString(codigo);
    m_q.Open();
    std::optional<Categoria> c;
    if (!m_q.Eof())
    {
        c.emplace();
        c->descricao = m_q.Fields(1).AsString();
        for (int i = 0; i < 4; ++i)
            c->contas << m_q.Fields(i + 2).AsString();
    }
    // Closed before returning, as the next method reuses the same query.
    m_q.Close();
    return c;
}

std::optional<QString> PlanoSql::descricao(const QString &codigo)
{
    m_q.setSql(SqlDescricao.arg(m_colId, m_colDesc, m_tabela));
    m_q.ParamByName(QStringLiteral("id")).setAsString(codigo);
    m_q.Open();
    std::optional<QString> d;
    if (!m_q.Eof())
        d = m_q.Fields(1).AsString();
    m_q.Close();
    return d;
}

// The name is lower case here, so it serves both as the table and as the name a logged change
// would carry; the window passes "Despesas" instead.
PlanoSql despesas(db::DbConnection &conexao)
{
    return PlanoSql(conexao, QStringLiteral("despesas"), QStringLiteral("id_despesa"), QStringLiteral("desc_desp"));
}

PlanoSql receitas(db::DbConnection &conexao)
{
    return PlanoSql(conexao, QStringLiteral("receitas"), QStringLiteral("id_receita"), QStringLiteral("desc_rece"));
}

// Binds the five values that insert and update have in common, so both must keep these parameter
// names. It needs setSql to have run, because the parameters belong to the current statement. The
// names follow the order of contas, and value(i) gives an empty string when the list is short.
void PlanoSql::ligaContas(const Categoria &c)
{
    m_q.ParamByName(QStringLiteral("DESC")).setAsString(c.descricao);
    const char *nomes[] = {"PRDE", "PRCR", "EFDE", "EFCR"};
    for (int i = 0; i < 4; ++i)
        m_q.ParamByName(QString::fromLatin1(nomes[i])).setAsString(c.contas.value(i));
}

void PlanoSql::insere(const QString &codigo, const Categoria &c)
{
    m_q.setSql(SqlInsere.arg(m_tabela, m_colId, m_colDesc));
    m_q.ParamByName(QStringLiteral("IDDE")).setAsString(codigo);
    ligaContas(c);
    m_q.ExecSQL();
}

bool PlanoSql::altera(const QString &codigo, const Categoria &c)
{
    m_q.setSql(SqlAltera.arg(m_tabela, m_colDesc, m_colId));
    ligaContas(c);
    m_q.ParamByName(QStringLiteral("IDLI")).setAsString(codigo);
    m_q.ExecSQL();
    return m_q.RowsAffected() > 0;
}

bool PlanoSql::exclui(const QString &codigo)
{
    m_q.setSql(SqlExclui.arg(m_tabela, m_colId));
    m_q.ParamByName(QStringLiteral("IDLI")).setAsString(codigo);
    m_q.ExecSQL();
    return m_q.RowsAffected() > 0;
}

ResultadoLog PlanoSql::antes(janelas::Alteracoes &alteracoes, const QString &codigo, AntesAlteracao &antes)
{
    return alteracoes.leAntes(m_nome, sqlRegistro(), codigo, {{QStringLiteral("id"), codigo}}, antes);
}

// The two-argument altera runs inside the log's callback, and its false tells the log that no row
// had the code. The select and key are the same as in antes(), so both images of the row have the
// same columns.
ResultadoLog PlanoSql::altera(janelas::Alteracoes &alteracoes, const QString &codigo, const Categoria &c,
                              const AntesAlteracao &antes, const QString &complemento)
{
    return alteracoes.alteraRegistrando([&] { return altera(codigo, c); }, antes, sqlRegistro(),
                                        {{QStringLiteral("id"), codigo}}, complemento);
}

ResultadoLog PlanoSql::exclui(janelas::Alteracoes &alteracoes, const QString &codigo, const QString &descricao)
{
    return alteracoes.excluiRegistrando([&] { return exclui(codigo); }, m_nome, codigo, descricao);
}
} // namespace finance::dre
