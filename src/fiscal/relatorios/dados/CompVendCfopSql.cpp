/*
 * Builds and opens the grouped queries that compare a store's purchases with its sales, and reads
 * the store's tax regime. abreGrupo picks the statement through comando, binds the period and the
 * store, and leaves the query open on the first row for the caller to walk. Purchases share one
 * FROM and WHERE fragment and sales another, so a change to a filter reaches each group of that
 * side.
 */
#include "fiscal/relatorios/dados/CompVendCfopSql.h"

#include "platform/db/DbQuery.h"

namespace fiscal::relatorios::compvend
{
namespace
{
const QString SqlRegime = QStringLiteral("SELECT regime FROM lojas WHERE id_loja = :loja");
// Both ends of the period are included. Dates are compared as yymmdd text, which sorts by time
// within a century: '240131' comes before '240201'.
const QString Compras = QStringLiteral(
    "FROM nota_items WHERE recebimento >= :ini AND recebimento <= :fim AND tpnf = '0' AND loja = :loja ");
// The left joins keep sales whose product or profile is missing; their codes and rates come out
// null. This constant must stay above the statements that join it, since they are initialised in
// order.
const QString Vendas = QStringLiteral(
    "FROM vendas LEFT JOIN produtos pr ON id_prod = pr.id_produto LEFT JOIN perfil_fiscal p ON "
    "pr.perfil_fiscal = p.id_perfil_fiscal WHERE dat_vend >= :ini AND dat_vend <= :fim AND id_loja = :lojan");
// The ICMS of each sale: its value at the profile's rate less the base reduction, rounded to cents.
const QString SqlSaidasIcms =
    QStringLiteral(
        "SELECT sum(c1.val_vend) AS vendas, c1.icms, sum(c1.vlicms) AS vlicm, c1.cfop, c1.cst FROM "
        "(SELECT pr.cfop, p.cst, val_vend, round(val_vend * (p.icms - (p.icms * p.redbc / 100)) / 100, 2) AS vlicms, "
        "p.icms ") +
    Vendas + QStringLiteral(") AS c1 GROUP BY c1.cfop, c1.cst, c1.icms ORDER BY c1.cfop, c1.cst, c1.icms");
const QString SqlPisCofinsSaidas =
    QStringLiteral("SELECT sum(c1.val_vend) AS vendas, c1.cst_piscofins FROM (SELECT pr.cst_piscofins, val_vend ") +
    Vendas + QStringLiteral(") AS c1 GROUP BY c1.cst_piscofins ORDER BY c1.cst_piscofins");

QString comando(Grupo g)
{
    switch (g)
    {
    case Grupo::EntradasIcms:
        return QStringLiteral("SELECT sum(vprod) AS prod, sum(vbc) AS base, sum(vicms) AS vlicms, cfop, cst ") +
               Compras + QStringLiteral("GROUP BY cfop, cst ORDER BY cfop, cst");
    case Grupo::PisEntradas:
        return QStringLiteral("SELECT cstpis, sum(vprod) AS prod, sum(vbcpis) AS base, sum(vpis) AS vlicms ") +
               Compras + QStringLiteral("GROUP BY cstpis ORDER BY cstpis");
    case Grupo::CofinsEntradas:
        return QStringLiteral("SELECT cstcofins, sum(vprod) AS prod, sum(vbccofins) AS base, sum(vcofins) AS vlicms ") +
               Compras + QStringLiteral("GROUP BY cstcofins ORDER BY cstcofins");
    // With a rate of 18 and a reduction of 50 the effective rate is 9, so a sale of 10.55 gives
    // 0.9495, rounded to 0.95 before the sum.
    case Grupo::SaidasIcms:
        return SqlSaidasIcms;
    case Grupo::PisCofinsSaidas:
        break;
    }
    return SqlPisCofinsSaidas;
}
} // namespace

QString regime(db::DbConnection &conexao, int loja)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlRegime);
    q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    q.Open();
    return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
}

void abreGrupo(db::DbQuery &q, Grupo g, const QString &ini, const QString &fim, const QString &loja)
{
    q.setSql(comando(g));
    q.ParamByName(QStringLiteral("ini")).setAsString(ini);
    q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    // Sales compare the store as a number and purchases as text: "01" is bound as 1 for the first
    // and stays "01" for the second. The parameter names differ accordingly.
    if (g == Grupo::SaidasIcms || g == Grupo::PisCofinsSaidas)
        q.ParamByName(QStringLiteral("lojan")).setAsInteger(loja.toInt());
    else
        q.ParamByName(QStringLiteral("loja")).setAsString(loja);
    q.Open();
}
} // namespace fiscal::relatorios::compvend
