/*
 * Shows the full record of one product on four tabs, for a chain of stores or for a single one, as
 * m_umaLoja decides at construction. The common controls are built and connected first, and the
 * store part is then added to the finished pages. Showing the window loads the product given by
 * m_produtoAberto, and the search button loads another through the same call. Bar codes, supplier
 * codes and kit components are changed in modal editors, which work on a copy of the grid that is
 * copied back when they close.
 */
#include "catalog/visao/frm_Produtos.h"

#include "catalog/codigos/frm_CodigoBarrasAlt.h"
#include "catalog/codigos/frm_CodigoFornecAlt.h"
#include "catalog/dados/LeituraProduto.h"
#include "catalog/codigos/CodigosComum.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/dados/ProdutosSql.h"
#include "catalog/lojas/RecalculoVendas.h"
#include "catalog/kits/frm_KitComposto.h"
#include "catalog/lojas/frm_ProdLojas.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "catalog/visao/dados/VisaoSql.h"
#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/Interfaces.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/ProgramDir.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace leitura = catalog::leitura;

namespace catalog::visao
{
// Disabled as well as read-only: the box only displays and takes no focus. As the parent owns it,
// the caller need not free it.
QLineEdit *caixa(QWidget *pai, const char *nome)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setEnabled(false);
    // the font's widest glyph would otherwise set every box's least width
    e->setMinimumWidth(40);
    return e;
}

// Declared ahead because totaisComposto, which wraps it to catch overflow, comes first.
Totais totaisCompostoNaFaixa(Money peso, Money custo, Money percentual, int tipo);

// The entry to call for these totals: an overflow at any step of the calculation gives an empty
// result instead of an exception in the window.
Totais totaisComposto(Money peso, Money custo, Money percentual, int tipo)
{
    try
    {
        return totaisCompostoNaFaixa(peso, custo, percentual, tipo);
    }
    catch (const MoneyOverflow &)
    {
        return {}; // stored weights or costs too large to work with: nothing to show
    }
}

// Corrects the weight by a percentage and divides the cost by it. With weight 10, cost 50 and 20
// percent, tipo 0 gives 10 - 2 = 8 and 6.25 per kilo, tipo 1 gives 12 and a little over 4.16, and
// tipo 2 ignores the percentage and gives 10 and 5.
Totais totaisCompostoNaFaixa(Money peso, Money custo, Money percentual, int tipo)
{
    // Keeps its default value when tipo is none of 0, 1 and 2.
    Money corrigido;
    if (tipo == 0)
        corrigido = peso - peso * percentual / Money(100);
    else if (tipo == 1)
        corrigido = peso + peso * percentual / Money(100);
    else if (tipo == 2)
        corrigido = peso;
    Totais t{corrigido, Money()};
    // A loss of 100 percent with tipo 0 makes the corrected weight zero; the division is then
    // skipped and the cost per kilo stays at its default.
    if (!corrigido.isZero())
    {
        const Money k = custo / corrigido;
        // Dividing and multiplying by 100 as integers cuts off the last two digits of the raw
        // value without rounding: 41666 becomes 41600.
        t.custoKg = Money::fromRaw(k.raw() / 100 * 100);
    }
    return t;
}
} // namespace catalog::visao

// m_umaLoja is set in the initializer list because setupUi already depends on it.
TfrmProdutos::TfrmProdutos(QWidget *parent, const janelas::Meios &m, catalog::visao::Lojas lojas)
    : TCrudPadrao(parent, m), m_umaLoja(lojas == catalog::visao::Lojas::Uma), m_faces(m)
{
    mostraSoNaPrimeira();
    setAttribute(Qt::WA_DeleteOnClose);
    // The order matters: conecta needs the buttons that exist after setupUi, and the store part
    // below hangs its grids on pages already built.
    setupUi();
    conecta();
    FormCreate();
    forms::nomeia(this, m_umaLoja ? QStringLiteral("TfrmProdutosMono") : QStringLiteral("TfrmProdutos"));
    if (m_umaLoja)
        montaUmaLoja();
    else
        montaVariasLojas();
}

TfrmProdutos::~TfrmProdutos() = default;

void TfrmProdutos::setupUi()
{
    // The record is never edited here: the inherited New, Alter, Delete, Save and Undo buttons are not shown (hidden
    // from the start: the window takes its size from what is shown when it first appears).
    for (QWidget *w : std::initializer_list<QWidget *>{btnNovo, lbl10, btnEditar, lbl12, btnDeletar, lbl13, lbl11,
                                                       lbl14, btnSalvar, btnDesfaz})
        w->hide();

    auto *cabecalho = new QHBoxLayout;
    lbl_Id = new QLabel(this);
    lbl_Id->setObjectName(QStringLiteral("lbl_Id"));
    lbl_descricao = new QLabel(this);
    lbl_descricao->setObjectName(QStringLiteral("lbl_descricao"));
    lblAtivo = new QLabel(this);
    lblAtivo->setObjectName(QStringLiteral("lblAtivo"));
    for (QLabel *l : {lbl_Id, lbl_descricao, lblAtivo})
    {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        l->setFont(f);
    }
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta"), {}, this);
    btn8 = janelas::botao(QStringLiteral("btn8"), QStringLiteral("Estatísticas"), {}, this);
    SpeedButton1 = janelas::botao(QStringLiteral("SpeedButton1"), QStringLiteral("Comp x Vendas"), {}, this);
    btnEntSai = janelas::botao(QStringLiteral("btnEntSai"), QStringLiteral("Entrada/Saída"), {}, this);
    // Only the view with several stores has this button, so the code that uses it later tests the
    // pointer first.
    if (!m_umaLoja)
    {
        btnSQL = janelas::botao(QStringLiteral("btnSQL"), QStringLiteral("SQL"), {}, this);
        btnSQL->hide();
    }
    img_Aguarde = new QLabel(QStringLiteral("⏳"), this);
    img_Aguarde->setObjectName(QStringLiteral("img_Aguarde"));
    lbl_Aguarde = new QLabel(QStringLiteral("Acesso ao Banco ..."), this);
    lbl_Aguarde->setObjectName(QStringLiteral("lbl_Aguarde"));
    lbl_Aguarde->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    // Habilita empties these labels between products; the minimum widths stop the header from
    // shifting when it does.
    lbl_Id->setMinimumWidth(90);
    lblAtivo->setMinimumWidth(220);
    cabecalho->addWidget(lbl_Id);
    cabecalho->addWidget(lbl_descricao, 1);
    cabecalho->addWidget(lblAtivo);
    cabecalho->addWidget(img_Aguarde);
    cabecalho->addWidget(lbl_Aguarde);
    for (QToolButton *b : {btnConsulta, btn8, SpeedButton1, btnEntSai})
        cabecalho->addWidget(b);
    if (btnSQL)
        cabecalho->addWidget(btnSQL);
    layoutPrincipal()->addLayout(cabecalho);

    // The order of the tabs counts: FormShow returns to index 0, the base data.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(paginaBase(), QStringLiteral(" Dados Base "));
    PageControl1->addTab(paginaComplementar(), QStringLiteral(" Dados Complementares "));
    PageControl1->addTab(paginaFiscal(), QStringLiteral(" Dados Fiscais "));
    PageControl1->addTab(paginaEcommerce(), QStringLiteral(" eCommerce - Armazenamento"));
    layoutPrincipal()->addWidget(PageControl1, 1);
    resize(1180, 690);
}

// Called once, after the controls exist. The store grids are not made yet at this point, so
// montaVariasLojas connects its own double clicks.
void TfrmProdutos::conecta()
{
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmProdutos::btnConsultaClick);
    connect(btn8, &QToolButton::clicked, this, &TfrmProdutos::btn8Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TfrmProdutos::SpeedButton1Click);
    connect(btnEntSai, &QToolButton::clicked, this, &TfrmProdutos::btnEntSaiClick);
    connect(btc_IncluiEan, &QPushButton::clicked, this, &TfrmProdutos::btc_IncluiEanClick);
    connect(btc_IncFornec, &QPushButton::clicked, this, &TfrmProdutos::btc_IncFornecClick);
    connect(btc_Kit, &QPushButton::clicked, this, &TfrmProdutos::btc_KitClick);
    connect(btn_Recalcula, &QPushButton::clicked, this, &TfrmProdutos::btn_RecalculaClick);
}

// The connection is dropped before the base class handles the event.
void TfrmProdutos::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadrao::closeEvent(event);
}

// Loads the product first and checks the access afterwards, so a user without the permission has
// the window closed again. The single-store view is checked under its own profile name.
void TfrmProdutos::FormShow()
{
    PublicId = QString::number(m_produtoAberto);
    Transf_DadosProdutos(PublicId);
    CoordenaBotoes(janelas::Estado::Repouso);
    pBotao = janelas::Estado::Repouso;
    Public_Chave = 1;
    PageControl1->setCurrentIndex(0);
    edt_QtdMinima->setText(QStringLiteral("0"));
    if (!meios().acessos.AcessoPerfil(m_umaLoja ? QStringLiteral("frmProdutosMono") : QStringLiteral("frmProdutos"),
                                      windowTitle()))
    {
        close();
        return;
    }
    cb_Lojas->clear();
    // Entry 0 of lojasRede is left out, so position n in the box stands for lojasRede[n + 1]: the
    // first line shown is lojasRede[1].
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cb_Lojas->addItem(sessao().lojasRede[i]);
    // With no stores there is nothing to select, and -1 says so.
    cb_Lojas->setCurrentIndex(cb_Lojas->count() > 0 ? 0 : -1);
}

void TfrmProdutos::FormClose()
{
    meios().banco.Desconecta();
}

// Returns the fields to their starting values, so that nothing of the previous product remains
// where the next one has no value.
void TfrmProdutos::Habilita()
{
    for (QWidget *w : std::initializer_list<QWidget *>{lbl11, lbl14, btnSalvar, btnDesfaz})
        w->hide();
    lbl_Id->clear();
    lbl_descricao->clear();
    lblAtivo->clear();
    // The search goes through the whole window and also finds the inner editors of combo boxes and
    // of the time box. Those are skipped, because clearing them would blank the text shown without
    // changing the control's value; the controls are reset on their own below.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            e->clear();
    MemoDesc->clear();
    TimePicker1->setTime(QTime(0, 0));
    lblCustoKGC->clear();
    for (TRadioGroup *r : {Rd_TipoProduto, Rd_IntFra, Rd_ConfPeso, Rd_Multiplicacao, Rd_TipoComissao,
                           Rd_PermiteDesconto, Rd_OrigemProduto})
        r->setItemIndex(0);
    // These two groups start at their second item, unlike the ones above.
    Rd_TipoEstoque->setItemIndex(1);
    Rd_TipoCarga->setItemIndex(1);
    for (QComboBox *c : {cmb_ClassMerc, cmb_Origem, cmb_PerfilFiscal, cmb_CstPisCof})
        c->setCurrentIndex(0);
    // Positions count from 0, so 3 selects the fourth entry. For Cb_ModBc the position itself is
    // written out by perfilFiscalTexto, so reordering its items would change that text.
    Cb_ModBc->setCurrentIndex(3);
    Cb_ModBcSt->setCurrentIndex(4);
    Cmb_CstIpi->setCurrentIndex(1);
    for (QCheckBox *c : {Ck_Credito, Ck_Controlado, Ck_SolicitaVendedor, Ck_ImpGondola, Ck_Sazonal, Ck_eCommerce,
                         Ck_ControlaEstoque})
        c->setChecked(false);
    limpaLojas();
    HabilitaImagem(false);
    for (QWidget *w : std::initializer_list<QWidget *>{btc_IncluiEan, btc_IncFornec, btc_Kit, btnConsulta})
        w->setEnabled(true);
    if (btnSQL)
        btnSQL->setEnabled(true);
}

// Shows or hides the wait sign. repaint() draws at once, where update() would wait for the event
// loop, which a database call keeps from running. A window not yet on screen has nothing to draw,
// hence the test.
void TfrmProdutos::HabilitaImagem(bool lBool)
{
    img_Aguarde->setVisible(lBool);
    lbl_Aguarde->setVisible(lBool);
    if (isVisible())
        repaint();
}

// Shows or hides the totals of a composite product, including the corrected weight and the cost
// per kilo.
void TfrmProdutos::HabilitaCompostos(bool lHabilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblCusto, edt_CustoT, lblPesoTot, edt_PesoTot, lblPesoTot2,
                                                       edt_PesoTot2, lblKg, lblKg2, lblCustoKg, lblCustoKGC,
                                                       lblCorrigidos, cb_Lojas, lblLojas, btn_Recalcula})
        w->setVisible(lHabilita);
}

// The kit's share of the same controls, without the corrected weight and the cost per kilo. Since
// the two methods overlap, the later call wins: hiding the composite set after showing the kit set
// hides the kit's boxes too.
void TfrmProdutos::HabilitaKIT(bool lHabilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblCusto, edt_CustoT, lblPesoTot, edt_PesoTot, lblKg, cb_Lojas,
                                                       lblLojas, btn_Recalcula})
        w->setVisible(lHabilita);
}

// The 11 columns have to agree with btc_IncluiEanClick, which copies that many to the editor and
// back.
void TfrmProdutos::inicializaGrid_Ean()
{
    Grid_Ean->setColCount(11);
    codigos::titulosEan(Grid_Ean);
    TFuncGerais::LimpaGrid(*Grid_Ean, 7);
}

void TfrmProdutos::inicializaGrid_Fornec()
{
    Grid_Fornec->setColCount(3);
    Grid_Fornec->setFixedCols(2);
    // btc_IncFornecClick repeats these titles for the editor's grid. Cells are copied by position,
    // so a column moved here must be moved there too.
    janelas::montaTitulos(Grid_Fornec, {{" Cnpj", 130}, {" Razão Social", 360}, {" Código Fornecedor", 140}});
    TFuncGerais::LimpaGrid(*Grid_Fornec, 7);
}

void TfrmProdutos::inicializaGrid_Kit()
{
    // The single-store view also carries the unit and quantity the kit editor hands back, beyond the visible ones.
    Grid_Kit->setColCount(m_umaLoja ? 10 : 8);
    // All ten columns are listed for both views. The last two have width 0, so they carry their
    // values without being seen.
    janelas::montaTitulos(Grid_Kit, {{" Id", 70},
                                     {" Descrição", 280},
                                     {"  Quantidade %", 85},
                                     {"     Nível", 120},
                                     {"  Tipo", 120},
                                     {" Peso", 80},
                                     {" Custo", 90},
                                     {" Estoque Und", 100},
                                     {" Unidade", 0},
                                     {" Qtde", 0}});
    TFuncGerais::LimpaGrid(*Grid_Kit, 7);
}

void TfrmProdutos::inicializaGrid_Vinculos()
{
    Grid_Vinculos->setColCount(3);
    Grid_Vinculos->setFixedCols(2);
    janelas::montaTitulos(Grid_Vinculos, {{" Id", 50}, {" Produto", 280}, {" Família", 90}});
    TFuncGerais::LimpaGrid(*Grid_Vinculos, 7);
}

// Closing the search without a choice keeps the product on screen.
void TfrmProdutos::btnConsultaClick()
{
    if (const auto p = consulta::abre<TfrmConsProd>(this, m_faces))
        Transf_DadosProdutos(QString::number(p->id));
}

// The message is set before the call because CriaFormF reads it from the member and does not take
// it as an argument.
void TfrmProdutos::btn8Click()
{
    pMensagemForm = QStringLiteral("Tela em Consulta Ativa. Feche a Consulta Atual, por gentileza");
    ChecaFormF(QStringLiteral("021.00"), QStringLiteral("Produtos"), QStringLiteral("TfrmGrafProd"),
               catalog::comProduto(idProduto(), lbl_descricao->text()));
}

// The new window is opened by its class name, and the function from comCodigo gives it the product
// now on screen.
void TfrmProdutos::SpeedButton1Click()
{
    TFuncGerais::CriaForm(QStringLiteral("TConsCompVend"), true, this, m_faces,
                          catalog::comCodigo(lbl_Id->text(), lbl_descricao->text()));
}

void TfrmProdutos::btnEntSaiClick()
{
    TFuncGerais::CriaForm(QStringLiteral("TfrmRelEnt_Sai"), true, this, m_faces,
                          catalog::comCodigo(lbl_Id->text(), lbl_descricao->text()));
}

// The form's class name also serves as the name of its access profile. A refusal closes this
// window as well as leaving the other unopened. The first argument is not used.
void TfrmProdutos::ChecaFormF(const QString &, const QString &lTabela, const QString &lForm,
                               const std::function<void(QWidget *)> &prepara)
{
    if (!meios().acessos.AcessoPerfil(lForm, QString()))
    {
        close();
        return;
    }
    // Only TfrmLembretesInc is opened as exclusive here; the statistics window is not.
    CriaFormF(lForm, lForm == u"TfrmLembretesInc", janelas::comTabela(lTabela, prepara));
}

void TfrmProdutos::CriaFormF(const QString &FrmNome, bool bExclusiva, const std::function<void(QWidget *)> &prepara)
{
    janelas::abrePorClasse(*this, m_faces, FrmNome, pMensagemForm, bExclusiva, prepara);
}

// Copies by position, starting at row 1, so the target keeps its own titles. The target first
// takes the source's row count: a grid of 7 rows copied over one of 12 leaves 7, and rows deleted
// in an editor disappear here too. Both grids need at least the given number of columns.
void TfrmProdutos::copiaGrade(StringGrid *de, StringGrid *para, int colunas)
{
    para->setRowCount(de->RowCount());
    for (int r = 1; r < de->RowCount(); ++r)
        for (int c = 0; c < colunas; ++c)
            para->setCells(c, r, de->Cells(c, r));
}

// The editor works on a copy of the bar code grid, and this window's grid changes only after the
// modal run. The copy back does not depend on how the editor was closed.
void TfrmProdutos::btc_IncluiEanClick()
{
    QPointer<TfrmCodigoBarrasAlt> e = new TfrmCodigoBarrasAlt(
        this, m_faces, {lbl_Id->text(), lbl_descricao->text(), leitura::valor(edt_PrecoPadrao->text()), false});
    StringGrid *g = e->StringGrid;
    g->setColCount(11);
    // Titles and widths are taken from the grid on screen, because copiaGrade leaves out row 0.
    for (int c = 0; c < 11; ++c)
    {
        g->setCells(c, 0, Grid_Ean->Cells(c, 0));
        g->setColWidth(c, Grid_Ean->columnWidth(c));
    }
    g->verticalHeader()->setDefaultSectionSize(22);
    TFuncGerais::LimpaGrid(*g, 7);
    copiaGrade(Grid_Ean, g, 11);
    ui::execModal(e);
    // The QPointer turns null if the editor was destroyed while it ran; its grid is then gone, and
    // the one here stays as it was.
    if (!e)
        return;
    copiaGrade(e->StringGrid, Grid_Ean, 11);
    // Freed by hand once its rows have been copied. As a child of this window it would otherwise
    // stay in memory until this one closes.
    delete e.data();
}

// Makes the same round trip as the bar codes, with the three supplier columns and no price to
// pass.
void TfrmProdutos::btc_IncFornecClick()
{
    QPointer<TfrmCodigoFornecAlt> e =
        new TfrmCodigoFornecAlt(this, m_faces, {lbl_Id->text(), lbl_descricao->text(), {}, false});
    StringGrid *g = e->StringGrid;
    g->setColCount(Grid_Fornec->ColCount());
    janelas::montaTitulos(g, {{" Cnpj", 130}, {" Razão Social", 360}, {" Código Fornecedor", 140}});
    g->verticalHeader()->setDefaultSectionSize(22);
    TFuncGerais::LimpaGrid(*g, 7);
    copiaGrade(Grid_Fornec, g, 3);
    ui::execModal(e);
    if (!e)
        return;
    copiaGrade(e->StringGrid, Grid_Fornec, 3);
    delete e.data();
}

void TfrmProdutos::btc_KitClick()
{
    // The item position equals the digit that starts its text: 3 is a kit, 4 a composite product.
    // Other types have no components to edit.
    const int tipo = Rd_TipoProduto->ItemIndex();
    if (tipo != 3 && tipo != 4)
    {
        Mensagem(QStringLiteral("Só podemos cadastrar se Compostos ou Kit"),
                 QStringLiteral("Cadastramento de Kit/Comostos"));
        return;
    }
    // the columns of the editor's grid copied in and back
    const int colunas = m_umaLoja ? 10 : 6;
    {
        ProdutoDoKit produto;
        produto.id = lbl_Id->text();
        produto.descricao = lbl_descricao->text();
        produto.composicao = tipo == 3 ? QStringLiteral("3.KIT de Produtos") : QStringLiteral("4.Produto Composto");
        QPointer<TfrmKitComposto> e = new TfrmKitComposto(this, m_faces, produto, kits::Editor::Tabela);
        StringGrid *g = e->StringGrid;
        g->setColCount(colunas);
        // With several stores, six of the eight columns of Grid_Kit make the trip; its cost and
        // stock columns stay out of the editor and are not overwritten by the copy back. With one
        // store all ten go, and the unit and quantity, hidden here, have a visible width there.
        if (colunas > 6)
            janelas::montaTitulos(g, {{" Id", 75},
                                      {" Descrição", 330},
                                      {" Quantidade", 80},
                                      {"         Nível", 100},
                                      {" Tipo", 100},
                                      {" Peso", 100},
                                      {" Custo", 90},
                                      {" Estoque Und", 100},
                                      {" Unidade", 90},
                                      {" Qtde", 100}});
        else
            janelas::montaTitulos(g, {{" Id", 75},
                                      {" Descrição", 330},
                                      {" Quantidade", 80},
                                      {"         Nível", 100},
                                      {" Tipo", 100},
                                      {" Peso", 100}});
        g->verticalHeader()->setDefaultSectionSize(22);
        TFuncGerais::LimpaGrid(*g, 7);
        copiaGrade(Grid_Kit, g, colunas);
        ui::execModal(e);
        // Unlike the other two editors, a missing window does not end the method, because the
        // steps below still have to run.
        if (e)
        {
            copiaGrade(e->StringGrid, Grid_Kit, colunas);
            delete e.data();
        }
    }
    // Goes back to the first store before recalculating, so that the totals start from a known
    // choice. This runs after the editor even if nothing was changed in it.
    cb_Lojas->setCurrentIndex(cb_Lojas->count() > 0 ? 0 : -1);
    btn_RecalculaClick();
}

// Joins ten fiscal values into one text for the store window. A bar stands before the first,
// between them and after the last, so the reader can rely on position: an empty box still leaves
// its place, as two bars in a row. The credit box is written as 1 or 0, Cb_ModBc as its position,
// and the last value as the first two characters of the chosen text.
QString TfrmProdutos::perfilFiscalTexto() const
{
    const QChar b = u'|';
    return b + edt_IdPerfil->text() + b + edt_PerfilFiscal->text() + b + edt_ICMS->text() + b +
           edt_CstVarejo->text() + b + edt_RedBc->text() + b + edt_Fecp->text() + b +
           (Ck_Credito->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) + b + edt_Exporta->text() + b +
           QString::number(Cb_ModBc->currentIndex()) + b + cmb_CstPisCof->currentText().left(2) + b;
}

void TfrmProdutos::mostraLojas(const catalog::leitura::Produto &p)
{
    if (m_umaLoja)
        mostraUmaLoja(p);
    else
        mostraVariasLojas(p);
}

// Several stores.

void TfrmProdutos::montaVariasLojas()
{
    setObjectName(QStringLiteral("frmProdutos"));
    setWindowTitle(QStringLiteral("Visualização Completa do Cadastro de Produtos"));

    // The page is found through a box already on it, so setupUi must have run before.
    QWidget *base = edt_DescProd->parentWidget();
    Grid_Lojas = new StringGrid(base);
    Grid_Lojas->setObjectName(QStringLiteral("Grid_Lojas"));
    Grid_Lojas->setToolTip(QStringLiteral("Duplo Click sobre nome da Loja para dados da Loja Específica e Definição de "
                                          "Área de Depósito, caso o Usuário tenha autorização"));
    Grid_Lojas->verticalHeader()->setDefaultSectionSize(22);
    // This grid is painted cell by cell so that the status can be coloured; the second one uses
    // the common look.
    Grid_Lojas->setOnDrawCell([this](QPainter &p, int c, int r, const QRect &rect) { desenhaLojas(p, c, r, rect); });
    m_baseExtra->addWidget(Grid_Lojas, 0, 0);

    QWidget *ecommerce = edt_DescExport->parentWidget();
    Grid_Lojas2 = new StringGrid(ecommerce);
    Grid_Lojas2->setObjectName(QStringLiteral("Grid_Lojas2"));
    Grid_Lojas2->setToolTip(QStringLiteral("Duplo Click na Loja Desejada para Definir Área de Depósito e área de "
                                           "Gondola da Loja, bem como Dados Específicos."));
    Grid_Lojas2->verticalHeader()->setDefaultSectionSize(22);
    TFuncGerais::DesenhaGrid(*Grid_Lojas2);
    m_ecommerceExtra->addWidget(Grid_Lojas2, 0, 0);
    inicializaGrid_Lojas2();
    inicializaGrid_Lojas();

    // One handler serves both grids and is told which was clicked, because the row must come from
    // that one.
    connect(Grid_Lojas, &QAbstractItemView::doubleClicked, this, [this] { Grid_LojasDblClick(Grid_Lojas); });
    connect(Grid_Lojas2, &QAbstractItemView::doubleClicked, this, [this] { Grid_LojasDblClick(Grid_Lojas2); });
}

// The column order must match the lists in p.lojas, which go into the rows unchanged. Other
// methods count on it as well: the double click reads the id from 0 and the name from 1, and
// desenhaLojas the status from 2.
void TfrmProdutos::inicializaGrid_Lojas()
{
    Grid_Lojas->setColCount(11);
    janelas::montaTitulos(Grid_Lojas, {{" Id Loja", 70},
                                       {" Nome Fantasia", 345},
                                       {" Stat", 35},
                                       {" Venda R$", 80},
                                       {" Cust.Unit.", 80},
                                       {" Markup %", 80},
                                       {" Margem %", 80},
                                       {" Ult.Venda", 80},
                                       {" Ult.Compra", 80},
                                       {" ABC", 80},
                                       {"Estoque Unid", 80}});
    TFuncGerais::LimpaGrid(*Grid_Lojas, 7);
}

// Sets the size only: its titles arrive when mostraVariasLojas copies row 0. Seven rows hold the
// titles and six stores, and the ten columns leave out the last one of the first grid, the stock.
void TfrmProdutos::inicializaGrid_Lojas2()
{
    Grid_Lojas2->setColCount(10);
    for (int c = 0; c < 10; ++c)
        Grid_Lojas2->setColWidth(c, 64);
    Grid_Lojas2->setRowCount(7);
}

void TfrmProdutos::mostraVariasLojas(const catalog::leitura::Produto &p)
{
    TFuncGerais::LimpaGrid(*Grid_Lojas, 7);
    int r = 1;
    for (const QStringList &l : p.lojas)
    {
        Grid_Lojas->setRows(r, l);
        ++r;
        // Keeps a row free below the last store. Starting from 7 rows, the sixth store fills row 6
        // and r becomes 7; as 7 is less than 8, the grid grows to 8 before a seventh store is
        // written.
        if (Grid_Lojas->RowCount() < r + 1)
            Grid_Lojas->setRowCount(r + 1);
    }
    // The second grid keeps its own row count: it takes the rows that fit.
    for (int row = 0; row < qMin(Grid_Lojas->RowCount(), Grid_Lojas2->RowCount()); ++row)
        for (int c = 0; c < 10; ++c)
            Grid_Lojas2->setCells(c, row, Grid_Lojas->Cells(c, row));
}

// The common drawing comes first, and the status column is then painted over it, since the other
// order would cover the colour. The status is compared with its leading space, as the rows carry
// it.
void TfrmProdutos::desenhaLojas(QPainter &painter, int col, int row, const QRect &rect)
{
    TFuncGerais::DesenhaGrid(*Grid_Lojas, col, row, rect, painter);
    const QString t = Grid_Lojas->Cells(col, row);
    if (row == 0 || col != 2)
        return;
    // The status in bold, on its own colour when the store row is deactivated or deleted.
    if (t == u" EXC" || t == u" DES")
        painter.fillRect(rect, t == u" EXC" ? QColor(255, 149, 149) : QColor(255, 255, 138));
    QFont f = Grid_Lojas->font();
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(Qt::black);
    painter.drawText(rect.adjusted(2, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, t);
}

void TfrmProdutos::Grid_LojasDblClick(StringGrid *grid)
{
    int r = grid->Row();
    // A double click on the titles counts as one on the first store.
    if (r == 0)
        r = 1;
    const QString codigo = TFuncGerais::completaZerosEsquerda(grid->Cells(0, r), 2);
    // A row without a store gives no digits and so converts to 0, which stops here before a window
    // is opened for it.
    if (TFuncGerais::So_NumerosT(codigo).toLongLong() == 0)
    {
        Mensagem(QStringLiteral("Informe a Loja, por Gentileza"), QStringLiteral("Seleção de Loja"));
        return;
    }
    // The name comes from Grid_Lojas even when the second grid was clicked; that works because
    // mostraVariasLojas copies the rows to the same positions.
    MostraProdLojas(codigo + QStringLiteral(" - ") + Grid_Lojas->Cells(1, r));
}

// Takes the product from the labels on screen and hands over the store, the fiscal text and the
// operating cost with it. The id is reduced to its digits, because the label is text.
void TfrmProdutos::MostraProdLojas(const QString &loja)
{
    const qint64 id = TFuncGerais::So_NumerosT(lbl_Id->text()).toLongLong();
    const ProdutoNaLoja naLoja{lbl_Id->text(), lbl_descricao->text(), loja, perfilFiscalTexto(), custoOperacional()};
    // The wait sign is shown only when the store window is not open yet. It goes off once abre
    // returns, so it covers the opening and nothing after it.
    if (!forms::aberta<TfrmProdLojas>())
    {
        HabilitaImagem(true);
        TfrmProdLojas::abre(id, naLoja, this, m_faces);
        HabilitaImagem(false);
        return;
    }
    TfrmProdLojas::abre(id, naLoja, this, m_faces);
}
