/*
 * Builds four small windows that show or take a few values for the window that opened them,
 * without reading the database. Two extend the shared list window and get their boxes and rows
 * from the caller; the other two can be filled through a second constructor, which runs the plain
 * one first so that the controls exist. A result is kept in a member and read once the window has
 * closed: the family answer is stored during the close event, the cost only when it is confirmed.
 */
#include "catalog/visao/frm_ListasProduto.h"

#include "core/janelas/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// Read-only, yet still enabled, so the text can be selected and copied. The parent owns the box
// and frees it.
QLineEdit *caixaLeitura(QWidget *pai, const char *nome, const QString &texto = {})
{
    auto *e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    return e;
}

QLabel *rotuloListasProduto(QWidget *pai, const char *nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// The list's look: whole rows, no editing.
::StringGrid *comoLista(::StringGrid *g, int colunas)
{
    // The column count is the caller's, because the same look serves lists of two and three
    // columns.
    g->setColCount(colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return g;
}

::StringGrid *gradeLista(QWidget *pai, int colunas)
{
    // For windows built directly on TFormBase, which make their own grid; the two consultation
    // lists get theirs from criaLista.
    auto *g = new ::StringGrid(pai);
    g->setObjectName(QStringLiteral("StringGrid"));
    TFuncGerais::DesenhaGrid(*g);
    return comoLista(g, colunas);
}

// Id and description of the product the list is about, above the grid.
void cabecalhoProduto(QGridLayout *g, QLabel *lbl1, QLineEdit *codigo, QLabel *lbl2, QLineEdit *produto)
{
    // Labels go in row 0 and boxes in row 1 of columns 0 and 1, which leaves columns 2 onward
    // free: TfrmBuscaProm puts its two prices in 2 and 3.
    g->addWidget(lbl1, 0, 0);
    g->addWidget(codigo, 1, 0);
    g->addWidget(lbl2, 0, 1);
    g->addWidget(produto, 1, 1);
    codigo->setFixedWidth(100);
}

// The two windows whose title bar has no buttons: they close only through their own.
void semBotoesDeSistema(QWidget *w)
{
    // CustomizeWindowHint drops the default title bar buttons, and WindowTitleHint then has to ask
    // for the title bar itself.
    w->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}
} // namespace

// ---- TfrmBuscaFam

TfrmBuscaFam::TfrmBuscaFam(QWidget *parent, const janelas::MeiosJanela &m)
    : TConsultaLista(parent, m, Toma::AoClicar, Fecha::Esc)
{
    setObjectName(QStringLiteral("frmBuscaFam"));
    setWindowTitle(QStringLiteral("Consulta Produtos Relacionados a Famílias"));
    // The list is made before the layout below, which places it through StringGrid.
    comoLista(criaLista(), 2);
    edtCodigo = caixaLeitura(this, "edtCodigo", QStringLiteral("0"));
    edtProduto = caixaLeitura(this, "edtProduto");
    lbl1 = rotuloListasProduto(this, "lbl1", QStringLiteral("Id Prod"));
    lbl2 = rotuloListasProduto(this, "lbl2", QStringLiteral("Descrição"));
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    cabecalhoProduto(g, lbl1, edtCodigo, lbl2, edtProduto);
    v->addLayout(g);
    v->addWidget(StringGrid, 1);
    resize(560, 360);
    FormCreate();
}

// Clears the answer on showing, so a window shown again does not start with the previous reply.
void TfrmBuscaFam::FormShow()
{
    pIncluiFamilia = false;
}

// The question comes up on a close event whatever caused it, Escape included. The reply is stored
// before the base class handles the event, so escolhida() already has it by then. A "no" comes
// back as false, not as an empty optional.
void TfrmBuscaFam::closeEvent(QCloseEvent *event)
{
    pIncluiFamilia = Confirma(QStringLiteral("Inclui Toda a Família na Promoção ?"));
    TConsultaLista::closeEvent(event);
}

// ---- TfrmBuscaProm

TfrmBuscaProm::TfrmBuscaProm(QWidget *parent, const janelas::MeiosJanela &m)
    : TConsultaLista(parent, m, Toma::AoClicar, Fecha::Esc)
{
    setObjectName(QStringLiteral("frmBuscaProm"));
    setWindowTitle(QStringLiteral("Consulta Produto em Promoção Ativa"));
    comoLista(criaLista(), 2);
    edtCodigo = caixaLeitura(this, "edtCodigo", QStringLiteral("0"));
    edtProduto = caixaLeitura(this, "edtProduto");
    lbl8 = rotuloListasProduto(this, "lbl8", QStringLiteral("Preço Promoção"));
    edtPromocaoP = caixaLeitura(this, "edtPromocaoP");
    lbl9 = rotuloListasProduto(this, "lbl9", QStringLiteral("Preço Retorno"));
    edtRetornoP = caixaLeitura(this, "edtRetornoP");
    lbl1 = rotuloListasProduto(this, "lbl1", QStringLiteral("Id Prod"));
    lbl2 = rotuloListasProduto(this, "lbl2", QStringLiteral("Descrição"));
    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    cabecalhoProduto(g, lbl1, edtCodigo, lbl2, edtProduto);
    g->addWidget(lbl8, 0, 2);
    g->addWidget(edtPromocaoP, 1, 2);
    g->addWidget(lbl9, 0, 3);
    g->addWidget(edtRetornoP, 1, 3);
    v->addLayout(g);
    v->addWidget(StringGrid, 1);
    resize(640, 360);
    FormCreate();
}

// ---- TfrmInativos

TfrmInativos::TfrmInativos(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmInativos"));
    setWindowTitle(QStringLiteral(" Itens Inativos ou Marcados p/ Exclusão"));
    semBotoesDeSistema(this);
    StringGrid = gradeLista(this, 3);
    // Starting size for a window opened without a list; the constructor that takes the items sets
    // its own count.
    StringGrid->setRowCount(8);
    StringGrid->verticalHeader()->setDefaultSectionSize(24);
    Btc2 = new TColorButton(QStringLiteral("Retorna a Importação de XML "), this);
    Btc2->setObjectName(QStringLiteral("Btc2"));
    Btc2->setBackColor(QColor(0, 0, 128));
    Btc2->setForeColor(Qt::white);
    Btc2->setMinimumHeight(34);
    auto *v = new QVBoxLayout(this);
    v->addWidget(StringGrid, 1);
    v->addWidget(Btc2);
    resize(600, 320);
    connect(Btc2, &QPushButton::clicked, this, &TfrmInativos::Btc2Click);
    FormCreate();
}

// Delegates first so that the grid exists, then sets it up again for the list. Within this class
// the type is written ::StringGrid because the member of the same name hides it.
TfrmInativos::TfrmInativos(const QList<Item> &itens, QWidget *parent, const janelas::MeiosJanela &m) : TfrmInativos(parent, m)
{
    ::StringGrid &g = *StringGrid;
    g.setColCount(3);
    g.verticalHeader()->setDefaultSectionSize(22);
    janelas::montaTitulos(&g, {{" Id", 90}, {" Descrição", 380}, {" Status", 90}});
    TFuncGerais::LimpaGrid(g, g.RowCount());
    // One title row plus ten item rows. With 12 items, rows 1 to 10 are filled and the last two
    // items are not shown; with 3, only rows 1 to 3 get text.
    g.setRowCount(11);
    for (int i = 0; i < qMin(int(itens.size()), 10); ++i)
    {
        const Item &item = itens[i];
        // Row 0 holds the titles, hence i + 1. The leading space lines the text up with the
        // titles, which start with one too.
        g.setCells(0, i + 1, u' ' + item.id);
        g.setCells(1, i + 1, u' ' + item.descricao);
        g.setCells(2, i + 1, item.excluido ? QStringLiteral(" Excluído") : QStringLiteral(" Desativado"));
    }
}

TfrmInativos::~TfrmInativos() = default;

// With no buttons in the title bar, this is the way out the window offers.
void TfrmInativos::Btc2Click()
{
    close();
}

// ---- TfrmInfCusto

TfrmInfCusto::TfrmInfCusto(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmInfCusto"));
    setWindowTitle(QStringLiteral(" Informar o Custo da Mercadoria "));
    semBotoesDeSistema(this);
    lbl_Id = rotuloListasProduto(this, "lbl_Id", {});
    lbl_desc = rotuloListasProduto(this, "lbl_desc", {});
    lbl_CustUnit = rotuloListasProduto(this, "lbl_CustUnit", QStringLiteral("Custo Unitário"));
    edt_CustUnit = new QLineEdit(this);
    edt_CustUnit->setObjectName(QStringLiteral("edt_CustUnit"));
    setMaxLength(edt_CustUnit, 8);
    Btc_Grava = new QPushButton(QStringLiteral("Confirma"), this);
    Btc_Grava->setObjectName(QStringLiteral("Btc_Grava"));
    Btc_Abandona = new QPushButton(QStringLiteral("Abandona"), this);
    Btc_Abandona->setObjectName(QStringLiteral("Btc_Abandona"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(lbl_Id);
    v->addWidget(lbl_desc);
    auto *custo = new QHBoxLayout;
    custo->addWidget(lbl_CustUnit);
    custo->addWidget(edt_CustUnit);
    v->addLayout(custo);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Btc_Grava);
    botoes->addWidget(Btc_Abandona);
    v->addLayout(botoes);
    resize(380, 170);
    connect(Btc_Grava, &QPushButton::clicked, this, &TfrmInfCusto::Btc_GravaClick);
    connect(Btc_Abandona, &QPushButton::clicked, this, &TfrmInfCusto::Btc_AbandonaClick);
    FormCreate();
    OnKeyDown(edt_CustUnit, &TFormBase::keydown);
    OnKeyPress(edt_CustUnit, &TFormBase::SoNumerosDecimais5);
    OnEnter(edt_CustUnit, &TFormBase::ChangeEnter);
    OnExit(edt_CustUnit, &TFormBase::ChangeExit);
}

// The given cost goes both to the box and to m_custo. Until it is confirmed, m_custo keeps that
// value, so custo() returns it however the window closes.
TfrmInfCusto::TfrmInfCusto(const Item &item, QWidget *parent, const janelas::MeiosJanela &m) : TfrmInfCusto(parent, m)
{
    lbl_Id->setText(QStringLiteral("Id ") + item.id);
    lbl_desc->setText(item.descricao);
    edt_CustUnit->setText(item.custo);
    m_custo = item.custo;
}

TfrmInfCusto::~TfrmInfCusto() = default;

// The text is taken as typed, with no conversion to a number here, so the caller receives a string
// just as it gave one.
void TfrmInfCusto::Btc_GravaClick()
{
    m_custo = edt_CustUnit->text();
    close();
}

// Puts the box back as well, so that edt_CustUnit and custo() agree. A close by another route
// leaves the typed text in the box, which is why callers should read custo() and not the box.
void TfrmInfCusto::Btc_AbandonaClick()
{
    edt_CustUnit->setText(m_custo);
    close();
}
