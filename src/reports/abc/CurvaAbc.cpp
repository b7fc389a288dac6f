#include "reports/abc/CurvaAbc.h"

#include "core/Controles.h"
#include "platform/db/DbQuery.h"

#include <QLineEdit>

namespace
{
const QString TagErroValor = QStringLiteral("Erro Select frm_Rel1, Impressão de ABC Produtos mais vendidos p/ Valor");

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

TCurvaAbc::TCurvaAbc(QWidget *parent, const QString &titulo, Por por) : TRelatorioBase(parent, titulo), m_por(por)
{
    montaJanela();
    resize(600, 190);
}

QStringList TCurvaAbc::comando(Por por, int loja)
{
    QStringList l = por == Por::Valor ? LinhasValor : LinhasQuantidade;
    if (loja != 0)
        l << QStringLiteral("AND id_loja = :LOJ ");
    const QString grupo = loja != 0 ? QStringLiteral("GROUP BY id_prod,id_loja) d) d1) d2, public.produtos d3 ")
                                    : QStringLiteral("GROUP BY id_prod) d) d1) d2, public.produtos d3 ");
    if (por == Por::Valor)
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

void TCurvaAbc::btnImprimeClick()
{
    if (!checaLojaEPeriodo())
        return;
    const int loja = codigoLoja();
    Impressao p;
    p.modelo = m_por == Por::Valor ? QStringLiteral("ABCValor-3.fr3") : QStringLiteral("ABCQuantidade-2.fr3");
    p.tagErro = TagErroValor;
    p.loja = m_por == Por::Valor ? FormaLoja::PrimeiraOuTodas : FormaLoja::Escolhida;
    p.opcoesAposCarga = true;
    const QString ini = dia(dtpInicio);
    const QString fim = dia(dtpFinal);
    const std::optional<int> lim = limite();
    p.prepara = [&](db::DbQuery &q)
    {
        q.clearSql();
        for (const QString &linha : comando(m_por, loja))
            q.addSql(linha);
        q.ParamByName(QStringLiteral("DTI")).setAsString(ini);
        q.ParamByName(QStringLiteral("DTF")).setAsString(fim);
        if (loja != 0)
            q.ParamByName(QStringLiteral("LOJ")).setAsInteger(loja);
        // no limit: every row
        if (lim)
            q.ParamByName(QStringLiteral("LIM")).setAsInteger(*lim);
        else
            q.ParamByName(QStringLiteral("LIM")).setNull();
    };
    imprime(p);
}
