/*
 * Reads and changes the items registered under each base product, all through the single query
 * object m_q. Each method sets the statement, then its parameters, and then either executes it or
 * copies the rows out as text. Since the next call replaces the statement, results are handed over
 * as complete lists or values and not as an open query.
 */
#include "stock/desmembra/dados/DesmembraSql.h"

#include "platform/db/DbLinhas.h"

namespace desmembra
{
namespace
{
// A base has one row per item, so DISTINCT reduces it to one entry. The LEFT JOIN keeps a base
// whose product is not registered, with no description.
const QString SqlBases = QStringLiteral("SELECT b.id_base, p.descricao FROM (SELECT DISTINCT id_base FROM "
                                        "reclassificacao) b LEFT JOIN produtos p ON p.id_produto = b.id_base "
                                        "ORDER BY b.id_base");
// A factor stored as 1.2000 is trimmed to 1.2 and reaches the caller as "1,2".
const QString SqlItens = QStringLiteral(
    "SELECT r.id_reclass, r.id_item, p.descricao, replace(trim_scale(r.participacao)::text, '.', ','), "
    "replace(trim_scale(r.markup)::text, '.', ','), replace(trim_scale(r.indice_custo)::text, '.', ',') "
    "FROM reclassificacao r LEFT JOIN produtos p ON p.id_produto = r.id_item WHERE r.id_base = :base "
    "ORDER BY r.id_reclass");
const QString SqlExcluiItem = QStringLiteral("DELETE FROM reclassificacao WHERE id_reclass = :id");
const QString SqlExcluiBase = QStringLiteral("DELETE FROM reclassificacao WHERE id_base = :base");
const QString SqlProduto = QStringLiteral("SELECT descricao FROM produtos WHERE id_produto = :id");
const QString SqlTemItens = QStringLiteral("SELECT 1 FROM reclassificacao WHERE id_base = :base LIMIT 1");
const QString SqlTemPar =
    QStringLiteral("SELECT id_reclass FROM reclassificacao WHERE id_base = :base AND id_item = :item");
const QString SqlGrava = QStringLiteral("SELECT ins_desagrega_001(:tripap) AS retorno");
} // namespace

DesmembraSql dados(db::DbConnection &conexao)
{
    return DesmembraSql(conexao);
}

QList<QStringList> DesmembraSql::bases()
{
    m_q.setSql(SqlBases);
    return db::linhasTexto(m_q, 2);
}

QList<QStringList> DesmembraSql::itens(qint64 base)
{
    m_q.setSql(SqlItens);
    m_q.ParamByName(QStringLiteral("base")).setAsInteger(base);
    return db::linhasTexto(m_q, 6);
}

qint64 DesmembraSql::excluiItem(qint64 idReclass)
{
    m_q.setSql(SqlExcluiItem);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(idReclass);
    m_q.ExecSQL();
    // Zero means that no row had this id, which is not an error.
    return m_q.RowsAffected();
}

// Removes all of the base's items in one statement. The base then drops out of bases(), which is
// derived from these same rows.
qint64 DesmembraSql::excluiBase(qint64 base)
{
    m_q.setSql(SqlExcluiBase);
    m_q.ParamByName(QStringLiteral("base")).setAsInteger(base);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

std::optional<QString> DesmembraSql::produto(qint64 id)
{
    m_q.setSql(SqlProduto);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    const QList<QStringList> l = db::linhasTexto(m_q, 1);
    // An absent value means an unknown product; a known one without a description still gives a
    // text, though an empty one.
    return l.isEmpty() ? std::nullopt : std::optional<QString>(l[0][0]);
}

bool DesmembraSql::temItens(qint64 base)
{
    m_q.setSql(SqlTemItens);
    m_q.ParamByName(QStringLiteral("base")).setAsInteger(base);
    // Only the existence of a row counts, so the statement stops at the first.
    return !db::linhasTexto(m_q, 1).isEmpty();
}

bool DesmembraSql::temPar(qint64 base, qint64 item)
{
    m_q.setSql(SqlTemPar);
    m_q.ParamByName(QStringLiteral("base")).setAsInteger(base);
    m_q.ParamByName(QStringLiteral("item")).setAsInteger(item);
    return !db::linhasTexto(m_q, 1).isEmpty();
}

// Saving is left to a database function that takes the whole registration as one text. Its answer
// is passed on uninterpreted, or as an empty text when no row comes back.
QString DesmembraSql::grava(const QString &tripa)
{
    m_q.setSql(SqlGrava);
    m_q.ParamByName(QStringLiteral("tripap")).setAsString(tripa);
    const QList<QStringList> l = db::linhasTexto(m_q, 1);
    return l.isEmpty() ? QString() : l[0][0];
}
} // namespace desmembra
