/*
 * Reads and writes the table depto_secoes, where departments (NN.000) and sections share the same
 * columns and are told apart by the code alone. The methods of DepSecSql work on a single query
 * member: each call sets its statement, binds the parameters by name and runs it, replacing
 * whatever the call before had set. The two reads of a list share linhas, which turns rows into
 * DepSec. No transaction is opened here, and a database error passes to the caller.
 */
#include "registries/departamentos/dados/DepSecSql.h"

#include "core/Meios.h"
#include "registries/comum/ArvoreSql.h"

#include <QRegularExpression>

namespace departamentos
{
namespace
{
const QString SqlLista = QStringLiteral("SELECT id_depto, desc_dep, desc_sec FROM depto_secoes ORDER BY id_depto");
// ESCAPE names the backslash as the character that makes a following % or _ literal in the
// pattern; upper on both sides makes the search ignore case.
const QString SqlBusca = QStringLiteral("SELECT id_depto, desc_dep, desc_sec FROM depto_secoes "
                                        "WHERE upper(desc_sec) LIKE upper(:texto) ESCAPE '\\' ORDER BY id_depto");
const QString SqlExiste = QStringLiteral("SELECT 1 FROM depto_secoes WHERE id_depto = :id");
// The first three characters are the department with its point: for 05.000 a row 05.012 matches,
// while 05.000 itself is left out. One row is enough to answer.
const QString SqlSecoes = QStringLiteral(
    "SELECT 1 FROM depto_secoes WHERE left(id_depto, 3) = left(:id, 3) AND id_depto <> :id LIMIT 1");
// The picture travels as hexadecimal text, which extras turns back into bytes.
const QString SqlExtras =
    QStringLiteral("SELECT encode(imagem, 'hex'), imp_remoto FROM depto_secoes WHERE id_depto = :id");
const QString SqlInclui = QStringLiteral(
    "INSERT INTO depto_secoes (id_depto, desc_dep, desc_sec, dat_alt, dat_exp, hora_exp, imagem, imp_remoto) "
    "VALUES (:id, :desc_dep, :desc_sec, :dat_alt, ' ', ' ', :imagem, :imp_remoto)");
// Leaves imagem out, so a save without a newly chosen picture keeps the stored one.
const QString SqlAltera = QStringLiteral("UPDATE depto_secoes SET desc_sec = :desc_sec, dat_alt = :dat_alt, "
                                         "dat_exp = ' ', hora_exp = ' ', imp_remoto = :imp_remoto WHERE id_depto = :id");
const QString SqlAlteraImagem =
    QStringLiteral("UPDATE depto_secoes SET desc_sec = :desc_sec, dat_alt = :dat_alt, dat_exp = ' ', hora_exp = ' ', "
                   "imagem = :imagem, imp_remoto = :imp_remoto WHERE id_depto = :id");
const QString SqlExclui = QStringLiteral("DELETE FROM depto_secoes WHERE id_depto = :id");
const QString SqlDescDepartamento = QStringLiteral("SELECT desc_dep FROM depto_secoes WHERE id_depto = :id");

// imp_remoto is kept as text; extras reads back "1" as true and other text as false.
QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

QString departamentoDe(const QString &codigo)
{
    static const QRegularExpression forma(QStringLiteral("^\\d\\d\\.\\d\\d\\d$"));
    // The pattern is anchored at both ends, so 05.012 gives 05.000 while 5.012 or 05.12 gives an
    // empty string.
    if (!forma.match(codigo).hasMatch())
        return {};
    return codigo.left(3) + QStringLiteral("000");
}

QList<DepSec> DepSecSql::linhas()
{
    // The statement must already be set and bound. Fields are read by position, so SqlLista and
    // SqlBusca must keep the column order code, desc_dep, desc_sec.
    return registros::leLinhas<DepSec>(
        m_q,
        [](db::DbQuery &q) -> DepSec {
            return {q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString()};
        });
}

QList<DepSec> DepSecSql::lista()
{
    m_q.setSql(SqlLista);
    return linhas();
}

QList<DepSec> DepSecSql::busca(const QString &parte)
{
    registros::preparaBusca(m_q, SqlBusca, parte);
    return linhas();
}

bool DepSecSql::existe(const QString &codigo)
{
    return registros::temCodigo(m_q, SqlExiste, codigo);
}

std::optional<QString> DepSecSql::descDepartamento(const QString &departamento)
{
    m_q.setSql(SqlDescDepartamento);
    m_q.ParamByName(QStringLiteral("id")).setAsString(departamento);
    m_q.Open();
    std::optional<QString> desc;
    // An empty optional means no row, which differs from a department whose description is empty.
    if (!m_q.Eof())
        desc = m_q.Fields(0).AsString();
    m_q.Close();
    return desc;
}

bool DepSecSql::temSecoes(const QString &departamento)
{
    // A section has nothing below it, so the answer comes without a query.
    if (!departamento.endsWith(QStringLiteral(".000")))
        return false;
    m_q.setSql(SqlSecoes);
    m_q.ParamByName(QStringLiteral("id")).setAsString(departamento);
    return registros::temLinha(m_q);
}

std::optional<Extras> DepSecSql::extras(const QString &codigo)
{
    m_q.setSql(SqlExtras);
    m_q.ParamByName(QStringLiteral("id")).setAsString(codigo);
    m_q.Open();
    std::optional<Extras> e;
    if (!m_q.Eof())
        e = Extras{QByteArray::fromHex(m_q.Fields(0).AsString().toLatin1()), m_q.Fields(1).AsString() == u"1"};
    m_q.Close();
    return e;
}

void DepSecSql::inclui(const Gravacao &g)
{
    m_q.setSql(SqlInclui);
    m_q.ParamByName(QStringLiteral("id")).setAsString(g.codigo);
    m_q.ParamByName(QStringLiteral("desc_dep")).setAsString(g.descDep);
    m_q.ParamByName(QStringLiteral("desc_sec")).setAsString(g.descSec);
    m_q.ParamByName(QStringLiteral("dat_alt")).setAsString(g.datAlt);
    // The statement names :imagem in either case, so a row without a picture binds NULL
    // explicitly.
    if (g.imagem)
        m_q.ParamByName(QStringLiteral("imagem")).setValue(*g.imagem);
    else
        m_q.ParamByName(QStringLiteral("imagem")).setNull();
    m_q.ParamByName(QStringLiteral("imp_remoto")).setAsString(flag(g.impRemoto));
    m_q.ExecSQL();
}

qint64 DepSecSql::altera(const Gravacao &g)
{
    // The same test picks the statement and decides below whether :imagem is bound, because
    // SqlAltera has no such parameter. g.descDep is not written.
    m_q.setSql(g.imagem ? SqlAlteraImagem : SqlAltera);
    m_q.ParamByName(QStringLiteral("id")).setAsString(g.codigo);
    m_q.ParamByName(QStringLiteral("desc_sec")).setAsString(g.descSec);
    m_q.ParamByName(QStringLiteral("dat_alt")).setAsString(g.datAlt);
    if (g.imagem)
        m_q.ParamByName(QStringLiteral("imagem")).setValue(*g.imagem);
    m_q.ParamByName(QStringLiteral("imp_remoto")).setAsString(flag(g.impRemoto));
    m_q.ExecSQL();
    // Zero tells the caller that no row has this code.
    return m_q.RowsAffected();
}

qint64 DepSecSql::exclui(const QString &codigo)
{
    return registros::executaCodigo(m_q, SqlExclui, codigo);
}
} // namespace departamentos
