/*
 * Shows the stored buy-X-take-Y promotions in a grid and leads from there to the window for a new
 * one or the editor of an existing one. listaPromocoes fills the grid from the database, and a
 * click on a cell goes through StringGrid1SelectCell, which keeps the row in m_linha and lets
 * Transfere copy it to the detail fields. A double click works from those fields rather than from
 * the grid, so Transfere has to run before the editor can open on the right promotion. The list is
 * read on show, on refresh and after either window is asked for.
 */
#include "pricing/ofertas/frm_PagueXleveY_Raiz.h"

#include "core/janelas/Controles.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pricing/dados/Precos.h"
#include "pricing/ofertas/frm_PagueXleveY.h"

#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString TituloAlteracaoPromocao = QStringLiteral("Alteração Promoção");

// Builds a read-only field, so the details can be selected and copied but change only through
// Transfere.
QLineEdit *detalhe(QWidget *pai, const char *nome, int largura)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setFixedWidth(largura);
    return e;
}
} // namespace

TfrmPagueXleveY_Raiz::TfrmPagueXleveY_Raiz(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmPagueXleveY_Raiz"));
    setWindowTitle(QStringLiteral("Pague X e Leve Y"));
    StringGrid1 = new ::StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    // The eight columns follow the order of the titles below and of the values listaPromocoes
    // writes; Transfere reads them back by the same numbers, 0 for the id to 7 for the store, so a
    // column moved in one place must move in all three.
    StringGrid1->setColCount(8);
    StringGrid1->setFixedCols(1);
    StringGrid1->setRowCount(11);
    janelas::montaTitulos(StringGrid1, {{" iD Promo", 80}, {" Descrição", 290}, {" Início", 80}, {" Fim", 80},
                                        {" Compre X", 80}, {" Leve Y", 80}, {" % Desconto", 80}, {" Loja", 40}});
    TFuncGerais::DesenhaGrid(*StringGrid1);
    img1 = janelas::botao(QStringLiteral("img1"), QStringLiteral("Refresca Tela"), QStringLiteral("Refresca Tela"), this);
    btnInclui = new QPushButton(QStringLiteral("Inclui Nova Promoção"), this);
    btnInclui->setObjectName(QStringLiteral("btnInclui"));
    edtIdPromo = detalhe(this, "edtIdPromo", 70);
    edtDescricao = detalhe(this, "edtDescricao", 300);
    edtInicio = detalhe(this, "edtInicio", 90);
    edtFim = detalhe(this, "edtFim", 90);
    edtQtdComp = detalhe(this, "edtQtdComp", 70);
    edtQtdLeva = detalhe(this, "edtQtdLeva", 70);
    edtPerDesc = detalhe(this, "edtPerDesc", 70);
    edtLoja = detalhe(this, "edtLoja", 220);

    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    int col = 0;
    // The label goes to row 0 and its field to row 1 of the same column; col advances only with
    // the field, which keeps the pair together. After the eight pairs col is 8, an empty column
    // that takes the spare width.
    for (auto [rotulo, w] : std::initializer_list<std::pair<const char *, QWidget *>>{
             {"Id", edtIdPromo}, {"Descrição", edtDescricao}, {"Início", edtInicio}, {"Fim", edtFim},
             {"Qtd.Comprada", edtQtdComp}, {"Qtd.Ofertada", edtQtdLeva}, {"% Desconto", edtPerDesc},
             {"Loja", edtLoja}})
    {
        g->addWidget(janelas::rotulo(QString::fromUtf8(rotulo), this), 0, col);
        g->addWidget(w, 1, col++);
    }
    g->setColumnStretch(col, 1);
    v->addLayout(g);
    v->addWidget(StringGrid1, 1);
    auto *b = new QHBoxLayout;
    b->addWidget(img1);
    b->addStretch(1);
    b->addWidget(btnInclui);
    v->addLayout(b);
    resize(900, 480);

    connect(img1, &QToolButton::clicked, this, &TfrmPagueXleveY_Raiz::img1Click);
    connect(btnInclui, &QPushButton::clicked, this, &TfrmPagueXleveY_Raiz::btnIncluiClick);
    connect(StringGrid1, &QAbstractItemView::doubleClicked, this, &TfrmPagueXleveY_Raiz::StringGrid1DblClick);
    connect(StringGrid1, &::StringGrid::celulaClicada, this, [this](int, int row) { StringGrid1SelectCell(row); });
    // Runs last, when the widgets, the layout and the connections are in place.
    FormCreate();
}

TfrmPagueXleveY_Raiz::~TfrmPagueXleveY_Raiz() = default;

// Entries of the store list are matched on their first two characters, so the code is first
// brought to that width. "00" stands for every store and is answered before the search, and empty
// entries are passed over.
QString TfrmPagueXleveY_Raiz::entradaLoja(const QString &codigo) const
{
    const QString c = TFuncGerais::ZeroEsquerda(codigo, 2);
    if (c == u"00")
        return QStringLiteral("00-Todas as Lojas");
    for (const QString &e : sessao().lojasRede)
        if (!e.isEmpty() && e.left(2) == c)
            return e;
    // a store the chain's list does not hold: its code, so the item editor still works on it
    return c;
}

void TfrmPagueXleveY_Raiz::FormShow()
{
    // Row 0 holds the titles, so the first promotion is in row 1. The list has to be read before
    // Transfere, which copies whatever the grid holds at that moment.
    m_linha = 1;
    listaPromocoes(50);
    Transfere();
}

void TfrmPagueXleveY_Raiz::listaPromocoes(int limite)
{
    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this);
        return;
    }
    // Created at the first successful connection, because it needs the connection object, and kept
    // for the later reads.
    if (!m_dados)
        m_dados = std::make_unique<pagueleve::PagueLeveSql>(meios().banco.conexao());
    QList<pagueleve::Promocao> lista;
    // The query fills a local list, so a failed read returns here with the grid as it was.
    if (!janelas::passoBanco(this,
                             {.local = QStringLiteral("PagueXleveY BuscaPromo"),
                              .texto = QStringLiteral("Erro de Leitura 2 BuscaPromo Cheque a Internet/Firewall, por Favor"),
                              .titulo = QStringLiteral("Erro Lendo Tabela")},
                             [&] { lista = m_dados->promocoes(limite); }))
        return;
    for (int i = 0; i < lista.size(); ++i)
    {
        // Promotion i goes to row i + 1, and the grid grows one row at a time when that row is
        // missing. With the initial 11 rows, the eleventh promotion (i = 10) needs row 11, so the
        // count becomes 12.
        if (i + 1 >= StringGrid1->RowCount())
            StringGrid1->setRowCount(i + 2);
        const auto &p = lista[i];
        // Column 7 gets the bare store code; Transfere turns it into the full store entry for the
        // detail field.
        StringGrid1->setRows(i + 1, {QString::number(p.id), p.descricao, TFuncGerais::RetornaStringData(p.inicio),
                                     TFuncGerais::RetornaStringData(p.fim), p.qtComp.toString(0), p.qtLeva.toString(0),
                                     precos::percentual(p.perDesc).remove(u' '), p.loja});
    }
}

void TfrmPagueXleveY_Raiz::StringGrid1SelectCell(int row)
{
    m_linha = row;
    Transfere();
}

void TfrmPagueXleveY_Raiz::Transfere()
{
    // The title row and a row past the end are ignored, and the fields then keep their former
    // text.
    const int r = m_linha;
    if (r < 1 || r >= StringGrid1->RowCount())
        return;
    edtIdPromo->setText(StringGrid1->Cells(0, r));
    edtDescricao->setText(StringGrid1->Cells(1, r));
    edtInicio->setText(StringGrid1->Cells(2, r));
    edtFim->setText(StringGrid1->Cells(3, r));
    edtQtdComp->setText(StringGrid1->Cells(4, r));
    edtQtdLeva->setText(StringGrid1->Cells(5, r));
    edtPerDesc->setText(StringGrid1->Cells(6, r));
    // A blank row has no store code, so the field is emptied instead of looking up an empty code.
    edtLoja->setText(StringGrid1->Cells(7, r).isEmpty() ? QString() : entradaLoja(StringGrid1->Cells(7, r)));
}

void TfrmPagueXleveY_Raiz::img1Click()
{
    listaPromocoes(30);
}

void TfrmPagueXleveY_Raiz::btnIncluiClick()
{
    // One window for new promotions at a time: a second one is created only when trazAberta finds
    // none open.
    if (!forms::trazAberta<TfrmPagueXleveY>())
    {
        auto *w = new TfrmPagueXleveY(this, meios());
        w->setWindowFlag(Qt::Window);
        // Qt deletes the window when it closes, so no pointer to it is kept here.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        w->raise();
    }
    listaPromocoes(30);
}

void TfrmPagueXleveY_Raiz::StringGrid1DblClick()
{
    // A blank row leaves a description shorter than two characters, and there is nothing to edit.
    if (edtDescricao->text().trimmed().size() < 2 || m_linha < 1)
        return;
    // A promotion ending today can still be changed; one that ended yesterday is refused, and so
    // is an end date that does not parse.
    const auto fim = dataDigitada(edtFim->text());
    if (!fim || *fim < relogio::hoje())
    {
        Mensagem(QStringLiteral("Promoção Já Encerrada"), TituloAlteracaoPromocao);
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Alterar essa Promoção")))
        return;
    // An editor already open keeps its own promotion: the user is told to close it and it is
    // brought to the front, without receiving the new choice.
    if (auto *aberta = forms::aberta<TfrmPagueXleveY_Alt>())
    {
        Mensagem(QStringLiteral("Tela de Alteração Encontra-se Aberta. Feche p/Nova alteração"), TituloAlteracaoPromocao);
        aberta->show();
        aberta->raise();
    }
    else
    {
        // The store goes over as the whole entry shown in edtLoja, not as the bare code of the
        // grid.
        auto *w = new TfrmPagueXleveY_Alt({.loja = edtLoja->text(), .idPromo = edtIdPromo->text()}, this, meios());
        w->setWindowFlag(Qt::Window);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
    }
    listaPromocoes(30);
}

void TfrmPagueXleveY_Raiz::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}
