/*
 * Prepares the query that totals a store's sales by product, leaving it unopened.
 */
#include "fiscal/relatorios/dados/VendasIcmsSql.h"

#include "platform/db/DbQuery.h"

namespace fiscal::relatorios
{
namespace
{
// The inner join drops sales without a registered product. PostgreSQL arrays start at 1, so [1]
// takes the earliest barcode.
const QString SqlVendas = QStringLiteral(
    "SELECT ve.id_prod, pr.descricao, (array_agg(ve.ean ORDER BY ve.dat_vend, ve.id_chave))[1] AS ean, "
    "SUM(COALESCE(ve.qtd_vend, 0)) AS qtd, SUM(COALESCE(ve.val_vend, 0)) AS valor, COALESCE(pr.icms, 0) AS icms "
    "FROM public.vendas ve JOIN public.produtos pr ON ve.id_prod = pr.id_produto "
    "WHERE ve.id_loja = :LOJA AND ve.dat_vend BETWEEN :DTIN AND :DTFI "
    "GROUP BY ve.id_prod, pr.descricao, pr.icms ORDER BY ve.id_prod LIMIT :LIM");
} // namespace

// The caller must still bind LIM and then open the query.
void vendasPorIcms(db::DbQuery &q, int loja, const QString &ini, const QString &fim)
{
    q.setSql(SqlVendas);
    q.ParamByName(QStringLiteral("LOJA")).setAsInteger(loja);
    q.ParamByName(QStringLiteral("DTIN")).setAsString(ini);
    q.ParamByName(QStringLiteral("DTFI")).setAsString(fim);
}
} // namespace fiscal::relatorios
