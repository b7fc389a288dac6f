/*
 * Two one-step windows print a store's sales per product over a period, one ranked by quantity and
 * one in product-code order. Both start from impressaoVendas, which packs the store, order, limit
 * and dates into a query step; each window then adds its template, error texts and row formatter
 * and calls imprime. They sum different columns, qtd_unid for the best sellers and qtd_vend for
 * the period list. The best-sellers window also counts its rows in totalGeral as they are
 * formatted and passes the count to the template.
 */
#include "reports/estoque/frm_RelVendas.h"

#include "core/janelas/Controles.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/BrFormat.h"
#include "reports/estoque/Comum.h"
#include "reports/estoque/dados/EstoqueSql.h"

#include <QLineEdit>
#include <QPushButton>

namespace
{
// The sums of the column `qtd` per product in the order `ordem`, for a store over ini .. fim (yymmdd), as a row list.
janelas::Impressao impressaoVendas(const QString &qtd, const QString &ordem, int loja, std::optional<int> lim,
                                   const QString &ini, const QString &fim)
{
    // qtd and ordem are pieces of SQL, a column name and a sort list, so callers pass fixed texts;
    // the dates travel as query parameters.
    janelas::Impressao p;
    p.atualiza = false;
    p.linhas = janelas::Linhas::Lista;
    // Captured by value on purpose of lifetime: the step leaves this function inside p and runs
    // later, when references to the arguments would dangle.
    p.prepara = [=](db::DbQuery &q)
    {
        // The SQL has to be set before the parameters, since DTIN and DTFI belong to its text.
        // They take the date as text, 31 January 2025 being "250131".
        estoque::sql::vendasPorProduto(q, qtd, loja, ordem);
        q.ParamByName(QStringLiteral("DTIN")).setAsString(ini);
        q.ParamByName(QStringLiteral("DTFI")).setAsString(fim);
        estoque::limita(q, lim);
    };
    return p;
}
} // namespace

// ---------------------------------------------------------------------------------------------------------------

TfrmRelProdutosMaisVendidos::TfrmRelProdutosMaisVendidos(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<QWidget>(parent, m, Qt::Window, {.umPasso = true})
{
    janelaUmPasso(
        QStringLiteral("Produtos mais vendidos"), [this] { FormShow(); }, [this] { btnImprimeClick(); });
    setObjectName(QStringLiteral("frmRelProdutosMaisVendidos"));
    impressao().primeiroElemento = 0;
    montaUmPasso();
    btnExcel->setVisible(false);
    resize(600, 200);
    estoque::enterImprime(this);
}

TfrmRelProdutosMaisVendidos::~TfrmRelProdutosMaisVendidos() = default;

// Twelve and a half takes six characters once formatted, so 14 zeros go in front of it. For
// quantities not below zero the fixed width makes the order of the texts match the order of the
// numbers; a text longer than 20 characters is not cut.
QString TfrmRelProdutosMaisVendidos::textoQuantidade(Money qtd)
{
    return br::formatFloat(QStringLiteral("###,##0.000"), qtd).rightJustified(20, u'0');
}

void TfrmRelProdutosMaisVendidos::btnImprimeClick()
{
    // Each print counts from zero; without this a second print from the same window would add its
    // rows to those of the first.
    totalGeral = 0;
    if (!checaLojaEPeriodo())
        return;
    // quantity, then value, as numbers; equal ones by product
    janelas::Impressao p =
        impressaoVendas(QStringLiteral("qtd_unid"), QStringLiteral("qtd DESC, valor DESC, ve.id_prod"), codigoLoja(),
                        limite(), dia(dtpInicio), dia(dtpFinal));
    p.modelo = QStringLiteral("ProdMaisVendidos.fr3");
    p.faltaModelo = QStringLiteral("ATENÇÃO: Relatório RT021 Não Encontrado. Avise ao Suporte.\r"
                                   "Produtos mais vendidos – ProdMaisVendidos.fr3");
    p.tagErro = QStringLiteral("Erro Select frm_RelProdutosMaisVendidos, Impressão de Produtos mais vendidos.");
    p.relatorioProprio = true;
    p.central = true;
    // Formatting a row also counts it, so this must run exactly once per printed row for
    // totalGeral to be right.
    p.linha = [this](const db::DbQuery &q)
    {
        ++totalGeral;
        return QStringList{q.FieldByName(QStringLiteral("id_prod")).AsString(),
                           q.FieldByName(QStringLiteral("ean")).AsString(),
                           q.FieldByName(QStringLiteral("descricao")).AsString(),
                           textoQuantidade(q.FieldByName(QStringLiteral("qtd")).AsCurrency()),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("valor")))}
            .join(relatorios::Separador);
    };
    // The counter is read when this is called, not when it is set up here, so the rows must have
    // been formatted by then.
    p.variaveis = [this](report::Report &rel)
    { rel.setVariable(QStringLiteral("TotalItens"), QString::number(totalGeral)); };
    imprime(p);
}

// ---------------------------------------------------------------------------------------------------------------

TfrmRelVendaProdPeriodo::TfrmRelVendaProdPeriodo(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<QWidget>(parent, m, Qt::Window, {.umPasso = true})
{
    janelaUmPasso(
        QStringLiteral("Venda de Produtos p/ Período"), [this] { FormShow(); }, [this] { btnImprimeClick(); });
    setObjectName(QStringLiteral("frmRelVendaProdPeriodo"));
    impressao().primeiroElemento = 0;
    montaUmPasso();
    btnExcel->setVisible(false);
    resize(600, 200);
}

TfrmRelVendaProdPeriodo::~TfrmRelVendaProdPeriodo() = default;

void TfrmRelVendaProdPeriodo::btnImprimeClick()
{
    if (!checaLojaEPeriodo())
        return;
    // The product code is the only sort key here, and the quantity is the sum of qtd_vend rather
    // than qtd_unid.
    janelas::Impressao p = impressaoVendas(QStringLiteral("qtd_vend"), QStringLiteral("ve.id_prod"), codigoLoja(),
                                           limite(), dia(dtpInicio), dia(dtpFinal));
    p.modelo = QStringLiteral("RelVendaProdPeriodo.fr3");
    p.faltaModelo = QStringLiteral("ATENÇÃO: Relatório TRT031 Não Encontrado. Avise ao Suporte.\r"
                                   "Venda de Produtos p/ Período – RelVendaProdPeriodo.fr3");
    p.tagErro = QStringLiteral("Erro Select frm_RelVendaProdPeriodo, Venda de Produtos p/ Período");
    // The description comes before the ean, the reverse of the best sellers' row, and the quantity
    // is not filled with zeros, so the two row formatters cannot stand in for each other.
    p.linha = [](const db::DbQuery &q)
    {
        return QStringList{q.FieldByName(QStringLiteral("id_prod")).AsString(),
                           q.FieldByName(QStringLiteral("descricao")).AsString(),
                           q.FieldByName(QStringLiteral("ean")).AsString(),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("qtd"))),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("valor")))}
            .join(relatorios::Separador);
    };
    imprime(p);
}
