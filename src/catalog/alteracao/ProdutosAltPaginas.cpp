// The alteration window's widgets, page by page, and their signals.
#include "catalog/alteracao/ProdutosAltBase.h"

#include "catalog/dados/LeituraProduto.h"
#include "catalog/codigos/CodigosComum.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/inclusao/CamposFiscais.h"
#include "catalog/inclusao/CamposProduto.h"
#include "catalog/inclusao/ChaveFamilia.h"
#include "catalog/inclusao/GeradorDescricao.h"
#include "catalog/inclusao/PerfilFiscal.h"
#include "catalog/inclusao/SubRegistros.h"
#include "catalog/inclusao/dados/InclusaoSql.h"
#include "catalog/visao/VisaoProduto.h"
#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"
#include "registries/janelas/AbreConsulta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace inclusao::campos;
namespace leitura = catalog::leitura;

namespace
{
// The limit holds for typing only: what the load puts in the field is never cut.
QLineEdit *limitadoProdutosAltBase(QWidget *dono, const char *nome, int tamanho)
{
    QLineEdit *e = campo(dono, nome);
    // Goes through the form's helper because QLineEdit's own setMaxLength also truncates setText:
    // with a limit of 2, a loaded "100" would show as "10".
    TFormBase::setMaxLength(e, tamanho);
    return e;
}

// Disabling here sets only the first state. Desabilita enables the line edits that are missing
// from its lists, so a field created by this helper has to be named there too.
QLineEdit *mostradorProdutosAlt(QWidget *dono, const char *nome, int tamanho = 0)
{
    QLineEdit *e = limitadoProdutosAltBase(dono, nome, tamanho);
    e->setEnabled(false);
    return e;
}

// The starting index lasts until a product is read; mostraProduto then sets the group from the
// product.
TRadioGroup *opcoesProdutosAltBase(QWidget *dono, const char *nome, const char *titulo, const QStringList &itens,
                                   int inicial)
{
    auto *r = new TRadioGroup(t(titulo), itens, dono);
    r->setObjectName(QString::fromLatin1(nome));
    r->setItemIndex(inicial);
    return r;
}

StringGrid *gradeFixaProdutosAlt(QWidget *dono, const char *nome)
{
    StringGrid *g = grade(dono, nome);
    // A fixed row height of 22 pixels keeps the rows compact whatever the font asks for.
    g->verticalHeader()->setDefaultSectionSize(22);
    // The grid scrolls: its columns must not widen the window beyond the screen.
    g->setMinimumWidth(160);
    return g;
}

// Pairs of caption over control, laid across a grid row by row.
class ParesProdutosAlt
{
public:
    // Keeps plain pointers and owns neither; an instance lives only while a page is being built.
    ParesProdutosAlt(QGridLayout *g, QWidget *dono) : m_g(g), m_dono(dono) {}
    // One pair takes two grid rows: the caption goes on m_linha and the control on the row below.
    // The width counts grid columns, and the caption spans the same ones as its control.
    void poe(const char *rotulo, QWidget *w, int col, int largura = 1)
    {
        // a caption wider than its column takes a second line rather than losing its end
        QLabel *l = janelas::rotulo(t(rotulo), m_dono);
        l->setWordWrap(true);
        m_g->addWidget(l, m_linha, col, 1, largura);
        m_g->addWidget(w, m_linha + 1, col, 1, largura);
    }
    // Places a control without a caption, still on the lower row, so that buttons and check boxes
    // line up with the fields next to them.
    void so(QWidget *w, int col, int largura = 1) { m_g->addWidget(w, m_linha + 1, col, 1, largura); }
    // Advances by a whole pair. After two calls captions go on row 4 and controls on row 5; a step
    // of 1 would lay captions over the previous controls.
    void proxima() { m_linha += 2; }
    // Lets a page place nested layouts and ready-made labels on the grid itself while keeping to
    // the same rows.
    int linha() const { return m_linha; }

private:
    QGridLayout *m_g;
    QWidget *m_dono;
    int m_linha = 0;
};
} // namespace

// Creates the widgets that the other methods use through members, so it has to come before conecta
// and before any product is shown. m_umaLoja must already be set, since the pages choose captions
// and visibility by it. The size adjustments at the end search the finished tree and therefore
// come after the four pages.
void TProdutosAltBase::setupUi()
{
    lbl_Id = new QLabel(this);
    lbl_Id->setObjectName(QStringLiteral("lbl_Id"));
    lbl_descricao = new QLabel(this);
    lbl_descricao->setObjectName(QStringLiteral("lbl_descricao"));
    lblAtivo = new QLabel(t("Produto Ativo"), this);
    lblAtivo->setObjectName(QStringLiteral("lblAtivo"));
    QFont negrito = lbl_descricao->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    for (QLabel *l : {lbl_Id, lbl_descricao, lblAtivo})
        l->setFont(negrito);
    lbl_Id->setMinimumWidth(70);
    lblAtivo->setMinimumWidth(190);
    // A minimum of 1 lets the layout squeeze a long description instead of widening the window;
    // the stretch it gets in the top row gives it the spare space.
    lbl_descricao->setMinimumWidth(1);
    ImgProd = new QLabel(this);
    ImgProd->setObjectName(QStringLiteral("ImgProd"));
    btnSalvar = botao(this, "btnSalvar", "Gravar");
    btnDesfaz = botao(this, "btnDesfaz", "Abandona");
    cbAtualizaTabelas = botao(this, "cbAtualizaTabelas", "Atualiza Marcas/Produtos");
    img_Aguarde = new QLabel(this);
    img_Aguarde->setObjectName(QStringLiteral("img_Aguarde"));
    lbl_Aguarde = new QLabel(t("Acesso ao Banco ..."), this);
    lbl_Aguarde->setObjectName(QStringLiteral("lbl_Aguarde"));
    // Both waiting marks start hidden, so the window does not look busy before a database step
    // begins.
    img_Aguarde->hide();
    lbl_Aguarde->hide();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // The base page has to stay first: FormShow opens index 0, and the caption adjustment below
    // works on widget(0). addTab also takes ownership of the page, which is built without a
    // parent.
    PageControl1->addTab(paginaBase(), t(" Dados Base "));
    PageControl1->addTab(paginaComplementar(), t(" Dados Complementares "));
    PageControl1->addTab(paginaFiscal(), t(" Dados Fiscais "));
    PageControl1->addTab(paginaEcommerce(), t(" eCommerce - Armazenamento"));

    // Fields kept for the save that the window never shows.
    edt_IcmFora = campo(this, "edt_IcmFora");
    edt_QtdMinima = limitadoProdutosAltBase(this, "edt_QtdMinima", 9);
    edt_IniPromoEcommerce = campo(this, "edt_IniPromoEcommerce");
    edt_FimPromoEcommerce = campo(this, "edt_FimPromoEcommerce");
    edt_VendaEcommerce = campo(this, "edt_VendaEcommerce");
    // These fields are in no layout, so unless hidden they would be drawn at the window's top left
    // corner. They sit outside PageControl1, which keeps them out of reach of the enabling loop in
    // Desabilita, and mostraProduto still fills them.
    for (QLineEdit *e : {edt_IcmFora, edt_QtdMinima, edt_IniPromoEcommerce, edt_FimPromoEcommerce, edt_VendaEcommerce})
        e->hide();
    marcaColunasProduto(this);

    auto *topo = new QHBoxLayout;
    topo->addWidget(lbl_Id);
    // The stretch goes to the description alone, so the other items in the top row keep their
    // natural width.
    topo->addWidget(lbl_descricao, 1);
    topo->addWidget(lblAtivo);
    topo->addWidget(img_Aguarde);
    topo->addWidget(lbl_Aguarde);
    topo->addWidget(ImgProd);
    topo->addWidget(cbAtualizaTabelas);
    topo->addWidget(btnSalvar);
    topo->addWidget(btnDesfaz);
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    // The tabs receive the height left over by the top row.
    v->addWidget(PageControl1, 1);
    // Captions of the first page share its width with the grids; they need not widen the page.
    for (QLabel *l : PageControl1->widget(0)->findChildren<QLabel *>())
        if (l != Img_Produto01 && l->sizeHint().width() > 200)
            l->setMinimumWidth(1);
    // Long list entries must not widen the window beyond the screen.
    for (QComboBox *c : findChildren<QComboBox *>())
    {
        // The width hint now comes from a fixed number of characters, six, instead of the longest
        // entry. Since the policy does not look at the contents, lists that are filled later, such
        // as units and profiles, cannot widen the window either.
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(6);
    }
    resize(1340, 690);
}

// Builds the page in two steps: first the controls, then their places on a grid of nine columns, 0
// to 8. Qt's default tab order follows the creation of the controls, so moving lines in the first
// step changes how the Tab key travels.
QWidget *TProdutosAltBase::paginaBase()
{
    auto *a = new QWidget;
    // The three identification lists start empty. Names and brands are filled by AtualizaCombos,
    // units by Transf_DadosProdutos.
    Cb_IdentProd = lista(a, "Cb_IdentProd", {}, -1);
    Cb_Marca = lista(a, "Cb_Marca", {}, -1);
    Cb_IdentUnidade = lista(a, "Cb_IdentUnidade", {}, -1);
    edt_QtdUnidade = limitadoProdutosAltBase(a, "edt_QtdUnidade", 8);
    edt_DescComplementar = limitadoProdutosAltBase(a, "edt_DescComplementar", 20);
    btn_GeraDescricao = botao(a, "btn_GeraDescricao", "Gera Descrição");
    edt_DescProd = mostradorProdutosAlt(a, "edt_DescProd");
    edt_Gondola = limitadoProdutosAltBase(a, "edt_Gondola", 40);
    Ck_ImpGondola = caixa(a, "Ck_ImpGondola", "Imprime Gondola ?", false);
    edt_Categoria = mostradorProdutosAlt(a, "edt_Categoria");
    edt_DescCategoria = mostradorProdutosAlt(a, "edt_DescCategoria");
    btc_ConsCategoria = botao(a, "btc_ConsCategoria", "Consulta");
    Ck_Sazonal = caixa(a, "Ck_Sazonal", "Produto Sazonal ?", false);
    edt_IniSazo = limitadoProdutosAltBase(a, "edt_IniSazo", 10);
    edt_FimSazo = limitadoProdutosAltBase(a, "edt_FimSazo", 10);
    edt_CnpjFab = mostradorProdutosAlt(a, "edt_CnpjFab");
    edt_RazaoFab = mostradorProdutosAlt(a, "edt_RazaoFab");
    btc_ConsFab = botao(a, "btc_ConsFab", "Consulta");
    edt_Peso_Liq = limitadoProdutosAltBase(a, "edt_Peso_Liq", 8);
    cb_Unidade = lista(a, "cb_Unidade", catalog::codigos::UnidadeCompra, -1);
    edt_Fator = limitadoProdutosAltBase(a, "edt_Fator", 10);
    edt_Markup = limitadoProdutosAltBase(a, "edt_Markup", 6);
    edt_PrecoPadrao = mostradorProdutosAlt(a, "edt_PrecoPadrao");
    Ck_ControlaEstoque = caixa(a, "Ck_ControlaEstoque", "Controla Estoque", false);
    Grid_Vinculos = gradeFixaProdutosAlt(a, "Grid_Vinculos");
    Grid_Ean = gradeFixaProdutosAlt(a, "Grid_Ean");
    TFuncGerais::DesenhaGrid(*Grid_Ean);
    btc_IncluiEan = botao(a, "btc_IncluiEan", "Inclui / Altera / Exclui Código de Barras");
    // Written by the program only: by CopiaEan on a click in the grid, and by mostraSaidas with
    // the last bar code.
    edtEanCopia = mostradorProdutosAlt(a, "edtEanCopia", 8);
    btnCopiaEan = botao(a, "btnCopiaEan", "Copia EAN da Grade");
    Img_Produto01 = new QLabel(a);
    Img_Produto01->setObjectName(QStringLiteral("Img_Produto01"));
    Img_Produto01->setFixedSize(110, 110);
    // The picture is stretched to the fixed 110 by 110 square, so one that is not square appears
    // distorted.
    Img_Produto01->setScaledContents(true);
    btc_Imagem = botao(a, "btc_Imagem", "Seleciona Imagem");
    // Both promotion dates stay hidden in either mode and are put in no layout; they exist to hold
    // what mostraProduto reads.
    edt_IniPromo = campo(a, "edt_IniPromo");
    edt_FimPromo = campo(a, "edt_FimPromo");
    // Two characters are enough for typing because the single store uses this field for the number
    // of volumes, up to 99.
    edt_PrecoPromo = limitadoProdutosAltBase(a, "edt_PrecoPromo", 2);
    lblPrecoPromo = janelas::rotulo(t("Qtde.de Volumes"), a);
    edt_IniPromo->hide();
    edt_FimPromo->hide();
    if (!m_umaLoja)
    {
        // The chain keeps the field to hold its promotion price but does not show it. It can still
        // be placed on the grid below, because a layout gives hidden widgets no room.
        edt_PrecoPromo->hide();
        lblPrecoPromo->hide();
    }
    lblFamilia = janelas::rotulo(m_umaLoja ? t("Família - Utilize o Mouse para Selecionar ou Desmarcar")
                                           : t("Família - Utilize o Mouse p/ Marcar ou Desmarcar"),
                                 a);
    lblPesoLiq = janelas::rotulo(m_umaLoja ? t("Peso Líquido  Quilos Unid.Venda") : t("Peso Líquido em Quilos"), a);

    // Giving the page to the layout's constructor installs the layout, so widgets added to it are
    // arranged on that page.
    auto *g = new QGridLayout(a);
    ParesProdutosAlt p(g, a);
    p.poe("Identificação do Produto", Cb_IdentProd, 0, 2);
    p.poe("Identificação da Marca", Cb_Marca, 2, 2);
    p.poe("Identificação da Unidade e Venda", Cb_IdentUnidade, 4, 2);
    p.poe("Qtde. Unidade de Venda", edt_QtdUnidade, 6);
    p.poe("Descrição Complementar do Produto", edt_DescComplementar, 7);
    p.so(btn_GeraDescricao, 8);
    p.proxima();
    p.poe("Descrição do Produto", edt_DescProd, 0, 3);
    p.poe("Descrição de Gondola", edt_Gondola, 3, 3);
    p.so(Ck_ImpGondola, 6);
    p.poe("Preço ", edt_PrecoPadrao, 7);
    p.poe("Markup %", edt_Markup, 8);
    p.proxima();
    auto *cat = new QHBoxLayout;
    cat->addWidget(edt_Categoria);
    cat->addWidget(edt_DescCategoria, 1);
    cat->addWidget(btc_ConsCategoria);
    // The category needs a code, a description and a button side by side. A pair takes one widget
    // only, so the caption and the nested layout are placed by hand on the rows that a pair would
    // use.
    g->addWidget(janelas::rotulo(t("Classificação Categoria"), a), p.linha(), 0, 1, 3);
    g->addLayout(cat, p.linha() + 1, 0, 1, 3);
    auto *fab = new QHBoxLayout;
    fab->addWidget(edt_CnpjFab);
    fab->addWidget(edt_RazaoFab, 1);
    fab->addWidget(btc_ConsFab);
    g->addWidget(janelas::rotulo(t("Fabricante"), a), p.linha(), 3, 1, 3);
    g->addLayout(fab, p.linha() + 1, 3, 1, 3);
    auto *saz = new QHBoxLayout;
    saz->addWidget(Ck_Sazonal);
    saz->addWidget(janelas::rotulo(t("Início"), a));
    saz->addWidget(edt_IniSazo);
    saz->addWidget(janelas::rotulo(t("Final"), a));
    saz->addWidget(edt_FimSazo);
    // The season dates carry their captions inside the line, so only the control row is used and
    // the caption row above stays empty.
    g->addLayout(saz, p.linha() + 1, 6, 1, 3);
    p.proxima();
    // The label is a member with a text that depends on the mode; poe would create a caption of
    // its own, so this pair is laid by hand.
    g->addWidget(lblPesoLiq, p.linha(), 0);
    g->addWidget(edt_Peso_Liq, p.linha() + 1, 0);
    auto *uf = new QHBoxLayout;
    uf->addWidget(janelas::rotulo(t("Unidade"), a));
    uf->addWidget(cb_Unidade);
    uf->addWidget(janelas::rotulo(t("Fator Conv."), a));
    uf->addWidget(edt_Fator);
    g->addWidget(janelas::rotulo(t("Unidade e Fator p/ Compras"), a), p.linha(), 1, 1, 2);
    g->addLayout(uf, p.linha() + 1, 1, 1, 2);
    p.so(Ck_ControlaEstoque, 3);
    p.poe("Clique na Grade EAN p/Selecionar o Código a Ser Copiado", edtEanCopia, 4, 2);
    p.so(btnCopiaEan, 6);
    // Here the caption stands to the left of its field, both on the control row, so that the two
    // can be hidden together.
    p.so(lblPrecoPromo, 7);
    p.so(edt_PrecoPromo, 8);
    p.proxima();
    g->addWidget(lblFamilia, p.linha(), 0, 1, 3);
    g->addWidget(Grid_Vinculos, p.linha() + 1, 0, 1, 3);
    auto *rotuloEan = janelas::rotulo(t("Código de Barras / Quantidade e Preços Relacionados"), a);
    rotuloEan->setWordWrap(true);
    g->addWidget(rotuloEan, p.linha(), 3, 1, 3);
    // The button sits on the caption row above the grid, in columns 6 and 7, next to the title in
    // columns 3 to 5. The grid below spans the same five columns.
    g->addWidget(btc_IncluiEan, p.linha(), 6, 1, 2);
    g->addWidget(Grid_Ean, p.linha() + 1, 3, 1, 5);
    auto *img = new QVBoxLayout;
    img->addWidget(Img_Produto01);
    img->addWidget(btc_Imagem);
    // The picture and its button take column 8, the one that the bar code grid leaves free.
    g->addLayout(img, p.linha() + 1, 8);
    p.proxima();
    // An empty layout over all nine columns, below the grids. Being a member, it can receive
    // further controls once the page is built; while empty it takes no visible space.
    m_baseExtra = new QGridLayout;
    g->addLayout(m_baseExtra, p.linha(), 0, 1, 9);
    // At this point linha() is 10, so the stretch goes to row 9, where the grids and the picture
    // are. A pair row added above moves both numbers together.
    g->setRowStretch(p.linha() - 1, 1);
    return a;
}

QWidget *TProdutosAltBase::paginaComplementar()
{
    auto *a = new QWidget;
    // The product read later selects entries by position, so the order of these code lists must
    // not change without the stored values. The same holds for the other lists and option groups
    // on this page.
    Cb_TipoProduto = lista(a, "Cb_TipoProduto", prefixados(catalog::codigos::TipoProduto), 0);
    Cb_IntFra = lista(a, "Cb_IntFra", prefixados(catalog::codigos::EspecProduto), 0);
    Cb_ConfPeso = lista(a, "Cb_ConfPeso", prefixados(catalog::codigos::ConfirmaPreco), 0);
    edt_Validade = limitadoProdutosAltBase(a, "edt_Validade", 3);
    Rd_Multiplicacao =
        opcoesProdutosAltBase(a, "Rd_Multiplicacao", "Multiplicação", prefixados(catalog::codigos::Multiplicacao), 0);
    Ck_Controlado = caixa(a, "Ck_Controlado", "Medicamento Controlado", false);
    edt_RegMS = limitadoProdutosAltBase(a, "edt_RegMS", 10);
    Ck_SolicitaVendedor = caixa(a, "Ck_SolicitaVendedor", "Solicita Vendedor no PDV", false);
    edt_Comissao = limitadoProdutosAltBase(a, "edt_Comissao", 6);
    Cb_TipComissao = lista(a, "Cb_TipComissao", prefixados(catalog::codigos::TipoComissao), 0);
    Cb_PermiteDesconto = lista(a, "Cb_PermiteDesconto", prefixados(catalog::codigos::PermiteDesconto), 0);
    // Starts with no selection, unlike its neighbours at 0: the choice concerns composites, and
    // FormShow opens it for that type alone.
    Cb_GanhoPerda = lista(a, "Cb_GanhoPerda", prefixados(catalog::codigos::TipoPerda), -1);
    edt_GanhoPerda = limitadoProdutosAltBase(a, "edt_GanhoPerda", 6);
    TimePicker1 = new QTimeEdit(a);
    TimePicker1->setObjectName(QStringLiteral("TimePicker1"));
    // Seconds are part of the format, so a preparation time under one minute can be shown and
    // typed.
    TimePicker1->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    edt_DiasReposicao = limitadoProdutosAltBase(a, "edt_DiasReposicao", 3);
    edt_Mensagem = limitadoProdutosAltBase(a, "edt_Mensagem", 40);
    Grid_Kit = gradeFixaProdutosAlt(a, "Grid_Kit");
    TFuncGerais::DesenhaGrid(*Grid_Kit);
    btc_Kit = botao(a, "btc_Kit", "Inclui / Altera / Exclui Kit / Compostos");
    Grid_Fornec = gradeFixaProdutosAlt(a, "Grid_Fornec");
    TFuncGerais::DesenhaGrid(*Grid_Fornec);
    btc_IncFornec = botao(a, "btc_IncFornec", "Inclui / Altera / Exclui Fornecedores/Códigos");
    edt_CustoT = mostradorProdutosAlt(a, "edt_CustoT");
    edt_PesoTot = mostradorProdutosAlt(a, "edt_PesoTot");
    edt_CustoT2 = mostradorProdutosAlt(a, "edt_CustoT2");
    edt_PesoTot2 = mostradorProdutosAlt(a, "edt_PesoTot2");
    // These captions are kept in members and also named, which lets findChild reach them; the
    // plain captions laid by poe have neither.
    const auto rot = [a](const char *texto, const char *nome) {
        QLabel *l = janelas::rotulo(t(texto), a);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    lblCusto = rot("Custo", "lblCusto");
    lblCusto2 = rot("Custo", "lblCusto2");
    lblPesoTot = rot("Peso Total", "lblPesoTot");
    lblPesoTot2 = rot("Peso Total", "lblPesoTot2");
    lblKg = rot("Kg", "lblKg");
    lblKg2 = rot("Kg", "lblKg2");
    lblCustoKg = rot("Custo Kg (*): R$", "lblCustoKg");
    lblCustoKGC = rot("0,00", "lblCustoKGC");
    lblCorrigidos = rot("Valores Corrigidos em função de Perda ou Ganho na Formulação (*)", "lblCorrigidos");
    lblLojas = rot("Altera Loja p/ Consulta Compostos", "lblLojas");
    // Left empty here. FormShow fills it from the session, starting at that list's second entry.
    cb_Lojas = lista(a, "cb_Lojas", {}, -1);
    btn_Recalcula = botao(a, "btn_Recalcula", "Recalcula Composto");

    auto *g = new QGridLayout(a);
    ParesProdutosAlt p(g, a);
    p.poe("Tipo do Produto", Cb_TipoProduto, 0);
    p.poe("Especificação do Produto", Cb_IntFra, 1);
    p.poe("Fracionado", Cb_ConfPeso, 2);
    p.poe("Validade em Dias (Balança)", edt_Validade, 3);
    // The option group spans rows 0 to 3 in column 4, beside the first two pair rows. The pairs
    // there must stay within columns 0 to 3; from row 4 on column 4 is free again, which is why
    // the message can take two columns.
    g->addWidget(Rd_Multiplicacao, 0, 4, 4, 1);
    p.proxima();
    p.so(Ck_Controlado, 0);
    p.poe("Registro no Ministério da Saúde", edt_RegMS, 1);
    p.so(Ck_SolicitaVendedor, 2);
    p.poe("% de Comissão", edt_Comissao, 3);
    p.proxima();
    p.poe("Tipo Comissão", Cb_TipComissao, 0);
    p.poe("Permite Desconto?", Cb_PermiteDesconto, 1);
    p.poe("Tempo Médio em Dias p/Reposição", edt_DiasReposicao, 2);
    p.poe("Mensagem Associada ao Produto", edt_Mensagem, 3, 2);
    p.proxima();
    p.poe("P/ Compostos, informe % de Perda ou Ganho", Cb_GanhoPerda, 0);
    p.poe("% de Perda ou % Ganho", edt_GanhoPerda, 1);
    p.poe("Tempo Preparo", TimePicker1, 2);
    p.so(btc_Kit, 3, 2);
    p.proxima();
    // The caption and its grid go directly on the layout because the caption is one column wide
    // while the grid spans five.
    g->addWidget(janelas::rotulo(t("Composição do Produto"), a), p.linha(), 0);
    g->addWidget(Grid_Kit, p.linha() + 1, 0, 1, 5);
    p.proxima();
    auto *tot = new QHBoxLayout;
    // The type is spelled out because the list mixes labels, edits, a combo box and a button. From
    // pointers of different classes the compiler cannot deduce a common element type. The order is
    // the order on screen, left to right.
    for (QWidget *w : std::initializer_list<QWidget *>{lblCusto, edt_CustoT, lblPesoTot, edt_PesoTot, lblKg, lblCusto2,
                                                       edt_CustoT2, lblPesoTot2, edt_PesoTot2, lblKg2, lblCustoKg,
                                                       lblCustoKGC, lblLojas, cb_Lojas, btn_Recalcula})
        tot->addWidget(w);
    g->addLayout(tot, p.linha(), 0, 1, 5);
    // The note takes the lower row of the same pair as the totals, right under the values it
    // explains.
    g->addWidget(lblCorrigidos, p.linha() + 1, 0, 1, 5);
    p.proxima();
    g->addWidget(janelas::rotulo(t("Fornecedores e seus Respectivos Códigos"), a), p.linha(), 0);
    // The button shares the caption row, so it stays right above the supplier grid.
    g->addWidget(btc_IncFornec, p.linha(), 1);
    g->addWidget(Grid_Fornec, p.linha() + 1, 0, 1, 5);
    return a;
}

// Ten groups of pairs over eight columns, 0 to 7. The fields made by mostradorProdutosAlt show
// what a look-up or the profile supplies, and each stands near the code, list or button that leads
// to it.
QWidget *TProdutosAltBase::paginaFiscal()
{
    auto *a = new QWidget;
    Rd_OrigemProduto = opcoesProdutosAltBase(a, "Rd_OrigemProduto", " Origem da Mercadoria",
                                             prefixados(catalog::codigos::FabMercadoria), 0);
    cmb_ClassMerc = lista(a, "cmb_ClassMerc", catalog::codigos::Classificacao, 0);
    edt_NCM = limitadoProdutosAltBase(a, "edt_NCM", 8);
    edt_Desc_NCM = mostradorProdutosAlt(a, "edt_Desc_NCM");
    btnConsultaNCM = botao(a, "btnConsultaNCM", "Consulta NCM");
    edt_Cest = limitadoProdutosAltBase(a, "edt_Cest", 7);
    cmb_Origem = lista(a, "cmb_Origem", catalog::codigos::OrigemDescricao, 0);
    // Filled by Transf_DadosProdutos before the product is shown, since mostraPerfil looks for the
    // profile id among its entries.
    cmb_PerfilFiscal = lista(a, "cmb_PerfilFiscal", {}, -1);
    // Holds the profile id from which mostraPerfil finds the entry in the list beside it, so the
    // two have to change together.
    edt_IdPerfil = campo(a, "edt_IdPerfil");
    edt_CstVarejo = mostradorProdutosAlt(a, "edt_CstVarejo");
    edt_ICMS = mostradorProdutosAlt(a, "edt_ICMS");
    edt_Fecp = mostradorProdutosAlt(a, "edt_Fecp");
    edt_RedBc = mostradorProdutosAlt(a, "edt_RedBc");
    edt_Exporta = campo(a, "edt_Exporta");
    Ck_Credito = caixa(a, "Ck_Credito", "Permite Crédito ICMS", false);
    edt_Beneficio = limitadoProdutosAltBase(a, "edt_Beneficio", 10);
    edt_DescBenef = mostradorProdutosAlt(a, "edt_DescBenef");
    btnBenef = botao(a, "btnBenef", "Consulta Benefícios");
    edt_Cfop = limitadoProdutosAltBase(a, "edt_Cfop", 4);
    edt_DescCFOP = mostradorProdutosAlt(a, "edt_DescCFOP");
    edt_Cst_30_90 = limitadoProdutosAltBase(a, "edt_Cst_30_90", 2);
    edt_DescCst = mostradorProdutosAlt(a, "edt_DescCst");
    // The starting entry only matters until a product is read. Then the stored index replaces it,
    // or -1 if the index is outside the list.
    Cb_ModBc = lista(a, "Cb_ModBc", prefixados(catalog::codigos::ModBc, false), 3);
    edt_Icms10 = limitadoProdutosAltBase(a, "edt_Icms10", 7);
    edt_RedBc10 = limitadoProdutosAltBase(a, "edt_RedBc10", 7);
    Cb_ModBcSt = lista(a, "Cb_ModBcSt", prefixados(catalog::codigos::ModBcSt, false), 4);
    edt_IcmsSt = limitadoProdutosAltBase(a, "edt_IcmsSt", 7);
    edt_RedBcSt = limitadoProdutosAltBase(a, "edt_RedBcSt", 7);
    edt_Mva = limitadoProdutosAltBase(a, "edt_Mva", 7);
    edt_MvaFora = limitadoProdutosAltBase(a, "edt_MvaFora", 7);
    cmb_CstPisCof = lista(a, "cmb_CstPisCof", catalog::codigos::CstPisCofinsDescricao, -1);
    edt_NatRec = limitadoProdutosAltBase(a, "edt_NatRec", 3);
    edt_DescRec = mostradorProdutosAlt(a, "edt_DescRec");
    btnConsultaRec = botao(a, "btnConsultaRec", "Consulta Cód.Receitas");
    Cmb_CstIpi = lista(a, "Cmb_CstIpi", catalog::codigos::CstIpiDescricao, 1);
    edt_IPI = limitadoProdutosAltBase(a, "edt_IPI", 7);
    // The object name depends on the mode, so a lookup by name has to ask for the right one; the
    // member ImagemFiscal serves both.
    ImagemFiscal = botao(a, m_umaLoja ? "Image2" : "Image1", "Integração Fiscal");
    edtUltFiscal = mostradorProdutosAlt(a, "edtUltFiscal");
    edtIdCbs = limitadoProdutosAltBase(a, "edtIdCbs", 4);
    BtnConsCBS = botao(a, "BtnConsCBS", "Consulta CBS/IBS");
    edtCstIbs = mostradorProdutosAlt(a, "edtCstIbs", 3);
    edtClassCbs = mostradorProdutosAlt(a, "edtClassCbs", 3);
    edtPerCbs = mostradorProdutosAlt(a, "edtPerCbs", 7);
    edtRedCbs = mostradorProdutosAlt(a, "edtRedCbs", 7);
    edtPerIs = mostradorProdutosAlt(a, "edtPerIs", 7);
    edtPerSuf = mostradorProdutosAlt(a, "edtPerSuf", 7);
    edtPerMun = mostradorProdutosAlt(a, "edtPerMun", 7);

    auto *g = new QGridLayout(a);
    ParesProdutosAlt p(g, a);
    // The group fills both rows of the first pair in columns 0 and 1, which is why the pairs on
    // this line begin at column 2.
    g->addWidget(Rd_OrigemProduto, 0, 0, 2, 2);
    p.poe("Classificação", cmb_ClassMerc, 2, 2);
    p.poe("Código NCM", edt_NCM, 4);
    // The description has no caption of its own; it reads as a continuation of the code to its
    // left and so has to stay on the same row.
    p.so(edt_Desc_NCM, 5, 2);
    p.so(btnConsultaNCM, 7);
    p.proxima();
    p.poe("Código Cest", edt_Cest, 0);
    p.poe("Origem", cmb_Origem, 1, 3);
    p.poe("Perfil Fiscal Varejo", cmb_PerfilFiscal, 4, 3);
    // Placed without a caption next to the profile list, because the list's caption covers both.
    p.so(edt_IdPerfil, 7);
    p.proxima();
    p.poe("CST Varejo", edt_CstVarejo, 0);
    p.poe("% ICMS", edt_ICMS, 1);
    p.poe("% Fecp", edt_Fecp, 2);
    p.poe("% Redução Base Cálculo", edt_RedBc, 3);
    p.poe("Exp.", edt_Exporta, 4);
    p.so(Ck_Credito, 5, 2);
    p.proxima();
    p.poe("Benefício Fiscal", edt_Beneficio, 0);
    p.so(edt_DescBenef, 1, 2);
    p.so(btnBenef, 3);
    p.poe("CFOP Varejo", edt_Cfop, 4);
    p.so(edt_DescCFOP, 5, 3);
    p.proxima();
    p.poe("CST 10, 30, 70, 90", edt_Cst_30_90, 0);
    p.so(edt_DescCst, 1, 2);
    p.poe("Modalidade Base Cálc. ICMS", Cb_ModBc, 3, 2);
    p.poe("% ICMS", edt_Icms10, 5);
    p.poe("% Red.BC Icms", edt_RedBc10, 6);
    p.proxima();
    p.poe("Modalidade Base Cálculo ICMS Substituição (ST)", Cb_ModBcSt, 0, 3);
    p.poe("% ICMS ST", edt_IcmsSt, 3);
    p.poe("% Red.BC Icms ST", edt_RedBcSt, 4);
    p.poe("% MVA", edt_Mva, 5);
    p.poe("% MVA Fora Estado", edt_MvaFora, 6);
    p.proxima();
    p.poe("CST Pis/Cofins", cmb_CstPisCof, 0, 3);
    p.poe("Nat. da Receita", edt_NatRec, 3);
    p.so(edt_DescRec, 4, 2);
    p.so(btnConsultaRec, 6);
    p.proxima();
    p.poe("CST IPI", Cmb_CstIpi, 0, 3);
    p.poe("% IPI", edt_IPI, 3);
    // The caption speaks of a picture, and the control below it is the push button that starts the
    // fiscal look-up.
    p.poe("Clique na Figura Abaixo p/Consulta Fiscal", ImagemFiscal, 4, 2);
    p.poe("Última Atualização Fiscal", edtUltFiscal, 6);
    p.proxima();
    p.poe("Id Cbs/Ibs", edtIdCbs, 0);
    p.so(BtnConsCBS, 1);
    p.poe("CST Cbs/Ibs", edtCstIbs, 2);
    p.poe("Classificação", edtClassCbs, 3);
    p.poe("% CBS", edtPerCbs, 4);
    p.poe("% Red.CBS", edtRedCbs, 5);
    p.poe("% IS", edtPerIs, 6);
    p.poe("% IBS UF", edtPerSuf, 7);
    p.proxima();
    // The line above already reaches column 7, the last one in use, so the municipal rate opens a
    // new line instead of widening the page.
    p.poe("% IBS Mun", edtPerMun, 0);
    // linha() is 18 here: the last caption is on row 18 and its field on 19. The empty row 20
    // takes the spare height, which keeps the fields together at the top.
    g->setRowStretch(p.linha() + 2, 1);
    return a;
}

QWidget *TProdutosAltBase::paginaEcommerce()
{
    auto *a = new QWidget;
    Ck_eCommerce = caixa(a, "Ck_eCommerce", "Exporta para o eCommerce ?", false);
    Rd_TipoEstoque = opcoesProdutosAltBase(a, "Rd_TipoEstoque", " Tipo Exportação Estoque",
                                           prefixados(catalog::codigos::TipoExportacao, false), 1);
    Rd_TipoCarga =
        opcoesProdutosAltBase(a, "Rd_TipoCarga", "Tipo de Carga", prefixados(catalog::codigos::TipoCarga, false), 1);
    // Receives the same price as edt_PrecoPadrao when a product is shown, but unlike that one it
    // stays open for typing.
    edt_VendaAtual = campo(a, "edt_VendaAtual");
    edtPesoBruto = limitadoProdutosAltBase(a, "edtPesoBruto", 8);
    edtLargura = limitadoProdutosAltBase(a, "edtLargura", 8);
    edtAltura = limitadoProdutosAltBase(a, "edtAltura", 8);
    edtComprimento = limitadoProdutosAltBase(a, "edtComprimento", 8);
    Img_Produto02 = new QLabel(a);
    Img_Produto02->setObjectName(QStringLiteral("Img_Produto02"));
    // The same picture as on the first page, stretched to a larger square; mostraImagem sets both
    // labels.
    Img_Produto02->setFixedSize(200, 200);
    Img_Produto02->setScaledContents(true);
    MemoDesc = new QPlainTextEdit(a);
    MemoDesc->setObjectName(QStringLiteral("MemoDesc"));
    edt_DescExport = limitadoProdutosAltBase(a, "edt_DescExport", 40);
    edtDepSec = campo(a, "edtDepSec");
    // The mask takes digits only and puts the dot in by itself, so a loaded "12345" shows as
    // "12.345". With nothing typed, text() returns "." and not an empty string, which matters to
    // any test for a blank section.
    edtDepSec->setInputMask(QStringLiteral("99.999"));
    edtDescDep = mostradorProdutosAlt(a, "edtDescDep", 40);
    btnVeSecao = botao(a, "btnVeSecao", "(Consulta / Inclui / Altera)");

    auto *g = new QGridLayout(a);
    g->addWidget(Ck_eCommerce, 0, 0, 1, 2);
    g->addWidget(Rd_TipoEstoque, 1, 0, 1, 2);
    g->addWidget(Rd_TipoCarga, 1, 2, 1, 2);
    ParesProdutosAlt p(g, a);
    // The check box and the two groups were placed directly on rows 0 and 1, so the pairs skip
    // ahead to row 4. Without these two steps the first captions would land on top of them.
    p.proxima();
    p.proxima();
    p.poe("Venda Atual", edt_VendaAtual, 0);
    p.poe("Peso Bruto Kg", edtPesoBruto, 1);
    p.poe("Largura (cm)", edtLargura, 2);
    p.poe("Altura (cm)", edtAltura, 3);
    p.poe("Comprimento (cm)", edtComprimento, 4);
    p.proxima();
    p.poe("Descrição Detalhada do Produto", MemoDesc, 0, 4);
    p.proxima();
    p.poe("Descrição do Produto p/ eCommerce", edt_DescExport, 0, 4);
    p.proxima();
    auto *dep = new QHBoxLayout;
    dep->addWidget(edtDepSec);
    dep->addWidget(edtDescDep, 1);
    dep->addWidget(btnVeSecao);
    g->addWidget(janelas::rotulo(t("Departamento / Seção"), a), p.linha(), 0, 1, 4);
    g->addLayout(dep, p.linha() + 1, 0, 1, 4);
    g->addWidget(janelas::rotulo(t("Imagem do Produto"), a), 0, 5);
    // The picture runs down rows 1 to 6 in column 5, outside the four columns used by the
    // descriptions, so it does not push them apart.
    g->addWidget(Img_Produto02, 1, 5, 6, 1);
    // linha() is 10, the department line uses rows 10 and 11, and the empty row 12 takes the
    // remaining height.
    g->setRowStretch(p.linha() + 2, 1);
    return a;
}

// Needs the widgets made by setupUi, whose members it dereferences without a test. It should run
// once, because a second run would connect the signals again and each click would then be handled
// twice.
void TProdutosAltBase::conecta()
{
    connect(btnSalvar, &QPushButton::clicked, this, &TProdutosAltBase::btnSalvarClick);
    connect(btnDesfaz, &QPushButton::clicked, this, &TProdutosAltBase::btnDesfazClick);
    connect(cbAtualizaTabelas, &QPushButton::clicked, this, &TProdutosAltBase::cbAtualizaTabelasClick);
    connect(btnCopiaEan, &QPushButton::clicked, this, &TProdutosAltBase::btnCopiaEanClick);
    connect(btn_GeraDescricao, &QPushButton::clicked, this, &TProdutosAltBase::btn_GeraDescricaoClick);
    connect(btc_Imagem, &QPushButton::clicked, this, &TProdutosAltBase::btc_ImagemClick);
    connect(btc_IncluiEan, &QPushButton::clicked, this, &TProdutosAltBase::btc_IncluiEanClick);
    connect(btc_IncFornec, &QPushButton::clicked, this, &TProdutosAltBase::btc_IncFornecClick);
    connect(btc_Kit, &QPushButton::clicked, this, &TProdutosAltBase::btc_KitClick);
    // Both season dates share one handler, which is told which field was left. Only Enter,
    // character 13, calls it; other keys pass unchanged.
    for (QLineEdit *e : {edt_IniSazo, edt_FimSazo})
        OnKeyPress(e, [this, e](QObject *, QChar &k) {
            if (k == QChar(13))
                edt_IniSazoKeyPress(e);
        });
    // Nothing is saved here; the call is only stored for later use.
    gravacao = [this] { gravaAlteracao(); };
    connect(btn_Recalcula, &QPushButton::clicked, this, &TProdutosAltBase::btn_RecalculaClick);
    connect(btnVeSecao, &QPushButton::clicked, this, &TProdutosAltBase::btnVeSecaoClick);
    // activated is sent for a choice made by the user, not for setCurrentIndex. So when
    // mostraPerfil selects the loaded profile, aplicaPerfilFiscal does not run;
    // currentIndexChanged would set it off during the load.
    connect(cmb_PerfilFiscal, &QComboBox::activated, this, &TProdutosAltBase::aplicaPerfilFiscal);
    connect(ImagemFiscal, &QPushButton::clicked, this, &TProdutosAltBase::ImagemFiscalClick);
    for (QComboBox *c : {Cb_IdentProd, Cb_Marca, Cb_IdentUnidade})
    {
        // Also bound to activated, so AtualizaCombos2 can select the loaded codes without this
        // handler running. The list is captured because one handler serves all three and must know
        // which one changed.
        connect(c, &QComboBox::activated, this, [this, c] { Cb_IdentProdChange(c); });
        // The window's eventFilter now sees the events of these lists before the lists do.
        c->installEventFilter(this);
    }
    connect(Cb_IntFra, &QComboBox::activated, this, &TProdutosAltBase::CbIntFra);
    // clicked answers the user only, whereas toggled would also fire for the setChecked in
    // mostraProduto.
    connect(Ck_Sazonal, &QCheckBox::clicked, this, &TProdutosAltBase::Ck_SazonalClick);
    // Only the row matters, since CopiaEan reads column 0 of it whichever cell was clicked.
    connect(Grid_Ean, &::StringGrid::celulaClicada, this, [this](int, int row) { Grid_EanSelectCell(row); });
    // The filter goes on the viewport because that is the widget that receives the mouse events in
    // a scrolling view; on the grid itself the clicks on the family column would be missed.
    Grid_Vinculos->viewport()->installEventFilter(this);
    for (QWidget *w : {static_cast<QWidget *>(edt_DescComplementar), static_cast<QWidget *>(edt_QtdUnidade),
                       static_cast<QWidget *>(edt_Validade)})
        w->installEventFilter(this);
    // From here on each field gets the key filter that suits its contents. The filters act on
    // typing, so values set by the load do not pass through them.
    OnKeyPress(edt_DescComplementar, &TProdutosAltBase::SoLetrasMaiusculas);
    for (QLineEdit *e : {edt_QtdUnidade, edt_Markup, edt_Comissao, edt_GanhoPerda, edt_Icms10, edt_RedBc10,
                         edt_IcmsSt, edt_RedBcSt, edt_Mva, edt_MvaFora, edt_VendaAtual})
        OnKeyPress(e, &TProdutosAltBase::SoNumerosDecimais);
    for (QLineEdit *e : {edt_Peso_Liq, edt_Fator, edtPesoBruto, edtLargura, edtAltura, edtComprimento})
        OnKeyPress(e, &TProdutosAltBase::SoNumerosDecimais3);
    for (QLineEdit *e : {edt_DiasReposicao, edt_Validade})
        OnKeyPress(e, &TProdutosAltBase::SoNumeros);
    // Only the single store types in this field, as a count of volumes; in the chain it is hidden
    // and disabled.
    if (m_umaLoja)
        OnKeyPress(edt_PrecoPromo, &TProdutosAltBase::SoNumeros);

    // Starts from the controls gathered for this window and adds the ones named below. f has to be
    // complete before it reaches the constructor at the end.
    auto f = inclusao::CamposFiscais::controlesDe(this);
    f.depoisFabricante = edt_Peso_Liq;
    f.descReceita = [this](const QString &d) { edt_DescRec->setText(d); };
    f.edt_Cst_30_90 = edt_Cst_30_90;
    f.edt_DescCst = edt_DescCst;
    f.edt_IPI = edt_IPI;
    f.edt_PrecoPadrao = edt_PrecoPadrao;
    f.aguarde = [this](bool mostra) { aguarde(mostra); };
    f.janelaBusca = m_umaLoja ? inclusao::JanelaProduto::AlteracaoMono : inclusao::JanelaProduto::Alteracao;
    // Read when asked and not now, so it returns the id of the product on show at that moment,
    // which mostraProduto writes to the label.
    f.idProprio = [this] { return lbl_Id->text(); };
    fiscais = new inclusao::CamposFiscais(this, m_faces, inclusao::CamposFiscais::Janela::Alteracao, f);

    // Family and store grids: alternate row colours, the mark column in bold with its check box.
    Grid_Vinculos->gridModel()->cellStyle = [this](int col, int row, int role) -> QVariant {
        // The title row counts as even and gets the darker shade, so the first product, in row 1,
        // gets the lighter one.
        if (role == Qt::BackgroundRole)
            return row % 2 ? QColor(220, 238, 239) : QColor(200, 228, 230);
        // Bold applies to the whole title row and, below it, to the mark column only.
        if (role == Qt::FontRole && (col == 2 || row == 0))
        {
            QFont f = Grid_Vinculos->font();
            f.setBold(true);
            return f;
        }
        // A box appears only where column 1 holds a product, so the blank rows that pad a short
        // family show none. The mark lives in the cell text: "OK" shows as checked and anything
        // else as unchecked, so changing the mark means writing the cell.
        if (role == Qt::CheckStateRole && col == 2 && row > 0 && !Grid_Vinculos->Cells(1, row).isEmpty())
            return Grid_Vinculos->Cells(2, row) == u"OK" ? Qt::Checked : Qt::Unchecked;
        // An empty QVariant means that no special style applies to this cell and role.
        return {};
    };
}
