#include "reports/estoque/dados/EstoqueSql.h"

#include "platform/db/DbQuery.h"

namespace estoque::sql
{
namespace
{
QString campo(const db::DbQuery &q, const char *nome)
{
    return q.FieldByName(QLatin1String(nome)).AsString();
}

// The statement's rows, each as one text.
QStringList textos(db::DbQuery &q, QString (*texto)(const db::DbQuery &))
{
    q.Open();
    QStringList l;
    for (; !q.Eof(); q.Next())
        l << texto(q);
    return l;
}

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

QStringList secoes(db::DbConnection &conexao)
{
    db::DbQuery q(&conexao);
    q.setSql(QStringLiteral("SELECT id_categoria, descricao FROM public.categorias "
                            "WHERE id_categoria NOT LIKE :SUP ORDER BY id_categoria;"));
    q.ParamByName(QStringLiteral("SUP")).setAsString(QStringLiteral("%.00"));
    return textos(q, [](const db::DbQuery &r)
                  { return campo(r, "id_categoria") + QStringLiteral(" - ") + campo(r, "descricao"); });
}

void produtosDaSecao(db::DbQuery &q, const QString &categoria, int loja)
{
    q.clearSql();
    q.addSql(QStringLiteral("SELECT pr.id_produto, pr.descricao, pr.categoria, pe.id_loja, pe.id_prod, "
                            "ca.id_categoria, "));
    q.addSql(QStringLiteral("ca.descricao AS descricao_1, pe.venda, pe.custunit, pe.custmed, pe.qtest "
                            "FROM public.produtos pr, "));
    q.addSql(QStringLiteral("public.prodext pe, public.categorias ca WHERE pr.id_produto = pe.id_prod "
                            "AND ca.id_categoria "));
    q.addSql(QStringLiteral("= pr.categoria AND pr.categoria = :CAT "));
    if (loja != 0)
        q.addSql(QStringLiteral("AND id_loja = :LOJ "));
    q.addSql(QStringLiteral("ORDER BY id_produto, pe.id_loja LIMIT :LIM;"));
    q.ParamByName(QStringLiteral("CAT")).setAsString(categoria);
    bindLoja(q, loja);
}

void categorias(db::DbQuery &q)
{
    q.setSql(QStringLiteral("SELECT id_categoria, descricao FROM public.categorias ORDER BY id_categoria;"));
}

QStringList familiasMarcadas(db::DbConnection &conexao)
{
    db::DbQuery q(&conexao);
    q.setSql(QStringLiteral("SELECT DISTINCT familia FROM public.produtos WHERE grupo_familia = :GRF "
                            "AND familia IS NOT NULL;"));
    q.ParamByName(QStringLiteral("GRF")).setAsString(QStringLiteral("1"));
    return textos(q, [](const db::DbQuery &r) { return campo(r, "familia"); });
}

void produtosVinculados(db::DbQuery &q, const QString &familias)
{
    q.setSql(QStringLiteral("SELECT id_produto, descricao, familia, grupo_familia FROM public.produtos "
                            "WHERE grupo_familia = :GRF OR familia = ANY (CAST(:FAM AS text[])) "
                            "ORDER BY COALESCE(descricao, '') || COALESCE(familia, ''), id_produto;"));
    q.ParamByName(QStringLiteral("GRF")).setAsString(QStringLiteral("1"));
    q.ParamByName(QStringLiteral("FAM")).setAsString(familias);
}

void produtosCompostos(db::DbQuery &q)
{
    q.clearSql();
    q.addSql(QStringLiteral("SELECT co.id_composto, co.id_prodbase, co.id_proditem, pr.descricao, co.qtde, "
                            "co.nivel, co.tipo, "));
    // the base product's name in the same statement; a base missing from the catalog prints without one
    q.addSql(QStringLiteral("co.venda, pb.descricao AS descprobase FROM public.composto co "
                            "JOIN public.produtos pr ON co.id_proditem = pr.id_produto "));
    q.addSql(QStringLiteral("LEFT JOIN public.produtos pb ON pb.id_produto = co.id_prodbase "
                            "ORDER BY co.id_prodbase DESC, co.id_composto LIMIT :LIM;"));
}

void grupamentosEspeciais(db::DbQuery &q)
{
    q.clearSql();
    q.addSql(QStringLiteral("SELECT gr.id_grespec, gr.descgr, gi.id_produto, gi.descproduto, gi.data_inc, "));
    q.addSql(QStringLiteral("gi.usu_inc FROM public.grespec gr, public.grespecitens gi "
                            "WHERE gr.id_grespec = gi.id_grespec "));
    q.addSql(QStringLiteral("ORDER BY gr.id_grespec, gi.id_grespecitem;"));
}
} // namespace estoque::sql
