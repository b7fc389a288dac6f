#include "reports/abc/dados/AbcSql.h"

#include "platform/db/DbQuery.h"

namespace abc::sql
{
namespace
{
const QStringList LinhasValor = {
    QStringLiteral("SELECT codigo, d3.descricao, d3.categoria, d3.tipo_produto, CASE WHEN d3.tipo_produto = 0 "),
    QStringLiteral("THEN 'Produto normal' WHEN d3.tipo_produto = 1 THEN 'Recarga' "),
    QStringLiteral("WHEN d3.tipo_produto = 2 THEN 'Medicamento' WHEN "),
    QStringLiteral("d3.tipo_produto = 3 THEN 'Kit' ELSE 'Produto composto' END AS tipo, "),
    QStringLiteral("d2.qt_item,d2.valor_item,d2.total_geral, "),
    QStringLiteral("d2.percent, d2.percent_acum, CASE WHEN d2.percent_acum <= 80 THEN 'A' WHEN "),
    QStringLiteral("d2.percent_acum <= 95 THEN 'B' ELSE 'C' END AS classe "),
    QStringLiteral("FROM (SELECT codigo, d1.valor_item,d1.qt_item,d1.total_geral, d1.percent, SUM(d1.percent) "
                   "OVER(ORDER BY "),
    QStringLiteral("d1.valor_item DESC) percent_acum FROM (SELECT codigo, d.valor_item,d.qt_item,SUM(d.valor_item) "
                   "OVER() "),
    QStringLiteral("total_geral, CAST(d.valor_item AS numeric (15,3)) / CAST(SUM(d.valor_item) OVER() AS numeric "),
    QStringLiteral("(15,3)) * 100 percent FROM (SELECT vendas.id_prod AS codigo, SUM(val_vend) "),
    QStringLiteral("valor_item,SUM(qtd_unid) qt_item FROM public.vendas WHERE dat_vend >= :DTI AND dat_vend <= :DTF "),
};
const QStringList LinhasQuantidade = {
    QStringLiteral("SELECT codigo, d3.descricao, d3.categoria, d3.tipo_produto, d2.valor_item AS quantidade,"
                   "d2.vl_item, d2.total_geral, "),
    QStringLiteral("d2.percent, d2.percent_acum, CASE WHEN d2.percent_acum <= 80 THEN 'A' WHEN "),
    QStringLiteral("d2.percent_acum <= 95 THEN 'B' ELSE 'C' END AS classe FROM (SELECT "),
    QStringLiteral("codigo, d1.valor_item,d1.vl_item, d1.total_geral, d1.percent, SUM(d1.percent) OVER(ORDER BY "
                   "d1.valor_item desc) "),
    QStringLiteral("percent_acum FROM (SELECT codigo, d.valor_item,d.vl_item, SUM(d.valor_item) OVER() total_geral, "
                   "CAST(d.valor_item AS "),
    QStringLiteral("NUMERIC(15,3))/CAST(SUM(d.valor_item) OVER() AS NUMERIC(15,3)) * 100 percent FROM (SELECT "),
    QStringLiteral("vendas.id_prod  AS codigo, SUM(qtd_vend) valor_item,SUM(val_vend) vl_item FROM public.vendas "
                   "WHERE dat_vend >= :DTI AND "),
    QStringLiteral("dat_Vend <= :DTF "),
};
} // namespace

QStringList curva(bool porValor, int loja)
{
    QStringList l = porValor ? LinhasValor : LinhasQuantidade;
    if (loja != 0)
        l << QStringLiteral("AND id_loja = :LOJ ");
    const QString grupo = loja != 0 ? QStringLiteral("GROUP BY id_prod,id_loja) d) d1) d2, public.produtos d3 ")
                                    : QStringLiteral("GROUP BY id_prod) d) d1) d2, public.produtos d3 ");
    if (porValor)
    {
        l << grupo + QStringLiteral("WHERE codigo ");
        l << QStringLiteral("= d3.id_produto order by d2.valor_item desc LIMIT :LIM;");
    }
    else
    {
        l << grupo;
        l << QStringLiteral("WHERE codigo = d3.id_produto order by d2.valor_item desc LIMIT :LIM;");
    }
    return l;
}

QString porSecao(int loja, bool faixa)
{
    QString s = faixa ? QStringLiteral("SELECT d2.qtd,codigo, ") : QStringLiteral("SELECT codigo, ");
    // the category's description comes as descricao_1, beside the product's
    s += QStringLiteral(
        "d3.descricao, d3.categoria, d3.tipo_produto,x.descricao AS descricao_1,  CASE WHEN d3.tipo_produto = 0 "
        "THEN 'Produto normal'  WHEN d3.tipo_produto = 1 THEN 'Recarga' "
        "WHEN d3.tipo_produto = 2 THEN 'Medicamento' WHEN d3.tipo_produto = 3 THEN 'Kit' ELSE 'Produto composto' "
        "END AS tipo, d2.valor_item, d2.total_geral,d2.percent, d2.percent_acum, CASE WHEN d2.percent_acum <= 80 "
        "THEN 'A' WHEN d2.percent_acum <= 95 THEN 'B' ELSE 'C' END AS classe FROM (SELECT ");
    const QString qtd = faixa ? QStringLiteral("qtd,") : QString();
    s += QStringLiteral("d1.") + qtd +
         QStringLiteral("codigo,d1.valor_item,d1.total_geral, d1.percent, "
                        "SUM(d1.percent) OVER(ORDER BY d1.valor_item DESC) percent_acum "
                        "FROM (SELECT d.") +
         qtd +
         QStringLiteral("codigo,d.valor_item, SUM(d.valor_item) OVER() total_geral, "
                        "CAST(d.valor_item AS numeric (15,3)) / CAST(SUM(d.valor_item) OVER() AS numeric(15,3)) * 100 "
                        "percent FROM (SELECT vendas.id_prod AS codigo, SUM(val_vend) valor_item") +
         (faixa ? QStringLiteral(",SUM(qtd_unid) qtd") : QString()) +
         QStringLiteral(" FROM public.vendas WHERE (dat_vend >= :DTI AND dat_vend <= :DTF) ");
    // all stores: one row per product, as the value curve gives it
    s += loja != 0 ? QStringLiteral("And (id_loja = :LOJ) GROUP BY id_prod,id_loja")
                   : QStringLiteral("GROUP BY id_prod");
    s += QStringLiteral(") d) d1) d2, public.produtos d3 left join public.categorias x on (categoria=id_categoria) "
                        "WHERE codigo = d3.id_produto ");
    if (faixa)
        s += QStringLiteral("And (categoria >= :CAT1 And categoria <= :CAT2) ");
    s += QStringLiteral("order by categoria,d2.valor_item desc;");
    return s;
}
} // namespace abc::sql
