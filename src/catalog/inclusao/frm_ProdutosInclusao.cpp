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
#include "core/Data_Modulo1.h"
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
const QString CaptionProdutosInclusao = QStringLiteral(" Inclusão Cadastro de Produtos");

QString numeroProdutosInclusao(const QString &v)
{
    return TFuncGerais::So_Numerosv(v);
}

void posicionaProdutosInclusao(QComboBox *c, int posicao)
{
    c->setCurrentIndex(posicao >= 0 && posicao < c->count() ? posicao : -1);
}

// The memo's lines each ending in a line break, as this window stores them; the last break only while the column
// has room for it, so a full memo is stored whole.
QString detalheComQuebraProdutosInclusao(const QString &memo)
{
    if (memo.isEmpty() || memo.size() >= MaximoDescDet)
        return memo;
    return memo + u'\n';
}
} // namespace

TfrmProdutosInclusao::TfrmProdutosInclusao(QWidget *parent) : TfrmProdutosInclusao(parent, false) {}

TfrmProdutosInclusao::TfrmProdutosInclusao(QWidget *parent, bool umaLoja) : TFormBase(parent)
{
    setupUi();
    FormCreate();
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmProdutosInclusao::btnSalvarClick);
    connect(btnDesfaz, &QPushButton::clicked, this, &TfrmProdutosInclusao::btnDesfazClick);
    connect(btnRecarrega, &QPushButton::clicked, this, &TfrmProdutosInclusao::Transf_DadosProdutos);
    connect(btn_GeraDescricao, &QPushButton::clicked, this, &TfrmProdutosInclusao::btn_GeraDescricaoClick);
    connect(btnSimilaridades, &QPushButton::clicked, this, &TfrmProdutosInclusao::btnSimilaridadesClick);
    for (QComboBox *c : {Cb_IdentProd, Cb_Marca, Cb_IdentUnidade})
        connect(c, &QComboBox::activated, this, [this, c] { Cb_IdentProdChange(c); });
    connect(Cb_TipoProduto, &QComboBox::activated, this, &TfrmProdutosInclusao::CbTipoProduto);
    connect(Cb_IntFra, &QComboBox::activated, this, &TfrmProdutosInclusao::CbIntFra);
    connect(Ck_Sazonal, &QCheckBox::clicked, this, &TfrmProdutosInclusao::Ck_SazonalClick);
    connect(cmb_PerfilFiscal, &QComboBox::activated, this, &TfrmProdutosInclusao::TransfCamposFiscais);
    connect(btc_Imagem, &QPushButton::clicked, this, &TfrmProdutosInclusao::btc_ImagemClick);
    connect(btnImagem, &QPushButton::clicked, this, &TfrmProdutosInclusao::btc_ImagemClick);
    connect(btnVeSecao, &QPushButton::clicked, this, &TfrmProdutosInclusao::btnVeSecaoClick);
    connect(Image1, &QPushButton::clicked, this, &TfrmProdutosInclusao::Image1Click);
    connect(btc_IncluiEan, &QPushButton::clicked, this, &TfrmProdutosInclusao::btc_IncluiEanClick);
    connect(btc_IncFornec, &QPushButton::clicked, this, &TfrmProdutosInclusao::btc_IncFornecClick);
    connect(btc_Kit, &QPushButton::clicked, this, &TfrmProdutosInclusao::btc_KitClick);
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
    f.descReceita = [this](const QString &d) { memoDescRec->setPlainText(d); };
    f.aguarde = [this](bool mostra) { mostraAcesso(mostra); };
    if (umaLoja)
    {
        f.janelaBusca = JanelaProduto::InclusaoMono;
        f.cbsAusente = t("Id Cbs/Ibs Não Encontrado");
    }
    fiscais = new CamposFiscais(this, CamposFiscais::Janela::Inclusao, f);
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

// Identity, description, family, barcodes and stores.
void TfrmProdutosInclusao::montaAbaBase(QWidget *a0)
{
    using namespace catalog::codigos;
    const auto rot = [](const char *texto, QWidget *dono) { return janelas::rotulo(t(texto), dono); };
    Cb_IdentProd = lista(a0, "Cb_IdentProd", {}, -1);
    Cb_Marca = lista(a0, "Cb_Marca", {}, -1);
    Cb_IdentUnidade = lista(a0, "Cb_IdentUnidade", {}, -1);
    edt_QtdUnidade = campo(a0, "edt_QtdUnidade", 8);
    lbl_NaQtde = new QLabel(a0);
    lbl_NaQtde->setObjectName(QStringLiteral("lbl_NaQtde"));
    edt_DescComplementar = campo(a0, "edt_DescComplementar", 20);
    btn_GeraDescricao = botao(a0, "btn_GeraDescricao", "Gera Descrição");
    btnSimilaridades = botao(a0, "btnSimilaridades", "Busca similaridades");
    edt_DescProd = campo(a0, "edt_DescProd", 0, false);
    edt_Gondola = campo(a0, "edt_Gondola", 40);
    Ck_ImpGondola = caixa(a0, "Ck_ImpGondola", "Imprime Gondola ?", true);
    edt_Categoria = campo(a0, "edt_Categoria", 11, false);
    edt_DescCategoria = campo(a0, "edt_DescCategoria", 0, false);
    btc_ConsCategoria = botao(a0, "btc_ConsCategoria", "Consulta");
    Ck_Sazonal = caixa(a0, "Ck_Sazonal", "Produto Sazonal ?", false);
    edt_IniSazo = campo(a0, "edt_IniSazo", 10);
    edt_FimSazo = campo(a0, "edt_FimSazo", 10);
    edt_CnpjFab = campo(a0, "edt_CnpjFab", 14, false);
    edt_RazaoFab = campo(a0, "edt_RazaoFab", 0, false);
    btc_ConsFab = botao(a0, "btc_ConsFab", "Consulta");
    edt_PrecoPadrao = campo(a0, "edt_PrecoPadrao", 8);
    Grid_Vinculos = grade(a0, "Grid_Vinculos");
    Grid_Ean = grade(a0, "Grid_Ean");
    btc_IncluiEan = botao(a0, "btc_IncluiEan", "Inclui / Altera / Exclui Código de Barras");
    Grid_Lojas = grade(a0, "Grid_Lojas");
    Ck_ControlaEstoque = caixa(a0, "Ck_ControlaEstoque", "Controla Estoque", true);
    cb_Unidade = lista(a0, "cb_Unidade", UnidadeCompra, -1);
    edt_Fator = campo(a0, "edt_Fator", 10);
    edt_Peso_Liq = campo(a0, "edt_Peso_Liq", 8);
    edt_Markup = campo(a0, "edt_Markup", 6);
    Img_Produto01 = new QLabel(a0);
    Img_Produto01->setObjectName(QStringLiteral("Img_Produto01"));
    Img_Produto01->setFixedSize(120, 120);
    Img_Produto01->setScaledContents(true);
    btc_Imagem = botao(a0, "btc_Imagem", "Seleciona Imagem");

    auto *g0 = new QGridLayout(a0);
    g0->addWidget(rot("Identificação do Produto", a0), 0, 0);
    g0->addWidget(Cb_IdentProd, 1, 0);
    g0->addWidget(rot("Identificação da Marca", a0), 0, 1);
    g0->addWidget(Cb_Marca, 1, 1);
    g0->addWidget(rot("Identificação da Unidade e Venda", a0), 0, 2);
    g0->addWidget(Cb_IdentUnidade, 1, 2);
    g0->addWidget(rot("Qtde. na Unidade de Venda", a0), 0, 3);
    g0->addWidget(edt_QtdUnidade, 1, 3);
    g0->addWidget(lbl_NaQtde, 1, 4);
    g0->addWidget(rot("Descrição Complementar do Produto", a0), 2, 0);
    g0->addWidget(edt_DescComplementar, 3, 0);
    g0->addWidget(btn_GeraDescricao, 3, 1);
    g0->addWidget(btnSimilaridades, 3, 2);
    g0->addWidget(rot("Descrição do Produto", a0), 4, 0);
    g0->addWidget(edt_DescProd, 5, 0, 1, 2);
    g0->addWidget(rot("Descrição de Gondola", a0), 4, 2);
    g0->addWidget(edt_Gondola, 5, 2, 1, 2);
    g0->addWidget(Ck_ImpGondola, 5, 4);
    g0->addWidget(rot("Classificação Categoria", a0), 6, 0);
    auto *cat = new QHBoxLayout;
    cat->addWidget(edt_Categoria);
    cat->addWidget(edt_DescCategoria, 1);
    cat->addWidget(btc_ConsCategoria);
    g0->addLayout(cat, 7, 0, 1, 2);
    g0->addWidget(Ck_Sazonal, 6, 2);
    auto *saz = new QHBoxLayout;
    saz->addWidget(rot("Início", a0));
    saz->addWidget(edt_IniSazo);
    saz->addWidget(rot("Final", a0));
    saz->addWidget(edt_FimSazo);
    g0->addLayout(saz, 7, 2, 1, 2);
    g0->addWidget(rot("Fabricante", a0), 8, 0);
    auto *fab = new QHBoxLayout;
    fab->addWidget(edt_CnpjFab);
    fab->addWidget(edt_RazaoFab, 1);
    fab->addWidget(btc_ConsFab);
    g0->addLayout(fab, 9, 0, 1, 2);
    g0->addWidget(rot("Preço Base", a0), 8, 2);
    g0->addWidget(edt_PrecoPadrao, 9, 2);
    g0->addWidget(rot("Markup %", a0), 8, 3);
    g0->addWidget(edt_Markup, 9, 3);
    g0->addWidget(rot("Unidade e Fator p/ Compras", a0), 10, 0);
    auto *uf = new QHBoxLayout;
    uf->addWidget(cb_Unidade);
    uf->addWidget(edt_Fator);
    g0->addLayout(uf, 11, 0);
    g0->addWidget(rot("Peso Líquido  Quilos Unid.Venda", a0), 10, 1);
    g0->addWidget(edt_Peso_Liq, 11, 1);
    g0->addWidget(Ck_ControlaEstoque, 11, 2);
    g0->addWidget(rot("Família - Utilize o para Selecionar ou Desmarcar", a0), 12, 0);
    g0->addWidget(Grid_Vinculos, 13, 0, 1, 2);
    g0->addWidget(rot("Código de Barras / Quantidade e Preços Relacionados", a0), 12, 2);
    g0->addWidget(btc_IncluiEan, 12, 3, 1, 2);
    g0->addWidget(Grid_Ean, 13, 2, 1, 3);
    g0->addWidget(Grid_Lojas, 14, 0, 1, 4);
    auto *img = new QVBoxLayout;
    img->addWidget(Img_Produto01);
    img->addWidget(btc_Imagem);
    g0->addLayout(img, 14, 4);
}

// Kind of product, commission, kit items and suppliers.
void TfrmProdutosInclusao::montaAbaComplementar(QWidget *a1)
{
    const auto rot = [](const char *texto, QWidget *dono) { return janelas::rotulo(t(texto), dono); };
    Cb_TipoProduto = lista(a1, "Cb_TipoProduto",
                           {t("0 Produto Normal"), t("1 Recarga"), t("2 Medicamento"), t("3 Kit"),
                            t("4 Produto Composto")},
                           0);
    Cb_IntFra = lista(a1, "Cb_IntFra", {t("0 Produto Inteiro"), t("1 Produto Fracionado"), t("2 Unitário Balança")}, 0);
    Cb_ConfPeso = lista(a1, "Cb_ConfPeso",
                        {t("0 Não Confirma Peso no Check Out"), t("1 Confirma Peso no Check Out")}, -1);
    edt_Validade = campo(a1, "edt_Validade", 3);
    Ck_Controlado = caixa(a1, "Ck_Controlado", "Medicamento Controlado", false);
    edt_RegMS = campo(a1, "edt_RegMS", 10);
    lbl_RegMS = rot("Registro no Ministério da Saúde", a1);
    Ck_SolicitaVendedor = caixa(a1, "Ck_SolicitaVendedor", "Solicita Vendedor no PDV", false);
    Cb_TipComissao = lista(a1, "Cb_TipComissao",
                           {t("0 Comissão Cadastro de Produtos"), t("1 Comissão Cadastro de Vendedores")}, 0);
    edt_Comissao = campo(a1, "edt_Comissao", 6);
    lbl_Comissao = rot("% de Comissão", a1);
    Cb_Multiplicacao = lista(a1, "Cb_Multiplicacao",
                             {t("0 Permite Multiplicação"), t("1 Não Permite Multiplicação"),
                              t("2 Somente com Autorização")},
                             0);
    Cb_PermiteDesconto = lista(a1, "Cb_PermiteDesconto", {t("0 Não Permite Desconto"), t("1 Permite Desconto")}, 0);
    edt_DiasReposicao = campo(a1, "edt_DiasReposicao", 3);
    edt_Mensagem = campo(a1, "edt_Mensagem", 40);
    Grid_Kit = grade(a1, "Grid_Kit");
    btc_Kit = botao(a1, "btc_Kit", "Inclui / Altera / Exclui Kit / Compostos");
    Grid_Fornec = grade(a1, "Grid_Fornec");
    btc_IncFornec = botao(a1, "btc_IncFornec", "Inclui / Altera / Exclui Fornecedores/Códigos");
    Cb_GanhoPerda = lista(a1, "Cb_GanhoPerda",
                          {t("0 Possui Perda no Processo"), t("1 Possui Ganho no Processo"), t("2 Processo Neutro"),
                           QString()},
                          2);
    edt_GanhoPerda = campo(a1, "edt_GanhoPerda", 5);
    TimePicker1 = new QTimeEdit(a1);
    TimePicker1->setObjectName(QStringLiteral("TimePicker1"));
    TimePicker1->setDisplayFormat(QStringLiteral("hh:mm:ss"));

    auto *g1 = new QGridLayout(a1);
    int l = 0;
    const auto par = [&](const char *r, QWidget *w, int col) {
        g1->addWidget(rot(r, a1), l, col);
        g1->addWidget(w, l + 1, col);
    };
    par("Especifique o Tipo de Produto", Cb_TipoProduto, 0);
    par("Produto Inteiro, Fracionado, Unitário Balança", Cb_IntFra, 1);
    par("Confirmação de Peso no Check Out", Cb_ConfPeso, 2);
    par("Validade em Dias (Balança)", edt_Validade, 3);
    l += 2;
    g1->addWidget(Ck_Controlado, l + 1, 0);
    g1->addWidget(lbl_RegMS, l, 1);
    g1->addWidget(edt_RegMS, l + 1, 1);
    g1->addWidget(Ck_SolicitaVendedor, l + 1, 2);
    l += 2;
    par("Tipo de Comissão", Cb_TipComissao, 0);
    g1->addWidget(lbl_Comissao, l, 1);
    g1->addWidget(edt_Comissao, l + 1, 1);
    par("Produto Permite Multiplicação ?", Cb_Multiplicacao, 2);
    par("Produto Permite Desconto ?", Cb_PermiteDesconto, 3);
    l += 2;
    par("Tempo Médio em Dias p/Reposição", edt_DiasReposicao, 0);
    g1->addWidget(rot("Mensagem Associada ao Produto", a1), l, 1);
    g1->addWidget(edt_Mensagem, l + 1, 1, 1, 3);
    l += 2;
    g1->addWidget(rot("Composição do Produto", a1), l, 0);
    g1->addWidget(btc_Kit, l, 1);
    g1->addWidget(Grid_Kit, l + 1, 0, 1, 4);
    l += 2;
    par("p/ Compostos, informe % de Perda ou Ganho", Cb_GanhoPerda, 0);
    par("% de Perda ou % Ganho", edt_GanhoPerda, 1);
    par("Tempo Preparo", TimePicker1, 2);
    l += 2;
    g1->addWidget(rot("Fornecedores e seus Respectivos Códigos", a1), l, 0);
    g1->addWidget(btc_IncFornec, l, 1);
    g1->addWidget(Grid_Fornec, l + 1, 0, 1, 4);
}

// Classification and the fiscal codes.
void TfrmProdutosInclusao::montaAbaFiscal(QWidget *a2)
{
    using namespace catalog::codigos;
    const auto rot = [](const char *texto, QWidget *dono) { return janelas::rotulo(t(texto), dono); };
    Rd_OrigemProduto = lista(a2, "Rd_OrigemProduto", {t("0 Produto de Terceiros"), t("1 Fabricação Própria")}, 0);
    cmb_ClassMerc = lista(a2, "cmb_ClassMerc", Classificacao.mid(0, 12), 0);
    edt_NCM = campo(a2, "edt_NCM", 8);
    edt_Desc_NCM = campo(a2, "edt_Desc_NCM", 0, false);
    edt_Cest = campo(a2, "edt_Cest", 7);
    cmb_Origem = lista(a2, "cmb_Origem",
                       {t("0 - Nacional"), t("1 - Estrangeira - Importação direta"),
                        t("2 - Estrangeira - Adquirida no mercado interno"), t("3 - Nacional, conteúdo de importação > 40%"),
                        t("4 - Nacional, processos produtivos básicos"), t("5 - Nacional, conteúdo de importação <= 40%"),
                        t("6 - Estrangeira - Importação direta, sem similar nacional"),
                        t("7 - Estrangeira - Adquirida no mercado interno, sem similar nacional"),
                        t("8 - Nacional, conteúdo de importação > 70%")},
                       0);
    cmb_PerfilFiscal = lista(a2, "cmb_PerfilFiscal", {}, -1);
    edt_IdPerfil = campo(a2, "edt_IdPerfil", 0, false);
    edt_CstVarejo = campo(a2, "edt_CstVarejo", 0, false);
    edt_ICMS = campo(a2, "edt_ICMS", 0, false);
    edt_Fecp = campo(a2, "edt_Fecp", 0, false);
    edt_RedBc = campo(a2, "edt_RedBc", 0, false);
    Ck_Credito = caixa(a2, "Ck_Credito", "Permite Crédito ICMS", false);
    edt_Exporta = campo(a2, "edt_Exporta");
    edt_Beneficio = campo(a2, "edt_Beneficio", 8);
    edt_DescBenef = campo(a2, "edt_DescBenef", 0, false);
    edt_Cfop = campo(a2, "edt_Cfop", 4);
    edt_DescCFOP = campo(a2, "edt_DescCFOP", 0, false);
    cmb_CstPisCof = lista(a2, "cmb_CstPisCof",
                          {t("01-Operação Tributável"), t("02-Operação Tributável Alíquota Diferenciada"),
                           t("03-Operação Tributável Alíquota por Unidade"), t("04-Operação Tributável Monofásica"),
                           t("06-Alíquota Zero"), t("07-Operação Isenta"), t("08-Operação sem Incidência"),
                           t("09-Operação com Suspensão"), t("49-Outras Operações de Saída"),
                           t("99-Outras Operações")},
                          -1);
    edt_NatRec = campo(a2, "edt_NatRec", 3);
    memoDescRec = new QPlainTextEdit(a2);
    memoDescRec->setObjectName(QStringLiteral("memoDescRec"));
    memoDescRec->setReadOnly(true);
    memoDescRec->setMaximumHeight(50);
    Cb_ModBc = lista(a2, "Cb_ModBc", prefixados(ModBc, false), 3);
    edt_Icms10 = campo(a2, "edt_Icms10");
    edt_RedBc10 = campo(a2, "edt_RedBc10");
    Cb_ModBcSt = lista(a2, "Cb_ModBcSt", prefixados(ModBcSt, false), 4);
    edt_IcmsSt = campo(a2, "edt_IcmsSt");
    edt_RedBcSt = campo(a2, "edt_RedBcSt");
    edt_Mva = campo(a2, "edt_Mva");
    edt_MvaFora = campo(a2, "edt_MvaFora");
    Cmb_CstIpi = lista(a2, "Cmb_CstIpi",
                       {t("50-Saída Tributada"), t("51-Saída Tributada c/Alíquota Zero"), t("52-Saída Isenta"),
                        t("53-Saída Não-Tributada"), t("54-Saída Imune"), t("55-Saída com Suspensão"),
                        t("99-Outras Saídas")},
                       1);
    edt_IPI = campo(a2, "edt_IPI", 7);
    edtIdCbs = campo(a2, "edtIdCbs", 4);
    edtCstIbs = campo(a2, "edtCstIbs", 0, false);
    edtClassCbs = campo(a2, "edtClassCbs", 0, false);
    edtPerCbs = campo(a2, "edtPerCbs", 0, false);
    edtRedCbs = campo(a2, "edtRedCbs", 0, false);
    edtPerSuf = campo(a2, "edtPerSuf", 0, false);
    edtPerMun = campo(a2, "edtPerMun", 0, false);
    edtPerIs = campo(a2, "edtPerIs", 0, false);
    Image1 = botao(a2, "Image1", "Clique na Figura Abaixo p/Consulta Fiscal");
    btnConsultaNCM = botao(a2, "btnConsultaNCM", "Consulta NCM");
    btnBenef = botao(a2, "btnBenef", "Consulta Benefícios");
    btnConsultaRec = botao(a2, "btnConsultaRec", "Consulta Cód.Receitas");
    BtnConsCBS = botao(a2, "BtnConsCBS", "Consulta CBS/IBS");

    auto *g2 = new QGridLayout(a2);
    int l = 0;
    const auto par2 = [&](const char *r, QWidget *w, int col, int span = 1) {
        g2->addWidget(rot(r, a2), l, col, 1, span);
        g2->addWidget(w, l + 1, col, 1, span);
    };
    par2(" Origem da Mercadoria", Rd_OrigemProduto, 0);
    par2("Tipo do Item", cmb_ClassMerc, 1);
    par2("NCM", edt_NCM, 2);
    par2("Descrição NCM", edt_Desc_NCM, 3, 2);
    par2("CEST", edt_Cest, 5);
    g2->addWidget(btnConsultaNCM, l + 1, 6);
    l += 2;
    par2("Origem", cmb_Origem, 0, 2);
    par2("Perfil Fiscal", cmb_PerfilFiscal, 2, 2);
    par2("Id", edt_IdPerfil, 4);
    par2("CST", edt_CstVarejo, 5);
    l += 2;
    par2("ICMS", edt_ICMS, 0);
    par2("FECP", edt_Fecp, 1);
    par2("Red.BC", edt_RedBc, 2);
    g2->addWidget(Ck_Credito, l + 1, 3);
    par2("Exporta", edt_Exporta, 4);
    l += 2;
    par2("Benefício", edt_Beneficio, 0);
    par2("Descrição Benefício", edt_DescBenef, 1, 2);
    par2("Cfop", edt_Cfop, 3);
    par2("Descrição CFOP", edt_DescCFOP, 4, 2);
    g2->addWidget(btnBenef, l + 1, 6);
    l += 2;
    par2("CST PIS/COFINS", cmb_CstPisCof, 0, 2);
    par2("Natureza Receita", edt_NatRec, 2);
    par2("Descrição", memoDescRec, 3, 3);
    g2->addWidget(btnConsultaRec, l + 1, 6);
    l += 2;
    g2->addWidget(rot("CST 10, 30, 70, 90", a2), l, 0, 1, 6);
    l += 1;
    par2("Modalidade BC", Cb_ModBc, 0);
    par2("ICMS", edt_Icms10, 1);
    par2("Red.BC", edt_RedBc10, 2);
    par2("Modalidade BC ST", Cb_ModBcSt, 3);
    par2("ICMS ST", edt_IcmsSt, 4);
    par2("Red.BC ST", edt_RedBcSt, 5);
    l += 2;
    g2->addWidget(rot("CST apenas 10,30,70,90, senão não Informar", a2), l, 0, 1, 3);
    l += 1;
    par2("MVA", edt_Mva, 0);
    par2("MVA Fora", edt_MvaFora, 1);
    par2("CST IPI", Cmb_CstIpi, 2, 2);
    par2("IPI", edt_IPI, 4);
    l += 2;
    par2("Id CBS/IBS", edtIdCbs, 0);
    par2("CST", edtCstIbs, 1);
    par2("Class.", edtClassCbs, 2);
    par2("% CBS", edtPerCbs, 3);
    par2("% Red.CBS", edtRedCbs, 4);
    par2("% IS", edtPerIs, 5);
    g2->addWidget(BtnConsCBS, l + 1, 6);
    l += 2;
    par2("% IBS UF", edtPerSuf, 0);
    par2("% IBS Mun.", edtPerMun, 1);
    g2->addWidget(Image1, l + 1, 3, 1, 3);
}

// Web shop and storage.
void TfrmProdutosInclusao::montaAbaEcommerce(QWidget *a3)
{
    using namespace catalog::codigos;
    const auto rot = [](const char *texto, QWidget *dono) { return janelas::rotulo(t(texto), dono); };
    Ck_eCommerce = caixa(a3, "Ck_eCommerce", "Exporta para o eCommerce ?", false);
    Rd_TipoEstoque = lista(a3, "Rd_TipoEstoque", prefixados(TipoExportacao, false), 1);
    Rd_TipoCarga = lista(a3, "Rd_TipoCarga", prefixados(TipoCarga, false), 1);
    edt_VendaAtual = campo(a3, "edt_VendaAtual", 0, false);
    edt_VendaEcommerce = campo(a3, "edt_VendaEcommerce", 8);
    edtPesoBruto = campo(a3, "edtPesoBruto");
    edtLargura = campo(a3, "edtLargura");
    edtAltura = campo(a3, "edtAltura");
    edtComprimento = campo(a3, "edtComprimento");
    MemoDesc = new QPlainTextEdit(a3);
    MemoDesc->setObjectName(QStringLiteral("MemoDesc"));
    edt_DescExport = campo(a3, "edt_DescExport", 40);
    edtDepSec = campo(a3, "edtDepSec");
    edtDepSec->setInputMask(QStringLiteral("99.999"));
    edtDescDep = campo(a3, "edtDescDep", 40, false);
    btnVeSecao = botao(a3, "btnVeSecao", "...");
    Img_Produto02 = new QLabel(a3);
    Img_Produto02->setObjectName(QStringLiteral("Img_Produto02"));
    Img_Produto02->setFixedSize(160, 160);
    Img_Produto02->setScaledContents(true);
    btnImagem = botao(a3, "btnImagem", "Seleciona Imagem");

    auto *g3 = new QGridLayout(a3);
    g3->addWidget(Ck_eCommerce, 0, 0);
    g3->addWidget(rot(" Tipo Exportação Estoque", a3), 1, 0);
    g3->addWidget(Rd_TipoEstoque, 2, 0);
    g3->addWidget(rot("Tipo de Carga", a3), 1, 1);
    g3->addWidget(Rd_TipoCarga, 2, 1);
    g3->addWidget(rot("Venda Atual", a3), 3, 0);
    g3->addWidget(edt_VendaAtual, 4, 0);
    g3->addWidget(rot("Venda Promoção", a3), 3, 1);
    g3->addWidget(edt_VendaEcommerce, 4, 1);
    auto *med = new QGridLayout;
    int c = 0;
    for (auto [r, w] : {std::pair{"Peso Bruto Kg", edtPesoBruto}, std::pair{"Largura (cm)", edtLargura},
                        std::pair{"Altura (cm)", edtAltura}, std::pair{"Comprimento (cm)", edtComprimento}})
    {
        med->addWidget(rot(r, a3), 0, c);
        med->addWidget(w, 1, c++);
    }
    g3->addLayout(med, 5, 0, 1, 2);
    g3->addWidget(rot("Descrição Detalhada do Produto", a3), 6, 0);
    g3->addWidget(MemoDesc, 7, 0, 1, 2);
    g3->addWidget(rot("Descrição do Produto p/ eCommerce", a3), 8, 0);
    g3->addWidget(edt_DescExport, 9, 0, 1, 2);
    g3->addWidget(rot("Departamento / Seção", a3), 10, 0);
    auto *dep = new QHBoxLayout;
    dep->addWidget(edtDepSec);
    dep->addWidget(edtDescDep, 1);
    dep->addWidget(btnVeSecao);
    g3->addLayout(dep, 11, 0, 1, 2);
    g3->addWidget(rot("Recomendado 400x400", a3), 0, 2);
    g3->addWidget(Img_Produto02, 1, 2, 6, 1);
    g3->addWidget(btnImagem, 7, 2);
}

void TfrmProdutosInclusao::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    FormShow();
}

void TfrmProdutosInclusao::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmProdutosInclusao::mostraAcesso(bool mostra)
{
    lbl_AcessoBanco->setVisible(mostra);
    if (mostra)
        QApplication::processEvents();
}

QStringList TfrmProdutosInclusao::itens(const QComboBox *c) const
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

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
    Grid_Kit->setColCount(colunasKit);
    Grid_Kit->setRowCount(7);
    codigos::montaGradeFornec(*Grid_Fornec);
    Grid_Vinculos->setColCount(3);
    janelas::montaTitulos(Grid_Vinculos, {{" Id", 50}, {" Produto", 280}, {" Família", 90}});
    Grid_Vinculos->setRowCount(7);
    Grid_Vinculos->gridModel()->cellStyle = [this](int col, int row, int role) -> QVariant {
        if (role == Qt::BackgroundRole && row > 0)
            return row % 2 ? QColor(220, 238, 239) : QColor(200, 228, 230);
        if (role == Qt::FontRole && col == 2)
        {
            QFont f = Grid_Vinculos->font();
            f.setBold(true);
            return f;
        }
        if (role == Qt::CheckStateRole && col == 2 && row > 0 && !Grid_Vinculos->Cells(1, row).trimmed().isEmpty())
            return Grid_Vinculos->Cells(2, row) == u"OK" ? Qt::Checked : Qt::Unchecked;
        return {};
    };
    Transf_DadosProdutos();
    TimePicker1->setTime(QTime(0, 0));
    Cb_ModBcSt->setCurrentIndex(4);
    CbTipoProduto();
    Cb_IdentProd->setFocus();
    if (!dados().AcessoPerfil(objectName(), windowTitle()))
    {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    edt_PrecoPadrao->clear();
    edt_VendaAtual->clear();
    edt_Markup->setEnabled(true);
}

void TfrmProdutosInclusao::FormClose()
{
    dados().Desconecta();
}

void TfrmProdutosInclusao::Transf_DadosProdutos()
{
    Habilita();
    Listas l;
    if (!leListasInclusao(dados(), l))
        return;
    preencheNomesMarcas(sessao(), Cb_IdentProd, Cb_Marca);
    Cb_IdentUnidade->clear();
    Cb_IdentUnidade->addItems(itensUnidades(l.retUnidades));
    Cb_IdentUnidade->setCurrentIndex(-1);
    preenchePerfis(cmb_PerfilFiscal, l.retPerfilFiscal);
}

void TfrmProdutosInclusao::Desabilita()
{
    for (QLineEdit *e : {edt_DescProd, edt_Categoria, edt_DescCategoria, edt_CnpjFab, edt_RazaoFab, edt_Desc_NCM,
                         edt_CstVarejo, edt_ICMS, edt_Fecp, edt_RedBc})
        e->setEnabled(false);
    lbl_RegMS->setEnabled(false);
    lbl_Comissao->setEnabled(false);
    for (QWidget *w : findChildren<QWidget *>())
        if ((qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w)) &&
            !QList<QWidget *>{edt_DescProd, edt_Categoria, edt_DescCategoria, edt_CnpjFab, edt_RazaoFab,
                              edt_Desc_NCM, edt_CstVarejo, edt_ICMS, edt_Fecp, edt_RedBc}
                 .contains(w))
            w->setEnabled(true);
    btnSalvar->setEnabled(true);
    btnDesfaz->setEnabled(true);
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

void TfrmProdutosInclusao::Cb_IdentProdChange(QComboBox *lista)
{
    Public_Ind = lista->currentIndex();
}

void TfrmProdutosInclusao::IdentKeyEnter(QComboBox *lista)
{
    public_GerouDescricao = false;
    lista->setCurrentIndex(Public_Ind);
}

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

void TfrmProdutosInclusao::TransfCamposFiscais()
{
    inclusao::TransfCamposFiscais(CamposPerfil::completos(this));
}

void TfrmProdutosInclusao::Data2(QLineEdit *e)
{
    campos::Data2(this, e, false);
}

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
                const int virgula = e->text().indexOf(u',');
                if (k->key() != Qt::Key_Backspace && virgula >= 0 && e->text().size() - virgula - 1 >= 2)
                    return true;
                return false;
            }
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
            return !s.isEmpty() || enter;
        }
    }
    if (event->type() == QEvent::KeyRelease && watched == edt_QtdUnidade)
        public_GerouDescricao = false;
    if (event->type() == QEvent::FocusOut && watched == edt_Validade)
        edt_Validade->setText(TFuncGerais::completaZerosEsquerda(edt_Validade->text().trimmed(), 3));
    return TFormBase::eventFilter(watched, event);
}

void TfrmProdutosInclusao::Grid_VinculosMouseDown(int x, int linha)
{
    if (linha < 1 || linha >= Grid_Vinculos->RowCount() || x <= 338 || x >= 397)
        return;
    if (Grid_Vinculos->Cells(1, linha).trimmed().isEmpty() || Grid_Vinculos->Cells(0, linha).trimmed().isEmpty())
        return;
    Grid_Vinculos->setCells(2, linha,
                            Grid_Vinculos->Cells(2, linha).trimmed().isEmpty() ? QStringLiteral("OK") : QString());
}

void TfrmProdutosInclusao::btc_ImagemClick()
{
    const QString arquivo = escolheArquivo
                                ? escolheArquivo()
                                : QFileDialog::getOpenFileName(this, t("Selecione a Imagem"), configuracao().dirExe,
                                                               QStringLiteral("JPEG (*.jpg)"));
    if (arquivo.isEmpty())
        return;
    bool grande = false;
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
    escolheSecao(this, edtDepSec, edtDescDep);
}

void TfrmProdutosInclusao::Image1Click()
{
    RespostaFiscal r;
    if (!consultaRevisao(this, Grid_Ean->Cells(0, 1), true, r) || !Confirma(t("Atualiza Dados Fiscais ?")))
        return;
    aplicaRevisaoFiscal(r);
}

void TfrmProdutosInclusao::aplicaRevisaoFiscal(const RespostaFiscal &r)
{
    inclusao::aplicaRevisaoFiscal(*this, CamposPerfil::completos(this), r);
    cmb_PerfilFiscal->setFocus();
}

SubRegistros TfrmProdutosInclusao::subRegistros()
{
    SubRegistros s;
    s.janela = this;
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

void TfrmProdutosInclusao::btnDesfazClick()
{
    if (Confirma(t("Deseja Abandonar ?")))
        close();
}

// ---- description, family and similar product

void TfrmProdutosInclusao::btn_GeraDescricaoClick()
{
    TFuncGerais::LimpaGrid(*Grid_Vinculos, 7);
    if (!geraNaInclusao(this, false, false))
        return;
    if (edt_DescExport->text().trimmed().size() < 3)
        edt_DescExport->setText(edt_DescProd->text());
    mostraAcesso(false);
    edt_Peso_Liq->setFocus();
}

bool TfrmProdutosInclusao::BuscaFamilia(const QString &valor, const QString &lTipo)
{
    return fiscais->BuscaFamilia(valor, lTipo, lTipo == u"NatRec" ? fiscais->cstPisCofins() : QString());
}

int TfrmProdutosInclusao::FindInList(const QStringList &list, const QString &texto)
{
    return posicaoPorCodigo(list, texto);
}

void TfrmProdutosInclusao::btnSimilaridadesClick()
{
    codigoProduto = escolheProduto(this);
    if (codigoProduto > 0)
        Desabilita();
    carregaSimilaridades(familiaProd, codigoProduto);
    edt_DescComplementar->setFocus();
}

void TfrmProdutosInclusao::carregaSimilaridades(const QString &familia, qint64 codigo)
{
    if (const std::optional<Similar> s = leSimilar(dados(), familia, codigo ? codigoProduto : 0))
        aplicaSimilar(*s, codigo == 0);
}

void TfrmProdutosInclusao::aplicaSimilar(const Similar &s, bool oferta)
{
    if (!aceitaOferta(*this, s, oferta, btnSimilaridades))
        return;
    const QStringList f = registroSimilar(s.retProduto);
    if (!f.isEmpty())
    {
        // every position field must be a whole number before anything is loaded
        if (!posicoesInteiras(f, {14, 15, 41, 42, 43, 45, 47, 48, 53, 55, 57}))
            return similarInvalido(*this);
        const auto c = [&f](int n) { return campoSimilar(f, n); };
        const auto pos = [&c](int n) { return c(n).isEmpty() ? -1 : c(n).toInt(); };
        const auto digitos = [&c](int n) {
            const QString d = TFormBase::So_Numeros(c(n));
            return d.isEmpty() ? -1 : d.toInt();
        };
        aplicaSimilarComum(this, f);
        Ck_ImpGondola->setChecked(c(2) == u"1");
        Ck_ControlaEstoque->setChecked(c(3) == u"1");
        Ck_Sazonal->setChecked(c(4) == u"1");
        edt_IniSazo->setText(c(5).size() < 6 ? QString() : TFuncGerais::RetornaStringData(c(5)));
        edt_FimSazo->setText(c(6).size() < 6 ? QString() : TFuncGerais::RetornaStringData(c(6)));
        edt_IcmFora->setText(c(13));
        posicionaProdutosInclusao(Cb_ModBcSt, pos(15));
        QLineEdit *valores[] = {edt_Icms10, edt_RedBc10, edt_IcmsSt, edt_RedBcSt, edt_Mva, edt_MvaFora, edt_IPI, edt_Fecp};
        for (int i = 0; i < 8; ++i)
            valores[i]->setText(numeroProdutosInclusao(c(16 + i)));
        Ck_eCommerce->setChecked(c(24) == u"1");
        posicionaProdutosInclusao(Rd_TipoEstoque, digitos(25));
        posicionaProdutosInclusao(Rd_TipoCarga, digitos(26));
        edtPesoBruto->setText(numeroProdutosInclusao(c(35)));
        edtAltura->setText(numeroProdutosInclusao(c(36)));
        edtLargura->setText(numeroProdutosInclusao(c(37)));
        edtComprimento->setText(numeroProdutosInclusao(c(38)));
        edt_Peso_Liq->setText(numeroProdutosInclusao(c(40)));
        posicionaProdutosInclusao(Cb_ConfPeso, pos(43));
        Ck_SolicitaVendedor->setChecked(c(44) == u"1");
        posicionaProdutosInclusao(Cb_TipComissao, pos(45));
        edt_Comissao->setText(numeroProdutosInclusao(c(46)));
        posicionaProdutosInclusao(Cb_Multiplicacao, pos(47));
        posicionaProdutosInclusao(Cb_PermiteDesconto, pos(48));
        edt_QtdMinima->clear();
        edt_DiasReposicao->setText(c(50));
        edt_Mensagem->setText(c(51));
        edt_Cest->setText(c(54) == u"0" || c(54).size() < 5 ? QStringLiteral(" ") : c(54));
        edt_GanhoPerda->setText(numeroProdutosInclusao(c(56)));
        posicionaProdutosInclusao(Cb_GanhoPerda, pos(57));
        edtIdCbs->setText(c(65));
        // the complement: what follows the unit's abbreviation in the similar product's description
        if (Cb_IdentProd->currentIndex() >= 0 && Cb_Marca->currentIndex() >= 0 && Cb_IdentUnidade->currentIndex() >= 0)
        {
            QString resto = c(62);
            for (const QString &u : itens(Cb_IdentUnidade))
            {
                const QString sigla = u' ' + u.section(u'-', 1, 1) + u' ';
                const int achou = resto.indexOf(sigla);
                if (achou < 0)
                    continue;
                resto = resto.mid(achou + sigla.size());
                if (edt_DescComplementar->text().trimmed().size() < 2)
                    edt_DescComplementar->setText(resto);
            }
        }
    }
    aplicaDescricoesSimilar(this, s);
    if (const QStringList r = ultimoRegistro(s.retPerfil_Fiscal); !r.isEmpty())
    {
        aplicaPerfilSimilar(this, r);
        if (cmb_PerfilFiscal->currentIndex() < 0)
            edt_Exporta->setText(campoDe(r, 6));
    }
    if (const QStringList r = ultimoRegistro(s.retBeneficio); !r.isEmpty())
        edt_DescBenef->setText(campoDe(r, 1));
    if (const QStringList r = ultimoRegistro(s.retProdExt); !r.isEmpty())
    {
        edt_PrecoPadrao->setText(numeroProdutosInclusao(r[0]));
        edt_VendaAtual->setText(numeroProdutosInclusao(r[0]));
    }
    if (const QStringList r = ultimoRegistro(s.retNatRec); !r.isEmpty())
        memoDescRec->setPlainText(r[0]);
    if (const QStringList r = ultimoRegistro(s.retCFOP); !r.isEmpty())
        edt_DescCFOP->setText(r[0]);
}

// ---- validation and save

bool TfrmProdutosInclusao::falha(const char *msg, const char *titulo, int aba, QWidget *foco)
{
    Mensagem(t(msg), titulo ? t(titulo) : QString());
    PageControl1->setCurrentIndex(aba);
    foco->setEnabled(true);
    foco->setFocus();
    return false;
}

namespace
{
Money valorDeProdutosInclusao(const QLineEdit *e)
{
    return br::parseMoney(TFuncGerais::So_Numerosv(e->text())).value_or(Money());
}
} // namespace

bool TfrmProdutosInclusao::validacoes()
{
    if (edt_Markup->text().trimmed().size() < 2)
        Mensagem(t("Item Sem Markup definido"));
    if (!validaDescricao())
        return false;
    if (edtIdCbs->text().trimmed().isEmpty())
        return falha("Defina o Id do Perfil Fiscal CBS/IBS", nullptr, 2, edtIdCbs);
    return validaPeso() && validaRestante();
}

bool TfrmProdutosInclusao::validaDescricao()
{
    if (edt_DescProd->text().trimmed().size() < 3)
        return falha("Gere a Descrição do Produto", nullptr, 0, btn_GeraDescricao);
    if (Cb_IdentProd->currentIndex() < 0)
        return falha("Identifique o Produto", nullptr, 0, Cb_IdentProd);
    if (Cb_TipoProduto->currentIndex() == catalog::codigos::TipoComposto && Cb_GanhoPerda->currentIndex() != 2 &&
        !(valorDeProdutosInclusao(edt_GanhoPerda) > Money()))
        return falha("Informe o % de Perda / Ganho", "Validação Compostos", 1, edt_GanhoPerda);
    return true;
}

bool TfrmProdutosInclusao::validaPeso()
{
    if (!(valorDeProdutosInclusao(edt_Peso_Liq) > Money()))
        return falha("Informe o Peso Líquido em Quilos, por Favor", "Validação", 0, edt_Peso_Liq);
    return true;
}

bool TfrmProdutosInclusao::validaRestante()
{
    const auto data = [](const QLineEdit *e) { return br::parseDate(e->text().trimmed()); };
    const Falha falhaNaAba = [this](const char *msg, const char *titulo, int aba, QWidget *foco) {
        return falha(msg, titulo, aba, foco);
    };
    if (!verificaIdentificacao(this, btc_ConsCategoria, btc_ConsFab, falhaNaAba))
        return false;
    if (Ck_Sazonal->isChecked())
    {
        // a text that is no date fails as a short one does
        if (TFormBase::So_Numeros(edt_IniSazo->text()).size() < 6 || !data(edt_IniSazo))
            return falha("Início de Sazonalidade Inválida", "Validações Produto", 0, edt_IniSazo);
        if (TFormBase::So_Numeros(edt_FimSazo->text()).size() < 6 || !data(edt_FimSazo))
            return falha("Fim de Sazonalidade Inválida", "Validações Produto", 0, edt_FimSazo);
        if (*data(edt_FimSazo) < *data(edt_IniSazo))
            return falha("Fim de Sazonalidade maior que Início", "Validações Produto", 0, edt_FimSazo);
    }
    else
    {
        edt_IniSazo->clear();
        edt_FimSazo->clear();
    }
    if (!verificaUnidade(this, falhaNaAba))
        return false;
    const int tipo = Cb_TipoProduto->currentIndex();
    if ((tipo == catalog::codigos::TipoKit || tipo == catalog::codigos::TipoComposto) && Grid_Kit->RowCount() <= 1)
        return falha("Informe os Itens p/ Kit/Compostos", "Validações Produto", 1, btc_Kit);
    ajustaValidade(this);
    if (Ck_Controlado->isChecked() && edt_RegMS->text().trimmed().size() < 8)
        return falha("Informe o Registro no Ministério da Saúde", "Validações Produto", 1, edt_RegMS);
    if (!verificaFiscal(this, edt_NCM->text().trimmed().size() >= 8, falhaNaAba))
        return false;
    if (edt_CstVarejo->text().trimmed() == u"60" && edt_Cfop->text().trimmed() != u"5405")
    {
        Mensagem(t("Para CST 60 use Cfop 5405"), t("Validações Produto"));
        PageControl1->setCurrentIndex(2);
    }
    return true;
}

ProdutoNovo TfrmProdutosInclusao::montaProduto()
{
    ProdutoNovo p;
    const auto flag = [](const QCheckBox *c) { return c->isChecked() ? QStringLiteral("1") : QStringLiteral("0"); };
    const auto posicao = [](const QComboBox *c) { return QString::number(c->currentIndex()); };
    const auto dataInv = [](const QLineEdit *e) {
        const auto d = br::parseDate(e->text().trimmed());
        return e->text().size() > 5 && d ? TFuncGerais::Dat_Car(*d) : QStringLiteral(" ");
    };
    const bool composto = Cb_TipoProduto->currentIndex() == catalog::codigos::TipoComposto;
    using A = ArgProduto;
    montaProdutoComum(this, p);
    p[A::qtdunidadep] = decimal(edt_QtdUnidade->text().trimmed());
    bool grupo = false;
    for (int r = 1; r < Grid_Vinculos->RowCount() && !grupo; ++r)
        grupo = Grid_Vinculos->Cells(2, r) == u"OK" && Grid_Vinculos->Cells(1, r).trimmed().size() > 1;
    p[A::grupofamiliap] = grupo ? QStringLiteral("1") : QStringLiteral("0");
    p[A::impgondolap] = flag(Ck_ImpGondola);
    p[A::controlaestoqp] = flag(Ck_ControlaEstoque);
    p[A::sazonalp] = flag(Ck_Sazonal);
    p[A::sazoinip] = dataInv(edt_IniSazo);
    p[A::sazofimp] = dataInv(edt_FimSazo);
    p[A::fimfidelizadop] = edt_FimPromo->text().isEmpty() ? QString() : dataInv(edt_FimPromo);
    p[A::vendafidelp] = decimalOuZero(edt_PrecoPromo->text());
    p[A::vendapadraop] = decimal(edt_PrecoPadrao->text());
    p[A::confirmaprecop] = posicao(Cb_ConfPeso);
    p[A::medcontroladop] = flag(Ck_Controlado);
    p[A::registromsp] = edt_RegMS->text();
    p[A::solicitavendedorp] = flag(Ck_SolicitaVendedor);
    p[A::tipocomissaop] = posicao(Cb_TipComissao);
    p[A::comissaop] = decimal(edt_Comissao->text());
    p[A::multiplicacaop] = posicao(Cb_Multiplicacao);
    p[A::permitedescontop] = posicao(Cb_PermiteDesconto);
    p[A::minimop] = TFuncGerais::So_NumerosT(edt_QtdMinima->text());
    p[A::temporeposicaop] = TFuncGerais::So_NumerosT(edt_DiasReposicao->text());
    p[A::mensagemp] = edt_Mensagem->text();
    p[A::icmforap] = decimalOuZero(edt_IcmFora->text());
    p[A::modbcstp] = Cb_ModBcSt->currentText().left(1);
    p[A::icmsp] = decimalOuZero(edt_Icms10->text());
    p[A::redicmsp] = decimalOuZero(edt_RedBc10->text());
    p[A::icmsstp] = decimalOuZero(edt_IcmsSt->text());
    p[A::redstp] = decimalOuZero(edt_RedBcSt->text());
    p[A::mvap] = decimalOuZero(edt_Mva->text());
    p[A::mvaforap] = decimalOuZero(edt_MvaFora->text());
    p[A::ipip] = decimalOuZero(edt_IPI->text());
    p[A::fecpp] = decimalOuZero(edt_Fecp->text());
    p[A::exportaecomp] = flag(Ck_eCommerce);
    p[A::tipoexportacaop] = posicao(Rd_TipoEstoque);
    p[A::tipocargap] = posicao(Rd_TipoCarga);
    p[A::inipromoecomp] = edt_IniPromoEcommerce->text().isEmpty() ? QString() : dataInv(edt_IniPromoEcommerce);
    p[A::fimpromoecomp] = edt_FimPromoEcommerce->text().isEmpty() ? QString() : dataInv(edt_FimPromoEcommerce);
    p[A::vendapromoecomp] = decimalOuZero(edt_VendaEcommerce->text());
    const int tipo = Cb_TipoProduto->currentIndex();
    p[A::nivelp] = tipo == catalog::codigos::TipoKit        ? QStringLiteral("3")
                   : tipo == catalog::codigos::TipoComposto ? QStringLiteral("4")
                                                            : QStringLiteral("1");
    p[A::cst3090P] = QStringLiteral(" ");
    p[A::pesobrutoP] = decimal(edtPesoBruto->text());
    p[A::alturaP] = decimal(edtAltura->text());
    p[A::larguraP] = decimal(edtLargura->text());
    p[A::comprimentoP] = decimal(edtComprimento->text());
    p[A::pesoliqP] = decimal(edt_Peso_Liq->text());
    p[A::perdaganhoP] = composto ? decimal(edt_GanhoPerda->text()) : QStringLiteral("0");
    p[A::tipoperdaP] = composto ? QString::number(Cb_GanhoPerda->currentIndex()) : QStringLiteral("2");
    p[A::tempoprodP] = composto ? TimePicker1->time().toString(QStringLiteral("hh:mm:ss")) : QStringLiteral("00:00:00");
    p.eans = pacoteEans(*Grid_Ean);
    p.fornecCodigos = pacoteFornec(*Grid_Fornec);
    p.composto = pacoteComposto(*Grid_Kit);
    p.lojas = pacoteLojas(sessao().lojasRede, sessao().qtLojas, edt_PrecoPadrao->text(), sessao().nomeUsuario,
                          relogio::hoje(), relogio::hora());
    p.ibscbs = TFuncGerais::So_NumerosT(edtIdCbs->text());
    if (Ck_eCommerce->isChecked())
    {
        if (edt_DescExport->text().isEmpty())
            edt_DescExport->setText(QStringLiteral(" "));
        if (pNomeImagem.isEmpty())
            pNomeImagem = QStringLiteral(" ");
        p.ecommerce = pacoteEcommerce(edt_DescExport->text(), edtDepSec->text(), pNomeImagem.trimmed(),
                                      detalheComQuebraProdutosInclusao(MemoDesc->toPlainText()),
                                      relogio::hoje());
    }
    return p;
}

void TfrmProdutosInclusao::btnSalvarClick()
{
    if (!Confirma(t("Confirma Gravação ?")))
        return;
    if (!dados().FDConnection1.connected())
        dados().Conecta();
    if (!public_GerouDescricao)
    {
        btn_GeraDescricao->setEnabled(true);
        Mensagem(t("Pressione ENTER p/Gerar Descrição"));
        PageControl1->setCurrentIndex(0);
        btn_GeraDescricao->setFocus();
        return;
    }
    if (!validacoes())
        return;
    if (Cb_GanhoPerda->currentIndex() == 2)
        edt_GanhoPerda->setText(QStringLiteral("0"));
    if (Cb_TipoProduto->currentIndex() != catalog::codigos::TipoComposto)
        TimePicker1->setTime(QTime(0, 0));
    antesDaGravacao();
    mostraAcesso(true);
    const ProdutoNovo p = montaProduto();
    QList<MembroFamilia> membros;
    for (int r = 1; r < Grid_Vinculos->RowCount(); ++r)
        if (Grid_Vinculos->Cells(1, r).trimmed().size() > 2 && !Grid_Vinculos->Cells(0, r).trimmed().isEmpty())
            membros << MembroFamilia{Grid_Vinculos->Cells(0, r).trimmed().toLongLong(), Grid_Vinculos->Cells(2, r) == u"OK"};
    const Gravacao g =
        gravaProduto(dados().FDConnection1, p, bytesImagem, p[ArgProduto::grupofamiliap] == u"1", membros);
    mostraAcesso(false);
    switch (g.etapa)
    {
    case Gravacao::Gravado:
        break;
    case Gravacao::Chamada:
        Mensagem(t("Erro de Gravação Produtos 2 ") + g.erro);
        Mensagem(t("Tente Novamente, Por Favor"));
        return;
    case Gravacao::Imagem:
        Mensagem(t("Erro de Conexão c/ Servidor/Internet"), t("Acesso ao Banco de Dados"));
        dados().GravaErro(QStringLiteral("Erro Insert frm_Produtos, Imagem"), g.erro);
        return;
    case Gravacao::Familia:
        janelas::avisaSemConexao(this, t("Conexão com Banco,Atualização Produtos Família"));
        return;
    }
    Mensagem(t("Produto incluído com Sucesso"), t("Inclusão de Produtos / Lojas"));
    if (p.eans.trimmed().size() < 4)
        Mensagem(t("ATENÇÃO: Produto sem EAN"));
    close();
}
