/*
 * Gives a TCrudPadrao window that it does not own the widgets and actions for keeping groups of
 * products. Texts and callbacks such as listaPacotada and consultaProdutos come in through Forma,
 * and the database is reached through the window's meios(). Reading and inclusion go through
 * sql(), alteration and deletion through comLog(), which ties them to the change log. An
 * alteration carries two things from btnEditarClick to alterar: m_antes, filled by comLog().antes,
 * and m_originais, the items at the start. mostra, FormClose, habilita and desabilita are for the
 * window to call.
 */
#include "registries/grupamentos/Grupos.h"

#include "core/janelas/Controles.h"
#include "core/janelas/Crud_Padrao.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/Relogio.h"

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

using namespace janelas;

namespace grupamentos
{
namespace
{
// Title row 0 is counted, which leaves rows 1 to 14 for products at the start.
constexpr int LinhasIniciaisGrupos = 15;
const QString SeparadorGrupos = QStringLiteral(" - ");

// The text before the first " - ".
QString antes(const QString &texto)
{
    return TFuncGerais::parteTexto(texto, SeparadorGrupos);
}

// The text after the first " - ": a description holding " - " stays whole.
QString depois(const QString &texto)
{
    // In "3 - CAFE - 500 G" the separator is at 1, so the result starts at 1 + 3 = 4: "CAFE - 500
    // G". Without a separator the result is empty.
    const int i = texto.indexOf(SeparadorGrupos);
    return i < 0 ? QString() : texto.mid(i + SeparadorGrupos.size());
}

// The titles live in row 0 of the grid itself, so Qt's headers are hidden. Cells cannot be edited
// and a click selects one whole row, which lets the "+" and "X" handlers work from currentRow
// alone.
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
    g->horizontalHeader()->setStretchLastSection(true);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

// Typing never searches or edits the tree; arrows still move in it.
class SoSetas : public QObject
{
public:
    using QObject::QObject;
    // True swallows the key, false lets it through to the tree. Delete, Backspace and Tab need the
    // test by key code, because their text is a control character and not printable. The watched
    // object is not checked, so the filter belongs on the tree alone.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *k = static_cast<QKeyEvent *>(event);
        const bool tecla = k->key() == Qt::Key_Delete || k->key() == Qt::Key_Space || k->key() == Qt::Key_Tab ||
                           k->key() == Qt::Key_Backspace;
        const bool imprimivel = !k->text().isEmpty() && k->text().at(0).isPrint();
        return tecla || imprimivel;
    }
};
} // namespace

// Works on a window owned elsewhere. The lambdas capture this and use janela as context: Qt drops
// the connections when the window is destroyed, but until then this object must stay alive, since
// its widgets can still send signals. FormCreate and OnKeyPress follow setupUi, which has created
// the widgets and declared the fields by then.
Grupos::Grupos(TCrudPadrao &janela, janelas::Alteracoes &alteracoes, Forma forma)
    : m_janela(janela), m_alteracoes(alteracoes), m_t(std::move(forma))
{
    m_janela.setObjectName(m_t.nome);
    setupUi();
    QObject::connect(btnConsulta, &QPushButton::clicked, &janela, [this] { btnConsultaClick(); });
    QObject::connect(btnNovoProd, &QPushButton::clicked, &janela, [this] { btnNovoProdClick(); });
    QObject::connect(btnExcluiProd, &QPushButton::clicked, &janela, [this] { btnExcluiProdClick(); });
    QObject::connect(tvGruposEspeciais, &QTreeWidget::currentItemChanged, &janela,
                     [this] { tvGruposEspeciaisChange(); });
    // The tree is the filter's parent and deletes it, so no pointer is kept.
    tvGruposEspeciais->installEventFilter(new SoSetas(tvGruposEspeciais));
    janela.FormCreate();
    janela.OnKeyPress(edtNomeGrupo, [](QObject *, QChar &k) { k = k.toUpper(); });
}

// Creates the widgets with the window as parent, so they are freed with the window and not with
// this object. They have to exist before defineCampos, which takes their pointers along with the
// rules for each mode.
void Grupos::setupUi()
{
    m_janela.setWindowTitle(m_t.titulo);
    m_janela.resize(1000, 640);
    QWidget *w = &m_janela;
    auto edit = [w](const QString &nome)
    {
        auto *e = new QLineEdit(w);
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
    // Read-only in any mode: these boxes are filled from the tree, not by typing.
    for (QLineEdit *e : {edtCodGrupo, edtCodProduto, edtDescricaoProd})
        e->setReadOnly(true);
    edtCodGrupo->setMaximumWidth(90);
    edtCodProduto->setMaximumWidth(90);
    tvGruposEspeciais = new QTreeWidget(w);
    tvGruposEspeciais->setHeaderHidden(true);
    stgProdutos = criaGrade(QStringLiteral("stgProdutos"), w);
    stgSelecao = criaGrade(QStringLiteral("stgSelecao"), w);
    btnConsulta = new QPushButton(QStringLiteral("Consulta"), w);
    btnConsulta->setObjectName(QStringLiteral("btnConsulta"));
    btnNovoProd = new QPushButton(QStringLiteral("+"), w);
    btnNovoProd->setObjectName(QStringLiteral("btnNovoProd"));
    btnNovoProd->setToolTip(QStringLiteral("Inclui produto ..."));
    btnExcluiProd = new QPushButton(QStringLiteral("X"), w);
    btnExcluiProd->setObjectName(QStringLiteral("btnExcluiProd"));
    btnExcluiProd->setToolTip(QStringLiteral("Exclui produto ..."));
    // the name is typed on inclusion only; the products are added and removed on inclusion and alteration
    m_janela.defineCampos({{.widget = edtCodigoGrupo, .automatico = true, .limpaEmRepouso = true},
                           {.widget = edtNomeGrupo, .limite = 20, .chave = true, .limpaEmRepouso = true},
                           {.widget = btnNovoProd},
                           {.widget = btnExcluiProd}});

    auto *topo = new QGridLayout;
    topo->addWidget(rotulo(QStringLiteral("Código"), w), 0, 0);
    topo->addWidget(edtCodigoGrupo, 1, 0);
    topo->addWidget(rotulo(QStringLiteral("Nome do grupamento"), w), 0, 1);
    topo->addWidget(edtNomeGrupo, 1, 1);
    topo->addWidget(btnConsulta, 1, 2);
    topo->addWidget(rotulo(QStringLiteral("Grupo"), w), 0, 3);
    topo->addWidget(edtCodGrupo, 1, 3);
    topo->addWidget(rotulo(QStringLiteral("Produto"), w), 0, 4);
    topo->addWidget(edtCodProduto, 1, 4);
    topo->addWidget(rotulo(QStringLiteral("Descrição do produto"), w), 0, 5);
    topo->addWidget(edtDescricaoProd, 1, 5);
    topo->setColumnStretch(1, 1);
    topo->setColumnStretch(5, 2);
    m_janela.layoutPrincipal()->addLayout(topo);

    auto *esquerdaBox = new QGroupBox(QStringLiteral("Produtos a serem selecionados."), w);
    // Held in a member, unlike direita, so that more controls can be placed under the left grid
    // after setupUi.
    esquerda = new QVBoxLayout(esquerdaBox);
    esquerda->addWidget(stgProdutos, 1);
    auto *meio = new QVBoxLayout;
    meio->addStretch(1);
    meio->addWidget(btnNovoProd);
    meio->addWidget(btnExcluiProd);
    meio->addStretch(1);
    auto *direitaBox = new QGroupBox(QStringLiteral("Itens do novo grupamento."), w);
    auto *direita = new QVBoxLayout(direitaBox);
    direita->addWidget(stgSelecao, 1);
    auto *grades = new QHBoxLayout;
    grades->addWidget(tvGruposEspeciais, 3);
    grades->addWidget(esquerdaBox, 3);
    grades->addLayout(meio);
    grades->addWidget(direitaBox, 3);
    m_janela.layoutPrincipal()->addLayout(grades, 1);
}

bool Grupos::conecta()
{
    // Without the qualifier the name would resolve to this member, which takes no argument.
    return janelas::conecta(&m_janela);
}

void Grupos::desconecta()
{
    m_janela.meios().banco.Desconecta();
}

// Built anew on each call from the window's current connection, so conecta has to come first.
GrupamentosSql Grupos::sql() const
{
    return GrupamentosSql(m_janela.meios().banco.conexao(), m_t.tipo);
}

// Also built anew on each call; the state that must last from antes to altera is held in m_antes.
GrupamentosComLog Grupos::comLog() const
{
    return GrupamentosComLog(m_janela.meios().banco, m_alteracoes, m_t.tipo);
}

// Column comes before row here, while QTableWidget::item takes the row first. A missing item and a
// row outside the grid both give empty text, so callers need no range check.
QString celula(const QTableWidget *grid, int col, int row)
{
    const QTableWidgetItem *i = grid->item(row, col);
    return i ? i->text() : QString();
}

// Changing an existing item keeps its font and flags. A new item passes to the grid, which owns it
// from then on; the row has to exist already.
void poeCelula(QTableWidget *grid, int col, int row, const QString &texto)
{
    if (QTableWidgetItem *i = grid->item(row, col))
        i->setText(texto);
    else
        grid->setItem(row, col, new QTableWidgetItem(texto));
}

// The match is on trimmed text, so "15 " finds "15" but "015" does not. An empty code would find
// the first blank row, which is why btnNovoProdClick turns empty codes away beforehand.
int linhaDoCodigo(const QTableWidget *grid, const QString &codigo)
{
    for (int r = 1; r < grid->rowCount(); ++r)
        if (celula(grid, 0, r).trimmed() == codigo.trimmed())
            return r;
    return -1;
}

// When no row is blank the result is the row count itself, an index that does not exist yet; the
// caller has to add that row before writing.
int primeiraLivre(const QTableWidget *grid)
{
    for (int r = 1; r < grid->rowCount(); ++r)
        if (celula(grid, 0, r).trimmed().isEmpty())
            return r;
    return grid->rowCount();
}

// May be called each time the window is shown: the flag lets only the first call reach FormShow,
// so later ones leave the user's work in place.
void Grupos::mostra()
{
    if (!m_mostrada)
    {
        m_mostrada = true;
        FormShow();
    }
}

// Loads the screen first and checks the profile afterwards. The connection is opened again because
// recarregaTreeView closes it when it succeeds. With no connection AcessoPerfil is not asked, and
// the window closes just as it does on a refusal.
void Grupos::FormShow()
{
    m_janela.Repouso();
    inicializaGrid();
    inicializaGridS();
    recarregaTreeView();
    if (!conecta() || !m_janela.meios().acessos.AcessoPerfil(m_t.nome, m_t.titulo))
        m_janela.close();
}

void Grupos::FormClose()
{
    soltaConsultaCompartilhada(m_janela.meios().banco);
    desconecta();
    // Meant to run while the close event is being handled: Qt looks at the attribute after that
    // event, so this same close deletes the window.
    m_janela.setAttribute(Qt::WA_DeleteOnClose);
}

namespace
{
// Empties a grid and writes its title again. setRowCount must precede poeCelula, which cannot
// write to a row that does not exist, and the loop relies on the two title items just written when
// it uses item without a null check.
void preparaGrade(QTableWidget *g)
{
    g->clearContents();
    g->setRowCount(LinhasIniciaisGrupos);
    poeCelula(g, 0, 0, QStringLiteral("     Id"));
    poeCelula(g, 1, 0, QString(27, u' ') + QStringLiteral("Descrição"));
    for (int c = 0; c < 2; ++c)
    {
        QTableWidgetItem *t = g->item(0, c);
        QFont f = t->font();
        f.setBold(true);
        t->setFont(f);
        // Leaving out the selectable flag keeps the title from being highlighted as if it were a
        // product.
        t->setFlags(Qt::ItemIsEnabled);
    }
}
} // namespace

void Grupos::inicializaGrid()
{
    preparaGrade(stgProdutos);
}

void Grupos::inicializaGridS()
{
    preparaGrade(stgSelecao);
}

// Groups consecutive rows under one node, so the query must deliver each group's rows side by
// side: 5, 5, 8 makes two nodes, but 5, 8, 5 would make three. The tree is cleared before the
// read, so it stays empty when false is returned.
bool Grupos::recarregaTreeView()
{
    tvGruposEspeciais->clear();
    QList<LinhaArvore> linhas;
    if (!conecta() || !passoBanco(&m_janela, {.local = m_t.localArvore}, [&] { linhas = sql().arvore(); }))
        return false;
    QTreeWidgetItem *grupo = nullptr;
    QString anterior;
    for (const LinhaArvore &l : linhas)
    {
        // The null test is for the first row, where an empty group code would otherwise equal
        // anterior and no node would be made.
        if (!grupo || l.grupo != anterior)
        {
            grupo = new QTreeWidgetItem(tvGruposEspeciais);
            grupo->setText(0, l.grupo + SeparadorGrupos + l.nomeGrupo);
            anterior = l.grupo;
        }
        (new QTreeWidgetItem(grupo))->setText(0, l.produto + SeparadorGrupos + l.descricao);
    }
    if (tvGruposEspeciais->topLevelItemCount() > 0)
    {
        tvGruposEspeciais->expandAll();
        // Setting null first forces a change of current item, and so a run of
        // tvGruposEspeciaisChange, when the first group is selected.
        tvGruposEspeciais->setCurrentItem(nullptr);
        tvGruposEspeciais->setCurrentItem(tvGruposEspeciais->topLevelItem(0));
    }
    desconecta();
    return true;
}

// Fills the boxes from node texts. A product node takes its group from its parent; a group node
// leaves the product boxes blank for noDeGrupo, if the window supplied one. With no current node
// the boxes just stay cleared.
void Grupos::tvGruposEspeciaisChange()
{
    for (QLineEdit *e : {edtCodigoGrupo, edtNomeGrupo, edtCodGrupo, edtCodProduto, edtDescricaoProd})
        e->clear();
    const QTreeWidgetItem *no = tvGruposEspeciais->currentItem();
    if (!no)
        return;
    pSelectText = no->text(0);
    const QTreeWidgetItem *grupo = no->parent() ? no->parent() : no;
    edtCodigoGrupo->setText(antes(grupo->text(0)));
    // The same code goes to two boxes: the server calls take it from edtCodigoGrupo, the change
    // log's key from edtCodGrupo.
    edtCodGrupo->setText(antes(grupo->text(0)));
    edtNomeGrupo->setText(depois(grupo->text(0)));
    if (no->parent())
    {
        edtCodProduto->setText(antes(no->text(0)));
        edtDescricaoProd->setText(depois(no->text(0)));
    }
    else if (m_t.noDeGrupo)
        m_t.noDeGrupo();
}

// Does this object's part of enabling the window. Outside an inclusion the boxes are left alone,
// because an alteration still needs the code and name in them.
void Grupos::habilita()
{
    if (m_janela.pBotao != janelas::Estado::Inclui)
        return;
    m_janela.Limpa();
    edtNomeGrupo->setFocus();
}

// Counterpart of the end of btnEditarClick. Clearing m_originais before alterar has compared it
// with the grid would lose the removals from the log.
void Grupos::desabilita()
{
    tvGruposEspeciais->setEnabled(true);
    m_originais.clear();
}

void Grupos::btnNovoClick()
{
    // The qualified call runs the base version directly. A plain btnNovoClick() would go to the
    // window's override, and one that forwards to this method would then call itself without end.
    m_janela.TCrudPadrao::btnNovoClick();
    m_janela.Habilita();
}

// Prepares an alteration in a fixed order: check that a group is chosen, let comLog().antes fill
// m_antes while the data is still unchanged, enable the window, and load the items. If the items
// cannot be loaded, the window returns to rest.
void Grupos::btnEditarClick()
{
    m_janela.TCrudPadrao::btnEditarClick();
    bool numero = false;
    // Only the numero flag is wanted here; it is false for empty text as well as for text that is
    // not a whole number.
    edtCodigoGrupo->text().trimmed().toLongLong(&numero);
    if (!numero || edtNomeGrupo->text().trimmed().isEmpty())
    {
        m_janela.Mensagem(m_t.semGrupoAlterar, m_t.tituloMsg);
        m_janela.Repouso();
        return;
    }
    const QString chave = edtCodGrupo->text().trimmed();
    if (!conecta() ||
        !passoBanco(&m_janela, {.local = m_t.localLista, .depois = [this] { m_janela.Repouso(); }},
                    [&] { comLog().antes(m_t.tabelaItens, chave, m_antes); }))
        return;
    m_janela.Habilita();
    if (!listarGrupo())
    {
        m_janela.Repouso();
        return;
    }
    // Another node would replace the code and name that alterar reads, so the tree is locked until
    // desabilita.
    tvGruposEspeciais->setEnabled(false);
}

// Shows the group's items in the right grid and remembers them in m_originais, the list alterar
// compares with. The grid is reset first, so a failed read leaves it empty.
bool Grupos::listarGrupo()
{
    inicializaGridS();
    QList<Item> itens;
    if (!conecta() || !passoBanco(&m_janela, {.local = m_t.localLista},
                                  [&] { itens = sql().itens(edtCodigoGrupo->text().trimmed().toLongLong()); }))
        return false;
    m_originais = itens;
    // The extra row is for the title: 14 items fit in the starting 15 rows, while 18 items need
    // 19.
    stgSelecao->setRowCount(qMax(LinhasIniciaisGrupos, int(itens.size()) + 1));
    for (int i = 0; i < itens.size(); ++i)
    {
        poeCelula(stgSelecao, 0, i + 1, itens[i].produto);
        poeCelula(stgSelecao, 1, i + 1, itens[i].descricao);
    }
    desconecta();
    return true;
}

void Grupos::btnConsultaClick()
{
    if (m_janela.pBotao != janelas::Estado::Inclui && m_janela.pBotao != janelas::Estado::Altera)
    {
        m_janela.Mensagem(QStringLiteral("Escolha primeiro o tipo de operação.\n    Botões \"Novo\" ou \"Alterar\")"),
                          m_t.tituloMsg);
        return;
    }
    // Called without a test, unlike noDeGrupo, so the window must supply it.
    m_t.consultaProdutos();
}

// Filling the first blank row keeps the codes together from row 1 down. With every data row of a
// 15-row grid taken, r is 15, so the count is raised to 16 before the cells are written.
bool Grupos::acrescentaSelecao(const QString &codigo, const QString &descricao)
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

// Adds the product chosen on the left to the group on the right. Row -1 (nothing current) and row
// 0 (the title) are both below 1 and do nothing. Only an empty row 1 brings the hint to use the
// look-up, since a filled grid may still have blank rows at its end.
void Grupos::btnNovoProdClick()
{
    const int r = stgProdutos->currentRow();
    if (r < 1)
        return;
    if (celula(stgProdutos, 0, 1).trimmed().isEmpty())
    {
        m_janela.Mensagem(QStringLiteral("Clique no botão consulta para carregar os produtos desejados."),
                          m_t.tituloMsgPonto);
        return;
    }
    const QString codigo = celula(stgProdutos, 0, r).trimmed();
    if (codigo.isEmpty())
        return;
    if (!acrescentaSelecao(codigo, celula(stgProdutos, 1, r)))
    {
        m_janela.Mensagem(QStringLiteral("Este item já foi relacionado."), m_t.tituloMsgPonto);
        return;
    }
    stgSelecao->setRowCount(stgSelecao->rowCount() + 1);
}

void Grupos::btnExcluiProdClick()
{
    // removals reach the change log only with a saved alteration
    const int r = stgSelecao->currentRow();
    if (r < 1)
        return;
    // The rows below move up, so the codes stay without gaps and row 1 stays a valid test for an
    // empty selection in incluir.
    stgSelecao->removeRow(r);
}

// The connection is opened here for incluir and alterar, which count on it. A false from either
// leaves mode and grids untouched, so that the user can try again.
void Grupos::btnSalvarClick()
{
    if (!conecta())
        return;
    if (m_janela.pBotao == janelas::Estado::Inclui && !incluir())
        return;
    if (m_janela.pBotao == janelas::Estado::Altera && !alterar())
        return;
    fimOperacao();
}

// Adds a group with a single server call that takes the name, today's date, the user's name and
// the packed products. The server reports by text: a reply starting with "Ok" is success, and
// another reply is shown and keeps the window in inclusion.
bool Grupos::incluir()
{
    if (edtNomeGrupo->text().trimmed().isEmpty() || celula(stgSelecao, 0, 1).trimmed().isEmpty())
    {
        m_janela.Mensagem(QStringLiteral("Informe um nome para o agrupamento e seus componentes."), m_t.tituloMsgPonto);
        return false;
    }
    const QString lista = m_t.listaPacotada();
    if (lista.isEmpty())
    {
        m_janela.Mensagem(QStringLiteral("Os registros não foram gravados."), m_t.tituloMsgPonto);
        return true;
    }
    QString resposta;
    if (!passoBanco(&m_janela, {.local = m_t.localInsert},
                    [&]
                    {
                        resposta = sql().inclui(edtNomeGrupo->text(), TFuncGerais::Dat_Car(relogio::hoje()),
                                                TFuncGerais::campoTripa(m_janela.sessao().nomeUsuario), lista);
                    }))
        return false;
    if (!resposta.startsWith(QStringLiteral("Ok")))
    {
        m_janela.Mensagem(resposta, m_t.tituloMsgPonto);
        return false;
    }
    m_janela.Mensagem(m_t.incluido, m_t.tituloMsgPonto);
    return true;
}

// Replaces the group's products with the packed list and has comLog() record the change. m_antes
// must come from the btnEditarClick that opened this alteration.
bool Grupos::alterar()
{
    const QString lista = m_t.listaPacotada();
    if (lista.isEmpty())
    {
        m_janela.Mensagem(QStringLiteral("O registro não pode estar vazio."), m_t.tituloMsgPonto);
        return false;
    }
    const QString chave = edtCodGrupo->text().trimmed();
    const QString nome = edtNomeGrupo->text();
    // one deletion row per product the saved list no longer holds
    QList<Item> removidos;
    // Worked out from the grid before the database step. With 4, 5 and 6 at the start and 4, 6 and
    // 9 now, removidos holds only 5; a product that was removed and added back does not count.
    for (const Item &i : m_originais)
        if (linhaDoCodigo(stgSelecao, i.produto) < 0)
            removidos << i;
    QString resposta;
    ResultadoLog resultado;
    if (!passoBanco(&m_janela, {.local = m_t.localUpdate},
                    [&]
                    {
                        resultado = comLog().altera(m_antes, edtCodigoGrupo->text(), lista,
                                                    m_t.complemento + chave + QStringLiteral("  Descrição: ") + nome,
                                                    m_t.tabelaGrupo, nome, removidos, resposta);
                    }))
        return false;
    if (!resultado)
    {
        // a refused change log took the alteration back with it
        m_janela.Mensagem(resultado.nada() ? resposta : resultado.texto + QStringLiteral(". Registro não alterado."),
                          m_t.tituloMsgPonto);
        return false;
    }
    m_janela.Mensagem(m_t.alterado, m_t.tituloMsgPonto);
    return true;
}

// Ends a successful save: drops m_antes, puts the window at rest and reads the tree again. The
// last desconecta covers a failed reading, where recarregaTreeView leaves without disconnecting.
void Grupos::fimOperacao()
{
    m_antes = {};
    // Clicks and keys stay queued here, so a second click on a button is not handled before
    // Repouso has run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    m_janela.Repouso();
    inicializaGrid();
    inicializaGridS();
    recarregaTreeView();
    fechaConsultaCompartilhada(m_janela.meios().banco);
    desconecta();
}

// Leaves the tree as it is, because excluiGrupo has already read it again.
void Grupos::fimExclusao()
{
    m_janela.Repouso();
    inicializaGrid();
    inicializaGridS();
    fechaConsultaCompartilhada(m_janela.meios().banco);
    desconecta();
}

// The log text is taken from the boxes before the deletion, because the new tree selection
// overwrites them. A group must be selected beforehand: an empty code box would turn into code 0.
bool Grupos::excluiGrupo(const QString &tituloSucesso)
{
    const QString chave = edtCodGrupo->text().trimmed();
    const qint64 codigo = edtCodigoGrupo->text().trimmed().toLongLong();
    const QString texto = QStringLiteral("Id Grupo: ") + chave + QStringLiteral(" Descr: ") + edtNomeGrupo->text() +
                          chave + u' ' + edtDescricaoProd->text();
    QString resposta;
    ResultadoLog resultado;
    if (!conecta() || !passoBanco(&m_janela, {.local = m_t.localDelete},
                                  [&]
                                  { resultado = comLog().exclui(codigo, m_t.tabelaGrupo, chave, texto, resposta); }))
        return false;
    if (!resultado)
    {
        m_janela.Mensagem(resultado.nada() ? resposta : resultado.texto + QStringLiteral(". Registro não excluído."),
                          tituloSucesso);
        return false;
    }
    m_janela.Mensagem(QStringLiteral("Registro excluído com sucesso"), tituloSucesso);
    recarregaTreeView();
    return true;
}

// Drops m_antes together with the edits, so that the next alteration starts from its own reading.
// The tree is not read again, since nothing was saved.
void Grupos::btnDesfazClick()
{
    m_antes = {};
    m_janela.TCrudPadrao::btnDesfazClick();
    m_janela.Repouso();
    inicializaGrid();
    inicializaGridS();
}
} // namespace grupamentos
