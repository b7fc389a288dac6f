/*
 * Reads and writes the categories table and works out the hierarchy that lives in the code itself:
 * four two-digit pairs, where trailing "00" pairs mark a group. The pure functions on codes and
 * numbers need no database; the methods of CategoriasSql share one query object, so each sets its
 * statement before its parameters. The two functions at the end tie an update to the change log,
 * the first reading the record that the second later compares against.
 */
#include "registries/categorias/dados/CategoriasSql.h"

#include "core/Meios.h"
#include "registries/comum/ArvoreSql.h"

#include <QStringList>

namespace categorias
{
namespace
{
const QString SqlLista =
    QStringLiteral("SELECT id_categoria, descricao, markup, custoper FROM categorias ORDER BY id_categoria");
const QString SqlBusca = QStringLiteral("SELECT id_categoria, descricao, markup, custoper FROM categorias "
                                        "WHERE upper(descricao) LIKE upper(:texto) ESCAPE '\\' ORDER BY id_categoria");
const QString SqlExiste = QStringLiteral("SELECT 1 FROM categorias WHERE id_categoria = :id");
const QString SqlFilhos =
    QStringLiteral("SELECT 1 FROM categorias WHERE id_categoria LIKE :grupo AND id_categoria <> :id LIMIT 1");
const QString SqlInclui = QStringLiteral("INSERT INTO categorias (id_categoria, descricao, markup, custoper) "
                                         "VALUES (:id, :descricao, :markup, :custoper)");
const QString SqlAltera = QStringLiteral(
    "UPDATE categorias SET descricao = :descricao, markup = :markup, custoper = :custoper WHERE id_categoria = :id");
const QString SqlExclui = QStringLiteral("DELETE FROM categorias WHERE id_categoria = :id");
} // namespace

int nivel(const QString &codigo)
{
    const QStringList pares = codigo.split(u'.');
    for (int i = int(pares.size()) - 1; i >= 0; --i)
        if (pares[i] != u"00")
            return i + 1;
    return 0;
}

QString pai(const QString &codigo)
{
    const int n = nivel(codigo);
    if (n <= 1)
        return {};
    QStringList pares = codigo.split(u'.');
    pares[n - 1] = QStringLiteral("00");
    return pares.join(u'.');
}

bool semLacuna(const QString &codigo)
{
    const QStringList pares = codigo.split(u'.');
    if (pares.size() != 4)
        return false;
    for (const QString &p : pares)
        if (p.size() != 2 || !p[0].isDigit() || !p[1].isDigit())
            return false;
    for (int i = 0; i < 3; ++i)
        if (pares[i] == u"00" && pares[i + 1] != u"00")
            return false;
    return true;
}

QString numeroTexto(const QString &valor, const QString &nulo)
{
    if (valor.trimmed().isEmpty())
        return nulo;
    QString t = valor.trimmed();
    // Zeros are dropped only behind a decimal point, so "100" stays whole while "35.5000" becomes
    // "35,5" and "40.00" becomes "40".
    if (t.contains(u'.'))
    {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    return t.replace(u'.', u',');
}

QString CategoriasSql::sqlRegistro()
{
    return QStringLiteral("SELECT id_categoria, descricao, markup, custoper FROM categorias WHERE id_categoria = :id");
}

QList<Categoria> CategoriasSql::linhas()
{
    return registros::leLinhas<Categoria>(
        m_q,
        [](db::DbQuery &q) -> Categoria {
            // Fields are taken by position, so each SELECT read through here must keep the order
            // code, description, markup, cost.
            return {q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString(), q.Fields(3).AsString()};
        });
}

QList<Categoria> CategoriasSql::lista()
{
    m_q.setSql(SqlLista);
    return linhas();
}

QList<Categoria> CategoriasSql::busca(const QString &parte)
{
    registros::preparaBusca(m_q, SqlBusca, parte);
    return linhas();
}

bool CategoriasSql::existe(const QString &codigo)
{
    return registros::temCodigo(m_q, SqlExiste, codigo);
}

bool CategoriasSql::temFilhos(const QString &codigo)
{
    // A level-4 code has no level below it, and level 0 has no pairs of its own to search by;
    // neither needs the query.
    const int n = nivel(codigo);
    if (n == 0 || n == 4)
        return false;
    // the group's own pairs and the point: every code below it begins so
    m_q.setSql(SqlFilhos);
    m_q.ParamByName(QStringLiteral("grupo")).setAsString(codigo.left(3 * n) + u'%');
    m_q.ParamByName(QStringLiteral("id")).setAsString(codigo);
    return registros::temLinha(m_q);
}

void CategoriasSql::inclui(const Categoria &c)
{
    m_q.setSql(SqlInclui);
    m_q.ParamByName(QStringLiteral("id")).setAsString(c.codigo);
    m_q.ParamByName(QStringLiteral("descricao")).setAsString(c.descricao);
    m_q.ParamByName(QStringLiteral("markup")).setAsString(c.markup);
    m_q.ParamByName(QStringLiteral("custoper")).setAsString(c.custoper);
    m_q.ExecSQL();
}

qint64 CategoriasSql::altera(const Categoria &c)
{
    // The code serves only to find the row and is not itself updated; a count of 0 tells the
    // caller that no such row was changed.
    m_q.setSql(SqlAltera);
    m_q.ParamByName(QStringLiteral("id")).setAsString(c.codigo);
    m_q.ParamByName(QStringLiteral("descricao")).setAsString(c.descricao);
    m_q.ParamByName(QStringLiteral("markup")).setAsString(c.markup);
    m_q.ParamByName(QStringLiteral("custoper")).setAsString(c.custoper);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

qint64 CategoriasSql::exclui(const QString &codigo)
{
    return registros::executaCodigo(m_q, SqlExclui, codigo);
}

ResultadoLog antes(janelas::Alteracoes &alteracoes, const QString &codigo, AntesAlteracao &antes)
{
    return alteracoes.leAntes(QStringLiteral("Categorias"), CategoriasSql::sqlRegistro(), codigo,
                              {{QStringLiteral("id"), codigo}}, antes);
}

ResultadoLog alteraComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const Categoria &c,
                          const AntesAlteracao &antes)
{
    // The update answers whether it changed a row, and the record is read with the same statement
    // as in antes, so both readings have the same columns.
    return alteracoes.alteraRegistrando(
        [&] { return CategoriasSql(banco.conexao()).altera(c) > 0; }, antes, CategoriasSql::sqlRegistro(),
        {{QStringLiteral("id"), c.codigo}});
}
} // namespace categorias
