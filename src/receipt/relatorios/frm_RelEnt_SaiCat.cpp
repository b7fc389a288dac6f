/*
 * Sums what entered and left for each product of a category range and prints one line per product.
 * btnAtualizaClick checks the filter and the range, then merges three grouped queries (entry
 * notes, exit notes, sales) into linhas, using m_indice to find the line of a product already
 * seen. exportaXLS sorts the lines, writes them to a local SQLite table through linhaLocal and
 * reads them back into the dataset that feeds the template. The positions in m_indice hold only
 * while linhas keeps its order, so the index is cleared after the sort.
 */
#include "receipt/relatorios/frm_RelEnt_SaiCat.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/report/StagingLocal.h"
#include "platform/ui/Dialogs.h"
#include "receipt/relatorios/EntradaSaida.h"
#include "receipt/relatorios/Espelho.h"
#include "receipt/relatorios/dados/RelatoriosSql.h"
#include "registries/categorias/frm_ConsCategorias.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>

using namespace receipt::relatorios;

namespace
{
// An absent amount gives an empty cell, while an amount of zero is still written as a number.
QString celula(const std::optional<Money> &m)
{
    return m ? entsai::numeroLocal(*m) : QString();
}

// The unit cost of an entry group: to four decimals, then cut to two; a group of quantity 0 costs 0.
Money custoUnitario(Money valor, Money qtd)
{
    // Returns before the division below, which a zero quantity would make impossible.
    if (qtd == Money())
        return Money();
    const Money c = valor / qtd;
    // Integer division drops the last two of the four decimals without rounding: 10 / 3 is 3.3333,
    // raw 33333, which becomes 33300, or 3.33.
    return Money::fromRaw(c.raw() / 100 * 100);
}
} // namespace

// The order is fixed: linhaLocal drops the first cell and treats the ones from the quantities
// onward as numbers, both by position.
QStringList TfrmRelEnt_SaiCat::Linha::celulas() const
{
    return {data,         id,           descricao,    categoria,  descCategoria,
            celula(qtdEnt), celula(valEnt), celula(qtdSai), celula(valSai), entsai::numeroLocal(vendaPadrao),
            celula(custo)};
}

QStringList TfrmRelEnt_SaiCat::linhaLocal(const Linha &l)
{
    // Dropping the date leaves ten cells: 0 to 3 are id, description, category and category
    // description, 4 to 9 are numbers.
    QStringList c = l.celulas().mid(1);
    // Starting at 4 keeps points inside descriptions untouched. An empty cell becomes "0" and
    // "12.50" becomes "12,50".
    for (int i = 4; i < c.size(); ++i)
        c[i] = c[i].isEmpty() ? QStringLiteral("0") : c[i].replace(u'.', u',');
    return c;
}

TfrmRelEnt_SaiCat::TfrmRelEnt_SaiCat(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, entsai::partes()), lblAguarde(entsai::prepara(*this, *this))
{
    mostraSoNaPrimeira();
    setupUi();
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelEnt_SaiCat::btnAtualizaClick);
    connect(BtnCons1, &QToolButton::clicked, this, &TfrmRelEnt_SaiCat::BtnCons1Click);
    connect(BtnCons2, &QToolButton::clicked, this, &TfrmRelEnt_SaiCat::BtnCons2Click);
    frxReport1.addDataset(&frxDBDataset1);
}

TfrmRelEnt_SaiCat::~TfrmRelEnt_SaiCat() = default;

void TfrmRelEnt_SaiCat::setupUi()
{
    BtnCons1 = janelas::botao(QStringLiteral("BtnCons1"), QStringLiteral("Consulta"),
                              QStringLiteral("Consulta categorias"), this);
    BtnCons2 = janelas::botao(QStringLiteral("BtnCons2"), QStringLiteral("Consulta"),
                              QStringLiteral("Consulta categorias"), this);
    edt_Categoria1 = new QLineEdit(this);
    edt_DescCategoria1 = new QLineEdit(this);
    edt_Categoria2 = new QLineEdit(this);
    edt_DescCategoria2 = new QLineEdit(this);
    // The category fields take neither typing nor focus, so their text comes only from the
    // category search.
    for (QLineEdit *e : {edt_Categoria1, edt_DescCategoria1, edt_Categoria2, edt_DescCategoria2})
    {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    edt_Categoria1->setFixedWidth(110);
    edt_Categoria2->setFixedWidth(110);
    edt_DescCategoria1->setMinimumWidth(300);
    auto *g = new QGridLayout;
    g->setHorizontalSpacing(8);
    g->setVerticalSpacing(4);
    g->addWidget(janelas::rotulo(QStringLiteral("Início de impressão de categoria:"), this), 0, 0, 1, 3);
    g->addWidget(BtnCons1, 1, 0);
    g->addWidget(edt_Categoria1, 1, 1);
    g->addWidget(edt_DescCategoria1, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Final de impressão de categoria:"), this), 2, 0, 1, 3);
    g->addWidget(BtnCons2, 3, 0);
    g->addWidget(edt_Categoria2, 3, 1);
    g->addWidget(edt_DescCategoria2, 3, 2);
    g->setColumnStretch(2, 1);
    entsai::monta(
        *this, *this, lblAguarde, QStringLiteral("Relatório Movimentação Entrada/Saída p/Produto - MOV012"), g,
        [this] { FormClose(); });
    resize(600, 380);
}

void TfrmRelEnt_SaiCat::FormShow()
{
    entsai::mostraLojas(*this);
}

void TfrmRelEnt_SaiCat::FormClose()
{
    meios().banco.Desconecta();
}

void TfrmRelEnt_SaiCat::BtnCons1Click()
{
    // The side is set before the search because BuscaCategoria chooses its target fields by it.
    // The old category is already cleared while the search is open.
    pCategoriaIndice = 1;
    edt_Categoria1->clear();
    edt_DescCategoria1->clear();
    BuscaCategoria();
}

void TfrmRelEnt_SaiCat::BtnCons2Click()
{
    // Marks the end of the range as the target, with the same order of steps as the start.
    pCategoriaIndice = 2;
    edt_Categoria2->clear();
    edt_DescCategoria2->clear();
    BuscaCategoria();
}

void TfrmRelEnt_SaiCat::BuscaCategoria()
{
    // A search closed without a choice gives an empty category, so both fields of that side end up
    // blank and btnAtualizaClick refuses the range until one is chosen.
    const auto c = consulta::abre<TfrmConsCategorias>(this, meios()).value_or(CategoriaConsultada{});
    (pCategoriaIndice == 1 ? edt_Categoria1 : edt_Categoria2)->setText(c.categoria);
    (pCategoriaIndice == 1 ? edt_DescCategoria1 : edt_DescCategoria2)->setText(c.descricao);
}

void TfrmRelEnt_SaiCat::btnAtualizaClick()
{
    const auto filtro = entsai::filtro(*this, *this);
    if (!filtro)
        return;
    const QString cat1 = edt_Categoria1->text();
    const QString cat2 = edt_Categoria2->text();
    // The codes are compared as text, character by character, which matches their numeric order
    // only when they have the same length. A start chosen with a blank end stops here; two blank
    // fields pass and are caught by the length check below.
    if (cat1 > cat2)
    {
        Mensagem(QStringLiteral("Categoria Final deve ser maior ou Igual a Inicial"));
        return;
    }
    // Both codes need at least eight characters, so a shorter or blank one is refused before any
    // query runs.
    if (cat1.size() < 8 || cat2.size() < 8)
    {
        Mensagem(QStringLiteral("Informe Categoria Inicial e Final"));
        return;
    }
    linhas.clear();
    m_indice.clear();
    // Runs one grouped query and merges its result into linhas. The first group seen for a product
    // creates the line and fixes its date, descriptions and standard price; later groups only add
    // quantities and values.
    const auto junta = [&](RelatoriosSql::Grupo tipo, const QString &op)
    {
        // Filled inside the step and merged outside it: if the query does not deliver, the list
        // stays empty and nothing is merged.
        QList<GrupoCategoria> grupos;
        entsai::passo(*this, QStringLiteral("Erro Select RelEnt_SaiCat ") + op, [&](RelatoriosSql &sql)
                      { grupos = sql.grupos(tipo, filtro->ini, filtro->fim, cat1, cat2, filtro->loja); });
        // Exit notes and sales both count as exits; only the first kind of group fills the entry
        // columns.
        const bool entrada = tipo == RelatoriosSql::Grupo::Entradas;
        for (const GrupoCategoria &g : std::as_const(grupos))
        {
            // found through an index on the product id: a month of a large chain has many thousand groups
            const auto it = m_indice.constFind(g.idProd);
            if (it == m_indice.cend())
            {
                Linha l;
                l.data = TFuncGerais::DataInvToStr(g.dtdg);
                l.id = QString::number(g.idProd);
                l.descricao = g.descricao;
                l.categoria = g.categoria;
                l.descCategoria = g.descCategoria;
                l.vendaPadrao = g.vendaPadrao;
                if (entrada)
                {
                    l.qtdEnt = g.qtd;
                    l.valEnt = g.valor;
                    // The cost is set only when an entry group creates the line. As the entries
                    // are merged first, a product with entries has a cost, and one with exits
                    // alone keeps it empty, staged as "0".
                    l.custo = custoUnitario(g.valor, g.qtd);
                }
                else
                {
                    l.qtdSai = g.qtd;
                    l.valSai = g.valor;
                }
                // The size before the append is the position the new line is about to take: the
                // first product gets 0. Swapping this with the append would make each index one
                // too high.
                m_indice.insert(g.idProd, int(linhas.size()));
                linhas << l;
                continue;
            }
            // A reference into the list, valid only while nothing is appended; the branch that
            // appends has already gone on to the next group.
            Linha &l = linhas[*it];
            if (entrada)
            {
                l.qtdEnt = l.qtdEnt.value_or(Money()) + g.qtd;
                l.valEnt = l.valEnt.value_or(Money()) + g.valor;
            }
            else
            {
                // The optional is still empty when the line came from an entry, so the sum starts
                // at zero. An entry of 10, exit notes of 3 and sales of 4 give qtdEnt 10 and
                // qtdSai 7.
                l.qtdSai = l.qtdSai.value_or(Money()) + g.qtd;
                l.valSai = l.valSai.value_or(Money()) + g.valor;
            }
        }
    };
    entsai::aguarde(lblAguarde, true);
    // Entries must come first, because the cost is taken only from a line that they create.
    junta(RelatoriosSql::Grupo::Entradas, QStringLiteral("Nf"));
    junta(RelatoriosSql::Grupo::SaidasNotas, QStringLiteral("Nf2"));
    entsai::aguarde(lblAguarde, true);
    junta(RelatoriosSql::Grupo::Vendas, QStringLiteral("Ve"));
    exportaXLS();
    entsai::aguarde(lblAguarde, false);
    close();
}

void TfrmRelEnt_SaiCat::exportaXLS()
{
    const QString nome = QStringLiteral("Rel_EntSaiCat.fr3");
    const QString caminho = caminhoModelo(nome, true);
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const Linha &a, const Linha &b) { return a.categoria < b.categoria; });
    // The sort has moved the lines, so the stored positions no longer point to their products.
    m_indice.clear();

    // system SQLite: there is no library file to look for or copy beside the program
    report::StagingLocal local(QStringLiteral("entsai.db"), QStringLiteral("entsai"),
                               {{QStringLiteral("id"), QStringLiteral("VARCHAR(10)")},
                                {QStringLiteral("descprod"), QStringLiteral("VARCHAR(60)")},
                                {QStringLiteral("categoria"), QStringLiteral("VARCHAR(11)")},
                                {QStringLiteral("desccat"), QStringLiteral("VARCHAR(50)")},
                                {QStringLiteral("totent"), QStringLiteral("VARCHAR(16)")},
                                {QStringLiteral("qtdent"), QStringLiteral("VARCHAR(14)")},
                                {QStringLiteral("totsai"), QStringLiteral("VARCHAR(16)")},
                                {QStringLiteral("qtdsai"), QStringLiteral("VARCHAR(14)")},
                                {QStringLiteral("venda"), QStringLiteral("VARCHAR(12)")},
                                {QStringLiteral("custo"), QStringLiteral("VARCHAR(14)")}});
    local.setExclusaoObrigatoria(true);
    local.setErroLeitura(QStringLiteral("Erro Select Tabela Local "));
    // An empty text means success. Creating, filling and reading each run only if the step before
    // left it empty, so the first failure skips the rest and is the one reported.
    QString erro = local.cria();
    if (erro.isEmpty())
    {
        QList<QStringList> staged;
        staged.reserve(linhas.size());
        for (const Linha &l : std::as_const(linhas))
            staged << linhaLocal(l);
        erro = local.enche(staged);
    }
    // The rows come back ordered by category and then description, so the order printed within a
    // category is set here and not by the sort above.
    if (erro.isEmpty())
        erro = local.le(frxDBDataset1, QStringLiteral("categoria,descprod"));
    if (!erro.isEmpty())
    {
        // One error may be shown as several message boxes. The report is not prepared afterwards,
        // but control returns normally to btnAtualizaClick, which hides the wait label and closes
        // the window.
        for (const QString &caixa : local.caixas(erro))
            Mensagem(caixa);
        return;
    }
    frxReport1.printOptions.showDialog = false;
    frxReport1.printOptions.copies = 1;
    if (preparaModelo(frxReport1, caminho))
        frxReport1.showPreview(this);
}

void TfrmRelEnt_SaiCat::avisa(const QString &texto)
{
    Mensagem(texto, QStringLiteral("Impressão de grade produtos"));
}
