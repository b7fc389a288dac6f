#include "catalog/grade/frm_ProdutosGrade.h"

#include "catalog/ProdutoAberto.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/dados/ProdutosSql.h"
#include "catalog/grade/ModeloGrade.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/Interfaces.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "registries/janelas/AbreConsulta.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTableView>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

const QString TfrmProdutosGrade::Titulo = QStringLiteral("Grade Principal de Produtos");

using namespace catalog::grade;

namespace
{
const QString LocalSelect = QStringLiteral("Erro Select frm_ProdutosGrade, ProdutosGrade");
const QString LocalDelete = QStringLiteral("Erro Delete frm_ProdutosGrade, ProdutosGrade");
const QString Produtos = QStringLiteral("Produtos");
const QString ConsultaAtiva = QStringLiteral("Tela em Consulta Ativa. Feche a Consulta Atual, por gentileza");
const QString TituloExclusao = QStringLiteral("Exclusão Produto");
const QString ModeloExporta = QStringLiteral("GradeProdutos.fr3");

struct ColunaProdutosGrade
{
    const char *titulo; // empty: the column's own name
    int largura;        // 0: the grid's default
    bool centrada;
};
const ColunaProdutosGrade Colunas[TfrmProdutosGrade::NumColunas] = {
    {"Id Prod", 55, false},
    {"Descrição", 300, false},
    {"Cód.Ean", 90, false},
    {"Id Nome", 70, false},
    {"Nome Prod", 150, false},
    {"Marca Prod.", 70, false},
    {"Marca Prod.", 150, false},
    {"Id Unid", 70, false},
    {"Desc.Unidade", 110, false},
    {"Qtd.Unid", 70, true},
    {"Categoria", 70, false},
    {"Desc.Categoria", 170, false},
    {"Cnpj Fab.", 95, false},
    {"Razão Social Fab.", 220, false},
    {"Per.Fiscal", 55, true},
    {"Desc.Perfil Fisc.", 170, false},
    {"% Icms", 0, true},
    {"CST", 0, true},
    {"%RedBc", 0, true},
    {"% Fecp", 0, true},
    {"Cred.Icms?", 0, true},
    {"Benef.Fisc.", 0, true},
    {"CFOP", 0, true},
    {"Nat.Rec.", 0, true},
    {"Pis/Cof", 0, true},
    {"NCM", 0, true},
    {"CEST", 0, true},
    {"Imp.Gond.?", 0, true},
    {"Controla Est.", 0, true},
    {"Unidade", 0, true},
    {"Qt.Embal.", 0, true},
    {"Exporta eCom", 0, true},
    {"Markup", 0, true},
    {"", 0, false},
};

QLineEdit *caixaProdutosGrade(const QString &nome, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(nome);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

bool lidoComoUm(const QString &texto)
{
    return TFormBase::So_Numeros(texto).toLongLong() == 1;
}
} // namespace

TfrmProdutosGrade::TfrmProdutosGrade(QWidget *parent) : TFormBase(parent)
{
    m_modelo = new ModeloGrade(this);
    setupUi();
    FormCreate();
    frxReport1.addDataset(&frxUserDataSet1);
    frxReport1.onGetValue = [this](const QString &name) { return frxReport1GetValue(name); };
    conecta();
}

TfrmProdutosGrade::~TfrmProdutosGrade() = default;

// Widgets are made in the window's tab order: heading, search line, grid, detail panel, buttons.
void TfrmProdutosGrade::setupUi()
{
    montaCabecalho();
    QHBoxLayout *topo = montaTopo();
    montaGrade();
    QGroupBox *painel = montaPainel();
    QVBoxLayout *acoes = montaBotoes();
    montaJanela(topo, painel, acoes);
}

void TfrmProdutosGrade::montaCabecalho()
{
    setObjectName(QStringLiteral("frmProdutosGrade"));
    setWindowTitle(Titulo);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    resize(1320, 690);

    lblDica = new QLabel(QStringLiteral("Click sobre o Cabeçaho da Grade Ordena Crescente ou Decrescente,  Duplo "
                                        "Click Seleciona a Coluna para Argumento de Pesquisa (Filtro)"),
                         this);
    QFont negrito = lblDica->font();
    negrito.setBold(true);
    lblDica->setFont(negrito);
    lblDica->setStyleSheet(QStringLiteral("color: rgb(0, 64, 128);"));

    edt_Consulta = new QLineEdit(this);
    edt_Consulta->setObjectName(QStringLiteral("edt_Consulta"));
    edt_Consulta->setReadOnly(true);
    edt_Consulta->setMaxLength(200);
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
    img_Aguarde->hide();
}

QHBoxLayout *TfrmProdutosGrade::montaTopo()
{
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Condição de Pesquisa:"), this));
    topo->addWidget(edt_Consulta, 1);
    topo->addWidget(btnBusca);
    topo->addWidget(btn_Limpa);
    topo->addSpacing(12);
    topo->addWidget(new QLabel(QStringLiteral("Registros Retornados"), this));
    topo->addWidget(edtRegistros);
    return topo;
}

void TfrmProdutosGrade::montaGrade()
{
    JvDBGrid1 = new QTableView(this);
    JvDBGrid1->setObjectName(QStringLiteral("JvDBGrid1"));
    JvDBGrid1->setModel(m_modelo);
    JvDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    JvDBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    JvDBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    JvDBGrid1->setWordWrap(false);
    JvDBGrid1->verticalHeader()->setDefaultSectionSize(17);
    JvDBGrid1->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    JvDBGrid1->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    QHeaderView *titulos = JvDBGrid1->horizontalHeader();
    titulos->setSectionsMovable(true);
    titulos->setSectionsClickable(true);
    titulos->setSortIndicatorShown(true);
    titulos->setHighlightSections(false);
    titulos->setDefaultSectionSize(64);
    titulos->setSortIndicator(-1, Qt::AscendingOrder);
    QFont fonteGrade = JvDBGrid1->font();
    fonteGrade.setPointSizeF(qMax(7.0, fonteGrade.pointSizeF() - 1));
    JvDBGrid1->setFont(fonteGrade);
}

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
        c->setAttribute(Qt::WA_TransparentForMouseEvents);
        c->setFocusPolicy(Qt::NoFocus);
    }

    auto *p = new QGridLayout(painel);
    p->setHorizontalSpacing(6);
    p->setVerticalSpacing(3);
    // (caption, box, row, column, column span of the box)
    auto poe = [p, painel](const char *rotulo, QWidget *w, int linha, int col, int span = 1)
    {
        p->addWidget(new QLabel(QString::fromUtf8(rotulo), painel), linha, col);
        p->addWidget(w, linha, col + 1, 1, span);
    };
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
    p->addLayout(checks, 7, 0, 1, 8);
    for (int c : {1, 3, 5, 7})
        p->setColumnStretch(c, c == 3 ? 3 : 2);
    return painel;
}

QVBoxLayout *TfrmProdutosGrade::montaBotoes()
{
    auto botao = [this](const QString &nome, const QString &texto, QWidget *dono)
    {
        auto *b = new QPushButton(texto, dono);
        b->setObjectName(nome);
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
    for (QPushButton *b : {btnEditar, btnConsAlt, btnVisualiza, btn8, btnComprasVendas, btnDeletar, btnExcel})
        acoes->addWidget(b);
    auto *glifos = new QHBoxLayout;
    glifos->addWidget(SpeedButton1);
    glifos->addWidget(SpeedButton2);
    glifos->addStretch();
    acoes->addLayout(glifos);
    acoes->addStretch();
    return acoes;
}

void TfrmProdutosGrade::montaJanela(QHBoxLayout *topo, QGroupBox *painel, QVBoxLayout *acoes)
{
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(painel, 1);
    baixo->addLayout(acoes);

    auto *dica = new QHBoxLayout;
    dica->addWidget(lblDica);
    dica->addStretch();
    dica->addWidget(img_Aguarde);
    auto *v = new QVBoxLayout(this);
    v->addLayout(dica);
    v->addLayout(topo);
    v->addWidget(JvDBGrid1, 1);
    v->addLayout(baixo);
}

void TfrmProdutosGrade::conecta()
{
    QHeaderView *titulos = JvDBGrid1->horizontalHeader();
    connect(titulos, &QHeaderView::sectionClicked, this, &TfrmProdutosGrade::JvDBGrid1TitleClick);
    connect(titulos, &QHeaderView::sectionDoubleClicked, this, &TfrmProdutosGrade::JvDBGrid1TitleBtnDblClick);
    connect(JvDBGrid1, &QTableView::clicked, this, [this] { JogaDados(); });
    JvDBGrid1->installEventFilter(this);
    connect(btnBusca, &QPushButton::clicked, this, &TfrmProdutosGrade::btnBuscaClick);
    connect(btn_Limpa, &QPushButton::clicked, this, &TfrmProdutosGrade::btn_LimpaClick);
    connect(btnNovo, &QPushButton::clicked, this, &TfrmProdutosGrade::btnNovoClick);
    connect(btnNovoRed, &QPushButton::clicked, this, &TfrmProdutosGrade::btnNovoRedClick);
    connect(btnEditar, &QPushButton::clicked, this, &TfrmProdutosGrade::btnEditarClick);
    connect(btnConsAlt, &QPushButton::clicked, this, &TfrmProdutosGrade::btnConsAltClick);
    connect(btnVisualiza, &QPushButton::clicked, this, &TfrmProdutosGrade::btnVisualizaClick);
    connect(btn8, &QPushButton::clicked, this, &TfrmProdutosGrade::btn8Click);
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
        if (event->type() == QEvent::KeyPress && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return ||
                                                  static_cast<QKeyEvent *>(event)->key() == Qt::Key_Enter))
            JogaDados();
        else if (event->type() == QEvent::KeyRelease && (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Up ||
                                                         static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down))
            JogaDados();
    }
    return TFormBase::eventFilter(watched, event);
}

void TfrmProdutosGrade::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    FormShow();
}

void TfrmProdutosGrade::FormShow()
{
    mostraAguarde(false);
    pMensagemForm.clear();
    campo.clear();
    pPublic_PisCof = catalog::codigos::CstPisCofinsLista;
    carregaDbGrid();
    JogaDados();
    MatrizPesquisa();
    pMatriz_SQL.clear();
    btnBusca->hide();
    if (!dados().AcessoPerfil(objectName(), windowTitle()))
        close();
}

void TfrmProdutosGrade::carregaDbGrid()
{
    janelas::conecta(this);
    pSQL = SqlGrade;
    pSqlFixo = SqlPadrao;
    // the list reads on the second connection
    if (!janelas::passoBanco(
            this, {.local = LocalSelect, .texto = QStringLiteral("Erro de Conexão c/ Servidor/Internet  >> %1")},
            [this] { abreConexao(dados().FDConnection2); }))
    {
        m_modelo->limpa();
        return;
    }
    abreGrade({.sql = pSqlFixo});
}

void TfrmProdutosGrade::abreGrade(const Consulta &consulta)
{
    const bool ok = janelas::passoBanco(
        this, {.local = LocalSelect, .texto = QStringLiteral("Erro de Conexão c/ Servidor/Internet  >> %1")},
        [&] { leGrade(dados().FDConnection2, consulta, *m_modelo); });
    if (!ok)
    {
        m_modelo->limpa();
        return;
    }
    edtRegistros->setText(br::formatFloat(QStringLiteral("#,###,###0"), double(m_modelo->rowCount())));
    aplicaColunas();
    if (m_modelo->rowCount() > 0)
        JvDBGrid1->setCurrentIndex(m_modelo->index(0, 0));
}

void TfrmProdutosGrade::aplicaColunas()
{
    QStringList titulos;
    QList<bool> centradas;
    for (const ColunaProdutosGrade &c : Colunas)
    {
        titulos << QString::fromUtf8(c.titulo);
        centradas << c.centrada;
    }
    // The last column is titled by its own name.
    titulos[ColIdCbsIbs] = m_modelo->campos().value(ColIdCbsIbs);
    m_modelo->defineTitulos(titulos, centradas);
    QHeaderView *h = JvDBGrid1->horizontalHeader();
    for (int c = 0; c < NumColunas && c < m_modelo->columnCount(); ++c)
    {
        h->setSectionResizeMode(c, QHeaderView::Interactive);
        // at least the title, and a whole code where the column holds one of fixed width
        int largura = qMax(Colunas[c].largura > 0 ? Colunas[c].largura : h->defaultSectionSize(),
                           h->fontMetrics().horizontalAdvance(titulos[c]) + 24);
        if (c == ColEan || c == ColCnpjFab || c == ColCategoria)
            largura = qMax(largura, JvDBGrid1->fontMetrics().horizontalAdvance(QStringLiteral("00000000000000")) + 12);
        h->resizeSection(c, largura);
    }
}

int TfrmProdutosGrade::linhaAtual() const
{
    const QModelIndex i = JvDBGrid1->currentIndex();
    if (i.isValid())
        return i.row();
    return m_modelo->rowCount() > 0 ? 0 : -1;
}

void TfrmProdutosGrade::JogaDados()
{
    const int r = linhaAtual();
    auto v = [this, r](const char *campo) { return m_modelo->texto(r, QString::fromLatin1(campo)); };
    if (r < 0)
    {
        for (QLineEdit *e : findChildren<QLineEdit *>())
            if (e != edt_Consulta && e != edtRegistros)
                e->clear();
        ck_Gondola->setChecked(false);
        ck_Estoque->setChecked(false);
        ck_CredIcms->setChecked(false);
        edt_Markup->setText(br::formatFloat(QStringLiteral("###,###,###0.00"), 0.0));
        edt_CstPisCof->setText(pPublic_PisCof.value(0));
        return;
    }
    const QString markup = m_modelo->texto(r, QStringLiteral("markup"));
    edt_Markup->setText(br::formatFloat(QStringLiteral("###,###,###0.00"), br::parseMoney(markup).value_or(Money())));
    edt_Id->setText(v("id_produto"));
    edt_Descricao->setText(v("descricao"));
    edt_Produto->setText(v("nomeproduto"));
    edt_Marca->setText(v("nomemarca"));
    edt_Unidade->setText(v("descunidade"));
    edt_Qtd->setText(v("qtd_unidade"));
    edt_Categoria->setText(v("categoria"));
    edt_DescCategoria->setText(v("descricao_1"));
    edt_CnpjFab->setText(v("cnpj_fab"));
    edt_RazaoFab->setText(v("razaosocial"));
    edt_Und->setText(v("unidade"));
    edt_Fator->setText(v("qtdcaixa"));
    edt_NCM->setText(v("ncm"));
    edt_Cest->setText(v("cest"));
    edt_IdPerfil->setText(v("perfil_fiscal"));
    edt_PerfilFiscal->setText(v("desc_perfil"));
    edt_Beneficio->setText(v("benef_fiscal"));
    edt_Cfop->setText(v("cfop"));
    edt_CstVarejo->setText(v("cst"));
    edt_ICMS->setText(v("icms") + u'%');
    edt_RedBc->setText(v("redbc") + u'%');
    edt_Fecp->setText(v("fecp") + u'%');
    edt_NatRec->setText(v("nat_rec"));
    ck_CredIcms->setChecked(v("cred_icms") == u"1");
    ck_Gondola->setChecked(lidoComoUm(v("imp_gondola")));
    ck_Estoque->setChecked(lidoComoUm(v("controla_estoq")));
    // A null reads as index 0; a value outside the list shows nothing.
    const int pis = v("cst_piscofins").isEmpty() ? 0 : v("cst_piscofins").toInt();
    edt_CstPisCof->setText(pis >= 0 && pis < pPublic_PisCof.size() ? pPublic_PisCof[pis] : QString());
}

void TfrmProdutosGrade::MatrizPesquisa()
{
    pMatriz_Pesquisa = &tabelaFiltro();
}

int TfrmProdutosGrade::BuscaMatriz(const QString &lCampo)
{
    const int linha = buscaMatriz(lCampo);
    if (linha >= 0)
    {
        const TipoFiltro t = tipoDoCodigo(tabelaFiltro()[linha].codigo);
        pPublic_Tipo = t.tipo;
        pPublic_Inteiros = t.inteiros;
        pPublic_Decimais = t.decimais;
    }
    return linha;
}

void TfrmProdutosGrade::JvDBGrid1TitleBtnDblClick(int coluna)
{
    const QString nome = m_modelo->campos().value(coluna);
    const int linha = BuscaMatriz(nome);
    if (linha < 0)
    {
        Mensagem(QStringLiteral("Consulta não Habilitada"), QStringLiteral("Seleção de Campos p/Consulta"));
        return;
    }
    QPointer<TfrmInfPesquisa> dialogo = new TfrmInfPesquisa(
        {.campo = tabelaFiltro()[linha].coluna,
         .titulo = tabelaFiltro()[linha].titulo,
         .tipo = pPublic_Tipo,
         .inteiros = pPublic_Inteiros,
         .decimais = pPublic_Decimais,
         .tamanho = pPublic_Inteiros},
        pMatriz_SQL, this);
    try
    {
        ui::execModal(dialogo);
    }
    catch (...)
    {
        // the conditions are taken back even when the dialog fails
        if (dialogo)
        {
            pMatriz_SQL = dialogo->condicoes();
            edt_Consulta->setText(textoCondicoes(pMatriz_SQL));
            delete dialogo.data();
        }
        btnBusca->show();
        throw;
    }
    if (dialogo)
    {
        pMatriz_SQL = dialogo->condicoes();
        delete dialogo.data();
    }
    edt_Consulta->setText(textoCondicoes(pMatriz_SQL));
    btnBusca->show();
}

void TfrmProdutosGrade::btnBuscaClick()
{
    btnBusca->hide();
    if (edt_Consulta->text().trimmed().size() < 4 || pMatriz_SQL.isEmpty())
    {
        abreGrade({.sql = pSqlFixo});
        return;
    }
    abreGrade(consultaFiltrada(pMatriz_SQL));
    JogaDados();
}

void TfrmProdutosGrade::btn_LimpaClick()
{
    edt_Consulta->clear();
    pMatriz_SQL.clear();
    carregaDbGrid();
    JogaDados();
}

void TfrmProdutosGrade::JvDBGrid1TitleClick(int coluna)
{
    const QString nome = m_modelo->campos().value(coluna);
    if (nome.isEmpty())
        return;
    const Qt::SortOrder ordem = nome != campo ? Qt::AscendingOrder : Qt::DescendingOrder;
    campo = ordem == Qt::AscendingOrder ? nome : QString();
    m_modelo->sort(coluna, ordem);
    JvDBGrid1->horizontalHeader()->setSortIndicator(coluna, ordem);
}

void TfrmProdutosGrade::mostraAguarde(bool visivel)
{
    img_Aguarde->setVisible(visivel);
    if (visivel && isVisible())
        img_Aguarde->repaint();
}

QString TfrmProdutosGrade::classeLojas(const QString &multi, const QString &mono) const
{
    return sessao().numLojas <= 1 ? mono : multi;
}

bool TfrmProdutosGrade::ChecaForm(const QString &tabela, const QString &classe,
                                  const std::function<void(QWidget *)> &prepara)
{
    if (!dados().AcessoPerfil(classe, QString()))
    {
        close();
        return false;
    }
    const auto entrega = janelas::comTabela(tabela, prepara);
    if (classe == u"TfrmProdutosMono")
    {
        // one single-store view at a time, owned by the grid
        if (QWidget *aberta = forms::findOpenWindow(classe))
        {
            Mensagem(QStringLiteral("Um Produto já está sendo Visualizado, Feche a Visualização para Visualizar esse"),
                     QStringLiteral("Visualização Completa de Produto"));
            aberta->show();
            aberta->raise();
            aberta->activateWindow();
            return true;
        }
        TFuncGerais::CriaForm(classe, false, this, entrega);
        return true;
    }
    CriaForm(classe, entrega);
    return true;
}

void TfrmProdutosGrade::CriaForm(const QString &classe, const std::function<void(QWidget *)> &prepara)
{
    janelas::abrePorClasse(*this, classe, pMensagemForm, false, prepara);
}

void TfrmProdutosGrade::btnNovoClick()
{
    mostraAguarde(true);
    pMensagemForm = QStringLiteral("Inclusão Ativa em processo de Cadastramento");
    ChecaForm(Produtos,
              classeLojas(QStringLiteral("TfrmProdutosInclusao"), QStringLiteral("TfrmProdutosInclusaoMono")));
    mostraAguarde(false);
}

void TfrmProdutosGrade::btnNovoRedClick()
{
    mostraAguarde(true);
    pMensagemForm = QStringLiteral("Inclusão Reduzida Ativa em processo de Cadastramento");
    ChecaForm(Produtos, QStringLiteral("TfrmProdutosIncRed"));
    mostraAguarde(false);
}

void TfrmProdutosGrade::abreAlteracao(qint64 id)
{
    mostraAguarde(true);
    const QString classe = classeLojas(QStringLiteral("TfrmProdutosAlt"), QStringLiteral("TfrmProdutosAltMono"));
    const bool permitido = ChecaForm(Produtos, classe, catalog::comProduto(id));
    mostraAguarde(false);
    if (permitido && forms::findOpenWindow(classe))
        fotoAlteracao(id);
}

void TfrmProdutosGrade::fotoAlteracao(qint64 id)
{
    // the before-values the alteration's save logs its changes against
    janelas::passoBanco(
        this, {.local = LocalSelect},
        [&]
        {
            dados().TransfCampos(Produtos);
            dados().TransfDados(catalog::SqlRegistroProduto, QString::number(id), 1, {{QStringLiteral("id"), id}});
        });
}

void TfrmProdutosGrade::btnEditarClick()
{
    const QString id = edt_Id->text().trimmed();
    if (id.isEmpty())
        return;
    pMensagemForm = QStringLiteral("Tela em Alteração Ativa. Feche a Alteração Atual, por gentileza");
    abreAlteracao(So_Numeros(id).toLongLong());
}

void TfrmProdutosGrade::btnConsAltClick()
{
    const QString id = QString::number(consulta::abre<TfrmConsProd>(this).value_or(ProdutoConsultado{}).id);
    if (id.toLongLong() > 0 && !Confirma(QStringLiteral("Deseja Alterar ?")))
        return;
    if (id.toLongLong() <= 0)
    {
        Mensagem(QStringLiteral("Selecione um Produto"), QStringLiteral("Altera"));
        return;
    }
    const QString resposta =
        dados().BuscaBanco(SqlAltProd, QStringLiteral("Alt_Prod"), {{QStringLiteral("id"), id.toLongLong()}});
    if (resposta.startsWith(QStringLiteral("ERR")))
    {
        Mensagem(QStringLiteral("Problema de Conexão c/Banco DM 1 ") + id, QStringLiteral("Banco"));
        Mensagem(resposta, QStringLiteral("Banco"));
        return;
    }
    edt_Id->setText(id);
    abreAlteracao(id.toLongLong());
}

void TfrmProdutosGrade::btnVisualizaClick()
{
    mostraAguarde(true);
    pMensagemForm = ConsultaAtiva;
    ChecaForm(Produtos, classeLojas(QStringLiteral("TfrmProdutos"), QStringLiteral("TfrmProdutosMono")),
              catalog::comProduto(So_Numeros(edt_Id->text()).toLongLong()));
    mostraAguarde(false);
}

void TfrmProdutosGrade::btn8Click()
{
    pMensagemForm = ConsultaAtiva;
    ChecaForm(Produtos, QStringLiteral("TfrmGrafProd"),
              catalog::comProduto(So_Numeros(edt_Id->text()).toLongLong(), edt_Descricao->text()));
}

void TfrmProdutosGrade::btnComprasVendasClick()
{
    registries::abreConsulta(QStringLiteral("TConsCompVend"), this,
                             catalog::comCodigo(edt_Id->text(), edt_Descricao->text()), {});
}

bool TfrmProdutosGrade::AchaSql(const QString &sql, const QString &comando, qint64 id,
                                std::optional<QString> &referencia)
{
    TDataModulo1 &dm = dados();
    referencia.reset();
    const bool ok = janelas::passoBanco(this, {.local = LocalSelect},
                                        [&]
                                        {
                                            janelas::conecta(this);
                                            referencia = primeiraReferencia(dm, sql, comando, id);
                                        });
    if (ok)
        dm.Desconecta();
    return ok;
}

void TfrmProdutosGrade::btnDeletarClick()
{
    TDataModulo1 &dm = dados();
    auto fim = [&]
    {
        fechaConsultaCompartilhada(dados());
        dm.Desconecta();
        mostraAguarde(false);
    };
    if (!Confirma(QStringLiteral("Deseja Realmente Excluir o Produto ?")))
    {
        fim();
        return;
    }
    mostraAguarde(true);
    const int linha = linhaAtual();
    const QString id = m_modelo->texto(linha, QStringLiteral("id_produto")).trimmed();
    if (id.isEmpty())
    {
        Mensagem(QStringLiteral("Informe o Item"));
        fim();
        return;
    }
    const qint64 codigo = id.toLongLong();
    const struct
    {
        const QString &sql;
        const char *comando;
        QString recusa;
    } referencias[] = {
        {SqlVendas, "VE", QStringLiteral("Produto não pode ser Excluído porque encontra-se em Vendas")},
        {SqlNotaItens, "NF", QStringLiteral("Produto não pode ser Excluído, encontra-se na NFe ")},
        {SqlFornecCodigos, "CD",
         QStringLiteral("Produto não pode ser Excluído, encontra-se na Relação Código de Fornecedor")},
    };
    for (const auto &ref : referencias)
    {
        std::optional<QString> referencia;
        if (!AchaSql(ref.sql, QString::fromLatin1(ref.comando), codigo, referencia))
        {
            fim();
            return;
        }
        if (referencia)
        {
            Mensagem(ref.comando == QByteArrayView("NF") ? ref.recusa + *referencia : ref.recusa);
            fim();
            return;
        }
    }

    const QString descricao = m_modelo->texto(linha, QStringLiteral("descricao"));
    db::FunctionAnswer resposta;
    ResultadoLog resultado;
    const bool ok = janelas::passoBanco(
        this,
        {.local = LocalDelete,
         .texto = QStringLiteral("Erro de Exclusão %1"),
         .titulo = QStringLiteral("Erro Gravando Tabela")},
        [&]
        {
            // the deletion (with its archive row) and its change-log row are kept together or not at all
            resultado = dm.GravaComLog(
                [&]
                {
                    db::DbStoredProc sp(&dm.FDConnection1);
                    sp.setStoredProcName(QStringLiteral("del_Produtos_Where_001"));
                    sp.ParamByName(QStringLiteral("idProduto")).setAsInteger(codigo);
                    sp.ParamByName(QStringLiteral("usuario")).setAsString(sessao().nomeUsuario);
                    sp.ParamByName(QStringLiteral("data")).setAsString(TFuncGerais::Dat_Car(relogio::hoje()));
                    sp.ParamByName(QStringLiteral("hora"))
                        .setAsString(relogio::hora().toString(QStringLiteral("HH:mm:ss")));
                    sp.ExecProc();
                    resposta = db::answerOf(sp);
                    return resposta.ok;
                },
                [&]
                {
                    dm.logAlt.tabela = Produtos;
                    dm.logAlt.complemento.clear();
                    return dm.TransfDados(QStringLiteral("Código ") + id + QStringLiteral(" Desc. ") + descricao, id,
                                          3);
                });
        });
    if (!ok)
    {
        mostraAguarde(false);
        return;
    }
    if (resultado)
    {
        btn_LimpaClick();
        Mensagem(QStringLiteral("Produto excluído com sucesso."), TituloExclusao);
    }
    else if (resultado.nada())
        Mensagem(resposta.text, TituloExclusao);
    else
        janelas::avisaSemConexao(this);
    fim();
}

void TfrmProdutosGrade::btnExcelClick()
{
    exportaXLS();
}

void TfrmProdutosGrade::exportaXLS()
{
    // visible columns in the order they are shown
    const QHeaderView *h = JvDBGrid1->horizontalHeader();
    QList<int> colunas;
    for (int visual = 0; visual < h->count(); ++visual)
    {
        const int logica = h->logicalIndex(visual);
        if (!h->isSectionHidden(logica))
            colunas << logica;
    }
    listaRegistros.clear();
    QStringList nomes;
    for (int c : colunas)
        nomes << m_modelo->campos().value(c);
    listaRegistros << nomes;
    for (int r = 0; r < m_modelo->rowCount(); ++r)
    {
        QStringList linha;
        for (int c : colunas)
            linha << m_modelo->texto(r, c);
        listaRegistros << linha;
    }
    frxUserDataSet1.setRecordCount(int(listaRegistros.size()));

    const QString titulo = QStringLiteral("Impressão de grade produtos");
    if (!frxReport1.loadFromFile(TDataModule1R::templatePath(ModeloExporta)))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Relatório RT003 Não Encontrado. Avise ao Suporte"), titulo);
        return;
    }
    // the chain's first store: "NN-name | ..." gives "name"
    const QString loja = sessao().lojasRede.value(1).mid(3).section(QStringLiteral(" |"), 0, 0);
    frxReport1.setVariable(QStringLiteral("LojaAtual"), loja);
    frxReport1.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versao);
    if (!frxReport1.prepare())
    {
        Mensagem(frxReport1.errorString(), titulo);
        return;
    }
    if (frxReport1.exportAsk(report::ExportFormat::Ods, this))
        ui::showMessage(QStringLiteral("Planilha Calc(Open Office) exportada com sucesso!"), QString(),
                        ui::MsgKind::Plain, this);
    if (m_modelo->rowCount() > 0)
        JvDBGrid1->setCurrentIndex(m_modelo->index(0, 0));
}

std::optional<QVariant> TfrmProdutosGrade::frxReport1GetValue(const QString &VarName)
{
    static const QRegularExpression elemento(QStringLiteral("^element([0-9]{1,3})$"),
                                             QRegularExpression::CaseInsensitiveOption);
    const auto m = elemento.match(VarName);
    if (!m.hasMatch())
        return std::nullopt;
    // The fields of a line come out in the order the template asks for them, starting with element1.
    if (m.captured(1).toInt() == 1)
    {
        const int rec = frxUserDataSet1.RecNo();
        registro = rec >= 0 && rec < listaRegistros.size() ? listaRegistros[rec] : QStringList();
    }
    return QVariant(registro.isEmpty() ? QString() : registro.takeFirst());
}

void TfrmProdutosGrade::closeEvent(QCloseEvent *event)
{
    fechaConsultaCompartilhada(dados());
    TFormBase::closeEvent(event);
}
