/*
 * Runs a window that keeps named groups of products, from the tree that lists them to the server
 * calls that add, alter and delete them. Picking a tree node fills the code and name boxes, which
 * later steps read back; products move from the left grid to stgSelecao. Saving packs the right
 * grid into one list and sends it through incluir or alterar, chosen by pBotao, and fimOperacao
 * then resets the window. An alteration has to start in btnEditarClick, which makes the first
 * change-log call and loads m_originais, against which alterar finds the removed products.
 */
#include "registries/grupamentos/GrupamentoBase.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/Relogio.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

using namespace grupamentos;
using namespace janelas;

namespace
{
// The count includes title row 0, so a fresh grid offers 14 data rows, numbered 1 to 14.
constexpr int LinhasIniciaisGrupamentoBase = 15;
const QString SeparadorGrupamentoBase = QStringLiteral(" - ");

// The text before the first " - ".
QString antes(const QString &texto)
{
    return TFuncGerais::parteTexto(texto, SeparadorGrupamentoBase);
}

// The text after the first " - ": a description holding " - " stays whole.
QString depois(const QString &texto)
{
    // In "12 - ARROZ - TIPO 1" the separator is found at 2 and is 3 characters long, so the text
    // from position 5 on is returned: "ARROZ - TIPO 1". Text without a separator gives an empty
    // string, not the whole text.
    const int i = texto.indexOf(SeparadorGrupamentoBase);
    return i < 0 ? QString() : texto.mid(i + SeparadorGrupamentoBase.size());
}

// Builds a two-column grid that can be selected by row but not edited. Qt's own headers are hidden
// because row 0 serves as the title; there are no rows at all until preparaGrade has run.
QTableWidget *criaGrade(const QString &nome, QWidget *parent)
{
    auto *g = new QTableWidget(parent);
    g->setObjectName(nome);
    g->setColumnCount(2);
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setColumnWidth(0, 50);
    g->setColumnWidth(1, 300);
    // The last column takes whatever width is left, so the 300 above is only a starting value.
    g->horizontalHeader()->setStretchLastSection(true);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}
} // namespace

// Builds the widgets first, because the connections and the event filter need them and setupUi
// reads its captions from m_t. textos has been moved from by then, so the body may use only m_t.
// The tree is still empty when its signal is connected; its nodes come with FormShow, so
// noDeGrupo, pure virtual here, is not needed during construction.
TGrupamentoBase::TGrupamentoBase(Textos textos, QWidget *parent) : TCrudPadrao(parent), m_t(std::move(textos))
{
    setupUi();
    connect(btnConsulta, &QPushButton::clicked, this, &TGrupamentoBase::btnConsultaClick);
    connect(btnNovoProd, &QPushButton::clicked, this, &TGrupamentoBase::btnNovoProdClick);
    connect(btnExcluiProd, &QPushButton::clicked, this, &TGrupamentoBase::btnExcluiProdClick);
    connect(tvGruposEspeciais, &QTreeWidget::currentItemChanged, this, &TGrupamentoBase::tvGruposEspeciaisChange);
    tvGruposEspeciais->installEventFilter(this);
    FormCreate();
    // k is a reference, which is how the handler replaces the typed character with its capital.
    OnKeyPress(edtNomeGrupo, [](QObject *, QChar &k) { k = k.toUpper(); });
}

// Creates the widgets, hands the ones that depend on the window's mode to defineCampos, and lays
// everything out: labels over boxes at the top, then tree, left grid, buttons and right grid side
// by side. defineCampos comes after the widgets because it takes their pointers.
void TGrupamentoBase::setupUi()
{
    setWindowTitle(m_t.titulo);
    resize(1000, 640);
    auto edit = [this](const QString &nome) {
        auto *e = new QLineEdit(this);
        e->setObjectName(nome);
        return e;
    };
    edtCodigoGrupo = edit(QStringLiteral("edtCodigoGrupo"));
    edtCodigoGrupo->setMaximumWidth(90);
    edtNomeGrupo = edit(QStringLiteral("edtNomeGrupo"));
    edtNomeGrupo->setToolTip(m_t.dicaNome);
    edtCodGrupo = edit(QStringLiteral("edtCodGrupo"));
    edtCodProduto = edit(QStringLiteral("edtCodProduto"));
    edtDescricaoProd = edit(QStringLiteral("edtDescricaoProd"));
    // These three only show the chosen node, so they are read-only whatever the mode; the code and
    // name boxes are left to defineCampos.
    for (QLineEdit *e : {edtCodGrupo, edtCodProduto, edtDescricaoProd})
        e->setReadOnly(true);
    edtCodGrupo->setMaximumWidth(90);
    edtCodProduto->setMaximumWidth(90);
    tvGruposEspeciais = new QTreeWidget(this);
    tvGruposEspeciais->setHeaderHidden(true);
    stgProdutos = criaGrade(QStringLiteral("stgProdutos"), this);
    stgSelecao = criaGrade(QStringLiteral("stgSelecao"), this);
    btnConsulta = new QPushButton(QStringLiteral("Consulta"), this);
    btnConsulta->setObjectName(QStringLiteral("btnConsulta"));
    btnNovoProd = new QPushButton(QStringLiteral("+"), this);
    btnNovoProd->setObjectName(QStringLiteral("btnNovoProd"));
    btnNovoProd->setToolTip(QStringLiteral("Inclui produto ..."));
    btnExcluiProd = new QPushButton(QStringLiteral("X"), this);
    btnExcluiProd->setObjectName(QStringLiteral("btnExcluiProd"));
    btnExcluiProd->setToolTip(QStringLiteral("Exclui produto ..."));
    // the name is typed on inclusion only; the products are added and removed on inclusion and alteration
    defineCampos({{.widget = edtCodigoGrupo, .automatico = true, .limpaEmRepouso = true},
                  {.widget = edtNomeGrupo, .limite = 20, .chave = true, .limpaEmRepouso = true},
                  {.widget = btnNovoProd},
                  {.widget = btnExcluiProd}});

    auto *topo = new QGridLayout;
    topo->addWidget(rotulo(QStringLiteral("Código"), this), 0, 0);
    topo->addWidget(edtCodigoGrupo, 1, 0);
    topo->addWidget(rotulo(QStringLiteral("Nome do grupamento"), this), 0, 1);
    topo->addWidget(edtNomeGrupo, 1, 1);
    topo->addWidget(btnConsulta, 1, 2);
    topo->addWidget(rotulo(QStringLiteral("Grupo"), this), 0, 3);
    topo->addWidget(edtCodGrupo, 1, 3);
    topo->addWidget(rotulo(QStringLiteral("Produto"), this), 0, 4);
    topo->addWidget(edtCodProduto, 1, 4);
    topo->addWidget(rotulo(QStringLiteral("Descrição do produto"), this), 0, 5);
    topo->addWidget(edtDescricaoProd, 1, 5);
    topo->setColumnStretch(1, 1);
    topo->setColumnStretch(5, 2);
    layoutPrincipal()->addLayout(topo);

    auto *esquerdaBox = new QGroupBox(QStringLiteral("Produtos a serem selecionados."), this);
    m_esquerda = new QVBoxLayout(esquerdaBox);
    m_esquerda->addWidget(stgProdutos, 1);
    auto *meio = new QVBoxLayout;
    meio->addStretch(1);
    meio->addWidget(btnNovoProd);
    meio->addWidget(btnExcluiProd);
    meio->addStretch(1);
    auto *direitaBox = new QGroupBox(QStringLiteral("Itens do novo grupamento."), this);
    auto *direita = new QVBoxLayout(direitaBox);
    direita->addWidget(stgSelecao, 1);
    auto *grades = new QHBoxLayout;
    grades->addWidget(tvGruposEspeciais, 3);
    grades->addWidget(esquerdaBox, 3);
    grades->addLayout(meio);
    grades->addWidget(direitaBox, 3);
    layoutPrincipal()->addLayout(grades, 1);
}

bool TGrupamentoBase::conecta()
{
    // The qualifier is needed: a plain conecta(this) would find this class's own conecta, which
    // takes no argument.
    return janelas::conecta(this);
}

void TGrupamentoBase::desconecta()
{
    dados().Desconecta();
}

// Makes a new object on each call over the shared connection, so callers run conecta first.
GrupamentosSql TGrupamentoBase::sql() const
{
    return GrupamentosSql(dados().FDConnection1, m_t.tipo);
}

// Takes column before row, the reverse of QTableWidget::item. Qt returns null for a cell without
// an item and for a row past the end, and both come back as empty text; incluir can therefore look
// at row 1 even after rows were removed.
QString TGrupamentoBase::celula(const QTableWidget *grid, int col, int row)
{
    const QTableWidgetItem *i = grid->item(row, col);
    return i ? i->text() : QString();
}

// Reuses an item that is already there, which keeps its font and flags; otherwise the grid becomes
// the owner of a new one. The row must exist, so callers raise setRowCount first.
void TGrupamentoBase::poeCelula(QTableWidget *grid, int col, int row, const QString &texto)
{
    if (QTableWidgetItem *i = grid->item(row, col))
        i->setText(texto);
    else
        grid->setItem(row, col, new QTableWidgetItem(texto));
}

// Compares trimmed text, not numbers: " 7 " matches "7" but "07" does not. An empty code would
// match the first blank row, so it has to be ruled out before asking, as btnNovoProdClick does.
int TGrupamentoBase::linhaDoCodigo(const QTableWidget *grid, const QString &codigo)
{
    for (int r = 1; r < grid->rowCount(); ++r)
        if (celula(grid, 0, r).trimmed() == codigo.trimmed())
            return r;
    return -1;
}

// A full grid gives one past its last row, which acrescentaSelecao takes as the sign to add a row:
// with 15 rows and codes in 1 to 14 the result is 15.
int TGrupamentoBase::primeiraLivre(const QTableWidget *grid)
{
    for (int r = 1; r < grid->rowCount(); ++r)
        if (celula(grid, 0, r).trimmed().isEmpty())
            return r;
    return grid->rowCount();
}

void TGrupamentoBase::showEvent(QShowEvent *event)
{
    TCrudPadrao::showEvent(event);
    // Qt sends a show event again when a hidden window reappears; the flag keeps FormShow to the
    // first one, so a later one does not reset the mode and the grids.
    if (!m_mostrada)
    {
        m_mostrada = true;
        FormShow();
    }
}

void TGrupamentoBase::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadrao::closeEvent(event);
}

// Returning true stops the key before the tree sees it. Delete, Backspace and Tab are named by key
// code because their text is a control character, which isPrint rejects; letters and digits are
// caught by their text. Arrow keys carry no text and match neither test, so they pass on.
bool TGrupamentoBase::eventFilter(QObject *watched, QEvent *event)
{
    // typing never searches or edits the tree; arrows still move in it
    if (watched == tvGruposEspeciais && event->type() == QEvent::KeyPress)
    {
        const auto *k = static_cast<QKeyEvent *>(event);
        const bool tecla = k->key() == Qt::Key_Delete || k->key() == Qt::Key_Space || k->key() == Qt::Key_Tab ||
                           k->key() == Qt::Key_Backspace;
        const bool imprimivel = !k->text().isEmpty() && k->text().at(0).isPrint();
        if (tecla || imprimivel)
            return true;
    }
    return TCrudPadrao::eventFilter(watched, event);
}

// Puts the window at rest with empty grids and a loaded tree, and then checks the user's profile.
// recarregaTreeView ends by disconnecting, hence the new conecta before AcessoPerfil. If either
// fails, the window closes.
void TGrupamentoBase::FormShow()
{
    Repouso();
    inicializaGrid();
    inicializaGridS();
    recarregaTreeView();
    if (!conecta() || !dados().AcessoPerfil(m_t.nome, m_t.titulo))
        close();
}

void TGrupamentoBase::FormClose()
{
    soltaConsultaCompartilhada(dados());
    desconecta();
    // Qt tests this attribute after the close event has been handled, so setting it here is early
    // enough for this same close to delete the window.
    setAttribute(Qt::WA_DeleteOnClose);
}

namespace
{
// Brings a grid back to its starting state. The order matters: the rows must exist before
// poeCelula can write, and both title cells must be written before the loop reads them with item,
// which would otherwise return null.
void preparaGrade(QTableWidget *g)
{
    g->clearContents();
    g->setRowCount(LinhasIniciaisGrupamentoBase);
    TGrupamentoBase::poeCelula(g, 0, 0, QStringLiteral("     Id"));
    TGrupamentoBase::poeCelula(g, 1, 0, QString(27, u' ') + QStringLiteral("Descrição"));
    for (int c = 0; c < 2; ++c)
    {
        QTableWidgetItem *t = g->item(0, c);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        // Enabled but not selectable, so the title is not highlighted like a product. It can still
        // become the current row, which is why the button handlers test for r < 1.
        t->setFlags(Qt::ItemIsEnabled);
    }
}
} // namespace

void TGrupamentoBase::inicializaGrid()
{
    preparaGrade(stgProdutos);
}

void TGrupamentoBase::inicializaGridS()
{
    preparaGrade(stgSelecao);
}

// Rebuilds the tree with a node per group and its products below. A group's rows have to arrive
// together, since a new node starts whenever the code differs from the row before: codes 1, 1, 2
// give two nodes, while 1, 2, 1 would give three. A failed read returns false and leaves the tree
// empty, as it was cleared beforehand.
bool TGrupamentoBase::recarregaTreeView()
{
    tvGruposEspeciais->clear();
    QList<LinhaArvore> linhas;
    if (!conecta() || !passoBanco(this, {.local = m_t.localArvore}, [&] { linhas = sql().arvore(); }))
        return false;
    QTreeWidgetItem *grupo = nullptr;
    QString anterior;
    for (const LinhaArvore &l : linhas)
    {
        // Testing grupo as well covers the first row: an empty first code would equal the empty
        // anterior, and its product would have no node to hang from.
        if (!grupo || l.grupo != anterior)
        {
            grupo = new QTreeWidgetItem(tvGruposEspeciais);
            grupo->setText(0, l.grupo + SeparadorGrupamentoBase + l.nomeGrupo);
            anterior = l.grupo;
        }
        (new QTreeWidgetItem(grupo))->setText(0, l.produto + SeparadorGrupamentoBase + l.descricao);
    }
    if (tvGruposEspeciais->topLevelItemCount() > 0)
    {
        tvGruposEspeciais->expandAll();
        // Going through null makes sure that the current item changes, so tvGruposEspeciaisChange
        // runs and fills the boxes.
        tvGruposEspeciais->setCurrentItem(nullptr);
        tvGruposEspeciais->setCurrentItem(tvGruposEspeciais->topLevelItem(0));
    }
    desconecta();
    return true;
}

// Splits the current node's text into the boxes, taking the group's part from the parent when the
// node is a product: "7 - BEBIDAS" gives code 7 and name BEBIDAS. The boxes are cleared first so
// that nothing stays from the node before; on a group node noDeGrupo runs last and finds the
// product boxes empty.
void TGrupamentoBase::tvGruposEspeciaisChange()
{
    for (QLineEdit *e : {edtCodigoGrupo, edtNomeGrupo, edtCodGrupo, edtCodProduto, edtDescricaoProd})
        e->clear();
    const QTreeWidgetItem *no = tvGruposEspeciais->currentItem();
    if (!no)
        return;
    pSelectText = no->text(0);
    const QTreeWidgetItem *grupo = no->parent() ? no->parent() : no;
    edtCodigoGrupo->setText(antes(grupo->text(0)));
    // Both boxes get the same code: edtCodigoGrupo is what the server functions are given, while
    // edtCodGrupo is read as the change log's key.
    edtCodGrupo->setText(antes(grupo->text(0)));
    edtNomeGrupo->setText(depois(grupo->text(0)));
    if (no->parent())
    {
        edtCodProduto->setText(antes(no->text(0)));
        edtDescricaoProd->setText(depois(no->text(0)));
    }
    else
        noDeGrupo();
}

// Only an inclusion starts with blank fields; an alteration keeps the code and name, which
// listarGrupo and alterar read afterwards.
void TGrupamentoBase::Habilita()
{
    TCrudPadrao::Habilita();
    if (pBotao != janelas::Estado::Inclui)
        return;
    Limpa();
    edtNomeGrupo->setFocus();
}

// Gives the tree back and drops the items kept for comparison. It must not run before alterar has
// finished, because without m_originais no removal would be logged.
void TGrupamentoBase::Desabilita()
{
    TCrudPadrao::Desabilita();
    tvGruposEspeciais->setEnabled(true);
    m_originais.clear();
}

void TGrupamentoBase::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    Habilita();
}

// Opens the selected group for alteration. The change-log call with 1 comes before anything is
// changed; alterar repeats the same query with 2. If the items cannot be loaded, the window goes
// back to rest.
void TGrupamentoBase::btnEditarClick()
{
    TCrudPadrao::btnEditarClick();
    bool numero = false;
    // Empty text is not a number either, so a window with no group chosen is also turned away
    // here.
    edtCodigoGrupo->text().trimmed().toLongLong(&numero);
    if (!numero || edtNomeGrupo->text().trimmed().isEmpty())
    {
        Mensagem(m_t.semGrupoAlterar, m_t.tituloMsg);
        Repouso();
        return;
    }
    const QString chave = edtCodGrupo->text().trimmed();
    if (!conecta() || !passoBanco(this, {.local = m_t.localLista, .depois = [this] { Repouso(); }},
                                  [&]
                                  {
                                      dados().TransfCampos(m_t.tabelaItens);
                                      dados().TransfDados(GrupamentosSql::sqlItensLog(m_t.tipo), chave, 1,
                                                          {{QStringLiteral("id"), chave.toLongLong()}});
                                  }))
        return;
    Habilita();
    if (!listarGrupo())
    {
        Repouso();
        return;
    }
    // Choosing another node would overwrite the code and name that alterar is going to use, so the
    // tree stays off until Desabilita.
    tvGruposEspeciais->setEnabled(false);
}

// Loads the group's items into the right grid and keeps a copy in m_originais for alterar. On
// failure the grid is already emptied.
bool TGrupamentoBase::listarGrupo()
{
    inicializaGridS();
    QList<Item> itens;
    if (!conecta() || !passoBanco(this, {.local = m_t.localLista},
                                  [&] { itens = sql().itens(edtCodigoGrupo->text().trimmed().toLongLong()); }))
        return false;
    m_originais = itens;
    // One row more than the items, for the title, and at least the starting 15: 5 items leave 15
    // rows, 20 items make 21.
    stgSelecao->setRowCount(qMax(LinhasIniciaisGrupamentoBase, int(itens.size()) + 1));
    for (int i = 0; i < itens.size(); ++i)
    {
        poeCelula(stgSelecao, 0, i + 1, itens[i].produto);
        poeCelula(stgSelecao, 1, i + 1, itens[i].descricao);
    }
    desconecta();
    return true;
}

void TGrupamentoBase::btnConsultaClick()
{
    if (pBotao != janelas::Estado::Inclui && pBotao != janelas::Estado::Altera)
    {
        Mensagem(QStringLiteral("Escolha primeiro o tipo de operação.\n    Botões \"Novo\" ou \"Alterar\")"),
                 m_t.tituloMsg);
        return;
    }
    consultaProdutos();
}

// Uses the first blank row so that codes have no gaps from row 1 on; the packed list ends at the
// first row without a code. When rows 1 to 14 are taken, r is 15 and the grid grows to 16.
bool TGrupamentoBase::acrescentaSelecao(const QString &codigo, const QString &descricao)
{
    if (linhaDoCodigo(stgSelecao, codigo) >= 0)
        return false;
    const int r = primeiraLivre(stgSelecao);
    if (r >= stgSelecao->rowCount())
        stgSelecao->setRowCount(r + 1);
    poeCelula(stgSelecao, 0, r, codigo.trimmed());
    poeCelula(stgSelecao, 1, r, descricao);
    return true;
}

// Copies the current product of the left grid to the right one. Testing r < 1 turns away both no
// current row (-1) and the title (0). An empty first data row means that the grid holds no
// products yet and gets a message; a blank row further down is ignored silently.
void TGrupamentoBase::btnNovoProdClick()
{
    const int r = stgProdutos->currentRow();
    if (r < 1)
        return;
    if (celula(stgProdutos, 0, 1).trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Clique no botão consulta para carregar os produtos desejados."), m_t.tituloMsgPonto);
        return;
    }
    const QString codigo = celula(stgProdutos, 0, r).trimmed();
    if (codigo.isEmpty())
        return;
    if (!acrescentaSelecao(codigo, celula(stgProdutos, 1, r)))
    {
        Mensagem(QStringLiteral("Este item já foi relacionado."), m_t.tituloMsgPonto);
        return;
    }
    stgSelecao->setRowCount(stgSelecao->rowCount() + 1);
}

void TGrupamentoBase::btnExcluiProdClick()
{
    // removals reach the change log only with a saved alteration
    const int r = stgSelecao->currentRow();
    if (r < 1)
        return;
    // Removing the row, rather than blanking its cells, moves the rows below up and leaves no gap
    // that would cut the packed list short.
    stgSelecao->removeRow(r);
}

// Connects for both kinds of saving, since incluir and alterar do not do it themselves. When one
// returns false the reset is skipped, so the user can correct the data and save again.
void TGrupamentoBase::btnSalvarClick()
{
    if (!conecta())
        return;
    if (pBotao == janelas::Estado::Inclui && !incluir())
        return;
    if (pBotao == janelas::Estado::Altera && !alterar())
        return;
    fimOperacao();
}

// Sends the name and the packed products in one server call. Looking at row 1 is enough to see
// whether there are products, because they fill the grid from the top. An answer that starts with
// "Ok" is success; other text is shown as it came.
bool TGrupamentoBase::incluir()
{
    if (edtNomeGrupo->text().trimmed().isEmpty() || celula(stgSelecao, 0, 1).trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe um nome para o agrupamento e seus componentes."), m_t.tituloMsgPonto);
        return false;
    }
    const QString lista = listaPacotada();
    if (lista.isEmpty())
    {
        Mensagem(QStringLiteral("Os registros não foram gravados."), m_t.tituloMsgPonto);
        return true;
    }
    QString resposta;
    if (!passoBanco(this, {.local = m_t.localInsert},
                    [&]
                    {
                        resposta = sql().inclui(edtNomeGrupo->text(), TFuncGerais::Dat_Car(relogio::hoje()),
                                                TFuncGerais::campoTripa(sessao().nomeUsuario), lista);
                    }))
        return false;
    if (!resposta.startsWith(QStringLiteral("Ok")))
    {
        Mensagem(resposta, m_t.tituloMsgPonto);
        return false;
    }
    Mensagem(m_t.incluido, m_t.tituloMsgPonto);
    return true;
}

// Sends the whole new list, not the differences, and pairs the update with its log through
// GravaComLog. The lambdas capture by reference, which is how resposta and resultado get out of
// the database step.
bool TGrupamentoBase::alterar()
{
    const QString lista = listaPacotada();
    if (lista.isEmpty())
    {
        Mensagem(QStringLiteral("O registro não pode estar vazio."), m_t.tituloMsgPonto);
        return false;
    }
    const QString chave = edtCodGrupo->text().trimmed();
    const QString nome = edtNomeGrupo->text();
    QString resposta;
    ResultadoLog resultado;
    const auto muda = [&]
    {
        resposta = sql().altera(edtCodigoGrupo->text(), lista);
        return resposta.startsWith(QStringLiteral("Ok"));
    };
    // Logs the items first and then switches logAlt.tabela to the group's table, under which the
    // removals go.
    const auto log = [&]
    {
        dados().logAlt.complemento = m_t.complemento + chave + QStringLiteral("  Descrição: ") + nome;
        ResultadoLog r = dados().TransfDados(GrupamentosSql::sqlItensLog(m_t.tipo), chave, 2,
                                             {{QStringLiteral("id"), chave.toLongLong()}});
        // one deletion row per product the saved list no longer holds
        dados().logAlt.tabela = m_t.tabelaGrupo;
        // With products 10, 20 and 30 at the start and 10, 30 and 40 in the grid now, one row is
        // written, for 20. Testing r skips the remaining rows after a failure, and that failure is
        // what log returns.
        for (const Item &i : m_originais)
            if (r && linhaDoCodigo(stgSelecao, i.produto) < 0)
                r = dados().TransfDados(QStringLiteral("Id Grupo: ") + chave + QStringLiteral(" Descr: ") + nome +
                                            QStringLiteral(" Item ") + i.produto + u' ' + i.descricao,
                                        chave, 3);
        return r;
    };
    if (!passoBanco(this, {.local = m_t.localUpdate}, [&] { resultado = dados().GravaComLog(muda, log); }))
        return false;
    if (!resultado)
    {
        Mensagem(resultado.nada() ? resposta : resultado.texto, m_t.tituloMsgPonto);
        return false;
    }
    Mensagem(m_t.alterado, m_t.tituloMsgPonto);
    return true;
}

// Reads the tree again so that it shows what was saved. The closing desconecta matters when that
// reading fails, because recarregaTreeView then returns before its own.
void TGrupamentoBase::fimOperacao()
{
    QCoreApplication::processEvents();
    Repouso();
    inicializaGrid();
    inicializaGridS();
    recarregaTreeView();
    fechaConsultaCompartilhada(dados());
    desconecta();
}

// Does not read the tree, unlike fimOperacao, because excluiGrupo has already done so.
void TGrupamentoBase::fimExclusao()
{
    Repouso();
    inicializaGrid();
    inicializaGridS();
    fechaConsultaCompartilhada(dados());
    desconecta();
}

// Builds the log text from the boxes before deleting, since reloading the tree changes them. The
// code is not checked here: blank text would convert to 0, so a group must be selected before the
// call.
bool TGrupamentoBase::excluiGrupo(const QString &tituloSucesso)
{
    const QString chave = edtCodGrupo->text().trimmed();
    const qint64 codigo = edtCodigoGrupo->text().trimmed().toLongLong();
    const QString texto = QStringLiteral("Id Grupo: ") + chave + QStringLiteral(" Descr: ") + edtNomeGrupo->text() +
                          chave + u' ' + edtDescricaoProd->text();
    QString resposta;
    ResultadoLog resultado;
    if (!conecta() || !passoBanco(this, {.local = m_t.localDelete},
                                  [&]
                                  {
                                      resultado = dados().GravaComLog(
                                          [&]
                                          {
                                              resposta = sql().exclui(codigo);
                                              return resposta.startsWith(QStringLiteral("Ok"));
                                          },
                                          [&]
                                          {
                                              dados().logAlt.tabela = m_t.tabelaGrupo;
                                              return dados().TransfDados(texto, chave, 3);
                                          });
                                  }))
        return false;
    if (!resultado)
    {
        Mensagem(resultado.nada() ? resposta : resultado.texto, tituloSucesso);
        return false;
    }
    Mensagem(QStringLiteral("Registro excluído com sucesso"), tituloSucesso);
    recarregaTreeView();
    return true;
}

// Nothing was saved, so the tree is not read again; whatever was put in the right grid is dropped.
void TGrupamentoBase::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    Repouso();
    inicializaGrid();
    inicializaGridS();
}
