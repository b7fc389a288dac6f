/*
 * Builds the main product window, with a search line, the grid, a panel with the selected
 * product's details and the action buttons, and ties their signals to the handlers. The
 * constructor makes the model first, then the widgets, and connects them last, because each step
 * uses what the one before created. FormShow clears the search state, loads the grid and fills the
 * panel from it, and closes the window if the access check refuses. Afterwards a click, Enter or
 * an arrow key in the grid refreshes the panel through JogaDados.
 */
#include "catalog/grade/frm_ProdutosGrade.h"

#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/grade/ModeloGrade.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Used as the window title, which FormShow also passes to the access check, so changing this text
// changes what that check is asked about.
const QString TfrmProdutosGrade::Titulo = QStringLiteral("Grade Principal de Produtos");

using namespace catalog::grade;

namespace
{
// A display box for the detail panel. Without focus it is skipped by Tab, and clicking it leaves
// the keyboard where it was, so the arrow keys go on working in the grid.
QLineEdit *caixaProdutosGrade(const QString &nome, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}
} // namespace

TfrmProdutosGrade::TfrmProdutosGrade(QWidget *parent, const janelas::Meios &m) : TFormBase(parent, m), m_faces(m)
{
    mostraSoNaPrimeira();
    // Has to exist before setupUi, because montaGrade hands it to the view. The window is its
    // parent and deletes it.
    m_modelo = new ModeloGrade(this);
    setupUi();
    FormCreate();
    frxReport1.addDataset(&frxUserDataSet1);
    // The callback captures this window, so the report must not ask for values after the window is
    // gone.
    frxReport1.onGetValue = [this](const QString &name) { return frxReport1GetValue(name); };
    // Connected last, so that signals sent while the widgets are built and FormCreate runs do not
    // reach the handlers.
    conecta();
}

TfrmProdutosGrade::~TfrmProdutosGrade() = default;

// Widgets are made in the window's tab order: heading, search line, grid, detail panel, buttons.
void TfrmProdutosGrade::setupUi()
{
    // montaCabecalho comes first because it creates the widgets that montaTopo and montaJanela
    // only place. The layouts returned here have no owner until montaJanela puts them into the
    // window's main layout, so a layout left out there would be leaked.
    montaCabecalho();
    QHBoxLayout *topo = montaTopo();
    montaGrade();
    QGroupBox *painel = montaPainel();
    QVBoxLayout *acoes = montaBotoes();
    montaJanela(topo, painel, acoes);
}

void TfrmProdutosGrade::montaCabecalho()
{
    // This name is the other half of the access check in FormShow, so treat it as a key and not as
    // a free label.
    setObjectName(QStringLiteral("frmProdutosGrade"));
    setWindowTitle(Titulo);
    // Qt::Window keeps this a window of its own even when it has a parent. The flags are given as
    // a full set, so a button not listed here may be missing from the title bar.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(1320, 690);

    lblDica = new QLabel(QStringLiteral("Click sobre o Cabeçaho da Grade Ordena Crescente ou Decrescente,  Duplo "
                                        "Click Seleciona a Coluna para Argumento de Pesquisa (Filtro)"),
                         this);
    // Works on a copy of the label's own font, so family and size stay and just the weight
    // changes.
    QFont negrito = lblDica->font();
    negrito.setBold(true);
    lblDica->setFont(negrito);
    lblDica->setStyleSheet(QStringLiteral("color: rgb(0, 64, 128);"));

    edt_Consulta = new QLineEdit(this);
    edt_Consulta->setObjectName(QStringLiteral("edt_Consulta"));
    // Conditions are not typed here. The box still accepts focus, unlike the detail boxes, so its
    // text can be selected and copied.
    edt_Consulta->setReadOnly(true);
    setMaxLength(edt_Consulta, 200);
    edt_Consulta->setMinimumWidth(480);
    edt_Consulta->setStyleSheet(QStringLiteral("QLineEdit { background: rgb(254, 253, 235); color: black; }"));
    btnBusca = new QPushButton(QStringLiteral("Pesquisar"), this);
    btnBusca->setObjectName(QStringLiteral("btnBusca"));
    btn_Limpa = new QPushButton(QStringLiteral("Limpa Pesquisa"), this);
    btn_Limpa->setObjectName(QStringLiteral("btn_Limpa"));
    edtRegistros = caixaProdutosGrade(QStringLiteral("edtRegistros"), this);
    edtRegistros->setAlignment(Qt::AlignRight);
    edtRegistros->setFixedWidth(90);
    img_Aguarde = new QLabel(QStringLiteral("Acesso ao Banco ..."), this);
    img_Aguarde->setObjectName(QStringLiteral("img_Aguarde"));
    img_Aguarde->setStyleSheet(QStringLiteral(
        "QLabel { background: rgb(255, 240, 160); color: black; padding: 2px 10px; font-weight: bold; }"));
    // Hidden explicitly, so that showing the window does not show the notice too. While hidden it
    // takes no room in the layout.
    img_Aguarde->hide();
}

QHBoxLayout *TfrmProdutosGrade::montaTopo()
{
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Condição de Pesquisa:"), this));
    // The condition box has the only stretch in this row, so it takes the extra width when the
    // window grows.
    topo->addWidget(edt_Consulta, 1);
    topo->addWidget(btnBusca);
    topo->addWidget(btn_Limpa);
    topo->addSpacing(12);
    topo->addWidget(new QLabel(QStringLiteral("Registros Retornados"), this));
    topo->addWidget(edtRegistros);
    return topo;
}

// The view shows m_modelo and does not sort by itself, as sorting is not enabled on it; title
// clicks are handled by JvDBGrid1TitleClick, connected in conecta.
void TfrmProdutosGrade::montaGrade()
{
    JvDBGrid1 = new QTableView(this);
    JvDBGrid1->setObjectName(QStringLiteral("JvDBGrid1"));
    JvDBGrid1->setModel(m_modelo);
    JvDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click selects the whole record and one record at a time, which suits a panel that shows a
    // single product.
    JvDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    JvDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    JvDBGrid1->setWordWrap(false);
    JvDBGrid1->verticalHeader()->setDefaultSectionSize(17);
    // Row heights are fixed at 17 pixels, so they can neither be dragged nor grow with the
    // content.
    JvDBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    JvDBGrid1->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QHeaderView *titulos = JvDBGrid1->horizontalHeader();
    // The user may drag columns to another place. The header signals still give the model's column
    // number, not the position on screen, so handlers can use it directly with ModeloGrade.
    titulos->setSectionsMovable(true);
    titulos->setSectionsClickable(true);
    titulos->setSortIndicatorShown(true);
    titulos->setHighlightSections(false);
    titulos->setDefaultSectionSize(64);
    // Section -1 means that no column carries the sort arrow at the start, when the rows are in
    // the order of the query.
    titulos->setSortIndicator(-1, Qt::AscendingOrder);
    QFont fonteGrade = JvDBGrid1->font();
    // One point smaller than the default, but not below 7: 9 becomes 8, and 7.5 becomes 7. A font
    // sized in pixels reports -1 here and also ends at 7.
    fonteGrade.setPointSizeF(qMax(7.0, fonteGrade.pointSizeF() - 1));
    JvDBGrid1->setFont(fonteGrade);
}

// Creates the boxes first and places them afterwards, so their position on screen is set by the
// poe calls alone. The boxes belong to the panel and start empty.
QGroupBox *TfrmProdutosGrade::montaPainel()
{
    auto *painel = new QGroupBox(QStringLiteral("Dados do Produto Selecionado"), this);
    edt_Id = caixaProdutosGrade(QStringLiteral("edt_Id"), painel);
    edt_Descricao = caixaProdutosGrade(QStringLiteral("edt_Descricao"), painel);
    edt_Produto = caixaProdutosGrade(QStringLiteral("edt_Produto"), painel);
    edt_Marca = caixaProdutosGrade(QStringLiteral("edt_Marca"), painel);
    edt_Unidade = caixaProdutosGrade(QStringLiteral("edt_Unidade"), painel);
    edt_Qtd = caixaProdutosGrade(QStringLiteral("edt_Qtd"), painel);
    edt_Categoria = caixaProdutosGrade(QStringLiteral("edt_Categoria"), painel);
    edt_DescCategoria = caixaProdutosGrade(QStringLiteral("edt_DescCategoria"), painel);
    edt_CnpjFab = caixaProdutosGrade(QStringLiteral("edt_CnpjFab"), painel);
    edt_RazaoFab = caixaProdutosGrade(QStringLiteral("edt_RazaoFab"), painel);
    edt_Und = caixaProdutosGrade(QStringLiteral("edt_Und"), painel);
    edt_Fator = caixaProdutosGrade(QStringLiteral("edt_Fator"), painel);
    edt_NCM = caixaProdutosGrade(QStringLiteral("edt_NCM"), painel);
    edt_Cest = caixaProdutosGrade(QStringLiteral("edt_Cest"), painel);
    edt_IdPerfil = caixaProdutosGrade(QStringLiteral("edt_IdPerfil"), painel);
    edt_PerfilFiscal = caixaProdutosGrade(QStringLiteral("edt_PerfilFiscal"), painel);
    edt_Beneficio = caixaProdutosGrade(QStringLiteral("edt_Beneficio"), painel);
    edt_Cfop = caixaProdutosGrade(QStringLiteral("edt_Cfop"), painel);
    edt_CstVarejo = caixaProdutosGrade(QStringLiteral("edt_CstVarejo"), painel);
    edt_ICMS = caixaProdutosGrade(QStringLiteral("edt_ICMS"), painel);
    edt_RedBc = caixaProdutosGrade(QStringLiteral("edt_RedBc"), painel);
    edt_Fecp = caixaProdutosGrade(QStringLiteral("edt_Fecp"), painel);
    edt_CstPisCof = caixaProdutosGrade(QStringLiteral("edt_CstPisCof"), painel);
    edt_NatRec = caixaProdutosGrade(QStringLiteral("edt_NatRec"), painel);
    edt_Markup = caixaProdutosGrade(QStringLiteral("edt_Markup"), painel);
    edt_Markup->setAlignment(Qt::AlignRight);
    ck_Gondola = new QCheckBox(QStringLiteral("Imprime Gondola ?"), painel);
    ck_Estoque = new QCheckBox(QStringLiteral("Controla Estoque  ?"), painel);
    ck_CredIcms = new QCheckBox(QStringLiteral("Permite Crédito ICMS"), painel);
    for (QCheckBox *c : {ck_Gondola, ck_Estoque, ck_CredIcms})
    {
        // Ignoring the mouse and the focus makes the check boxes display-only without the grey
        // look of disabled ones.
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setFocusPolicy(Qt::NoFocus);
    }

    auto *p = new QGridLayout(painel);
    p->setHorizontalSpacing(6);
    p->setVerticalSpacing(3);
    // (caption, box, row, column, column span of the box)
    auto poe = [p, painel](const char *rotulo, QWidget *w, int linha, int col, int span = 1)
    {
        // The caption goes in column col and the box in the next one, so a field takes two
        // columns. With a span the box runs on: "Descrição" at column 2 with span 3 has its
        // caption in 2 and its box in 3 to 5, and the next field can start at 6. The captions have
        // accents, so they are read as UTF-8.
        p->addWidget(new QLabel(QString::fromUtf8(rotulo), painel), linha, col);
        p->addWidget(w, linha, col + 1, 1, span);
    };
    // Captions stand in the even columns 0 to 6 and boxes in the odd ones 1 to 7. Before adding a
    // field, check that its columns are not already covered by a wide box in the same row.
    poe("Id", edt_Id, 0, 0);
    poe("Descrição", edt_Descricao, 0, 2, 3);
    poe("Markup", edt_Markup, 0, 6);
    poe("Produto", edt_Produto, 1, 0);
    poe("Marca", edt_Marca, 1, 2);
    poe("Unidade", edt_Unidade, 1, 4);
    poe("Qtd.", edt_Qtd, 1, 6);
    poe("Categoria", edt_Categoria, 2, 0);
    poe("Desc.Categoria", edt_DescCategoria, 2, 2);
    poe("Und.Compra", edt_Und, 2, 4);
    poe("Fator", edt_Fator, 2, 6);
    poe("CNPJ Fab.", edt_CnpjFab, 3, 0);
    poe("Razão Social", edt_RazaoFab, 3, 2);
    poe("NCM", edt_NCM, 3, 4);
    poe("CEST", edt_Cest, 3, 6);
    poe("Perfil Fiscal", edt_IdPerfil, 4, 0);
    poe("Desc.Perfil", edt_PerfilFiscal, 4, 2);
    poe("Benefício", edt_Beneficio, 4, 4);
    poe("CFOP", edt_Cfop, 4, 6);
    poe("CST", edt_CstVarejo, 5, 0);
    poe("% ICMS", edt_ICMS, 5, 2);
    poe("% Red.BC", edt_RedBc, 5, 4);
    poe("% Fecp", edt_Fecp, 5, 6);
    poe("CST Pis/Cofins", edt_CstPisCof, 6, 0, 3);
    poe("Nat.Receita", edt_NatRec, 6, 4);
    auto *checks = new QHBoxLayout;
    checks->addWidget(ck_Gondola);
    checks->addWidget(ck_Estoque);
    checks->addWidget(ck_CredIcms);
    checks->addStretch();
    // The check boxes have a row layout of their own across all eight columns, so their widths do
    // not disturb the columns above.
    p->addLayout(checks, 7, 0, 1, 8);
    // Extra width goes to the box columns, while the caption columns keep their size. Column 3
    // gets 3 parts of 9, the others 2 each, as it holds long texts such as the company name and
    // the descriptions.
    for (int c : {1, 3, 5, 7})
        p->setColumnStretch(c, c == 3 ? 3 : 2);
    return painel;
}

// Returns the column of buttons at the right of the panel. The buttons are created from top to
// bottom, so the Tab key follows the order seen on screen.
QVBoxLayout *TfrmProdutosGrade::montaBotoes()
{
    auto botao = [this](const QString &nome, const QString &texto, QWidget *dono)
    {
        auto *b = new QPushButton(texto, dono);
        b->setObjectName(nome);
        // In a dialog, Qt lets an auto-default button answer Enter. Switching that off leaves
        // Enter free for the grid, where eventFilter uses it to refresh the panel.
        b->setAutoDefault(false);
        b->setMinimumHeight(28);
        return b;
    };
    auto *cadastro = new QGroupBox(QStringLiteral("Cadastramento"), this);
    btnNovo = botao(QStringLiteral("btnNovo"), QStringLiteral("Novo"), cadastro);
    btnNovoRed = botao(QStringLiteral("btnNovoRed"), QStringLiteral("Resumido"), cadastro);
    auto *cad = new QHBoxLayout(cadastro);
    cad->addWidget(btnNovo);
    cad->addWidget(btnNovoRed);
    btnEditar = botao(QStringLiteral("btnEditar"), QStringLiteral("Alterar"), this);
    btnConsAlt = botao(QStringLiteral("btnConsAlt"), QStringLiteral("Consulta/Altera"), this);
    btnVisualiza = botao(QStringLiteral("btnVisualiza"), QStringLiteral("Visualizar"), this);
    btn8 = botao(QStringLiteral("btn8"), QStringLiteral("Estatísticas"), this);
    btnComprasVendas = botao(QStringLiteral("btnComprasVendas"), QStringLiteral("Compras x Vendas"), this);
    btnDeletar = botao(QStringLiteral("btnDeletar"), QStringLiteral("Excluir"), this);
    btnExcel = botao(QStringLiteral("btnExcel"), QStringLiteral("Exporta"), this);
    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    SpeedButton1->setToolTip(QStringLiteral("Estatísticas"));
    SpeedButton2 = new QToolButton(this);
    SpeedButton2->setObjectName(QStringLiteral("SpeedButton2"));
    SpeedButton2->setIcon(style()->standardIcon(QStyle::SP_FileDialogInfoView));
    SpeedButton2->setToolTip(QStringLiteral("Estatísticas"));

    auto *acoes = new QVBoxLayout;
    acoes->addWidget(cadastro);
    // The order in this list is the order on screen. A new button has to be added here as well as
    // created above.
    for (QPushButton *b : {btnEditar, btnConsAlt, btnVisualiza, btn8, btnComprasVendas, btnDeletar, btnExcel})
        acoes->addWidget(b);
    auto *glifos = new QHBoxLayout;
    glifos->addWidget(SpeedButton1);
    glifos->addWidget(SpeedButton2);
    glifos->addStretch();
    acoes->addLayout(glifos);
    // The stretch at the end takes the spare height, so the buttons stay together at the top.
    acoes->addStretch();
    return acoes;
}

// Joins the parts: hint line, search line, grid, then the panel with the buttons beside it. Adding
// the layouts here gives them their owner.
void TfrmProdutosGrade::montaJanela(QHBoxLayout *topo, QGroupBox *painel, QVBoxLayout *acoes)
{
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(painel, 1);
    baixo->addLayout(acoes);

    auto *dica = new QHBoxLayout;
    dica->addWidget(lblDica);
    // Pushes the wait notice to the right edge, so the hint does not move when the notice appears.
    dica->addStretch();
    dica->addWidget(img_Aguarde);
    auto *v = new QVBoxLayout(this);
    v->addLayout(dica);
    v->addLayout(topo);
    // The grid is the one item with a vertical stretch, so a taller window shows more rows.
    v->addWidget(JvDBGrid1, 1);
    v->addLayout(baixo);
}

void TfrmProdutosGrade::conecta()
{
    QHeaderView *titulos = JvDBGrid1->horizontalHeader();
    // A double click on a title first delivers a single click, so JvDBGrid1TitleClick runs before
    // JvDBGrid1TitleBtnDblClick. Both handlers must cope with that order.
    connect(titulos, &QHeaderView::sectionClicked, this, &TfrmProdutosGrade::JvDBGrid1TitleClick);
    connect(titulos, &QHeaderView::sectionDoubleClicked, this, &TfrmProdutosGrade::JvDBGrid1TitleBtnDblClick);
    // The clicked index is dropped because JogaDados takes the current row from the grid, which is
    // already the clicked one when this signal arrives.
    connect(JvDBGrid1, &QTableView::clicked, this, [this] { JogaDados(); });
    // Key events go to the view itself, so the filter is set there; mouse events go to its
    // viewport and do not pass through this filter.
    JvDBGrid1->installEventFilter(this);
    connect(btnBusca, &QPushButton::clicked, this, &TfrmProdutosGrade::btnBuscaClick);
    connect(btn_Limpa, &QPushButton::clicked, this, &TfrmProdutosGrade::btn_LimpaClick);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmProdutosGrade::btnNovoClick);
    connect(btnNovoRed, &QPushButton::clicked, this, &TfrmProdutosGrade::btnNovoRedClick);
    connect(btnEditar, &QPushButton::clicked, this, &TfrmProdutosGrade::btnEditarClick);
    connect(btnConsAlt, &QPushButton::clicked, this, &TfrmProdutosGrade::btnConsAltClick);
    connect(btnVisualiza, &QPushButton::clicked, this, &TfrmProdutosGrade::btnVisualizaClick);
    connect(btn8, &QPushButton::clicked, this, &TfrmProdutosGrade::btn8Click);
    // Both tool buttons are shortcuts to the same handler as btn8, so a change in btn8Click
    // affects all three.
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmProdutosGrade::btn8Click);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfrmProdutosGrade::btn8Click);
    connect(btnComprasVendas, &QPushButton::clicked, this, &TfrmProdutosGrade::btnComprasVendasClick);
    connect(btnDeletar, &QPushButton::clicked, this, &TfrmProdutosGrade::btnDeletarClick);
    connect(btnExcel, &QPushButton::clicked, this, &TfrmProdutosGrade::btnExcelClick);
}

bool TfrmProdutosGrade::eventFilter(QObject *watched, QEvent *event)
{
    // Enter, and releasing Up or Down, refresh the panel from the grid's current row.
    if (watched == JvDBGrid1)
    {
        // Enter acts on the press, as it does not depend on a move. The arrows wait for the
        // release, because the filter sees a press before the grid has moved: with row 4 current,
        // pressing Down would still read row 4, while at the release row 5 is current.
        if (event->type() == QEvent::KeyPress && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                                                  static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter))
            JogaDados();
        else if (event->type() == QEvent::KeyRelease && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Up ||
                                                         static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down))
            JogaDados();
    }
    // Nothing is swallowed here, so the keys handled above go the same way as other events, and
    // the base class decides whether the grid receives them.
    return TFormBase::eventFilter(watched, event);
}

void TfrmProdutosGrade::FormShow()
{
    mostraAguarde(false);
    // The message and the chosen search field are emptied, so nothing from an earlier use of the
    // window remains.
    pMensagemForm.clear();
    campo.clear();
    pPublic_PisCof = catalog::codigos::CstPisCofinsLista;
    // The grid has to be loaded before JogaDados, which fills the panel from the grid's current
    // row.
    carregaDbGrid();
    JogaDados();
    MatrizPesquisa();
    pMatriz_SQL.clear();
    // The search button is hidden again whenever this method runs, even if a search had made it
    // visible.
    btnBusca->hide();
    // The check gets the object name and title set in montaCabecalho, and a refusal closes the
    // window. Keep it after both are set.
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
        close();
}
