/*
 * Holds the SQL for buyers, for the product lines linked to them and for the products of a line,
 * run on a connection the caller owns. Reads return plain lists of texts, and inserts turn a
 * unique-key refusal into false while other database errors reach the caller. Changes to an
 * existing buyer come in two layers: a bare UPDATE returning its row count, and an overload that
 * runs it through Alteracoes together with the change log. For that pair, antes must have read the
 * row before the change.
 */
#include "purchasing/compradores/CompradoresSql.h"

#include "core/Meios.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"

namespace purchasing
{
namespace
{
// Stand-ins of the password in the change log: the digests never reach it.
const QString SenhaAntes = QStringLiteral("********");
// It differs from SenhaAntes on purpose: comparing "********" with this text makes a password
// change visible in the log although neither is the password.
const QString SenhaNova = QStringLiteral("(senha alterada)");

// Runs an insert; false when a unique key refused it (the row is there already), other errors thrown.
bool executaSemDuplicar(db::DbQuery &q)
{
    try
    {
        q.ExecSQL();
        return true;
    }
    catch (const db::DbError &e)
    {
        // A refused key is an expected outcome when two workstations insert at once, so it becomes
        // a plain false. Anything else is rethrown, so that a lost connection is not mistaken for
        // a duplicate.
        if (!e.isUniqueViolation())
            throw;
        return false;
    }
}

// The columns are read by position in lista, so a change of their order or number must be made
// there as well.
const QString SqlLista =
    QStringLiteral("SELECT id_comprador, nome, cod_usuario, limite_compra, email FROM compradores ORDER BY id_comprador");
// One match on either column is enough, and a row matching both still counts once.
const QString SqlUsado =
    QStringLiteral("SELECT count(*) FROM compradores WHERE cod_usuario = :codigo OR email = :email");
// The limit is bound as text and cast by the server, which keeps the decimal value from passing
// through a floating-point number.
const QString kSqlIncluiComprador =
    QStringLiteral("INSERT INTO compradores (nome, cod_usuario, senha, limite_compra, email) "
                   "VALUES (:nome, :codigo, :senha, CAST(:limite AS numeric), :email)");
// Neither cod_usuario nor senha is written here: the user code stays as it was inserted, and the
// password has its own statement.
const QString kSqlAlteraComprador =
    QStringLiteral("UPDATE compradores SET nome = :nome, limite_compra = CAST(:limite AS numeric), "
                   "email = :email WHERE id_comprador = :id");
const QString SqlSenha = QStringLiteral("UPDATE compradores SET senha = :senha WHERE id_comprador = :id");
// The deletion happens inside a server function called by a SELECT, so it is opened like a query
// and its answer read as a row.
const QString kSqlExcluiComprador = QStringLiteral("SELECT del_comprador_where_001(:id)");
const QString SqlLinhas = QStringLiteral("SELECT id_grlinha, descricao FROM grlinhas ORDER BY id_grlinha");
const QString SqlLinhasComprador = QStringLiteral(
    "SELECT g.id_grlinha, g.descricao FROM linha_compradores l JOIN grlinhas g ON g.id_grlinha = l.id_grlinha_fk "
    "WHERE l.id_comprador_fk = :comprador ORDER BY l.id_linha_comprador");
const QString SqlProdutos = QStringLiteral(
    "SELECT p.id_produto, p.descricao FROM grlinhaitens i JOIN produtos p ON p.id_produto = i.id_produto_fk "
    "WHERE i.id_grlinha_fk = :linha ORDER BY i.id_grlinhaitens");
const QString SqlVinculo = QStringLiteral(
    "SELECT count(*) FROM linha_compradores WHERE id_grlinha_fk = :linha AND id_comprador_fk = :comprador");
const QString SqlVincula =
    QStringLiteral("INSERT INTO linha_compradores (id_grlinha_fk, id_comprador_fk) VALUES (:linha, :comprador)");
const QString SqlDesvincula =
    QStringLiteral("DELETE FROM linha_compradores WHERE id_grlinha_fk = :linha AND id_comprador_fk = :comprador");

// Expects the id in the first column and the description in the second, as the three statements
// that use it select them. No rows gives an empty list.
QList<ItemLista> itens(db::DbQuery &q)
{
    QList<ItemLista> rows;
    for (q.Open(); !q.Eof(); q.Next())
        rows.append({q.Fields(0).AsString(), q.Fields(1).AsString()});
    return rows;
}

// Binds the two ids under the names shared by the link statements, so a new statement using it
// must name its parameters :linha and :comprador.
void par(db::DbQuery &q, qint64 linha, qint64 comprador)
{
    q.ParamByName(QStringLiteral("linha")).setAsInteger(linha);
    q.ParamByName(QStringLiteral("comprador")).setAsInteger(comprador);
}
} // namespace

// The password column is a bound constant, not the stored one. The caller chooses the text, which
// lets the same SELECT give different before and after images.
const QString CompradoresSql::SqlLog = QStringLiteral(
    "SELECT id_comprador, nome, cod_usuario, CAST(:senha AS text) AS senha, limite_compra, email FROM compradores "
    "WHERE id_comprador = :id");

QList<Comprador> CompradoresSql::lista()
{
    db::DbQuery q(&m_conn);
    q.setSql(SqlLista);
    QList<Comprador> rows;
    // Comprador declares email before limite, so column 4 is taken before column 3. A limit that
    // cannot be read as money becomes a default Money instead of failing the whole list.
    for (q.Open(); !q.Eof(); q.Next())
        rows.append({q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(4).AsString(),
                     Money::fromString(q.Fields(3).AsString()).value_or(Money())});
    return rows;
}

bool CompradoresSql::codigoOuEmailUsado(const QString &codigo, const QString &email)
{
    db::DbQuery q(&m_conn);
    q.setSql(SqlUsado);
    q.ParamByName(QStringLiteral("codigo")).setAsString(codigo);
    q.ParamByName(QStringLiteral("email")).setAsString(email);
    q.Open();
    // A count always returns exactly one row, so it is read without testing for the end.
    return q.Fields(0).AsString().toLongLong() > 0;
}

bool CompradoresSql::inclui(const QString &nome, const QString &codigo, const QString &senha, Money limite,
                            const QString &email)
{
    db::DbQuery q(&m_conn);
    q.setSql(kSqlIncluiComprador);
    q.ParamByName(QStringLiteral("nome")).setAsString(nome);
    q.ParamByName(QStringLiteral("codigo")).setAsString(codigo);
    q.ParamByName(QStringLiteral("senha")).setAsString(senha);
    q.ParamByName(QStringLiteral("limite")).setAsString(limite.toString());
    q.ParamByName(QStringLiteral("email")).setAsString(email);
    return executaSemDuplicar(q);
}

qint64 CompradoresSql::altera(qint64 id, const QString &nome, Money limite, const QString &email)
{
    db::DbQuery q(&m_conn);
    q.setSql(kSqlAlteraComprador);
    q.ParamByName(QStringLiteral("nome")).setAsString(nome);
    q.ParamByName(QStringLiteral("limite")).setAsString(limite.toString());
    q.ParamByName(QStringLiteral("email")).setAsString(email);
    q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    q.ExecSQL();
    // Zero means no buyer has this id; the logging overload relies on that to tell a vanished row
    // from a saved one.
    return q.RowsAffected();
}

qint64 CompradoresSql::alteraSenha(qint64 id, const QString &senha)
{
    db::DbQuery q(&m_conn);
    q.setSql(SqlSenha);
    q.ParamByName(QStringLiteral("senha")).setAsString(senha);
    q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    q.ExecSQL();
    return q.RowsAffected();
}

QString CompradoresSql::exclui(const QString &id)
{
    db::DbQuery q(&m_conn);
    q.setSql(kSqlExcluiComprador);
    q.ParamByName(QStringLiteral("id")).setAsString(id);
    q.Open();
    return q.Fields(0).AsString();
}

QList<ItemLista> CompradoresSql::linhas()
{
    db::DbQuery q(&m_conn);
    q.setSql(SqlLinhas);
    return itens(q);
}

QList<ItemLista> CompradoresSql::linhasDoComprador(qint64 comprador)
{
    db::DbQuery q(&m_conn);
    q.setSql(SqlLinhasComprador);
    q.ParamByName(QStringLiteral("comprador")).setAsInteger(comprador);
    return itens(q);
}

QList<ItemLista> CompradoresSql::produtosDaLinha(qint64 linha)
{
    db::DbQuery q(&m_conn);
    q.setSql(SqlProdutos);
    q.ParamByName(QStringLiteral("linha")).setAsInteger(linha);
    return itens(q);
}

bool CompradoresSql::vinculoExiste(qint64 linha, qint64 comprador)
{
    db::DbQuery q(&m_conn);
    q.setSql(SqlVinculo);
    par(q, linha, comprador);
    q.Open();
    return q.Fields(0).AsString().toLongLong() > 0;
}

bool CompradoresSql::vincula(qint64 linha, qint64 comprador)
{
    db::DbQuery q(&m_conn);
    q.setSql(SqlVincula);
    par(q, linha, comprador);
    // Even after vinculoExiste said no, another workstation may have made the link, so the unique
    // key has the last word.
    return executaSemDuplicar(q);
}

void CompradoresSql::desvincula(qint64 linha, qint64 comprador)
{
    db::DbQuery q(&m_conn);
    q.setSql(SqlDesvincula);
    par(q, linha, comprador);
    q.ExecSQL();
}

ResultadoLog CompradoresSql::antes(janelas::Alteracoes &alteracoes, const QString &id, AntesAlteracao &antes)
{
    return alteracoes.leAntes(QStringLiteral("Compradores"), SqlLog, id,
                              {{QStringLiteral("senha"), SenhaAntes}, {QStringLiteral("id"), id.toLongLong()}}, antes);
}

ResultadoLog CompradoresSql::altera(janelas::Alteracoes &alteracoes, const QString &id, const QString &nome,
                                    Money limite, const QString &email, const AntesAlteracao &antes,
                                    const QString &complemento)
{
    // The lambda calls the four-argument overload and reports whether a row was hit. An id that is
    // not a number converts to 0.
    return alteracoes.alteraRegistrando(
        [&] { return altera(id.toLongLong(), nome, limite, email) > 0; }, antes, SqlLog,
        {{QStringLiteral("senha"), SenhaAntes}, {QStringLiteral("id"), id.toLongLong()}}, complemento);
}

ResultadoLog CompradoresSql::alteraSenha(janelas::Alteracoes &alteracoes, const QString &id, const QString &senha,
                                         const AntesAlteracao &antes, const QString &complemento)
{
    // Only the after-image uses SenhaNova. With the other columns unchanged, the log then differs
    // in the password column alone.
    return alteracoes.alteraRegistrando([&] { return alteraSenha(id.toLongLong(), senha) > 0; }, antes, SqlLog,
                                        {{QStringLiteral("senha"), SenhaNova}, {QStringLiteral("id"), id.toLongLong()}},
                                        complemento);
}
} // namespace purchasing
