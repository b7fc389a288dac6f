#include "registries/categorias/dados/CategoriasSql.h"
#include "platform/db/SqlParams.h"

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
    QList<Categoria> out;
    m_q.Open();
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.Fields(0).AsString(), m_q.Fields(1).AsString(), m_q.Fields(2).AsString(),
                    m_q.Fields(3).AsString()});
    m_q.Close();
    return out;
}

QList<Categoria> CategoriasSql::lista()
{
    m_q.setSql(SqlLista);
    return linhas();
}

QList<Categoria> CategoriasSql::busca(const QString &parte)
{
    m_q.setSql(SqlBusca);
    m_q.ParamByName(QStringLiteral("texto")).setAsString(db::likeContaining(parte));
    return linhas();
}

bool CategoriasSql::existe(const QString &codigo)
{
    m_q.setSql(SqlExiste);
    m_q.ParamByName(QStringLiteral("id")).setAsString(codigo);
    m_q.Open();
    const bool achou = !m_q.Eof();
    m_q.Close();
    return achou;
}

bool CategoriasSql::temFilhos(const QString &codigo)
{
    const int n = nivel(codigo);
    if (n == 0 || n == 4)
        return false;
    // the group's own pairs and the point: every code below it begins so
    m_q.setSql(SqlFilhos);
    m_q.ParamByName(QStringLiteral("grupo")).setAsString(codigo.left(3 * n) + u'%');
    m_q.ParamByName(QStringLiteral("id")).setAsString(codigo);
    m_q.Open();
    const bool tem = !m_q.Eof();
    m_q.Close();
    return tem;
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
    m_q.setSql(SqlExclui);
    m_q.ParamByName(QStringLiteral("id")).setAsString(codigo);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}
} // namespace categorias
