/*
 * Drives the window that registers a new product: it wires the controls, resets them on each show,
 * reacts to typing and clicks, and hands shared work to helpers of the inclusao namespace. The
 * constructor builds the widgets before it connects signals and gives some of those widgets to
 * CamposFiscais. FormShow then clears the fields, lays out the grids, loads the database lists and
 * checks access, in that order. Key rules for the price, date and identification fields sit in one
 * event filter, and the flag public_GerouDescricao drops whenever the purchase quantity is edited.
 * Closing the window releases the database connection.
 */
#include "catalog/inclusao/frm_ProdutosInclusao.h"

#include "catalog/codigos/CodigosComum.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/inclusao/CamposFiscais.h"
#include "catalog/inclusao/CamposProduto.h"
#include "catalog/inclusao/ChaveFamilia.h"
#include "catalog/inclusao/GeradorDescricao.h"
#include "catalog/inclusao/InclusaoComum.h"
#include "catalog/inclusao/Similar.h"
#include "catalog/inclusao/SubRegistros.h"
#include "catalog/inclusao/dados/InclusaoSql.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/janelas/AbreConsulta.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

using namespace inclusao;
using namespace inclusao::campos;
namespace
{
// FormShow passes the window title to AcessoPerfil together with the object name, so this text
// takes part in the access check as well as being displayed.
const QString CaptionProdutosInclusao = QStringLiteral(" Inclusão Cadastro de Produtos");
} // namespace

TfrmProdutosInclusao::TfrmProdutosInclusao(QWidget *parent, const janelas::Meios &m)
    : TfrmProdutosInclusao(parent, m, false)
{
}

// setupUi has to come first, because everything below connects to, filters or copies pointers to
// the widgets it creates. With umaLoja true, the only differences made here are the search window
// and the message for a missing Cbs/Ibs id.
TfrmProdutosInclusao::TfrmProdutosInclusao(QWidget *parent, const janelas::Meios &m, bool umaLoja)
    : TInclusaoProduto(parent, m)
{
    setupUi();
    FormCreate();
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmProdutosInclusao::btnSalvarClick);
    connect(btnDesfaz, &QPushButton::clicked, this, &TfrmProdutosInclusao::btnDesfazClick);
    connect(btnRecarrega, &QPushButton::clicked, this, &TfrmProdutosInclusao::Transf_DadosProdutos);
    connect(btn_GeraDescricao, &QPushButton::clicked, this, &TfrmProdutosInclusao::btn_GeraDescricaoClick);
    connect(btnSimilaridades, &QPushButton::clicked, this, &TInclusaoProduto::btnSimilaridadesClick);
    ligaIdentificacao();
    // The combo boxes use activated, which Qt emits only when the user picks an item. Setting an
    // index from code does not run these slots, so FormShow calls CbTipoProduto itself.
    connect(Cb_TipoProduto, &QComboBox::activated, this, &TfrmProdutosInclusao::CbTipoProduto);
    connect(Cb_IntFra, &QComboBox::activated, this, &TfrmProdutosInclusao::CbIntFra);
    connect(Ck_Sazonal, &QCheckBox::clicked, this, &TfrmProdutosInclusao::Ck_SazonalClick);
    connect(cmb_PerfilFiscal, &QComboBox::activated, this, &TfrmProdutosInclusao::aplicaPerfilFiscal);
    connect(btc_Imagem, &QPushButton::clicked, this, &TfrmProdutosInclusao::btc_ImagemClick);
    connect(btnImagem, &QPushButton::clicked, this, &TfrmProdutosInclusao::btc_ImagemClick);
    connect(btnVeSecao, &QPushButton::clicked, this, &TfrmProdutosInclusao::btnVeSecaoClick);
    connect(Image1, &QPushButton::clicked, this, &TfrmProdutosInclusao::Image1Click);
    connect(btc_IncluiEan, &QPushButton::clicked, this, &TfrmProdutosInclusao::btc_IncluiEanClick);
    connect(btc_IncFornec, &QPushButton::clicked, this, &TfrmProdutosInclusao::btc_IncFornecClick);
    connect(btc_Kit, &QPushButton::clicked, this, &TfrmProdutosInclusao::btc_KitClick);
    // Qt delivers mouse presses on a scrolling grid to its viewport, so the filter goes on the
    // viewport of Grid_Vinculos and not on the grid. A field left out of this list gets none of
    // the rules in eventFilter.
    for (QWidget *w : {static_cast<QWidget *>(Cb_IdentProd), static_cast<QWidget *>(Cb_Marca),
                       static_cast<QWidget *>(Cb_IdentUnidade), static_cast<QWidget *>(edt_QtdUnidade),
                       static_cast<QWidget *>(edt_IniSazo), static_cast<QWidget *>(edt_FimSazo),
                       static_cast<QWidget *>(edt_PrecoPadrao), static_cast<QWidget *>(edt_IPI),
                       static_cast<QWidget *>(edt_Validade), static_cast<QWidget *>(Grid_Vinculos->viewport())})
        w->installEventFilter(this);
    OnKeyPress(edt_DescComplementar, &TfrmProdutosInclusao::SoLetrasMaiusculas);
    for (QLineEdit *e : {edt_QtdUnidade, edt_Markup, edt_Comissao, edt_VendaEcommerce, edt_GanhoPerda})
        OnKeyPress(e, &TfrmProdutosInclusao::SoNumerosDecimais);
    for (QLineEdit *e : {edt_Fator, edt_Peso_Liq, edtPesoBruto, edtLargura, edtAltura, edtComprimento})
        OnKeyPress(e, &TfrmProdutosInclusao::SoNumerosDecimais3);

    auto f = CamposFiscais::controlesDe(this);
    f.edt_Markup = edt_Markup;
    f.depoisFabricante = cb_Unidade;
    // Both callbacks capture this form, so they may run only while it exists. They let
    // CamposFiscais write the recipe description and show the waiting label without knowing the
    // widgets behind them.
    f.descReceita = [this](const QString &d) { memoDescRec->setPlainText(d); };
    f.aguarde = [this](bool mostra) { mostraAcesso(mostra); };
    if (umaLoja)
    {
        f.janelaBusca = JanelaProduto::InclusaoMono;
        f.cbsAusente = t("Id Cbs/Ibs Não Encontrado");
    }
    fiscais = new CamposFiscais(this, m_faces, CamposFiscais::Janela::Inclusao, f);
}

TfrmProdutosInclusao::~TfrmProdutosInclusao() = default;

void TfrmProdutosInclusao::setupUi()
{
    using namespace catalog::codigos;
    setObjectName(QStringLiteral("frmProdutosInclusao"));
    setWindowTitle(CaptionProdutosInclusao);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    QWidget *a0 = new QWidget, *a1 = new QWidget, *a2 = new QWidget, *a3 = new QWidget;
    PageControl1->addTab(a0, t(" Dados Base "));
    PageControl1->addTab(a1, t(" Dados Complementares "));
    PageControl1->addTab(a2, t(" Dados Fiscais "));
    PageControl1->addTab(a3, t(" eCommerce - Armazenamento"));
    montaAbaBase(a0);
    montaAbaComplementar(a1);
    montaAbaFiscal(a2);
    montaAbaEcommerce(a3);

    // never shown
    edt_IniPromo = campo(this, "edt_IniPromo");
    edt_FimPromo = campo(this, "edt_FimPromo");
    edt_PrecoPromo = campo(this, "edt_PrecoPromo");
    edt_IniPromoEcommerce = campo(this, "edt_IniPromoEcommerce");
    edt_FimPromoEcommerce = campo(this, "edt_FimPromoEcommerce");
    edt_IcmFora = campo(this, "edt_IcmFora");
    edt_QtdMinima = campo(this, "edt_QtdMinima");
    // These fields belong to the window but to no layout, so without hide they would be drawn over
    // its top left corner. They must still exist, since Desabilita clears four of them.
    for (QLineEdit *e : {edt_IniPromo, edt_FimPromo, edt_PrecoPromo, edt_IniPromoEcommerce, edt_FimPromoEcommerce,
                         edt_IcmFora, edt_QtdMinima})
        e->hide();

    btnSalvar = botao(this, "btnSalvar", "Gravar");
    btnDesfaz = botao(this, "btnDesfaz", "Abandona");
    btnRecarrega = botao(this, "btnRecarrega", "Recarrega Tabelas");
    lbl_AcessoBanco = new QLabel(t("Acessando Banco de Dados, Aguarde ..."), this);
    lbl_AcessoBanco->setObjectName(QStringLiteral("lbl_AcessoBanco"));
    lbl_AcessoBanco->hide();
    auto *topo = new QHBoxLayout;
    topo->addWidget(btnSalvar);
    topo->addWidget(btnDesfaz);
    topo->addWidget(btnRecarrega);
    topo->addWidget(lbl_AcessoBanco);
    topo->addStretch(1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(PageControl1, 1);
    resize(1200, 690);
    marcaColunasProduto(this);
}

// Each way of closing passes here, including the refusal of access in FormShow, so the connection
// is released in one place.
void TfrmProdutosInclusao::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

// The label must be painted before a blocking database call starts, hence the forced round of
// events. User input is held back during it, so a second click cannot start another action halfway
// through the first.
void TfrmProdutosInclusao::mostraAcesso(bool mostra)
{
    lbl_AcessoBanco->setVisible(mostra);
    if (mostra)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Resets the form on each show, so nothing typed for an earlier product stays in the cleared
// fields. Desabilita runs before Transf_DadosProdutos, and CbTipoProduto runs after both, because
// Desabilita enables nearly every input and the product type then has to narrow that down.
void TfrmProdutosInclusao::FormShow()
{
    public_GerouDescricao = false;
    Desabilita();
    PageControl1->setCurrentIndex(0);
    pNomeImagem.clear();
    caminhoImagem.clear();
    bytesImagem.clear();
    codigos::montaGradeEan(*Grid_Ean);
    Grid_Lojas->setColCount(10);
    janelas::montaTitulos(Grid_Lojas, {{" Id Loja", 70}, {" Nome Fantasia", 380}, {" Venda R$", 80},
                                       {" Cust.Unit.", 80}, {" Markup %", 80}, {" Margem %", 80},
                                       {" Ult.Venda", 80}, {" Ult.Compra", 80}, {" ABC", 80}, {"Estoque Unid", 80}});
    Grid_Lojas->setRowCount(6);
    Grid_Kit->setColCount(8);
    janelas::montaTitulos(Grid_Kit, {{" Id", 70}, {" Descrição", 280}, {"  Quantidade", 80}, {"     Nível", 120},
                                     {"  Tipo", 120}, {" Peso", 80}, {" Unidade", 100}, {" Qtde", 70}});
    // The eight titles are set while the grid has eight columns; only then does the count change
    // to colunasKit.
    Grid_Kit->setColCount(colunasKit);
    Grid_Kit->setRowCount(7);
    codigos::montaGradeFornec(*Grid_Fornec);
    Grid_Vinculos->setColCount(3);
    Grid_Vinculos->setFixedCols(2);
    janelas::montaTitulos(Grid_Vinculos, {{" Id", 50}, {" Produto", 280}, {" Família", 90}});
    Grid_Vinculos->setRowCount(7);
    // The grid asks for this style while drawing, so a change of cell text is enough to change its
    // look. Row 0 keeps its title colours and the rows below alternate: row 1 takes the lighter
    // shade, row 2 the darker.
    Grid_Vinculos->gridModel()->cellStyle = [this](int col, int row, int role) -> QVariant {
        if (role == Qt::BackgroundRole && row > 0)
            return row % 2 ? QColor(220, 238, 239) : QColor(200, 228, 230);
        if (role == Qt::FontRole && col == 2)
        {
            QFont f = Grid_Vinculos->font();
            f.setBold(true);
            return f;
        }
        // The tick is drawn from the text of column 2, where OK means checked. Rows without a
        // product name get no box, which matches the rows Grid_VinculosMouseDown refuses to
        // toggle.
        if (role == Qt::CheckStateRole && col == 2 && row > 0 && !Grid_Vinculos->Cells(1, row).trimmed().isEmpty())
            return Grid_Vinculos->Cells(2, row) == u"OK" ? Qt::Checked : Qt::Unchecked;
        return {};
    };
    Transf_DadosProdutos();
    TimePicker1->setTime(QTime(0, 0));
    Cb_ModBcSt->setCurrentIndex(4);
    CbTipoProduto();
    Cb_IdentProd->setFocus();
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
    {
        // The close is queued for the event loop so that FormShow can return first and the window
        // is not closed in the middle of being shown.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    edt_PrecoPadrao->clear();
    edt_VendaAtual->clear();
    edt_Markup->setEnabled(true);
}

void TfrmProdutosInclusao::FormClose()
{
    meios().banco.Desconecta();
}

// Serves both the first load and the reload button. If the lists cannot be read it returns before
// touching the combos, so their previous items stay. A successful reload clears the chosen unit,
// which then has to be picked again.
void TfrmProdutosInclusao::Transf_DadosProdutos()
{
    Habilita();
    Listas l;
    if (!leListasInclusao(meios().banco, l))
        return;
    preencheNomesMarcas(sessao(), Cb_IdentProd, Cb_Marca);
    Cb_IdentUnidade->clear();
    Cb_IdentUnidade->addItems(itensUnidades(l.retUnidades));
    Cb_IdentUnidade->setCurrentIndex(-1);
    preenchePerfis(cmb_PerfilFiscal, l.retPerfilFiscal);
}

// Disables ten display fields, enables the other inputs and puts the texts back to their starting
// values. It does not lock the form as a whole.
void TfrmProdutosInclusao::Desabilita()
{
    for (QLineEdit *e : {edt_DescProd, edt_Categoria, edt_DescCategoria, edt_CnpjFab, edt_RazaoFab, edt_Desc_NCM,
                         edt_CstVarejo, edt_ICMS, edt_Fecp, edt_RedBc})
        e->setEnabled(false);
    lbl_RegMS->setEnabled(false);
    lbl_Comissao->setEnabled(false);
    // The search also reaches inputs nested in the tabs. The exclusion list must match the one in
    // the first loop: a field named only there would be enabled again here.
    for (QWidget *w : findChildren<QWidget *>())
        if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w)) &&
            !QList<QWidget *>{edt_DescProd, edt_Categoria, edt_DescCategoria, edt_CnpjFab, edt_RazaoFab,
                              edt_Desc_NCM, edt_CstVarejo, edt_ICMS, edt_Fecp, edt_RedBc}
                 .contains(w))
            w->setEnabled(true);
    btnSalvar->setEnabled(true);
    btnDesfaz->setEnabled(true);
    // These fields start from zeros instead of blank. The three digits of edt_Validade match the
    // width it is padded to when it loses focus.
    edt_DiasReposicao->setText(QStringLiteral("00"));
    edt_Validade->setText(QStringLiteral("000"));
    edt_NatRec->setText(QStringLiteral("000"));
    edt_VendaEcommerce->setText(QStringLiteral("0"));
    for (QLineEdit *e :
         {edt_Gondola, edt_Categoria, edt_DescCategoria, edt_IniSazo, edt_FimSazo, edt_CnpjFab, edt_RazaoFab,
          edt_PrecoPadrao, edt_IniPromo, edt_FimPromo, edt_PrecoPromo, edt_QtdMinima, edt_Mensagem, edt_Comissao,
          edt_RegMS, edt_NCM, edt_Desc_NCM, edt_Cest, edt_Beneficio, edt_DescBenef, edt_IdPerfil, edt_CstVarejo,
          edt_ICMS, edt_Fecp, edt_RedBc, edt_Cfop, edt_DescCFOP, edt_Icms10, edt_RedBc10, edt_IcmsSt, edt_RedBcSt,
          edt_Mva, edt_MvaFora, edt_GanhoPerda, edt_Exporta, edtIdCbs, edt_VendaAtual, edt_IPI, edt_Fator,
          edt_Peso_Liq, edtPesoBruto, edtLargura, edtAltura, edtComprimento})
        e->clear();
    memoDescRec->clear();
}

// Enables the fields that fit the chosen type: type 2 opens the medicine fields, and the composite
// type opens gain or loss and the time. A kit only shows the message and returns, leaving the
// enabled states as they were.
void TfrmProdutosInclusao::CbTipoProduto()
{
    const int tipo = Cb_TipoProduto->currentIndex();
    if (tipo == catalog::codigos::TipoKit)
    {
        Mensagem(t("Função KIT indisponível no Momento"));
        return;
    }
    const bool medicamento = tipo == 2;
    for (QWidget *w : {static_cast<QWidget *>(edt_RegMS), static_cast<QWidget *>(Ck_Controlado),
                       static_cast<QWidget *>(lbl_RegMS), static_cast<QWidget *>(lbl_Comissao)})
        w->setEnabled(medicamento);
    const bool composto = tipo == catalog::codigos::TipoComposto;
    Cb_GanhoPerda->setEnabled(composto);
    edt_GanhoPerda->setEnabled(composto);
    TimePicker1->setEnabled(composto);
    // Puts the gain or loss back to zero, so a percentage typed while the type was composite does
    // not stay behind in a disabled field.
    if (!composto)
        edt_GanhoPerda->setText(QStringLiteral("0"));
}

void TfrmProdutosInclusao::CbIntFra()
{
    trocaFracionado(Cb_IntFra, Cb_ConfPeso, edt_Validade);
}

void TfrmProdutosInclusao::Ck_SazonalClick()
{
    trocaSazonal(Ck_Sazonal, edt_IniSazo, edt_FimSazo);
}

void TfrmProdutosInclusao::aplicaPerfilFiscal()
{
    // The namespace is needed because this method has the same name as the free function and would
    // otherwise hide it. The same holds for Data2 and aplicaRevisaoFiscal below.
    inclusao::aplicaPerfilFiscal(CamposPerfil::completos(this));
}

void TfrmProdutosInclusao::Data2(QLineEdit *e)
{
    campos::Data2(this, e, false);
}

// Enter in the standard price copies it to edt_VendaAtual and opens the complementary page (index
// 1). The other caller, edt_IPI, goes to the eCommerce page (index 3). Changing the order of the
// tabs in setupUi breaks these indexes.
void TfrmProdutosInclusao::PrecoEnter(QLineEdit *e)
{
    if (e == edt_PrecoPadrao)
    {
        edt_VendaAtual->setText(edt_PrecoPadrao->text());
        PageControl1->setCurrentIndex(1);
    }
    else
        PageControl1->setCurrentIndex(3);
}

// Returning true swallows the event and returning false lets the widget handle it. Events matching
// none of the cases go on to the base class.
bool TfrmProdutosInclusao::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == Grid_Vinculos->viewport() && event->type() == QEvent::MouseButtonPress)
    {
        const auto *m = static_cast<QMouseEvent *>(event);
        const int linha = Grid_Vinculos->linhaEm(int(m->position().y()));
        Grid_VinculosMouseDown(int(m->position().x()), linha);
        return true;
    }
    if (event->type() == QEvent::KeyPress)
    {
        auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (auto *c = qobject_cast<QComboBox *>(watched); c && enter)
        {
            IdentKeyEnter(c);
            return true;
        }
        // Data2 works on the date first, then the Enter key still reaches the field.
        if ((watched == edt_IniSazo || watched == edt_FimSazo) && enter)
        {
            Data2(static_cast<QLineEdit *>(watched));
            return false;
        }
        if (watched == edt_PrecoPadrao || watched == edt_IPI)
        {
            auto *e = static_cast<QLineEdit *>(watched);
            const QString s = k->text();
            if (k->key() == Qt::Key_Backspace || (s.size() == 1 && s[0].isDigit()))
            {
                // Allows two decimals at most. With "12,3" there is 5 - 1 - 3 = 1 digit after the
                // comma, so another is accepted; with "12,34" there are 2, so the next digit is
                // swallowed. Backspace is exempt, otherwise a full value could not be corrected.
                const int virgula = e->text().indexOf(u',');
                if (k->key() != Qt::Key_Backspace && virgula >= 0 && e->text().size() - virgula - 1 >= 2)
                    return true;
                return false;
            }
            // A point is turned into a comma, the decimal sign used here. The typed key is
            // swallowed in both cases, so a second separator has no effect.
            if (s == u"." || s == u",")
            {
                if (!e->text().contains(u','))
                    e->insert(QStringLiteral(","));
                return true;
            }
            if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab)
                return false;
            // only Enter goes on to the next page; any other character is refused where the user types
            if (enter)
                PrecoEnter(e);
            // Refuses what is left that would insert text, and Enter, which PrecoEnter has already
            // handled. Keys that carry no text, such as the arrows, still move the cursor.
            return !s.isEmpty() || enter;
        }
    }
    // The generated description was built with the old quantity, so it no longer counts as
    // generated once a key is released in this field.
    if (event->type() == QEvent::KeyRelease && watched == edt_QtdUnidade)
        public_GerouDescricao = false;
    if (event->type() == QEvent::FocusOut && watched == edt_Validade)
        edt_Validade->setText(TFuncGerais::completaZerosEsquerda(edt_Validade->text().trimmed(), 3));
    return TFormBase::eventFilter(watched, event);
}

void TfrmProdutosInclusao::Grid_VinculosMouseDown(int x, int linha)
{
    // The tick reacts only inside the third column. The first two are 50 and 280 wide, so it
    // starts at 330, and x from 339 to 396 falls within its 90. Changing the widths in FormShow
    // means changing these limits too. Row 0 holds the titles.
    if (linha < 1 || linha >= Grid_Vinculos->RowCount() || x <= 338 || x >= 397)
        return;
    if (Grid_Vinculos->Cells(1, linha).trimmed().isEmpty() || Grid_Vinculos->Cells(0, linha).trimmed().isEmpty())
        return;
    Grid_Vinculos->setCells(2, linha,
                            Grid_Vinculos->Cells(2, linha).trimmed().isEmpty() ? QStringLiteral("OK") : QString());
}

void TfrmProdutosInclusao::btc_ImagemClick()
{
    // When escolheArquivo is set, it supplies the path instead of the file dialog. An empty path
    // means nothing was chosen and keeps the current image.
    const QString arquivo = escolheArquivo
                                ? escolheArquivo()
                                : QFileDialog::getOpenFileName(this, t("Selecione a Imagem"), configuracao().dirExe,
                                                               QStringLiteral("JPEG (*.jpg)"));
    if (arquivo.isEmpty())
        return;
    bool grande = false;
    // The path is stored only after a successful read. The size messages appear only when leImagem
    // reports the file as too large; another failure shows nothing here. The limit is divided by
    // 1000 to be shown in Kbytes.
    if (leImagem(arquivo, imagemMaxima, Img_Produto01, Img_Produto02, bytesImagem, pNomeImagem, grande))
        caminhoImagem = arquivo;
    else if (grande)
    {
        Mensagem(t("O Tamanho máximo da imagem não deve ultrapassar %1 Kbytes.").arg(imagemMaxima / 1000),
                 t("Cadastro de produto."));
        Mensagem(t("Por favor, reduza o tamanho da Imagem."), t("Cadastro de produto."));
    }
}

void TfrmProdutosInclusao::btnVeSecaoClick()
{
    escolheSecao(this, m_faces, edtDepSec, edtDescDep);
}

void TfrmProdutosInclusao::Image1Click()
{
    RespostaFiscal r;
    // The lookup uses the barcode in the first data row of the grid. The question is asked only if
    // the lookup succeeds, and no fiscal field changes unless the user agrees.
    if (!consultaRevisao(this, m_faces, Grid_Ean->Cells(0, 1), true, r) || !Confirma(t("Atualiza Dados Fiscais ?")))
        return;
    aplicaRevisaoFiscal(r);
}

void TfrmProdutosInclusao::aplicaRevisaoFiscal(const RespostaFiscal &r)
{
    inclusao::aplicaRevisaoFiscal(*this, CamposPerfil::completos(this), r);
    cmb_PerfilFiscal->setFocus();
}

// Gathers the grids and fields that the barcode, supplier and kit actions work on. It holds plain
// pointers into this form, so it must not outlive it. The description is a callback, so it is read
// when needed and not when the bundle is made.
SubRegistros TfrmProdutosInclusao::subRegistros()
{
    SubRegistros s;
    s.janela = this;
    s.meios = &m_faces;
    s.Grid_Ean = Grid_Ean;
    s.Grid_Fornec = Grid_Fornec;
    s.Grid_Kit = Grid_Kit;
    s.edt_PrecoPadrao = edt_PrecoPadrao;
    s.Cb_TipoProduto = Cb_TipoProduto;
    s.Cb_GanhoPerda = Cb_GanhoPerda;
    s.edt_GanhoPerda = edt_GanhoPerda;
    s.id = [] { return QString(); };
    s.descricao = [this] { return edt_DescProd->text(); };
    return s;
}

void TfrmProdutosInclusao::btc_IncluiEanClick()
{
    // The bundle is a temporary that lives until the call ends. Whatever the action enters stays
    // in the widgets of the form, so nothing is lost with it.
    subRegistros().btc_IncluiEanClick();
}

void TfrmProdutosInclusao::btc_IncFornecClick()
{
    subRegistros().btc_IncFornecClick();
}

void TfrmProdutosInclusao::btc_KitClick()
{
    subRegistros().btc_KitClick();
}

// The question belongs to this button alone: closeEvent does not ask, so closing the window by its
// frame skips it.
void TfrmProdutosInclusao::btnDesfazClick()
{
    if (Confirma(t("Deseja Abandonar ?")))
        close();
}
