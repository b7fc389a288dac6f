/*
 * Two reads for the item entry: a product with a row per store, and the units it sold per store in
 * a period. Both bind their values as parameters and copy the columns by position into text
 * fields, so a select list and its struct must change together.
 */
#include "purchasing/digitacao/ItensPedidoSql.h"

#include "platform/db/DbQuery.h"

namespace purchasing
{
namespace
{
// A product whose fiscal profile is not found gives no row, while one without store rows still
// gives one, its prodext fields null. A null ativo counts as 0, which passes even when inativos is
// false.
const QString SqlProduto = QStringLiteral(
    "SELECT p.id_produto, p.descricao, p.cst_piscofins, p.unidade, p.qtdcaixa, f.cst, f.icms, f.redbc, e.qtest, "
    "e.ult_compra, e.ult_venda, e.venda, e.custunit, e.id_loja FROM produtos p "
    "JOIN perfil_fiscal f ON p.perfil_fiscal = f.id_perfil_fiscal "
    "LEFT JOIN prodext e ON p.id_produto = e.id_prod "
    "WHERE p.id_produto = :produto AND (CAST(:inativos AS boolean) OR coalesce(p.ativo, 0) = 0) "
    "ORDER BY p.id_produto, e.id_loja");
// A store that sold nothing in the period has no row here, rather than a zero.
const QString SqlVendas = QStringLiteral(
    "SELECT id_loja, id_prod AS codig, sum(qtd_vend) AS total_item FROM vendas WHERE id_prod = :produto "
    "AND dat_vend BETWEEN :inicio AND :fim GROUP BY id_prod, id_loja");
} // namespace

QList<ProdutoLoja> produtoNasLojas(db::DbConnection &conn, qint64 produto, bool inativos)
{
    db::DbQuery q(&conn);
    q.setSql(SqlProduto);
    q.ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    q.ParamByName(QStringLiteral("inativos")).setAsBoolean(inativos);
    q.Open();
    QList<ProdutoLoja> rows;
    for (; !q.Eof(); q.Next())
    {
        auto c = [&q](int i) { return q.Fields(i).AsString(); };
        rows.append({c(0), c(1), c(2), c(3), c(4), c(5), c(6), c(7), c(8), c(9), c(10), c(11), c(12), c(13)});
    }
    return rows;
}

QList<VendaLoja> vendasDoProduto(db::DbConnection &conn, qint64 produto, const QString &inicio, const QString &fim)
{
    db::DbQuery q(&conn);
    q.setSql(SqlVendas);
    q.ParamByName(QStringLiteral("produto")).setAsInteger(produto);
    q.ParamByName(QStringLiteral("inicio")).setAsString(inicio);
    q.ParamByName(QStringLiteral("fim")).setAsString(fim);
    q.Open();
    QList<VendaLoja> rows;
    for (; !q.Eof(); q.Next())
        rows.append({q.Fields(0).AsString(), q.Fields(1).AsString(), q.Fields(2).AsString()});
    return rows;
}
} // namespace purchasing
