/*
 * Two one-step print windows over stock: products ranked by quantity or by value, and totals per
 * category. Each constructor builds the window and hands janelaUmPasso two callbacks, one that
 * prepares it on show and one that prints. The print handler checks the store and period, copies
 * the choices into locals and fills a janelas::Impressao with the template, the error texts, the
 * query step and the row formatter, which imprime then runs. The date fields are hidden in both
 * windows, and the template gets today's date as DataFim.
 */
#include "reports/estoque/frm_RelEstoque.h"

#include "core/janelas/Controles.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/Relogio.h"
#include "reports/estoque/Comum.h"
#include "reports/estoque/dados/EstoqueSql.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>

namespace
{
// Empty text and text made only of blanks become "---"; anything else comes back untrimmed, so " A
// " keeps its spaces.
QString ouTracos(const QString &t)
{
    return t.trimmed().isEmpty() ? QStringLiteral("---") : t;
}
} // namespace

TfrmRelProdQtdEstoque::TfrmRelProdQtdEstoque(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<QWidget>(parent, m, Qt::Window, {.umPasso = true})
{
    janelaUmPasso(
        QStringLiteral("Produtos por Quantidade/Valor de Estoque"), [this] { FormShow(); },
        [this] { btnImprimeClick(); });
    setObjectName(QStringLiteral("frmRelProdQtdEstoque"));
    rdQtValor = new TRadioGroup(QString(), {QStringLiteral("...por quantidade"), QStringLiteral("...por valor")}, this);
    rdQtValor->setObjectName(QStringLiteral("rdQtValor"));
    // Item 0 is the choice by quantity; btnImprimeClick tests for item 1 only, so the order of the
    // two texts above decides the meaning.
    rdQtValor->setItemIndex(0);
    auto *g = new QGridLayout;
    g->addWidget(rdQtValor, 0, 0);
    g->setColumnStretch(1, 1);
    montaUmPasso(g);
    estoque::escondeDatas(this);
    // the numbers come as numbers with two decimals
    impressao().elementosNumericos = {4, 5, 6};
    estoque::enterImprime(this);
    resize(560, 220);
}

TfrmRelProdQtdEstoque::~TfrmRelProdQtdEstoque() = default;

void TfrmRelProdQtdEstoque::FormShow()
{
    // Has to run before the removal below, which relies on the store list being filled with the
    // all-stores entry in first place.
    iniciaUmPasso();
    // one store at a time: no all-stores entry
    cmbLojas->removeItem(0);
    // With that entry gone nothing is left selected, so no store is taken by default.
    cmbLojas->setCurrentIndex(-1);
}

void TfrmRelProdQtdEstoque::btnImprimeClick()
{
    if (!checaLojaEPeriodo())
        return;
    const int loja = codigoLoja();
    // Index 1 is "...por valor"; any other index counts as by quantity.
    const bool porValor = rdQtValor->ItemIndex() == 1;
    const std::optional<int> lim = limite();
    janelas::Impressao p;
    p.modelo = QStringLiteral("ProdQtdEstoque.fr3");
    p.atualiza = false;
    p.faltaModelo = QStringLiteral("ATENÇÃO: Relatório RT006 Não Encontrado. Avise ao Suporte.\n"
                                   "Produtos por Quantidade/Valor Estoque - ProdQtdEstoque.fr3");
    p.tagErro = QStringLiteral("Erro Relatório RT006 - \"Produtos por Quantidade/Valor Estoque - ProdQtdEstoque.fr3\"");
    p.linhas = janelas::Linhas::Lista;
    p.relatorioProprio = true;
    // Captures loja, porValor and lim by reference, so it may run only while this method is still
    // on the stack. The SQL is set first, because limita works on the query that is already
    // prepared.
    p.prepara = [&](db::DbQuery &q)
    {
        estoque::sql::quantidadeEstoque(q, loja, porValor);
        estoque::limita(q, lim);
    };
    // Counted from one, qtest, custunit and valor are parts four to six, the numbers listed in
    // elementosNumericos in the constructor; moving a column means changing that list too. A
    // product without a category gets "---" as its third part instead of a gap between two
    // separators.
    p.linha = [](const db::DbQuery &q)
    {
        return QStringList{q.FieldByName(QStringLiteral("id_prod")).AsString(),
                           q.FieldByName(QStringLiteral("descricao")).AsString(),
                           ouTracos(q.FieldByName(QStringLiteral("categoria")).AsString()),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("qtest"))),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("custunit"))),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("valor"))),
                           ouTracos(q.FieldByName(QStringLiteral("abc")).AsString())}
            .join(QStringLiteral(" | "));
    };
    p.variaveis = [](report::Report &rel) { rel.setVariable(QStringLiteral("DataFim"), relogio::hoje()); };
    imprime(p);
}

TfrmRelEstoquePorSecao::TfrmRelEstoquePorSecao(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<QWidget>(parent, m, Qt::Window, {.umPasso = true})
{
    janelaUmPasso(
        QStringLiteral("Relatório de Estoque p/ Seção"), [this] { FormShow(); }, [this] { btnImprimeClick(); });
    setObjectName(QStringLiteral("frmRelEstoquePorSecao"));
    cmbCatIni = new QComboBox(this);
    cmbCatIni->setObjectName(QStringLiteral("cmbCatIni"));
    cmbCatFim = new QComboBox(this);
    cmbCatFim->setObjectName(QStringLiteral("cmbCatFim"));
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Início de impressão de categoria:"), this), 0, 0);
    g->addWidget(cmbCatIni, 0, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Final de impressão de categoria:"), this), 1, 0);
    g->addWidget(cmbCatFim, 1, 1);
    g->setColumnStretch(1, 1);
    for (QComboBox *c : {cmbCatIni, cmbCatFim})
        c->setEnabled(false);
    estoque::enterImprime(this);
    montaUmPasso(g);
    estoque::escondeDatas(this);
    resize(560, 240);
}

TfrmRelEstoquePorSecao::~TfrmRelEstoquePorSecao() = default;

void TfrmRelEstoquePorSecao::btnImprimeClick()
{
    if (!checaLojaEPeriodo())
        return;
    // FormShow of this window only calls iniciaUmPasso, so the all-stores entry that the other
    // window removes is still on offer and the code may stand for the whole chain.
    const int loja = codigoLoja();
    const std::optional<int> lim = limite();
    janelas::Impressao p;
    p.modelo = QStringLiteral("EstoquePorSecao.fr3");
    p.atualiza = false;
    p.faltaModelo = QStringLiteral("ATENÇÃO: Relatório RT014 - \"Relatório de Estoque p/ Seção\" - EstoquePorSecao.fr3 "
                                   "Não Encontrado. Avise ao Suporte");
    p.tagErro = QStringLiteral("Erro Relatório RT014 - \"Relatório de Estoque p/ Seção - EstoquePorSecao.fr3\"");
    p.loja = janelas::FormaLoja::PrimeiraOuTodas;
    p.linhas = janelas::Linhas::Lista;
    p.relatorioProprio = true;
    p.opcoesAposCarga = true;
    // By-reference captures again: loja and lim must still exist when the query is prepared, so p
    // must not be kept beyond this call.
    p.prepara = [&](db::DbQuery &q)
    {
        estoque::sql::estoquePorSecao(q, loja);
        estoque::limita(q, lim);
    };
    p.linha = [](const db::DbQuery &q)
    {
        // The order of this list is the order of the parts in the row text, with the total
        // standing between the category and its description.
        return QStringList{q.FieldByName(QStringLiteral("categoria")).AsString(),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("total"))),
                           q.FieldByName(QStringLiteral("descricao")).AsString()}
            .join(QStringLiteral(" | "));
    };
    p.variaveis = [](report::Report &rel) { rel.setVariable(QStringLiteral("DataFim"), relogio::hoje()); };
    imprime(p);
}
