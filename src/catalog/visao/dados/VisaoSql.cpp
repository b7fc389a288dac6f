/*
 * Reads the database for the product views: the tax rates of one id, the products of a family, and
 * the rows of the product register report. The two lookups share one query object, so both set
 * their statement, open it, copy the fields into strings and close it before returning. The report
 * takes another path: corteProdCad gives the date, sqlProdCad builds the text from the filter, and
 * abreProdCad binds the values and leaves the rows open on the report module's query for the
 * printing step.
 */
#include "catalog/visao/dados/VisaoSql.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"

namespace catalog::visao
{
namespace
{
const QString SqlCbs = QStringLiteral("SELECT id_ibs_cbs, cst_ibs_cbs, class_ibs_cbs, pcbs, pred_cbs, pis "
                                      "FROM ibs_cbs WHERE id_ibs_cbs = :id");
const QString SqlFamilia = QStringLiteral("SELECT id_produto, descricao, grupo_familia, familia FROM produtos "
                                          "WHERE familia = familia_normal(:familia) ORDER BY id_produto");

// A NULL field becomes a null QString, so the lists built from it keep a fixed number of positions
// and callers can index them.
QString texto(db::DbQuery &q, int i)
{
    return q.Fields(i).IsNull() ? QString() : q.Fields(i).AsString();
}
} // namespace

VisaoSql::VisaoSql(db::DbConnection &conexao) : m_q(&conexao) {}

std::optional<QStringList> VisaoSql::cbs(qint64 id)
{
    m_q.setSql(SqlCbs);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    m_q.Open();
    std::optional<QStringList> out;
    // Only the first row is read. Column 0, the id the caller passed in, is left out, so index 0
    // of the list is cst_ibs_cbs.
    if (!m_q.Eof())
        out = QStringList{texto(m_q, 1), texto(m_q, 2), texto(m_q, 3), texto(m_q, 4), texto(m_q, 5)};
    m_q.Close();
    return out;
}

QList<QStringList> VisaoSql::familia(const QString &chave)
{
    m_q.setSql(SqlFamilia);
    m_q.ParamByName(QStringLiteral("familia")).setAsString(chave);
    m_q.Open();
    QList<QStringList> out;
    for (; !m_q.Eof(); m_q.Next())
        out << QStringList{texto(m_q, 0), texto(m_q, 1), texto(m_q, 2)};
    m_q.Close();
    return out;
}

QDate corteProdCad(int semVenda, const QDate &hoje)
{
    return hoje.addDays(semVenda == 1 ? -180 : -395);
}

QString sqlProdCad(const FiltroProdCad &f)
{
    // The stored yymmdd dates print as dd/mm/yy.
    QString sql = QStringLiteral(
        "SELECT id_prod, descricao, venda, custunit, custmed, qtest, "
        "CASE WHEN length(ult_venda) = 6 THEN substr(ult_venda, 5, 2) || '/' || substr(ult_venda, 3, 2) || '/' || "
        "substr(ult_venda, 1, 2) ELSE '' END AS ult_venda, "
        "CASE WHEN length(ult_compra) = 6 THEN substr(ult_compra, 5, 2) || '/' || substr(ult_compra, 3, 2) || '/' || "
        "substr(ult_compra, 1, 2) ELSE '' END AS ult_compra "
        "FROM prodext LEFT JOIN produtos ON (id_prod = id_produto) ");
    bool primeira = true;
    // The first condition opens with WHERE and the later ones with AND. The pieces end in a space
    // so that the next one, or ORDER BY, can follow directly.
    auto condicao = [&](const QString &c)
    {
        sql += (primeira ? QStringLiteral("WHERE ") : QStringLiteral("AND ")) + c;
        primeira = false;
    };
    if (f.descInicial.size() > 2 && f.descFinal.size() > 2)
        condicao(QStringLiteral("descricao >= :ini AND descricao <= :fim "));
    // The prodext prefix picks the stored yymmdd columns, not the dd/mm/yy aliases of the same
    // names, which would not compare in date order.
    if (f.semVenda != 0)
        condicao(QStringLiteral("(prodext.ult_venda <= :corte AND prodext.ult_compra <= :corte) "));
    if (f.estoque == 1)
        condicao(QStringLiteral("qtest = 0 "));
    else if (f.estoque == 2)
        condicao(QStringLiteral("qtest < 0 "));
    else if (f.estoque == 3)
        condicao(QStringLiteral("qtest > 0 "));
    if (f.margem == 1)
        condicao(QStringLiteral("custunit >= venda "));
    return sql + QStringLiteral("ORDER BY descricao");
}

void abreProdCad(TDataModule1R &relatorios, const FiltroProdCad &f, const QDate &corte)
{
    const QString sql = sqlProdCad(f);
    db::DbQuery &q = relatorios.Qry1;
    q.Close();
    q.setSql(sql);
    // Testing the text itself keeps the decision to filter in sqlProdCad alone: a parameter is
    // bound only if the statement has it.
    if (sql.contains(QStringLiteral(":ini")))
    {
        q.ParamByName(QStringLiteral("ini")).setAsString(f.descInicial);
        q.ParamByName(QStringLiteral("fim")).setAsString(f.descFinal);
    }
    if (sql.contains(QStringLiteral(":corte")))
        q.ParamByName(QStringLiteral("corte")).setAsString(TFuncGerais::Dat_Car(corte));
    q.Open();
}
} // namespace catalog::visao
