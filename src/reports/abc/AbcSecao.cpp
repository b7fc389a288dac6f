#include "reports/abc/AbcSecao.h"

#include "core/Controles.h"
#include "platform/db/DbQuery.h"

#include <QLabel>
#include <QLineEdit>

namespace
{
const QString TagErroSecao = QStringLiteral("Erro Select frm_RelABCSecao, Impressão de ABC Produtos p/ Seção");
}

TAbcSecao::TAbcSecao(QWidget *parent, const QString &titulo) : TRelatorioBase(parent, titulo)
{
    rgOrdem = new TRadioGroup(QStringLiteral("Ordem de impressão"),
                              {QStringLiteral("Total da categoria"), QStringLiteral("Intervalo entre categorias")}, this);
    rgOrdem->setObjectName(QStringLiteral("rgOrdem"));
    rgOrdem->setItemIndex(0);
    edtQuantLinhas->setVisible(false);
    lblZero->setVisible(false);
}

QString TAbcSecao::comando(int loja, bool faixa)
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
    s += QStringLiteral("d1.") + qtd + QStringLiteral("codigo,d1.valor_item,d1.total_geral, d1.percent, "
                                                      "SUM(d1.percent) OVER(ORDER BY d1.valor_item DESC) percent_acum "
                                                      "FROM (SELECT d.") +
         qtd +
         QStringLiteral("codigo,d.valor_item, SUM(d.valor_item) OVER() total_geral, "
                        "CAST(d.valor_item AS numeric (15,3)) / CAST(SUM(d.valor_item) OVER() AS numeric(15,3)) * 100 "
                        "percent FROM (SELECT vendas.id_prod AS codigo, SUM(val_vend) valor_item") +
         (faixa ? QStringLiteral(",SUM(qtd_unid) qtd") : QString()) +
         QStringLiteral(" FROM public.vendas WHERE (dat_vend >= :DTI AND dat_vend <= :DTF) ");
    // all stores: one row per product, as the value curve gives it
    s += loja != 0 ? QStringLiteral("And (id_loja = :LOJ) GROUP BY id_prod,id_loja") : QStringLiteral("GROUP BY id_prod");
    s += QStringLiteral(") d) d1) d2, public.produtos d3 left join public.categorias x on (categoria=id_categoria) "
                        "WHERE codigo = d3.id_produto ");
    if (faixa)
        s += QStringLiteral("And (categoria >= :CAT1 And categoria <= :CAT2) ");
    s += QStringLiteral("order by categoria,d2.valor_item desc;");
    return s;
}

void TAbcSecao::imprimeSecao(const QString &modelo, bool atualiza, const QString &faltaModelo, const QString &cat1,
                             const QString &cat2)
{
    const int loja = codigoLoja();
    const bool faixa = !cat1.isEmpty();
    const QString ini = dia(dtpInicio);
    const QString fim = dia(dtpFinal);
    Impressao p;
    p.modelo = modelo;
    p.atualiza = atualiza;
    p.faltaModelo = faltaModelo;
    p.tagErro = TagErroSecao;
    p.loja = FormaLoja::Primeira;
    p.relatorioProprio = true;
    p.prepara = [&](db::DbQuery &q)
    {
        q.setSql(comando(loja, faixa));
        q.ParamByName(QStringLiteral("DTI")).setAsString(ini);
        q.ParamByName(QStringLiteral("DTF")).setAsString(fim);
        if (loja != 0)
            q.ParamByName(QStringLiteral("LOJ")).setAsInteger(loja);
        if (faixa)
        {
            q.ParamByName(QStringLiteral("CAT1")).setAsString(cat1);
            q.ParamByName(QStringLiteral("CAT2")).setAsString(cat2);
        }
    };
    imprime(p);
}
