#include "reports/estoque/dados/EstoqueSql.h"

#include "platform/db/DbQuery.h"

namespace estoque::sql
{
namespace
{
void bindLoja(db::DbQuery &q, int loja)
{
    if (loja != 0)
        q.ParamByName(QStringLiteral("LOJ")).setAsInteger(loja);
}
} // namespace

void vendasPorProduto(db::DbQuery &q, const QString &qtd, int loja, const QString &ordem)
{
    q.clearSql();
    q.addSql(QStringLiteral("SELECT ve.id_prod, pr.descricao, (array_agg(ve.ean ORDER BY ve.dat_vend, ve.id_chave))[1] "
                            "AS ean, "));
    q.addSql(QStringLiteral("SUM(COALESCE(ve.%1, 0)) AS qtd, SUM(COALESCE(ve.val_vend, 0)) AS valor ").arg(qtd));
    q.addSql(QStringLiteral("FROM public.vendas ve JOIN public.produtos pr ON ve.id_prod = pr.id_produto "));
    q.addSql(QStringLiteral("WHERE ve.dat_vend BETWEEN :DTIN AND :DTFI "));
    if (loja != 0)
        q.addSql(QStringLiteral("AND ve.id_loja = :LOJ "));
    q.addSql(QStringLiteral("GROUP BY ve.id_prod, pr.descricao ORDER BY ") + ordem + QStringLiteral(" LIMIT :LIM;"));
    bindLoja(q, loja);
}

void quantidadeEstoque(db::DbQuery &q, int loja, bool porValor)
{
    q.clearSql();
    q.addSql(QStringLiteral("SELECT pe.id_prod, id_loja, pr.id_produto, pr.descricao, pr.categoria, "
                            "COALESCE(pe.qtest, 0) AS qtest, "));
    q.addSql(QStringLiteral("COALESCE(pe.custunit, 0) AS custunit, COALESCE(pe.qtest, 0) * COALESCE(pe.custunit, 0) "
                            "AS valor, pe.abc, pr.classificacao FROM public.prodext pe, public.produtos pr "));
    q.addSql(QStringLiteral("WHERE pe.id_prod = pr.id_produto "));
    if (loja != 0)
        q.addSql(QStringLiteral("AND id_loja = :LOJ "));
    q.addSql(QStringLiteral("AND pr.classificacao = 0 "));
    // by unit cost, not by stock value; equal ones by product
    q.addSql(porValor ? QStringLiteral("ORDER BY custunit DESC, pe.id_prod LIMIT :LIM;")
                      : QStringLiteral("ORDER BY qtest DESC, pe.id_prod LIMIT :LIM;"));
    bindLoja(q, loja);
}

void estoquePorSecao(db::DbQuery &q, int loja)
{
    // every row of the store counts in its category's total; the limit counts categories
    q.clearSql();
    q.addSql(QStringLiteral("SELECT pr.categoria, ca.descricao, SUM(COALESCE(pe.qtest, 0)) AS total "));
    q.addSql(QStringLiteral("FROM public.produtos pr, public.prodext pe, public.categorias ca "));
    q.addSql(QStringLiteral("WHERE pr.id_produto = pe.id_prod AND pr.categoria = ca.id_categoria "));
    if (loja != 0)
        q.addSql(QStringLiteral("AND pe.id_loja = :LOJ "));
    q.addSql(QStringLiteral("GROUP BY pr.categoria, ca.descricao ORDER BY total DESC, pr.categoria LIMIT :LIM;"));
    bindLoja(q, loja);
}
} // namespace estoque::sql
