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

namespace abc::clientes
{
namespace
{
// a CPF is stored with 11 digits by the reception and may be padded to 14 in the registry: padded forms compared
const QString SelectClientes = QStringLiteral(
    "SELECT razaosocial,sum(valtot) as totcli,cpf FROM public.cli_fidelizado left join public.fornecclientes "
    "on (lpad(cpf,14,'0')=lpad(id_cnpj,14,'0')) where datvend>= :ini And datvend<= :fim "
    "group by cpf,razaosocial order by totcli desc;");
const QString SelectProdCli = QStringLiteral(
    "SELECT c.ean,p.descricao,sum(qtde) as totqtde,sum(valtot) as totvend FROM public.cli_fidelizado as c "
    "left join public.ean as e on (c.ean=e.ean) left join public.produtos as p on (e.id_prod=p.id_produto) "
    "where datvend>= :ini And datvend<= :fim group by c.ean,p.descricao order by totvend desc limit 1000;");
// the customer is compared in its padded form: a CPF kept with 11 digits and a CNPJ beginning "000" both match
const QString SelectCliProd =
    QStringLiteral("select c1.cpf,razaosocial,c1.ean,e.id_prod,p.descricao,c1.qtdetot,c1.vltot from "
                   "(SELECT cpf,c.ean,sum(qtde) as qtdetot,sum(valtot) as vltot "
                   "FROM public.cli_fidelizado as c where datvend>= :ini And datvend<= :fim%1 "
                   "group by cpf,c.ean order by cpf) as c1 left join public.ean as e on (c1.ean=e.ean) "
                   "left join public.produtos as p on (e.id_prod=id_produto) "
                   "left join public.fornecclientes on (lpad(c1.cpf,14,'0')=lpad(id_cnpj,14,'0'));");
const QString DoCliente = QStringLiteral(" And lpad(c.cpf,14,'0')= :cli");
const QString SelectCliente = QStringLiteral("SELECT id_cnpj, inscricao, razaosocial, fantasia, endereco,tipo_id "
                                             "FROM public.fornecclientes where lpad(id_cnpj,14,'0') = :id;");

void periodo(db::DbQuery &q, const QString &sql, const QString &ini, const QString &fim)
{
    q.setSql(sql);
    q.ParamByName(QStringLiteral("ini")).setAsString(ini);
    q.ParamByName(QStringLiteral("fim")).setAsString(fim);
}
} // namespace

void abreClientes(db::DbQuery &q, const QString &ini, const QString &fim)
{
    periodo(q, SelectClientes, ini, fim);
}

void abreProdutos(db::DbQuery &q, const QString &ini, const QString &fim)
{
    periodo(q, SelectProdCli, ini, fim);
}

void abreClienteProdutos(db::DbQuery &q, const QString &ini, const QString &fim, const QString &cliente)
{
    periodo(q, SelectCliProd.arg(cliente.isEmpty() ? QString() : DoCliente), ini, fim);
    if (!cliente.isEmpty())
        q.ParamByName(QStringLiteral("cli")).setAsString(cliente);
}

void abreCliente(db::DbQuery &q, const QString &id)
{
    q.setSql(SelectCliente);
    q.ParamByName(QStringLiteral("id")).setAsString(id);
}
} // namespace abc::clientes
