/*
 * Lists purchase orders in a grid, shows the current one in a disabled header and starts the work
 * on it: change, delete, view, print or match with an XML. A load fills m_linhas, mostraLinhas
 * paints those rows and JogaDados copies the current one to the header and to the order number and
 * closing date that the buttons test. Painting and sorting must therefore end in JogaDados, or the
 * buttons would act on a row no longer current. A double click on a title collects search
 * conditions, which take effect when the search button reloads the list. Closing and receipt
 * decide which actions an order still accepts.
 */
#include "purchasing/grade/frm_PedidosGrade.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/Interfaces.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "purchasing/grade/FiltroPedidos.h"
#include "purchasing/pedidos/PedidosSql.h"
#include "purchasing/pedidos/frm_AltPedidos.h"
#include "purchasing/pedidos/frm_ConsPedidos.h"
#include "purchasing/pedidos/frm_DelPedidos.h"
#include "receipt/xml/frm_ImpNFe.h"
#include "registries/comum/Regime.h"

#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace
{
// Result columns the header reads.
enum Col
{
    // The values are positions in the statement's column list, so a column added or moved there
    // must be matched here. The seven payment terms run from cPr1, positions 11 to 17. NCols is
    // the number of columns requested for each row.
    cPedido = 0, cNome = 1, cRazao = 2, cLimite = 3, cPrazo = 4, cTotal = 5, cObs1 = 6, cObs2 = 7, cDatImp = 8,
    cTipoVenc = 9, cParc = 10, cPr1 = 11, cTipEntrega = 20, cCrt = 22, cEstado = 23, cEndereco = 24,
    cComprador = 27, cCnpj = 28, cTipoId = 29, cDtRec = 30, NCols = 31
};
// Name, UTF-8 caption and width of one grid column. The name serves twice: it marks the sorted
// column and finds the searchable one.
struct TituloGradePedidos
{
    const char *coluna;
    const char *titulo;
    int largura;
};
// The nine shown columns: grid column i shows result column Mostradas[i].
const int Mostradas[] = {cPedido, cNome, cRazao, cLimite, cPrazo, cTotal, cObs1, cObs2, cDtRec};
// Runs parallel to Mostradas: entry i captions the result column Mostradas[i], so both lists
// change together. The last entry, dt_rec, goes with cDtRec.
const TituloGradePedidos Titulos[] = {{"id_pedido_pk", "Pedido Nº", 55},   {"nome", "Comprador", 120},
                                      {"razaosocial", "Fornecedor", 220},  {"dt_limite", "Data Lim.", 55},
                                      {"prazo_ent", "Entrega Dias", 68},   {"tot_pedido", "Total em R$", 70},
                                      {"obs1", "Observações", 650},        {"obs2", "Observações Complementares", 650},
                                      {"dt_rec", "Recebimento AAMMDD", 75}};
const QString TituloAlteracao = QStringLiteral("Alteração de Pedidos");
const QString TituloCruza = QStringLiteral("Cruzamento de Pedidos c/XML");
const QString SemPedido = QStringLiteral("Selecione um Pedido na Grade. Dados serão exibidos no Cabeçano da Tela");
const QString PerguntaFecha = QStringLiteral("Pedido ainda Encontra-se Aberto.Deseja Fechá-lo e Prosseguir ?");

// yymmdd as the short date; empty when shorter than six characters.
QString dataCurtaGrade(const QString &aammdd)
{
    // Only the first six characters count and the century is fixed at 2000: "240305" becomes 5
    // March 2024.
    const QString d = aammdd.trimmed();
    if (d.size() < 6)
        return {};
    return br::formatDate(QDate(2000 + d.left(2).toInt(), d.mid(2, 2).toInt(), d.mid(4, 2).toInt()));
}

// Hands the window the grid opens its order (and, to the received order's view, the date it was received).
std::function<void(QWidget *)> comPedido(const QString &pedido, const QString &recebido = {})
{
    // The texts are captured by value, so the function stays valid after the caller's strings
    // change or go away.
    return [pedido, recebido](QWidget *w)
    {
        // A window takes the order through the interface, through the import form's own call, or
        // through neither; a failed cast gives null and that step is skipped.
        if (auto *p = dynamic_cast<purchasing::IPedidoAberto *>(w))
            p->definePedido({.pedido = pedido, .recebido = recebido});
        if (auto *n = qobject_cast<TfrmImpNFe *>(w))
            n->importaPedido(pedido);
    };
}
} // namespace

TfrmPedidosGrade::TfrmPedidosGrade(QWidget *parent, const janelas::MeiosTodosRelatorio &m)
    : TFormBase(parent, m), m_relatorio(m.relatorio), m_faces(m)
{
    setObjectName(QStringLiteral("frmPedidosGrade"));
    setWindowTitle(QStringLiteral("Grade Principal de Pedidos"));
    // The order matters: the layout places controls that must already exist, and the signals need
    // the grid with its header and selection model.
    criaControles();
    criaGrade();
    montaLayout();
    ligaSinais();
    FormCreate();
    setColour(edt_Consulta, QColor(254, 253, 235));
    {
        // This box stays disabled, and a style usually greys disabled text; black keeps the
        // conditions readable.
        QPalette p = edt_Consulta->palette();
        p.setColor(QPalette::Disabled, QPalette::Text, Qt::black);
        edt_Consulta->setPalette(p);
    }
}

void TfrmPedidosGrade::criaControles()
{
    // Builds a box that only displays: read-only and disabled. A width of 0 leaves the size to the
    // layout.
    const auto caixa = [this](int largura = 0)
    {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setEnabled(false);
        if (largura)
            e->setFixedWidth(largura);
        return e;
    };
    edt_Comprador = caixa();
    edt_Cnpj = caixa(130);
    edt_Razao = caixa();
    edt_Endereco = caixa();
    edt_Crt = caixa();
    // The width is worked out from the box itself, so it is set after creation and not passed to
    // caixa.
    edt_Crt->setFixedWidth(registries::larguraRegime(edt_Crt));
    edt_Parcelas = caixa(50);
    // A reference to the pointer, so the loop fills the member array and not a copy.
    for (QLineEdit *&e : edt_Pr)
        e = caixa(40);
    edt_Limite = caixa(90);
    edt_PrazoEntrega = caixa(50);
    edt_Observacao = caixa();
    edt_Observacao2 = caixa();
    edt_Recebido = caixa(90);
    edt_Consulta = caixa();
    // Limits the text on show; the statement is built from pMatriz_SQL.
    setMaxLength(edt_Consulta, 200);
    lbl_Pedido = new QLabel(this);
    lbl_Fechado = new QLabel(this);
    lbl_Total = new QLabel(this);
    lbl_UF = new QLabel(this);
    for (QLabel *l : {lbl_Pedido, lbl_Fechado, lbl_Total})
    {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    cb_TipoEntrega = new QComboBox(this);
    // The item order is part of the data mapping: JogaDados picks index 0 for the code "0" and
    // index 1 for any other. The same holds for cb_TipoVencimento.
    cb_TipoEntrega->addItems({QStringLiteral("Entrega nas Lojas"), QStringLiteral("Entrega no CD")});
    cb_TipoVencimento = new QComboBox(this);
    cb_TipoVencimento->addItems(
        {QStringLiteral("Vencimento a partir do Recebimento"), QStringLiteral("Vencimento a partir do Faturamento")});
    for (QComboBox *c : {cb_TipoEntrega, cb_TipoVencimento})
        c->setEnabled(false);
    const auto botao = [this](const char *nome, const QString &texto)
    {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    btnNovo = botao("btnNovo", QStringLiteral("Novo"));
    btnEditar = botao("btnEditar", QStringLiteral("Alterar"));
    btnDeletar = botao("btnDeletar", QStringLiteral("Excluir"));
    SpeedButton1 = botao("SpeedButton1", QStringLiteral("Imprime"));
    SpeedButton2 = botao("SpeedButton2", QStringLiteral("Visualizar"));
    sb_Cruza = botao("sb_Cruza", QStringLiteral("Cruza c/XML"));
    btnDesfaz = botao("btnDesfaz", QStringLiteral("Pesquisa"));
    btn_Limpa = botao("btn_Limpa", QStringLiteral("Limpa Pesquisa"));
}

void TfrmPedidosGrade::criaGrade()
{
    JvDBGrid1 = new StringGrid(this);
    JvDBGrid1->setObjectName(QStringLiteral("JvDBGrid1"));
    JvDBGrid1->setColCount(int(std::size(Mostradas)));
    // Row 0 holds the titles, so two rows make an empty grid with one blank line.
    JvDBGrid1->setRowCount(2);
    QStringList titulos;
    for (int c = 0; c < int(std::size(Titulos)); ++c)
    {
        // The captions are UTF-8 literals with accents, so a Latin-1 conversion would garble them.
        titulos << QString::fromUtf8(Titulos[c].titulo);
        JvDBGrid1->setColWidth(c, Titulos[c].largura);
    }
    JvDBGrid1->setRows(0, titulos);
    JvDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Moving a column changes only where it appears. The header signals still give the logical
    // index, so Mostradas and Titulos keep matching.
    JvDBGrid1->horizontalHeader()->setSectionsMovable(true);
    // Odd rows get the darker tint, even rows the lighter, and title row 0 keeps its default. Grid
    // column 3, the limit date, is centred; an empty QVariant leaves any other role to the grid.
    JvDBGrid1->gridModel()->cellStyle = [](int col, int row, int role) -> QVariant
    {
        if (role == Qt::BackgroundRole && row >= 1)
            return row % 2 ? QColor(200, 228, 230) : QColor(220, 238, 239);
        if (role == Qt::TextAlignmentRole && col == 3)
            return Qt::AlignCenter;
        return {};
    };
}

QGridLayout *TfrmPedidosGrade::montaCabecalho()
{
    auto *g = new QGridLayout;
    int l = 0;
    // Puts a caption on row l and its control on the row below. l is captured by reference, so
    // setting it moves the pairs that follow: with l = 2 the captions go on row 2 and the boxes on
    // row 3, where edt_Crt and lbl_UF are placed directly.
    const auto par = [&](const QString &rotulo, QWidget *w, int col, int span = 1)
    {
        g->addWidget(janelas::rotulo(rotulo, this), l, col);
        g->addWidget(w, l + 1, col, 1, span);
    };
    par(QStringLiteral("Comprador"), edt_Comprador, 0, 2);
    g->addWidget(lbl_Pedido, 1, 2);
    g->addWidget(lbl_Fechado, 1, 3);
    g->addWidget(lbl_Total, 1, 4);
    l = 2;
    par(QStringLiteral("Cnpj Fornecedor"), edt_Cnpj, 0);
    par(QStringLiteral("Razão Social"), edt_Razao, 1, 2);
    g->addWidget(edt_Crt, 3, 3);
    g->addWidget(lbl_UF, 3, 4);
    l = 4;
    par(QStringLiteral("Endereço"), edt_Endereco, 0, 2);
    g->addWidget(cb_TipoEntrega, 5, 2);
    g->addWidget(cb_TipoVencimento, 5, 3, 1, 2);
    auto *prazos = new QHBoxLayout;
    prazos->addWidget(janelas::rotulo(QStringLiteral("Qt.Parc"), this));
    prazos->addWidget(edt_Parcelas);
    prazos->addWidget(janelas::rotulo(QStringLiteral("Prazo dias"), this));
    for (QLineEdit *e : edt_Pr)
        prazos->addWidget(e);
    prazos->addWidget(janelas::rotulo(QStringLiteral("Receber até"), this));
    prazos->addWidget(edt_Limite);
    prazos->addWidget(janelas::rotulo(QStringLiteral("Entrega Dias"), this));
    prazos->addWidget(edt_PrazoEntrega);
    prazos->addWidget(janelas::rotulo(QStringLiteral("Recebido em"), this));
    prazos->addWidget(edt_Recebido);
    prazos->addStretch();
    // The payment and delivery terms share one strip over all five columns of row 6, between the
    // pairs on rows 4-5 and 7-8.
    g->addLayout(prazos, 6, 0, 1, 5);
    l = 7;
    par(QStringLiteral("Observação"), edt_Observacao, 0, 2);
    par(QStringLiteral("Observação"), edt_Observacao2, 2, 3);
    for (int c = 0; c < 5; ++c)
        g->setColumnStretch(c, 1);
    return g;
}

void TfrmPedidosGrade::montaLayout()
{
    QGridLayout *g = montaCabecalho();
    auto *busca = new QHBoxLayout;
    busca->addWidget(janelas::rotulo(QStringLiteral("Consulta"), this));
    busca->addWidget(edt_Consulta, 1);
    busca->addWidget(btnDesfaz);
    busca->addWidget(btn_Limpa);
    auto *dica = new QLabel(QStringLiteral("Click sobre o Cabeçaho da Grade Ordena Crescente ou Decrescente,  Duplo Click "
                                           "Seleciona a Coluna para Argumento de Pesquisa (Filtro)"),
                            this);
    dica->setWordWrap(true);
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnNovo, btnEditar, btnDeletar, SpeedButton1, SpeedButton2, sb_Cruza})
    {
        b->setMinimumSize(100, 30);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addLayout(botoes);
    raiz->addLayout(busca);
    raiz->addWidget(dica);
    // The grid alone has a stretch factor, so it takes the height left by the other parts.
    raiz->addWidget(JvDBGrid1, 1);
    resize(1100, 680);
}

void TfrmPedidosGrade::ligaSinais()
{
    // Qt reports the first click of a double click as well, so a double click on a title also
    // sorts by that column before the search dialog opens.
    connect(JvDBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) { TitleClick(c); });
    connect(JvDBGrid1->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int c) { TitleDblClick(c); });
    // Clicking the row that is already current changes no row, so the click needs its own
    // connection to refresh the header.
    connect(JvDBGrid1, &QAbstractItemView::clicked, this, [this] { JogaDados(); });
    // the arrow keys (and Enter, on the row they reached) take the current row into the header too
    connect(JvDBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { JogaDados(); });
    connect(btnDesfaz, &QPushButton::clicked, this, [this] { btnDesfazClick(); });
    connect(btn_Limpa, &QPushButton::clicked, this, [this] { btn_LimpaClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(sb_Cruza, &QPushButton::clicked, this, [this] { sb_CruzaClick(); });
    connect(btnEditar, &QPushButton::clicked, this, [this] { btnEditarClick(); });
    connect(btnDeletar, &QPushButton::clicked, this, [this] { btnDeletarClick(); });
    connect(btnNovo, &QPushButton::clicked, this, [this] { btnNovoClick(); });
}

TfrmPedidosGrade::~TfrmPedidosGrade() = default;

void TfrmPedidosGrade::FormShow()
{
    // Each show starts without a remembered sort column or search conditions, hence with the
    // default list.
    campo.clear();
    pMatriz_SQL.clear();
    carregaDbGrid(purchasing::grade::consultaPedidos({}));
    // A profile without access to this window closes it again; the check comes after the first
    // load.
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
        close();
}

void TfrmPedidosGrade::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    // Qt looks at this attribute after the close event, so setting it here still has the closed
    // window deleted.
    setAttribute(Qt::WA_DeleteOnClose);
    TFormBase::closeEvent(event);
}

bool TfrmPedidosGrade::carregaDbGrid(const purchasing::grade::Consulta &consulta)
{
    // Emptied before the read, so a failed load shows an empty grid and not the rows of an earlier
    // search.
    m_linhas.clear();
    const bool lido = janelas::passoBanco(this,
                                          {.local = QStringLiteral("Erro Select frm_PedidosGrade, PedidosGrade"),
                                           .texto = QStringLiteral("Erro de Conexão c/ Servidor/Internet  >> %1")},
                                          [&]
                                          {
                                              // A refused connection is turned into an exception,
                                              // so it takes the same path as an error in the
                                              // statement.
                                              if (!janelas::conecta(this))
                                                  throw janelas::erroSemConexao();
                                              m_linhas = purchasing::grade::linhas(meios().banco.conexaoApoio(),
                                                                                   consulta, NCols);
                                          });
    // Done on failure too: the grid and header must match m_linhas even when it is empty.
    mostraLinhas();
    JogaDados();
    return lido;
}

void TfrmPedidosGrade::mostraLinhas()
{
    // One row for the titles and at least one below: 3 orders give 4 rows, none gives 2.
    JvDBGrid1->setRowCount(std::max<int>(2, int(m_linhas.size()) + 1));
    // With no orders the loop still runs once and writes blanks over whatever row 1 showed before.
    for (int r = 0; r < std::max<int>(1, int(m_linhas.size())); ++r)
    {
        QStringList l;
        for (int c : Mostradas)
            l << (r < m_linhas.size() ? m_linhas[r][c] : QString());
        JvDBGrid1->setRows(r + 1, l);
    }
    // The new list starts at its first order. Callers run JogaDados themselves, since a grid
    // already on row 1 may report no change.
    JvDBGrid1->setRow(1);
}

void TfrmPedidosGrade::JogaDados()
{
    // Grid row 1 is m_linhas[0], because row 0 holds the titles.
    const int r = JvDBGrid1->Row() - 1;
    if (r < 0 || r >= m_linhas.size())
    {
        // an empty list leaves no order behind for the buttons to act on
        pId_Pedido.clear();
        pDataFechamento.clear();
        Public_DataFechamento.clear();
        for (QLineEdit *e : {edt_Comprador, edt_Cnpj, edt_Razao, edt_Endereco, edt_Crt, edt_Parcelas, edt_Limite,
                             edt_PrazoEntrega, edt_Observacao, edt_Observacao2, edt_Recebido})
            e->clear();
        for (QLineEdit *e : edt_Pr)
            e->clear();
        for (QLabel *l : {lbl_Pedido, lbl_Fechado, lbl_Total, lbl_UF})
            l->clear();
        return;
    }
    const QStringList &l = m_linhas[r];
    edt_Comprador->setText(l[cComprador] + QStringLiteral(" - ") + l[cNome]);
    edt_Cnpj->setText(l[cCnpj]);
    edt_Razao->setText(l[cRazao]);
    edt_Endereco->setText(l[cEndereco]);
    lbl_UF->setText(l[cEstado]);
    // Kept for the print, which chooses the document's mask by it: 0 for a CNPJ, any other value
    // for a CPF.
    Public_TipoId = l[cTipoId].trimmed().toInt();
    const QString crt = l[cCrt].trimmed();
    // A blank regime code is looked up as 3.
    const QString texto = registries::textoRegime(crt.isEmpty() ? 3 : crt.toInt());
    if (!texto.isEmpty())
        edt_Crt->setText(texto);
    // Only "0" selects the first item; any other code, a blank one included, selects the second.
    cb_TipoEntrega->setCurrentIndex(l[cTipEntrega].trimmed() == u"0" ? 0 : 1);
    lbl_Pedido->setText(QStringLiteral("Pedido Nº ") + l[cPedido]);
    pId_Pedido = l[cPedido];
    lbl_Total->setText(QStringLiteral("Total R$ ") +
                       br::formatFloat(QStringLiteral("###,###,##0.00"), l[cTotal].toDouble()));
    cb_TipoVencimento->setCurrentIndex(l[cTipoVenc].trimmed() == u"0" ? 0 : 1);
    // Two forms of the closing date are kept: the raw yymmdd here and the formatted one in
    // pDataFechamento. Fewer than six characters mean an open order, and pDataFechamento is then
    // empty. The buttons test one or the other, so both must change together.
    Public_DataFechamento = l[cDatImp];
    if (Public_DataFechamento.size() >= 6)
    {
        pDataFechamento = dataCurtaGrade(Public_DataFechamento);
        lbl_Fechado->setText(QStringLiteral("Fechado em ") + pDataFechamento);
    }
    else
    {
        pDataFechamento.clear();
        lbl_Fechado->setText(QStringLiteral("Em Aberto"));
    }
    edt_Parcelas->setText(l[cParc]);
    // Box i takes result column 11 + i, the last being 17.
    for (int i = 0; i < 7; ++i)
        edt_Pr[i]->setText(l[cPr1 + i]);
    edt_PrazoEntrega->setText(l[cPrazo]);
    edt_Observacao->setText(l[cObs1]);
    edt_Observacao2->setText(l[cObs2]);
    edt_Limite->setText(dataCurtaGrade(l[cLimite]));
    edt_Recebido->setText(dataCurtaGrade(l[cDtRec]));
}

void TfrmPedidosGrade::TitleClick(int coluna)
{
    if (coluna < 0 || coluna >= int(std::size(Mostradas)))
        return;
    const QString nome = QString::fromLatin1(Titulos[coluna].coluna);
    // campo holds the column last sorted upwards. A second click on it sorts downwards and clears
    // campo, so a third sorts upwards again.
    const bool desc = nome == campo;
    campo = desc ? QString() : nome;
    const int c = Mostradas[coluna];
    // These three compare as numbers, since as text "10" would come before "9". The others compare
    // as text, which also suits the yymmdd dates.
    const bool numero = c == cPedido || c == cPrazo || c == cTotal;
    // A stable sort keeps tied orders in their previous sequence, so sorting by date and then by
    // supplier leaves each supplier's orders by date. Descending swaps the operands and does not
    // negate the ascending test: negation would call equal rows "less", which std::stable_sort
    // does not allow.
    std::stable_sort(m_linhas.begin(), m_linhas.end(), [=](const QStringList &a, const QStringList &b)
    {
        const bool menor = numero ? a[c].toDouble() < b[c].toDouble() : a[c] < b[c];
        const bool maior = numero ? b[c].toDouble() < a[c].toDouble() : b[c] < a[c];
        return desc ? maior : menor;
    });
    // The sort moved the rows under the grid, so they are painted again, the first becomes
    // current, and the header follows it.
    mostraLinhas();
    JvDBGrid1->resizeColumnsToContents();
    JogaDados();
}

void TfrmPedidosGrade::TitleDblClick(int coluna)
{
    // A column outside the table counts as not searchable, like one that buscaPesquisa does not
    // find.
    const int i = coluna >= 0 && coluna < int(std::size(Titulos))
                      ? purchasing::grade::buscaPesquisa(QString::fromLatin1(Titulos[coluna].coluna))
                      : -1;
    if (i < 0)
    {
        Mensagem(QStringLiteral("Consulta Não habilitada no nosso Banco"), QStringLiteral("Seleção de Campos p/Consulta"));
        return;
    }
    const purchasing::grade::ColunaPesquisa &c = purchasing::grade::pMatriz_Pesquisa()[i];
    // The code's first character is the type and the digits after it give the size. For N, two
    // digits are the integer places and one the decimals, so "N102" means 10 and 2. D takes six
    // characters, the length of yymmdd. Other types read up to three digits, so "A040" means 40.
    ColunaPesquisa pesquisa{.campo = c.coluna, .titulo = c.titulo, .tipo = c.codigo.left(1)};
    if (c.codigo.startsWith(u'N'))
    {
        pesquisa.inteiros = c.codigo.mid(1, 2).toInt();
        pesquisa.decimais = c.codigo.mid(3, 1).toInt();
    }
    else if (c.codigo.startsWith(u'D'))
        pesquisa.inteiros = 6;
    else
        pesquisa.inteiros = c.codigo.mid(1, 3).toInt();
    // the supplier's document is typed whole, with or without its mask
    pesquisa.tamanho = c.coluna == u"cnpj_forn" ? 18 : pesquisa.inteiros;
    // The dialog is a child of this window and may be destroyed while its modal loop runs. The
    // QPointer then turns null, and the earlier conditions stay as they were.
    QPointer<TfrmInfPesquisa> dialogo = new TfrmInfPesquisa(pesquisa, pMatriz_SQL, this);
    ui::execModal(dialogo);
    if (dialogo)
    {
        // The dialog was given the current conditions, so what it returns replaces the list and is
        // not added to it.
        pMatriz_SQL = dialogo->condicoes();
        delete dialogo.data();
    }
    QString t;
    // Builds the readable form only. Parts Fornecedor, = and ABC read as Fornecedor = "ABC ", and
    // later conditions are preceded by "& ". The grid is not reloaded here; that waits for the
    // search button.
    for (qsizetype k = 0; k < pMatriz_SQL.size(); ++k)
        t += (k ? QStringLiteral("& ") : QString()) + pMatriz_SQL[k][1] + u' ' + pMatriz_SQL[k][2] + QStringLiteral(" \"") +
             pMatriz_SQL[k][3] + QStringLiteral(" \" ");
    edt_Consulta->setText(t);
}

void TfrmPedidosGrade::btnDesfazClick()
{
    // A search needs both the text on show and the conditions behind it; without either, the
    // default list is loaded.
    if (edt_Consulta->text().trimmed().size() < 4 || pMatriz_SQL.isEmpty())
    {
        carregaDbGrid(purchasing::grade::consultaPedidos({}));
        return;
    }
    const auto c = purchasing::grade::consultaPedidos(pMatriz_SQL);
    carregaDbGrid(c);
}

void TfrmPedidosGrade::btn_LimpaClick()
{
    edt_Consulta->clear();
    // Text and conditions are cleared together, so the search button has nothing old to apply.
    pMatriz_SQL.clear();
    carregaDbGrid(purchasing::grade::consultaPedidos({}));
}

bool TfrmPedidosGrade::GravarFechamento(const QString &pedido)
{
    // Returns false when the connection or the update fails, before the header changes, so an
    // order is not shown closed without having been saved.
    if (!janelas::passoBanco(
            this, {.local = QStringLiteral("Erro Select frm_PedidosGrade, Grava Data Impressão"), .desconecta = false},
            [&]
            {
                if (!janelas::conecta(this))
                    throw janelas::erroSemConexao();
                purchasing::grade::fecha(meios().banco.conexao(), pedido.trimmed(),
                                         relogio::hoje().toString(QStringLiteral("yyMMdd")));
            }))
        return false;
    // the header shows the order closed at once, so Alterar and Excluir refuse it
    Public_DataFechamento = relogio::hoje().toString(QStringLiteral("yyMMdd"));
    pDataFechamento = dataCurtaGrade(Public_DataFechamento);
    lbl_Fechado->setText(QStringLiteral("Fechado em ") + pDataFechamento);
    // The list in memory is updated too; otherwise moving to another row and back would show the
    // order open again. The number is compared so that the date goes only to the row of the order
    // just closed.
    const int r = JvDBGrid1->Row() - 1;
    if (r >= 0 && r < m_linhas.size() && m_linhas[r][cPedido] == pedido)
        m_linhas[r][cDatImp] = Public_DataFechamento;
    return true;
}

bool TfrmPedidosGrade::semPedido(const QString &texto, const QString &titulo)
{
    // True means there is no order and the user has been told, so callers simply return.
    if (!pId_Pedido.trimmed().isEmpty())
        return false;
    Mensagem(texto, titulo);
    return true;
}

void TfrmPedidosGrade::atualizaRecebido()
{
    // The receipt date is read again because the order may have been received since the list was
    // loaded. An order not found, or a date that is not six characters long, leaves the box
    // unchanged.
    std::optional<QString> dia;
    // a failure is only logged, as the central module's look-up did: the date stays as shown
    janelas::passoBanco(
        this, janelas::soRegistro(QStringLiteral("BuscaBanco em DataModulo1")),
        [&] { dia = purchasing::grade::recebido(meios().banco.conexao(), pId_Pedido.trimmed().toLongLong()); });
    if (dia && dia->trimmed().size() == 6)
        edt_Recebido->setText(dataCurtaGrade(*dia));
}

bool TfrmPedidosGrade::abre(const QString &tabela, const QString &classe, const QString &mensagem,
                            const std::function<void(QWidget *)> &prepara)
{
    // The access check is made for the window about to open. A refusal also closes this grid, and
    // false tells the caller not to go on working with it.
    if (!meios().acessos.AcessoPerfil(classe, QString()))
    {
        close();
        return false;
    }
    m_mensagemForm = mensagem;
    janelas::abrePorClasse(*this, m_faces, classe, m_mensagemForm, false, janelas::comTabela(tabela, prepara));
    // True says that access was granted and the opening was requested, not what was done in the
    // other window.
    return true;
}

bool TfrmPedidosGrade::recusaFechadoOuRecebido()
{
    // The closing date is already at hand, so it is tested first and spares a read of the
    // database.
    if (pDataFechamento.size() > 5)
    {
        Mensagem(QStringLiteral("Pedido Fechado em ") + pDataFechamento + QStringLiteral(" Não podemos Alterar"),
                 TituloAlteracao);
        return true;
    }
    // a received order is no longer open, whatever its closing date says
    atualizaRecebido();
    // The box holds a formatted date or nothing, so more than six characters means received.
    if (edt_Recebido->text().size() > 6)
    {
        Mensagem(QStringLiteral("Pedido Recebido em ") + edt_Recebido->text(), TituloAlteracao);
        return true;
    }
    return false;
}

void TfrmPedidosGrade::btnEditarClick()
{
    // The missing order is tested first; the short-circuit keeps the receipt look-up from running
    // without a number.
    if (semPedido(SemPedido, TituloAlteracao) || recusaFechadoOuRecebido())
        return;
    abre(QStringLiteral("Pedido"), QStringLiteral("TfrmAltPedidos"),
         QStringLiteral("Alteração Ativa. Cheque a Tela a Ser Exibida, por gentileza"), comPedido(pId_Pedido));
}

void TfrmPedidosGrade::btnDeletarClick()
{
    if (semPedido(SemPedido, TituloAlteracao) || recusaFechadoOuRecebido())
        return;
    const bool aberta = abre(QStringLiteral("Pedido"), QStringLiteral("TfrmDelPedidos"),
                             QStringLiteral("Exclusão Ativa. Cheque a Tela a Ser Exibida, por gentileza"),
                             comPedido(pId_Pedido));
    // Reads the list again with the conditions in force, or the default list without any. A
    // refused opening skips this, as the grid is closing by then.
    if (aberta)
        btnDesfazClick();
}

void TfrmPedidosGrade::btnNovoClick()
{
    // A new order needs no current one, so neither the selection nor its state is checked.
    abre(QStringLiteral("Pedido"), QStringLiteral("TfrmPedidosNovo"), QString());
}

void TfrmPedidosGrade::SpeedButton2Click()
{
    if (semPedido(SemPedido, TituloAlteracao))
        return;
    // Must come before the choice of window below, which depends on whether the box now shows a
    // date.
    atualizaRecebido();
    abre(QStringLiteral("Pedido"),
         edt_Recebido->text().size() < 7 ? QStringLiteral("TfrmConsPedidos") : QStringLiteral("TfrmConsPedidosR"),
         QStringLiteral("Consulta Ativa. Cheque a Tela a Ser Exibida, por gentileza"),
         comPedido(pId_Pedido, edt_Recebido->text()));
}

void TfrmPedidosGrade::sb_CruzaClick()
{
    // The order must pass three steps here: one is selected, it is closed (now, if the user
    // agrees), and it has not been received yet.
    if (semPedido(QStringLiteral("Selecione um Pedidos p/Cruzar com XML entrada"), TituloCruza))
        return;
    // Tests the raw date, where an open order has no yymmdd value.
    if (Public_DataFechamento.trimmed().size() < 5)
    {
        if (!Confirma(PerguntaFecha))
            return;
        // a close that failed leaves the order open: the receipt waits for it
        if (!GravarFechamento(pId_Pedido))
            return;
    }
    // Read again just before the import, so an order received in the meantime is refused.
    atualizaRecebido();
    if (edt_Recebido->text().size() > 6)
    {
        Mensagem(QStringLiteral("Pedido Recebido em ") + edt_Recebido->text(), TituloCruza);
        return;
    }
    abre(QStringLiteral("Nota"), QStringLiteral("TfrmImpNFe"),
         QStringLiteral("Importação de XML Ativa. Se necessário Feche a Tela e Reinicie. Cheque a Tela a Ser Exibida, "
                        "por gentileza"),
         comPedido(pId_Pedido));
}

void TfrmPedidosGrade::SpeedButton1Click()
{
    if (semPedido(SemPedido, TituloAlteracao))
        return;
    // Closing is optional for a print: after a refusal or a failed update the next question still
    // comes. Matching with an XML, by contrast, stops there.
    if (pDataFechamento.isEmpty() && Confirma(PerguntaFecha))
        GravarFechamento(pId_Pedido);
    if (!Confirma(QStringLiteral("Podemos Imprimir o Pedido ?")))
        return;
    // The answer selects both the template and the statement's form, and the two have to agree.
    const bool porLoja = Confirma(QStringLiteral("Deseja Imprimir por Lojas ?"));
    const QString modelo = porLoja ? QStringLiteral("Rel_Pedidos_Lojas.fr3") : QStringLiteral("Rel_Pedidos.fr3");
    // The document is reduced by So_Numeros before a mask is applied, so one that is already
    // masked is not masked twice.
    const QString documento =
        Public_TipoId == 0 ? TFuncGerais::mascaraCNPJ(So_Numeros(edt_Cnpj->text())) : TFuncGerais::mascaraCPF(So_Numeros(edt_Cnpj->text()));
    // Connection, query and template come in this order, and a failure at any of them ends the
    // print before the variables are set.
    if (!janelas::conectaRelatorios(this, m_relatorio))
        return;
    if (!janelas::passoBanco(
            this,
            {.local = QStringLiteral("Erro DataModuloR, RelPedidos"),
             .texto = janelas::SemConexaoR,
             .titulo = QStringLiteral("Impressão da Nota 2"),
             .desconecta = false},
            [&] { purchasing::PedidosSql::abreImpressao(m_relatorio, pId_Pedido.trimmed().toLongLong(), porLoja); }))
        return;
    if (!m_relatorio.CarregaRelatorio(modelo, QStringLiteral("Impressão da Nota 3"), false, this))
        return;
    report::Report &rel = m_relatorio.frxReport11;
    rel.setVariable(QStringLiteral("Fornec"), documento + u' ' + edt_Razao->text());
    // The second entry loses its three-character prefix and all from the bar on: "01-MATRIZ | SP"
    // gives "MATRIZ". Without a bar the whole rest is used; with fewer than two entries the text
    // is empty.
    rel.setVariable(QStringLiteral("Loja"), sessao().lojasRede.size() > 1
                                                ? sessao().lojasRede[1].mid(3).section(u'|', 0, 0).trimmed()
                                                : QString());
    // In these templates Cliente carries the supplier's address, taken like the other texts from
    // the header, which must still show the order being printed.
    rel.setVariable(QStringLiteral("Cliente"), edt_Endereco->text());
    rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versao);
    rel.setVariable(QStringLiteral("Comprador"),
                    edt_Comprador->text() + QStringLiteral(" / ") + cb_TipoEntrega->currentText());
    rel.setVariable(QStringLiteral("TipoCompra"), cb_TipoEntrega->currentText());
    // The preview needs a prepared report; a failure shows the report's own error text.
    if (rel.prepare())
        rel.showPreview(this);
    else
        Mensagem(rel.errorString(), QStringLiteral("Impressão da Nota 3"));
}
