/*
 * Builds and fills a four-page window that shows one product without editing it, in a single-store
 * or multi-store form chosen by m_umaLoja. The constructor creates the controls and wires the
 * buttons; the first show runs FormShow, which loads the product through Transf_DadosProdutos.
 * That method blanks the window, reads the record, spreads it over boxes and grids, and ends with
 * the picture, after which the connection is dropped. The look-up button goes through the same
 * load. The bar code, supplier and kit buttons copy a grid into a modal editor and back again.
 */
#include "catalog/visao/VisaoProduto.h"

#include "catalog/codigos/frm_CodigoBarrasAlt.h"
#include "catalog/codigos/frm_CodigoFornecAlt.h"
#include "catalog/dados/LeituraProduto.h"
#include "catalog/codigos/CodigosComum.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/dados/ProdutosSql.h"
#include "catalog/kits/frm_KitCompostoAlt.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "catalog/visao/dados/VisaoSql.h"
#include "core/Controles.h"
#include "core/Data_Modulo1.h"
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

using catalog::leitura::Produto;
namespace leitura = catalog::leitura;

namespace
{
const QString ErroConsultaVisaoProduto = QStringLiteral("Erro de Conexão com Servidor/Internet na Consulta");
const QString SelecaoLojaVisaoProduto = QStringLiteral("Seleção de Loja");
const QString FormatoDois = QStringLiteral("###,###,##0.00");

// These lists are picked by position: mostraProduto passes a numeric index to selecione, so
// inserting or reordering an entry changes what a stored value shows. Here positions 3 and 4 are
// also tested in code, as kit and composite, by Transf_DadosProdutos and btc_KitClick.
const QStringList TiposProduto = {QStringLiteral("0 Produto Normal"), QStringLiteral("1 Recarga"),
                                  QStringLiteral("2 Medicamento"), QStringLiteral("3 Kit"),
                                  QStringLiteral("4 Produto Composto")};
const QStringList ClassMerc = {
    QStringLiteral("00-Mercadoria para Revenda"), QStringLiteral("01-Matéria Prima"), QStringLiteral("02-Embalagem"),
    QStringLiteral("03-Produto em Processo"),     QStringLiteral("04-Produto Acabado"),
    QStringLiteral("05-Sub Produto"),             QStringLiteral("06-Produto Intermediário"),
    QStringLiteral("07-Material de Uso e Consumo"), QStringLiteral("08-Ativo Imobilizado"),
    QStringLiteral("09-Serviços"),               QStringLiteral("10-Outros Insumos"),
    QStringLiteral("99-Outros"),                 QString()};
// Bound as references, not copies: a copy made at namespace scope could run before the source list
// in another translation unit is initialised, and would then be empty.
const QStringList &Origens = catalog::codigos::OrigemDescricao;
// perfilFiscalTexto takes the first two characters of the chosen text as the code, so the entries
// have to keep starting with it.
const QStringList &CstPisCofinsVisaoProduto = catalog::codigos::CstPisCofinsDescricao;
const QStringList ModBc = {QStringLiteral("0-Margem de Valor Agregado(%)"), QStringLiteral("1-Pauta(valor)"),
                           QStringLiteral("2-Preco Tabelado Máximo(Valor)"), QStringLiteral("3-Valor da Operação")};
const QStringList ModBcSt = {QStringLiteral("0-Preco Tabelado ou maximo Sugerido"),
                             QStringLiteral("1-Lista Negativa(Valor)"),
                             QStringLiteral("2-Lista Positiva(Valor)"),
                             QStringLiteral("3-Lista Neutra(Valor)"),
                             QStringLiteral("4-Margem Valor Agregado (%)"),
                             QStringLiteral("5-Pauta(Valor)")};
const QStringList &CstIpi = catalog::codigos::CstIpiDescricao;

// Starts disabled so that clicks cannot change it; setChecked from the load still works on a
// disabled box.
QCheckBox *marcaVisaoProduto(QWidget *pai, const char *nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEnabled(false);
    return c;
}

TRadioGroup *opcoesVisaoProduto(QWidget *pai, const char *nome, const QString &titulo, const QStringList &itens)
{
    auto *r = new TRadioGroup(titulo, itens, pai);
    r->setObjectName(QString::fromLatin1(nome));
    r->setEnabled(false);
    return r;
}

// The entries go in at creation because selecione checks the index against count() and would clear
// the choice on an empty list.
QComboBox *listaVisaoProduto(QWidget *pai, const char *nome, const QStringList &itens)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setEnabled(false);
    // long item texts (origins, CSTs) would otherwise widen the page past the screen
    c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // room for the short items whole: the list opens as wide as the long ones
    c->setMinimumContentsLength(22);
    return c;
}

StringGrid *gradeVisaoProduto(QWidget *pai, const char *nome)
{
    auto *g = new StringGrid(pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->verticalHeader()->setDefaultSectionSize(22);
    TFuncGerais::DesenhaGrid(*g);
    return g;
}

QPushButton *botaoTexto(QWidget *pai, const char *nome, const QString &texto)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

// Pairs of caption and control laid out across `colunas` pairs per row.
class Campos
{
public:
    Campos(QGridLayout *g, int colunas) : m_g(g), m_colunas(colunas) {}
    // Puts a caption and its control in the next free pairs and returns the caption, so a caller
    // can keep it, as paginaBase does with lblIniPromo. The control needs a parent, since the
    // caption is created under the same one. `largura` counts pairs, each two grid columns wide; a
    // value above m_colunas would run past the row.
    QLabel *poe(const QString &rotulo, QWidget *w, int largura = 1)
    {
        // A control that does not fit starts a new row: with 4 pairs per row, 3 taken and
        // `largura` 2, 3 + 2 > 4, so it moves down and the last pair stays empty.
        if (m_col + largura > m_colunas)
            quebra();
        QLabel *l = janelas::rotulo(rotulo, w->parentWidget());
        m_g->addWidget(l, m_linha, m_col * 2);
        // The control takes the cells of its pairs except the caption's: at m_col 1 with `largura`
        // 2 the caption is in column 2 and the control spans 2 * 2 - 1 = 3 columns, 3 to 5.
        m_g->addWidget(w, m_linha, m_col * 2 + 1, 1, largura * 2 - 1);
        m_col += largura;
        return l;
    }
    void inteiro(QWidget *w)
    {
        quebra();
        m_g->addWidget(w, m_linha, 0, 1, m_colunas * 2);
        ++m_linha;
    }
    // Moves down only if the current row has something in it, so calling it twice in a row leaves
    // no empty line.
    void quebra()
    {
        if (m_col > 0)
            ++m_linha;
        m_col = 0;
    }

private:
    QGridLayout *m_g;
    int m_colunas;
    int m_linha = 0;
    int m_col = 0;
};

void selecione(TRadioGroup *r, int i)
{
    r->setItemIndex(i);
}

// An index outside the list clears the selection instead of showing a wrong entry: with 4 entries,
// 0 to 3 are selected, while 4 or -1 leaves the box blank.
void selecione(QComboBox *c, int i)
{
    c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
}
} // namespace

namespace catalog::visao
{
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

// Declared ahead of totaisComposto, which calls it; keeping the arithmetic in its own function
// lets one try block cover all of it.
Totais totaisCompostoNaFaixa(Money peso, Money custo, Money percentual, int tipo);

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

// Corrects the weight by the loss or gain percentage and divides the cost by the result. With
// weight 10, cost 40 and 20 percent, tipo 0 gives 10 - 2 = 8 and 5 per kilo, tipo 1 gives 12, and
// tipo 2 keeps 10. `tipo` follows the entries of cmbTipoPerda; for other values, such as -1 for no
// selection, the weight stays at its default.
Totais totaisCompostoNaFaixa(Money peso, Money custo, Money percentual, int tipo)
{
    Money corrigido;
    if (tipo == 0)
        corrigido = peso - peso * percentual / Money(100);
    else if (tipo == 1)
        corrigido = peso + peso * percentual / Money(100);
    else if (tipo == 2)
        corrigido = peso;
    Totais t{corrigido, Money()};
    // Guards the division: a zero corrected weight, as after a 100 percent loss, leaves the cost
    // per kilo at its default.
    if (!corrigido.isZero())
    {
        const Money k = custo / corrigido;
        // Integer division drops the last two digits of the raw value without rounding: raw 33399
        // becomes 333 * 100 = 33300.
        t.custoKg = Money::fromRaw(k.raw() / 100 * 100);
    }
    return t;
}
} // namespace catalog::visao

// m_umaLoja is set before setupUi, which reads it to decide whether btnSQL exists. conecta must
// follow setupUi because it uses the buttons created there. WA_DeleteOnClose makes Qt delete the
// window once its close is accepted, so a caller must not delete it afterwards or keep using a
// plain pointer to it.
TVisaoProduto::TVisaoProduto(bool umaLoja, QWidget *parent) : TCrudPadrao(parent), m_umaLoja(umaLoja)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setupUi();
    conecta();
    FormCreate();
}

void TVisaoProduto::setupUi()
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
    // btnSQL is created only in the multi-store view, so code that touches it tests the pointer
    // first, as further down here and in Habilita.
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

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    // Has to stay the first tab, because FormShow returns to index 0 to open on this page.
    PageControl1->addTab(paginaBase(), QStringLiteral(" Dados Base "));
    PageControl1->addTab(paginaComplementar(), QStringLiteral(" Dados Complementares "));
    PageControl1->addTab(paginaFiscal(), QStringLiteral(" Dados Fiscais "));
    PageControl1->addTab(paginaEcommerce(), QStringLiteral(" eCommerce - Armazenamento"));
    layoutPrincipal()->addWidget(PageControl1, 1);
    resize(1180, 690);
}

// Creates the controls first and places them afterwards through Campos, so the order on the page
// is that of the poe calls. The widths are counted against 4 pairs per row: description 2, shelf
// description 1 and check box 1 fill the first one.
QWidget *TVisaoProduto::paginaBase()
{
    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    auto *g = new QGridLayout;
    v->addLayout(g);
    Campos c(g, 4);
    edt_DescProd = catalog::visao::caixa(p, "edt_DescProd");
    edt_Gondola = catalog::visao::caixa(p, "edt_Gondola");
    Ck_ImpGondola = marcaVisaoProduto(p, "Ck_ImpGondola", QStringLiteral("Imprime Gondola ?"));
    edt_UnidItem = catalog::visao::caixa(p, "edt_UnidItem");
    edt_Categoria = catalog::visao::caixa(p, "edt_Categoria");
    edt_DescCategoria = catalog::visao::caixa(p, "edt_DescCategoria");
    Ck_Sazonal = marcaVisaoProduto(p, "Ck_Sazonal", QStringLiteral("Produto Sazonal ?"));
    edt_IniSazo = catalog::visao::caixa(p, "edt_IniSazo");
    edt_FimSazo = catalog::visao::caixa(p, "edt_FimSazo");
    edt_CnpjFab = catalog::visao::caixa(p, "edt_CnpjFab");
    edt_RazaoFab = catalog::visao::caixa(p, "edt_RazaoFab");
    edt_IniPromo = catalog::visao::caixa(p, "edt_IniPromo");
    edt_FimPromo = catalog::visao::caixa(p, "edt_FimPromo");
    edt_PrecoPromo = catalog::visao::caixa(p, "edt_PrecoPromo");
    edt_PrecoPadrao = catalog::visao::caixa(p, "edt_PrecoPadrao");
    Ck_ControlaEstoque = marcaVisaoProduto(p, "Ck_ControlaEstoque", QStringLiteral("Controla Estoque"));
    edt_Unidade = catalog::visao::caixa(p, "edt_Unidade");
    edt_Fator = catalog::visao::caixa(p, "edt_Fator");
    edt_Peso_Liq = catalog::visao::caixa(p, "edt_Peso_Liq");
    edt_Markup = catalog::visao::caixa(p, "edt_Markup");
    edtCustoOperacional = catalog::visao::caixa(p, "edtCustoOperacional");

    c.poe(QStringLiteral("Descrição do Produto"), edt_DescProd, 2);
    c.poe(QStringLiteral("Descrição de Gondola"), edt_Gondola);
    c.poe(QString(), Ck_ImpGondola);
    c.poe(QStringLiteral("Qtd.Unidade Medida"), edt_UnidItem);
    c.poe(QStringLiteral("Classificação Categoria"), edt_Categoria);
    c.poe(QString(), edt_DescCategoria, 2);
    c.poe(QString(), Ck_Sazonal);
    c.poe(QStringLiteral("Dia/Mês Início"), edt_IniSazo);
    c.poe(QStringLiteral("Dia/Mês Final"), edt_FimSazo);
    // Only three pairs of this row are taken, so without the break the maker's box would move up
    // beside the season dates.
    c.quebra();
    c.poe(QStringLiteral("Fabricante"), edt_CnpjFab);
    c.poe(QString(), edt_RazaoFab, 2);
    c.quebra();
    lblIniPromo = c.poe(QStringLiteral("Início de Promoção para Cliente Fidelizado"), edt_IniPromo);
    lblFimPromo = c.poe(QStringLiteral("Final"), edt_FimPromo);
    lblPrecoPromo = c.poe(QStringLiteral("Preço Fidelizado"), edt_PrecoPromo);
    c.poe(QStringLiteral("Preço "), edt_PrecoPadrao);
    c.poe(QString(), Ck_ControlaEstoque);
    c.poe(QStringLiteral("Unidade"), edt_Unidade);
    c.poe(QStringLiteral("Fator Conv."), edt_Fator);
    c.poe(QStringLiteral("Peso Líquido Quilos Und.Venda"), edt_Peso_Liq);
    c.poe(QStringLiteral("Markup %"), edt_Markup);
    c.poe(QStringLiteral("% Custo Operacional"), edtCustoOperacional);

    // Kept in a member and left empty here, so that rows can be added later between the boxes and
    // the grids.
    m_baseExtra = new QGridLayout;
    v->addLayout(m_baseExtra);

    auto *grades = new QHBoxLayout;
    Img_Produto01 = new QLabel(p);
    Img_Produto01->setObjectName(QStringLiteral("Img_Produto01"));
    Img_Produto01->setFixedSize(150, 150);
    Img_Produto01->setScaledContents(true);
    grades->addWidget(Img_Produto01);
    auto *vinc = new QVBoxLayout;
    vinc->addWidget(janelas::rotulo(QStringLiteral("Família - Produtos Viculados"), p));
    Grid_Vinculos = gradeVisaoProduto(p, "Grid_Vinculos");
    vinc->addWidget(Grid_Vinculos);
    grades->addLayout(vinc, 2);
    auto *eans = new QVBoxLayout;
    eans->addWidget(janelas::rotulo(QStringLiteral("Código de Barras / Quantidade e Preços Relacionados"), p));
    Grid_Ean = gradeVisaoProduto(p, "Grid_Ean");
    eans->addWidget(Grid_Ean);
    btc_IncluiEan = botaoTexto(p, "btc_IncluiEan", QStringLiteral("Inclui / Altera / Exclui Código de Barras"));
    eans->addWidget(btc_IncluiEan);
    grades->addLayout(eans, 3);
    v->addLayout(grades, 1);
    return p;
}

// Builds the type options, the kit and supplier grids and the group of composite totals. That
// group is created for any product; HabilitaCompostos and HabilitaKIT show or hide parts of it by
// product type.
QWidget *TVisaoProduto::paginaComplementar()
{
    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    auto *radios = new QGridLayout;
    Rd_TipoProduto = opcoesVisaoProduto(p, "Rd_TipoProduto", QStringLiteral(" Tipo de Produto"), TiposProduto);
    Rd_IntFra = opcoesVisaoProduto(p, "Rd_IntFra", QStringLiteral(" Especificação Produto"),
                                   {QStringLiteral("0 Produto Inteiro"), QStringLiteral("1 Produto Fracionado"),
                                    QStringLiteral("2 Unitário Balança")});
    Rd_ConfPeso = opcoesVisaoProduto(
        p, "Rd_ConfPeso", QStringLiteral("Fracionado"),
        {QStringLiteral("0 Não Confirma Preço no CheckOut"), QStringLiteral("1 Confirma Preço no CheckOut")});
    Rd_Multiplicacao =
        opcoesVisaoProduto(p, "Rd_Multiplicacao", QStringLiteral("Multiplicação"),
                           {QStringLiteral("0 Permite Multiplicação"), QStringLiteral("1 Não Permite Multiplicação"),
                            QStringLiteral("2 Multiplicação só c/ Autorização")});
    Rd_TipoComissao = opcoesVisaoProduto(
        p, "Rd_TipoComissao", QStringLiteral("Tipo Comissão "),
        {QStringLiteral("0 Comissão do Cadastro de Produtos"), QStringLiteral("1 Comissão por Vendedor")});
    Rd_PermiteDesconto =
        opcoesVisaoProduto(p, "Rd_PermiteDesconto", QStringLiteral("Permite Desconto ?"),
                           {QStringLiteral("0 Não Permite Desconto"), QStringLiteral("1 Desconto é Permitido")});
    // two rows of three: one row of six is wider than a 1366-pixel screen
    int n = 0;
    for (TRadioGroup *r : {Rd_TipoProduto, Rd_IntFra, Rd_ConfPeso, Rd_Multiplicacao, Rd_TipoComissao,
                           Rd_PermiteDesconto})
    {
        radios->addWidget(r, n / 3, n % 3);
        ++n;
    }
    v->addLayout(radios);

    auto *g = new QGridLayout;
    v->addLayout(g);
    Campos c(g, 4);
    edt_Validade = catalog::visao::caixa(p, "edt_Validade");
    Ck_Controlado = marcaVisaoProduto(p, "Ck_Controlado", QStringLiteral("Medicamento Controlado"));
    edt_RegMS = catalog::visao::caixa(p, "edt_RegMS");
    Ck_SolicitaVendedor = marcaVisaoProduto(p, "Ck_SolicitaVendedor", QStringLiteral("Solicita Vendedor no PDV"));
    edt_Comissao = catalog::visao::caixa(p, "edt_Comissao");
    edt_DiasReposicao = catalog::visao::caixa(p, "edt_DiasReposicao");
    edt_QtdMinima = catalog::visao::caixa(p, "edt_QtdMinima");
    // The load writes to this box, but it is in no layout; left visible, it would be drawn over
    // the page's top-left corner.
    edt_QtdMinima->hide();
    edt_Mensagem = catalog::visao::caixa(p, "edt_Mensagem");
    c.poe(QStringLiteral("Validade em Dias (Balança)"), edt_Validade);
    c.poe(QStringLiteral("Registro no Ministério da Saúde"), edt_RegMS);
    c.poe(QStringLiteral("% de Comissão"), edt_Comissao);
    c.poe(QStringLiteral("Tempo Média em Dias p/Reposição"), edt_DiasReposicao);
    c.poe(QStringLiteral("Mensagem Associada ao Produto"), edt_Mensagem, 2);
    c.poe(QString(), Ck_Controlado);
    c.poe(QString(), Ck_SolicitaVendedor);

    auto *grades = new QHBoxLayout;
    auto *kit = new QVBoxLayout;
    kit->addWidget(janelas::rotulo(QStringLiteral("Composição do Produto"), p));
    Grid_Kit = gradeVisaoProduto(p, "Grid_Kit");
    kit->addWidget(Grid_Kit);
    btc_Kit = botaoTexto(p, "btc_Kit", QStringLiteral("Inclui / Altera / Exclui Kit / Compostos"));
    kit->addWidget(btc_Kit);
    grades->addLayout(kit, 3);
    auto *forn = new QVBoxLayout;
    forn->addWidget(janelas::rotulo(QStringLiteral("Fornecedores e seus Respectivos Códigos"), p));
    Grid_Fornec = gradeVisaoProduto(p, "Grid_Fornec");
    forn->addWidget(Grid_Fornec);
    btc_IncFornec = botaoTexto(p, "btc_IncFornec", QStringLiteral("Inclui / Altera / Exclui Fornecedores/Códigos"));
    forn->addWidget(btc_IncFornec);
    grades->addLayout(forn, 2);
    v->addLayout(grades, 1);

    auto *comp = new QGroupBox(p);
    auto *cg = new QGridLayout(comp);
    cmbTipoPerda =
        listaVisaoProduto(comp, "cmbTipoPerda",
                          {QStringLiteral("0 Possui Perda no Processo"), QStringLiteral("1 Possui Ganho no Processo"),
                           QStringLiteral("2 Processo Neutro")});
    edt_GanhoPerda = catalog::visao::caixa(comp, "edt_GanhoPerda");
    edt_PesoTot = catalog::visao::caixa(comp, "edt_PesoTot");
    edt_PesoTot2 = catalog::visao::caixa(comp, "edt_PesoTot2");
    edt_CustoT = catalog::visao::caixa(comp, "edt_CustoT");
    edt_CustoT2 = catalog::visao::caixa(comp, "edt_CustoT2");
    edt_CustoT2->hide();
    lblCusto = janelas::rotulo(QStringLiteral("Custo"), comp);
    lblPesoTot = janelas::rotulo(QStringLiteral("Peso Total"), comp);
    lblKg = janelas::rotulo(QStringLiteral("Kg"), comp);
    lblPesoTot2 = janelas::rotulo(QStringLiteral("Peso Total"), comp);
    lblKg2 = janelas::rotulo(QStringLiteral("Kg"), comp);
    lblCustoKg = janelas::rotulo(QStringLiteral("Custo Kg (*): R$"), comp);
    lblCustoKGC = new QLabel(comp);
    lblCustoKGC->setObjectName(QStringLiteral("lblCustoKGC"));
    lblCorrigidos =
        janelas::rotulo(QStringLiteral("Valores Corrigidos em função de Perda ou Ganho na Formulação (*)"), comp);
    // Has an inner line edit of its own, which Habilita must leave out when it clears the boxes.
    TimePicker1 = new QTimeEdit(comp);
    TimePicker1->setObjectName(QStringLiteral("TimePicker1"));
    TimePicker1->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    TimePicker1->setEnabled(false);
    lblLojas = janelas::rotulo(QStringLiteral("Altera Loja p/ Consulta Compostos"), comp);
    // Stays enabled, unlike the drop-downs made by listaVisaoProduto, since the user picks here
    // the store that btn_RecalculaClick reads the composition for.
    cb_Lojas = new QComboBox(comp);
    cb_Lojas->setObjectName(QStringLiteral("cb_Lojas"));
    btn_Recalcula = botaoTexto(comp, "btn_Recalcula", QStringLiteral("Recalcula Composto"));
    cg->addWidget(janelas::rotulo(QStringLiteral("P/ Compostos, informe % de Perda ou Ganho"), comp), 0, 0);
    cg->addWidget(cmbTipoPerda, 0, 1);
    cg->addWidget(janelas::rotulo(QStringLiteral("% de Perda ou % Ganho"), comp), 0, 2);
    cg->addWidget(edt_GanhoPerda, 0, 3);
    cg->addWidget(janelas::rotulo(QStringLiteral("Tempo Preparo"), comp), 0, 4);
    cg->addWidget(TimePicker1, 0, 5);
    cg->addWidget(lblCusto, 1, 0);
    cg->addWidget(edt_CustoT, 1, 1);
    cg->addWidget(lblPesoTot, 1, 2);
    cg->addWidget(edt_PesoTot, 1, 3);
    cg->addWidget(lblKg, 1, 4);
    cg->addWidget(lblCorrigidos, 2, 0, 1, 2);
    cg->addWidget(lblPesoTot2, 2, 2);
    cg->addWidget(edt_PesoTot2, 2, 3);
    cg->addWidget(lblKg2, 2, 4);
    cg->addWidget(lblCustoKg, 2, 5);
    cg->addWidget(lblCustoKGC, 2, 6);
    cg->addWidget(lblLojas, 3, 0);
    cg->addWidget(cb_Lojas, 3, 1, 1, 2);
    cg->addWidget(btn_Recalcula, 3, 3);
    v->addWidget(comp);
    return p;
}

// Builds the tax page, whose boxes are filled from three places: the record in mostraProduto, the
// retail profile in Transf_DadosProdutos, and the CBS/IBS values in a separate read started by
// mostraCbs.
QWidget *TVisaoProduto::paginaFiscal()
{
    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    Rd_OrigemProduto =
        opcoesVisaoProduto(p, "Rd_OrigemProduto", QStringLiteral(" Origem da Mercadoria"),
                           {QStringLiteral("0 Produto de Terceiros"), QStringLiteral("1 Fabricação Própria")});
    v->addWidget(Rd_OrigemProduto);
    auto *g = new QGridLayout;
    v->addLayout(g);
    Campos c(g, 4);
    cmb_ClassMerc = listaVisaoProduto(p, "cmb_ClassMerc", ClassMerc);
    edt_NCM = catalog::visao::caixa(p, "edt_NCM");
    edt_Desc_NCM = catalog::visao::caixa(p, "edt_Desc_NCM");
    edt_Cest = catalog::visao::caixa(p, "edt_Cest");
    cmb_Origem = listaVisaoProduto(p, "cmb_Origem", Origens);
    edt_IdPerfil = catalog::visao::caixa(p, "edt_IdPerfil");
    edt_PerfilFiscal = catalog::visao::caixa(p, "edt_PerfilFiscal");
    // Holds a single entry whose text the load replaces with the profile's name; it stays hidden
    // while edt_PerfilFiscal shows that name.
    cmb_PerfilFiscal = listaVisaoProduto(p, "cmb_PerfilFiscal", {QStringLiteral("18% Icms CST 00 c/ Fecp")});
    cmb_PerfilFiscal->hide();
    edt_Beneficio = catalog::visao::caixa(p, "edt_Beneficio");
    Ck_Credito = marcaVisaoProduto(p, "Ck_Credito", QStringLiteral("Permite Crédito ICMS"));
    edt_CstVarejo = catalog::visao::caixa(p, "edt_CstVarejo");
    edt_ICMS = catalog::visao::caixa(p, "edt_ICMS");
    edt_Fecp = catalog::visao::caixa(p, "edt_Fecp");
    edt_Cfop = catalog::visao::caixa(p, "edt_Cfop");
    edt_RedBc = catalog::visao::caixa(p, "edt_RedBc");
    edt_IcmFora = catalog::visao::caixa(p, "edt_IcmFora");
    cmb_CstPisCof = listaVisaoProduto(p, "cmb_CstPisCof", CstPisCofinsVisaoProduto);
    edt_Cst_30_90 = catalog::visao::caixa(p, "edt_Cst_30_90");
    Cb_ModBc = listaVisaoProduto(p, "Cb_ModBc", ModBc);
    edt_Icms10 = catalog::visao::caixa(p, "edt_Icms10");
    edt_RedBc10 = catalog::visao::caixa(p, "edt_RedBc10");
    Cb_ModBcSt = listaVisaoProduto(p, "Cb_ModBcSt", ModBcSt);
    edt_IcmsSt = catalog::visao::caixa(p, "edt_IcmsSt");
    edt_RedBcSt = catalog::visao::caixa(p, "edt_RedBcSt");
    edt_Mva = catalog::visao::caixa(p, "edt_Mva");
    edt_MvaFora = catalog::visao::caixa(p, "edt_MvaFora");
    Cmb_CstIpi = listaVisaoProduto(p, "Cmb_CstIpi", CstIpi);
    edt_IPI = catalog::visao::caixa(p, "edt_IPI");
    edt_Exporta = catalog::visao::caixa(p, "edt_Exporta");
    edt_NatRec = catalog::visao::caixa(p, "edt_NatRec");
    edtUltFiscal = catalog::visao::caixa(p, "edtUltFiscal");
    edtIdCbs = catalog::visao::caixa(p, "edtIdCbs");
    edtCstIbs = catalog::visao::caixa(p, "edtCstIbs");
    edtClassCbs = catalog::visao::caixa(p, "edtClassCbs");
    edtPerCbs = catalog::visao::caixa(p, "edtPerCbs");
    edtRedCbs = catalog::visao::caixa(p, "edtRedCbs");
    edtPerIs = catalog::visao::caixa(p, "edtPerIs");

    c.poe(QStringLiteral("Classificação"), cmb_ClassMerc);
    c.poe(QStringLiteral("Código NCM"), edt_NCM);
    c.poe(QStringLiteral("Descrição do NCM"), edt_Desc_NCM, 2);
    c.poe(QStringLiteral("Código Cest"), edt_Cest);
    c.poe(QStringLiteral("Origem"), cmb_Origem, 3);
    c.poe(QStringLiteral("Perfil Fiscal Varejo"), edt_IdPerfil);
    c.poe(QString(), edt_PerfilFiscal, 2);
    c.poe(QStringLiteral("Benefício Fiscal"), edt_Beneficio);
    c.poe(QString(), Ck_Credito);
    c.poe(QStringLiteral("CST Varejo"), edt_CstVarejo);
    c.poe(QStringLiteral("% ICMS"), edt_ICMS);
    c.poe(QStringLiteral("% Fecp"), edt_Fecp);
    c.poe(QStringLiteral("CFOP Varejo"), edt_Cfop);
    c.poe(QStringLiteral("% Redução Base Cálculo"), edt_RedBc);
    c.poe(QStringLiteral("% ICMS p/ Fora do Estado"), edt_IcmFora);
    c.poe(QStringLiteral("CST Pis/Cofins"), cmb_CstPisCof, 2);
    c.poe(QStringLiteral("CST"), edt_Cst_30_90);
    // A caption alone: poe needs a control with a parent, so an empty widget fills the control's
    // side.
    c.poe(QStringLiteral("CST 10, 30, 70, 90"), new QWidget(p));
    c.poe(QStringLiteral("Modalidade Base Cálc. ICMS"), Cb_ModBc, 2);
    c.poe(QStringLiteral("% ICMS"), edt_Icms10);
    c.poe(QStringLiteral("% Red.BC Icms"), edt_RedBc10);
    c.poe(QStringLiteral("Modalidade Base Cálculo ICMS Substituição (ST)"), Cb_ModBcSt, 2);
    c.poe(QStringLiteral("% ICMS ST"), edt_IcmsSt);
    c.poe(QStringLiteral("% Red.BC Icms ST"), edt_RedBcSt);
    c.poe(QStringLiteral("% MVA"), edt_Mva);
    c.poe(QStringLiteral("% MVA Fora Estado"), edt_MvaFora);
    c.poe(QStringLiteral("CST IPI"), Cmb_CstIpi);
    c.poe(QStringLiteral("% IPI"), edt_IPI);
    c.poe(QStringLiteral("Exp."), edt_Exporta);
    c.poe(QStringLiteral("Nat. da Receita"), edt_NatRec);
    c.poe(QStringLiteral("Última Atualização Fiscal"), edtUltFiscal);
    c.poe(QStringLiteral("Id Cbs/Ibs"), edtIdCbs);
    c.poe(QStringLiteral("CST Cbs/Ibs"), edtCstIbs);
    c.poe(QStringLiteral("Classificação"), edtClassCbs);
    c.poe(QStringLiteral("% CBS"), edtPerCbs);
    c.poe(QStringLiteral("% Red.CBS"), edtRedCbs);
    c.poe(QStringLiteral("% IS"), edtPerIs);
    v->addStretch();
    return p;
}

// Builds the online-shop page. img_Produto02 later receives the same picture as the first page,
// and m_ecommerceExtra is left empty at the foot with the remaining height.
QWidget *TVisaoProduto::paginaEcommerce()
{
    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    auto *topo = new QHBoxLayout;
    Ck_eCommerce = marcaVisaoProduto(p, "Ck_eCommerce", QStringLiteral("Exporta para o eCommerce ?"));
    Rd_TipoEstoque = opcoesVisaoProduto(p, "Rd_TipoEstoque", QStringLiteral(" Tipo Exportação Estoque"),
                                        {QStringLiteral("0-Envia Estoque Real"),
                                         QStringLiteral("1-Envia Estoque Real Descontando Giro Médio Diário"),
                                         QStringLiteral("2-Não Envia Quantidade de Estoque")});
    Rd_TipoCarga = opcoesVisaoProduto(p, "Rd_TipoCarga", QStringLiteral("Tipo de Carga"),
                                      {QStringLiteral("0-Carrega Todos Itens"), QStringLiteral("1-Somente c/Estoque")});
    img_Produto02 = new QLabel(p);
    img_Produto02->setObjectName(QStringLiteral("img_Produto02"));
    img_Produto02->setFixedSize(150, 150);
    img_Produto02->setScaledContents(true);
    topo->addWidget(Ck_eCommerce);
    topo->addWidget(Rd_TipoEstoque);
    topo->addWidget(Rd_TipoCarga);
    topo->addStretch();
    topo->addWidget(janelas::rotulo(QStringLiteral("Imagem do produto"), p));
    topo->addWidget(img_Produto02);
    v->addLayout(topo);

    auto *g = new QGridLayout;
    v->addLayout(g);
    Campos c(g, 4);
    edt_IniPromoEcommerce = catalog::visao::caixa(p, "edt_IniPromoEcommerce");
    edt_FimPromoEcommerce = catalog::visao::caixa(p, "edt_FimPromoEcommerce");
    edt_VendaAtual = catalog::visao::caixa(p, "edt_VendaAtual");
    edt_VendaEcommerce = catalog::visao::caixa(p, "edt_VendaEcommerce");
    edtPesoBruto = catalog::visao::caixa(p, "edtPesoBruto");
    edtAltura = catalog::visao::caixa(p, "edtAltura");
    edtComprimento = catalog::visao::caixa(p, "edtComprimento");
    edtLargura = catalog::visao::caixa(p, "edtLargura");
    edt_DescExport = catalog::visao::caixa(p, "edt_DescExport");
    setMaxLength(edt_DescExport, 40);
    edt_Depto = catalog::visao::caixa(p, "edt_Depto");
    setMaxLength(edt_Depto, 40);
    MemoDesc = new QPlainTextEdit(p);
    MemoDesc->setObjectName(QStringLiteral("MemoDesc"));
    MemoDesc->setReadOnly(true);
    MemoDesc->setEnabled(false);
    MemoDesc->setMaximumHeight(70);
    c.poe(QStringLiteral("Início Promoção"), edt_IniPromoEcommerce);
    c.poe(QStringLiteral("Fim Promoção"), edt_FimPromoEcommerce);
    c.poe(QStringLiteral("Venda Atual"), edt_VendaAtual);
    c.poe(QStringLiteral("Venda Promoção"), edt_VendaEcommerce);
    c.poe(QStringLiteral("Peso Bruto Kg"), edtPesoBruto);
    c.poe(QStringLiteral("Altura (cm)"), edtAltura);
    c.poe(QStringLiteral("Comprimento (cm)"), edtComprimento);
    c.poe(QStringLiteral("Largura (cm)"), edtLargura);
    c.poe(QStringLiteral("Descrição do Produto p/ eCommerce"), edt_DescExport, 2);
    c.poe(QStringLiteral("Departamento"), edt_Depto, 2);
    c.poe(QStringLiteral("Descrição Detalhada do Produto"), MemoDesc, 4);
    m_ecommerceExtra = new QGridLayout;
    v->addLayout(m_ecommerceExtra, 1);
    return p;
}

// Must be called once only: a second call would connect each button again and run its slot twice
// per click.
void TVisaoProduto::conecta()
{
    connect(btnConsulta, &QToolButton::clicked, this, &TVisaoProduto::btnConsultaClick);
    connect(btn8, &QToolButton::clicked, this, &TVisaoProduto::btn8Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &TVisaoProduto::SpeedButton1Click);
    connect(btnEntSai, &QToolButton::clicked, this, &TVisaoProduto::btnEntSaiClick);
    connect(btc_IncluiEan, &QPushButton::clicked, this, &TVisaoProduto::btc_IncluiEanClick);
    connect(btc_IncFornec, &QPushButton::clicked, this, &TVisaoProduto::btc_IncFornecClick);
    connect(btc_Kit, &QPushButton::clicked, this, &TVisaoProduto::btc_KitClick);
    connect(btn_Recalcula, &QPushButton::clicked, this, &TVisaoProduto::btn_RecalculaClick);
}

// Loads on the first show only, since Qt sends a show event each time a hidden window is shown
// again. The flag is set before FormShow, so a show event arriving while that runs does not start
// a second load.
void TVisaoProduto::showEvent(QShowEvent *event)
{
    TCrudPadrao::showEvent(event);
    if (!m_mostrada)
    {
        m_mostrada = true;
        FormShow();
    }
}

// Drops the database connection before the base class handles the event; this path is also taken
// when FormShow itself closes the window.
void TVisaoProduto::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadrao::closeEvent(event);
}

// Opens on the product in m_produtoAberto, which has to be set before the window is first shown
// because this runs once. Besides the load it puts the inherited buttons in their resting state
// and fills the store list.
void TVisaoProduto::FormShow()
{
    PublicId = QString::number(m_produtoAberto);
    Transf_DadosProdutos(PublicId);
    CoordenaBotoes(janelas::Estado::Repouso);
    pBotao = janelas::Estado::Repouso;
    Public_Chave = 1;
    PageControl1->setCurrentIndex(0);
    edt_QtdMinima->setText(QStringLiteral("0"));
    if (!dados().AcessoPerfil(nomeJanela(), windowTitle()))
    {
        // close() also schedules the window's deletion through WA_DeleteOnClose, so nothing more
        // is set up after it.
        close();
        return;
    }
    cb_Lojas->clear();
    // Entry 0 of lojasRede is left out: three entries give two stores in the list. With one entry
    // or none the list stays empty and the index becomes -1, which btn_RecalculaClick answers with
    // a message.
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cb_Lojas->addItem(sessao().lojasRede[i]);
    cb_Lojas->setCurrentIndex(cb_Lojas->count() > 0 ? 0 : -1);
}

void TVisaoProduto::FormClose()
{
    dados().Desconecta();
}

// Blanks the boxes and puts the option controls on fixed defaults before a load, so that a failed
// read does not leave the earlier product's texts on screen. It also enables the look-up and
// editor buttons. cb_Lojas is left alone, so the chosen store survives a change of product.
void TVisaoProduto::Habilita()
{
    for (QWidget *w : std::initializer_list<QWidget *>{lbl11, lbl14, btnSalvar, btnDesfaz})
        w->hide();
    lbl_Id->clear();
    lbl_descricao->clear();
    lblAtivo->clear();
    // findChildren is recursive and also returns the inner editors of drop-downs and spin boxes,
    // QTimeEdit among them; those belong to their parent control, so they are skipped.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (!qobject_cast<QComboBox *>(e->parentWidget()) && !qobject_cast<QAbstractSpinBox *>(e->parentWidget()))
            e->clear();
    MemoDesc->clear();
    TimePicker1->setTime(QTime(0, 0));
    lblCustoKGC->clear();
    for (TRadioGroup *r : {Rd_TipoProduto, Rd_IntFra, Rd_ConfPeso, Rd_Multiplicacao, Rd_TipoComissao,
                           Rd_PermiteDesconto, Rd_OrigemProduto})
        r->setItemIndex(0);
    Rd_TipoEstoque->setItemIndex(1);
    Rd_TipoCarga->setItemIndex(1);
    for (QComboBox *c : {cmb_ClassMerc, cmb_Origem, cmb_PerfilFiscal, cmb_CstPisCof})
        c->setCurrentIndex(0);
    // These defaults are positions: 3 is "3-Valor da Operação" and, on the next line, 4 is
    // "4-Margem Valor Agregado (%)". A successful load replaces them with the record's values.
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

// Shows or hides the waiting notice. It repaints at once because the database read that follows
// holds up the event loop, and an ordinary update would appear only after the read had ended. A
// window not yet visible has nothing to repaint.
void TVisaoProduto::HabilitaImagem(bool lBool)
{
    img_Aguarde->setVisible(lBool);
    lbl_Aguarde->setVisible(lBool);
    if (isVisible())
        repaint();
}

// Shows or hides the whole set of composite totals, including the corrected weight and the cost
// per kilo. A successful load calls it for any product type, so a plain product hides what an
// earlier composite showed.
void TVisaoProduto::HabilitaCompostos(bool lHabilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblCusto, edt_CustoT, lblPesoTot, edt_PesoTot, lblPesoTot2,
                                                       edt_PesoTot2, lblKg, lblKg2, lblCustoKg, lblCustoKGC,
                                                       lblCorrigidos, cb_Lojas, lblLojas, btn_Recalcula})
        w->setVisible(lHabilita);
}

// Covers the part a kit uses: plain cost and weight, store choice and recalculation, without the
// values corrected for loss or gain. It is called after HabilitaCompostos(false), which hid the
// whole set; in the other order the kit's fields would end up hidden.
void TVisaoProduto::HabilitaKIT(bool lHabilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblCusto, edt_CustoT, lblPesoTot, edt_PesoTot, lblKg, cb_Lojas,
                                                       lblLojas, btn_Recalcula})
        w->setVisible(lHabilita);
}

// The 11 columns are repeated in btc_IncluiEanClick and its copies, so a new column must be added
// there as well.
void TVisaoProduto::inicializaGrid_Ean()
{
    Grid_Ean->setColCount(11);
    codigos::titulosEan(Grid_Ean);
    TFuncGerais::LimpaGrid(*Grid_Ean, 7);
}

void TVisaoProduto::inicializaGrid_Fornec()
{
    Grid_Fornec->setColCount(3);
    janelas::montaTitulos(Grid_Fornec, {{" Cnpj", 130}, {" Razão Social", 360}, {" Código Fornecedor", 140}});
    TFuncGerais::LimpaGrid(*Grid_Fornec, 7);
}

void TVisaoProduto::inicializaGrid_Kit()
{
    // The single-store view also carries the unit and quantity the kit editor hands back, beyond the visible ones.
    Grid_Kit->setColCount(m_umaLoja ? 10 : 8);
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

void TVisaoProduto::inicializaGrid_Vinculos()
{
    Grid_Vinculos->setColCount(3);
    janelas::montaTitulos(Grid_Vinculos, {{" Id", 50}, {" Produto", 280}, {" Família", 90}});
    TFuncGerais::LimpaGrid(*Grid_Vinculos, 7);
}

// Takes the id from the header label, so it is the product on display, which need not be the one
// the window opened with. Text that yields no number gives 0.
qint64 TVisaoProduto::idProduto() const
{
    return TFuncGerais::So_NumerosT(lbl_Id->text()).toLongLong();
}

void TVisaoProduto::falhaLeitura()
{
    dados().Desconecta();
    HabilitaImagem(false);
}

// Loads a product and answers whether the main read succeeded; on failure the window stays
// blanked. The order matters: mostraProduto fills the id, the CBS id, the product type and the key
// parts that mostraCbs, the type test and mostraFamilia read back from controls and members.
// mostraImagem comes last because it hides the waiting notice and drops the connection. A failure
// in the CBS, family or picture read still returns true.
bool TVisaoProduto::Transf_DadosProdutos(const QString &lId)
{
    Habilita();
    inicializaGrid_Ean();
    inicializaGrid_Fornec();
    inicializaGrid_Kit();
    inicializaGrid_Vinculos();
    shapeGrids();
    HabilitaImagem(true);

    catalog::SaidasProduto saidas;
    // The same value goes to the read and to leitura::le, so that the result is interpreted in the
    // form it was read in.
    const auto tipoLeitura = m_umaLoja ? catalog::Leitura::UmaLoja : catalog::Leitura::VariasLojas;
    // `saidas` is captured by reference and filled before passoBanco returns, so it can be used
    // right after a true result.
    if (!janelas::passoBanco(
            this,
            {.local = QStringLiteral("Erro Select frm_Produtos, sel_Produtos"),
             .texto = ErroConsultaVisaoProduto,
             .titulo = QString(),
             .depois = [this] { HabilitaImagem(false); }},
            [&]
            {
                dados().Conecta();
                saidas = catalog::ProdutosSql(dados().FDConnection1).leProduto(lId.toLongLong(), tipoLeitura);
            }))
        return false;

    const Produto p = leitura::le(saidas, tipoLeitura);
    mostraProduto(p);
    mostraCbs();
    edt_Desc_NCM->setText(p.descNcm);
    // Empties a grid and writes the lines from row 1, under the titles. After each line it makes
    // sure one more row exists for the next setRows: in a grid of 7 rows, writing row 6 makes r 7,
    // and 7 < 8 grows the grid to 8. A blank row therefore follows the last line.
    auto enche = [](StringGrid *g, const QList<QStringList> &linhas)
    {
        TFuncGerais::LimpaGrid(*g, 7);
        int r = 1;
        for (const QStringList &l : linhas)
        {
            g->setRows(r, l);
            ++r;
            if (g->RowCount() < r + 1)
                g->setRowCount(r + 1);
        }
    };
    enche(Grid_Fornec, p.fornecedores);
    edt_CnpjFab->setText(p.cnpjFab);
    edt_RazaoFab->setText(p.razaoFab);
    edt_DescCategoria->setText(p.descCategoria);
    edtCustoOperacional->setText(p.custoOperacionalTexto);
    if (!m_umaLoja)
        m_custoOperacional = p.custoOperacional;
    // Has to come after mostraProduto: when there is a profile, its sixth entry replaces the Fecp
    // rate taken from field 52. Without one that rate stays, and the profile's other boxes remain
    // blank.
    if (!p.perfil.isEmpty())
    {
        edt_IdPerfil->setText(p.perfil[0]);
        edt_PerfilFiscal->setText(p.perfil[1]);
        cmb_PerfilFiscal->setItemText(0, p.perfil[1]);
        edt_ICMS->setText(leitura::quantia(p.perfil[2].trimmed()));
        edt_CstVarejo->setText(p.perfil[3]);
        edt_RedBc->setText(leitura::quantia(p.perfil[4]));
        edt_Fecp->setText(leitura::quantia(p.perfil[5]));
        edt_Exporta->setText(p.perfil[6]);
        Ck_Credito->setChecked(p.perfil[6] == u"1");
    }
    enche(Grid_Vinculos, p.familia);
    enche(Grid_Ean, p.eans);
    mostraLojas(p);

    TFuncGerais::LimpaGrid(*Grid_Kit, 7);
    // The type is read back from the radio group, so mostraProduto must have run. 3 is a kit and 4
    // a composite; both fill the kit grid and its totals, while other types leave the grid cleared
    // and the totals hidden.
    const int tipo = Rd_TipoProduto->ItemIndex();
    HabilitaCompostos(tipo == 4);
    if (tipo == 3)
        HabilitaKIT(true);
    if (tipo == 3 || tipo == 4)
    {
        TFuncGerais::RecalculaComposto(Grid_Kit, p.composto);
        RecalcComp();
    }

    edt_DescExport->setText(p.descEcommerce);
    MemoDesc->setPlainText(p.detalheEcommerce);
    edt_Depto->setText(p.deptoEcommerce);

    mostraFamilia();
    mostraImagem(lId.toLongLong());
    return true;
}

// Copies the record's fields to the controls by position. The numbers have to match the order the
// record is read in; 22, 34, 39, 59 and 77 are not used here. The leitura functions turn a field's
// text into what a control takes, such as an index for selecione or a time for TimePicker1.
void TVisaoProduto::mostraProduto(const Produto &p)
{
    auto pos = [&p](int n) { return p.campo(n); };
    lbl_Id->setText(pos(1));
    lbl_descricao->setText(pos(2));
    edt_DescProd->setText(pos(2));
    // Kept for mostraFamilia, which joins these three with pqtd_unidade as its search value;
    // pgrupo_familia later decides whether linked products can get an OK mark.
    pid_nomeproduto = pos(3);
    pid_marca = pos(4);
    pid_unidade = pos(5);
    pfamilia = pos(6);
    pgrupo_familia = pos(7);
    Ck_ImpGondola->setChecked(leitura::marcado(pos(8)));
    Ck_ControlaEstoque->setChecked(leitura::marcado(pos(9)));
    Ck_Sazonal->setChecked(leitura::marcado(pos(10)));
    edt_IniSazo->setText(leitura::dataLonga(pos(11)));
    edt_FimSazo->setText(leitura::dataLonga(pos(12)));
    edt_Categoria->setText(pos(13));
    edt_CnpjFab->setText(pos(14));
    // A text shorter than four characters counts as no date: "0" leaves the box empty. The
    // e-commerce dates further down use six as the limit.
    edt_IniPromo->setText(pos(15).size() >= 4 ? pos(15) : QString());
    const bool fimFidel = pos(16).size() >= 4;
    edt_FimPromo->setText(fimFidel ? pos(16) : QString());
    edtUltFiscal->setText(fimFidel ? leitura::data(pos(16)) : QString());
    if (m_umaLoja)
    {
        // The single-store view shows the volume count in this box.
        const bool semVolumes = TFuncGerais::So_NumerosT(pos(17)).toLongLong() == 0;
        // A count of zero, or a field without digits, is shown as 1; a count such as 12 goes
        // through quantia.
        edt_PrecoPromo->setText(semVolumes ? QStringLiteral("1") : leitura::quantia(pos(17)));
    }
    else
        edt_PrecoPromo->setText(leitura::quantia(pos(17)));
    edt_PrecoPadrao->setText(leitura::quantia(pos(18)));
    edt_VendaAtual->setText(leitura::quantia(pos(18)));
    selecione(Rd_TipoProduto, leitura::indice(pos(19)));
    selecione(Rd_IntFra, leitura::indice(pos(20)));
    selecione(Rd_ConfPeso, leitura::indice(pos(21)));
    edt_Validade->setText(pos(23));
    Ck_Controlado->setChecked(leitura::marcado(pos(24)));
    edt_RegMS->setText(pos(25));
    Ck_SolicitaVendedor->setChecked(leitura::marcado(pos(26)));
    selecione(Rd_TipoComissao, leitura::indice(pos(27)));
    edt_Comissao->setText(leitura::quantia(pos(28)));
    selecione(Rd_Multiplicacao, leitura::indice(pos(29)));
    selecione(Rd_PermiteDesconto, leitura::indice(pos(30)));
    edt_QtdMinima->setText(pos(31));
    edt_DiasReposicao->setText(pos(32));
    edt_Mensagem->setText(pos(33));
    selecione(cmb_ClassMerc, leitura::indice(pos(35)));
    edt_NCM->setText(pos(36));
    edt_Cest->setText(pos(37));
    selecione(cmb_Origem, leitura::indice(pos(38)));
    edt_Beneficio->setText(pos(40));
    edt_Cfop->setText(pos(41));
    edt_IcmFora->setText(leitura::quantia(pos(42)));
    selecione(Cb_ModBc, leitura::indice(pos(43)));
    selecione(Cb_ModBcSt, leitura::indice(pos(44)));
    edt_Icms10->setText(leitura::quantia(pos(45)));
    edt_RedBc10->setText(leitura::quantia(pos(46)));
    edt_IcmsSt->setText(leitura::quantia(pos(47)));
    edt_RedBcSt->setText(leitura::quantia(pos(48)));
    edt_Mva->setText(leitura::quantia(pos(49)));
    edt_MvaFora->setText(leitura::quantia(pos(50)));
    edt_IPI->setText(leitura::quantia(pos(51)));
    edt_Fecp->setText(leitura::quantia(pos(52)));
    Ck_eCommerce->setChecked(leitura::marcado(pos(53)));
    selecione(Rd_TipoEstoque, leitura::indice(pos(54)));
    selecione(Rd_TipoCarga, leitura::indice(pos(55)));
    edt_IniPromoEcommerce->setText(pos(56).size() >= 6 ? pos(56) : QString());
    edt_FimPromoEcommerce->setText(pos(57).size() >= 6 ? pos(57) : QString());
    edt_VendaEcommerce->setText(leitura::quantia(pos(58)));
    edt_Gondola->setText(pos(60));
    selecione(cmb_CstPisCof, leitura::indice(pos(61)));
    selecione(Cmb_CstIpi, leitura::indice(pos(62)));
    edt_NatRec->setText(pos(63));
    edt_Cst_30_90->setText(pos(64));
    edt_Unidade->setText(pos(65));
    edt_Fator->setText(leitura::quantia(pos(66)));
    edtPesoBruto->setText(leitura::quantia(pos(67)));
    edtAltura->setText(leitura::quantia(pos(68)));
    edtLargura->setText(leitura::quantia(pos(69)));
    edtComprimento->setText(leitura::quantia(pos(70)));
    pqtd_unidade = pos(71);
    edt_UnidItem->setText(p.quantidade());
    edt_Peso_Liq->setText(leitura::quantia(pos(72)));
    selecione(cmbTipoPerda, leitura::indice(pos(73)));
    edt_GanhoPerda->setText(leitura::quantia(pos(74)));
    TimePicker1->setTime(leitura::hora(pos(75)));
    edt_Markup->setText(pos(76));
    // The status brings its own text and colour; changing only WindowText in a copy of the label's
    // palette keeps its other colours.
    const leitura::Situacao s = p.situacao();
    lblAtivo->setText(s.texto);
    QPalette pal = lblAtivo->palette();
    pal.setColor(QPalette::WindowText, s.cor);
    lblAtivo->setPalette(pal);
    edtIdCbs->setText(pos(78));
}

// Runs one of two follow-up reads: "Cbs" takes `valor` as an id and fills the five tax boxes,
// while another `lTipo` searches linked products and lists them in Grid_Vinculos. It answers false
// without a connection or when the read fails; mostraCbs and mostraFamilia ignore that, so the
// load goes on with the main record on screen.
bool TVisaoProduto::BuscaFamilia(const QString &lTipo, const QString &valor)
{
    const bool semTitulo = m_umaLoja;
    if (!dados().Conecta())
    {
        janelas::avisaSemConexao(this, semTitulo ? QString() : QStringLiteral("Conexão com Banco Família"));
        return false;
    }
    // Shown only: this read was never logged, nor the connection dropped after it.
    return janelas::passoBanco(
        this,
        {.local = {},
         .texto = QStringLiteral("Erro de Leitura Família: %1"),
         .titulo = semTitulo ? QString() : QStringLiteral("Erro Carregando Tabela"),
         .registra = false,
         .desconecta = false},
        [&]
        {
            catalog::visao::VisaoSql sql(dados().FDConnection1);
            if (lTipo == u"Cbs")
            {
                const auto t = sql.cbs(TFuncGerais::So_NumerosT(valor).toLongLong());
                // An id that is not found leaves the boxes as mostraCbs cleared them.
                if (t)
                {
                    edtCstIbs->setText((*t)[0]);
                    edtClassCbs->setText((*t)[1]);
                    edtPerCbs->setText((*t)[2]);
                    edtRedCbs->setText((*t)[3]);
                    edtPerIs->setText((*t)[4]);
                }
                return;
            }
            const QList<QStringList> linhas = sql.familia(valor);
            const QString id = lbl_Id->text().trimmed();
            const bool semGrupo = pgrupo_familia == u"0";
            int k = 1;
            for (const QStringList &l : linhas)
            {
                if (l[0].trimmed() == id)
                    continue;
                // The grid is not grown here, unlike in the load's `enche`: lines past the last
                // row are left out, so 7 rows hold at most 6 products.
                if (k >= Grid_Vinculos->RowCount())
                    break;
                // The mark needs both a group other than "0" on the product on display and "1" in
                // the line's third value.
                Grid_Vinculos->setRows(
                    k, {l[0], l[1], !semGrupo && l[2] == u"1" ? QStringLiteral("OK") : QStringLiteral("  ")});
                ++k;
            }
        });
}

// Clears the five boxes before the test, so that a product with no id, or id 0, shows them empty
// and costs no second read.
void TVisaoProduto::mostraCbs()
{
    for (QLineEdit *e : {edtCstIbs, edtClassCbs, edtPerCbs, edtRedCbs, edtPerIs})
        e->clear();
    const QString id = edtIdCbs->text().trimmed();
    if (id.isEmpty() || id == u"0")
        return;
    BuscaFamilia(QStringLiteral("Cbs"), id);
}

// The parts are joined without separators and in this order: 12, 3, 1 and 5 give 12315. Changing
// the order or adding a separator changes the value searched for.
void TVisaoProduto::mostraFamilia()
{
    BuscaFamilia(QStringLiteral("Familia"), pid_nomeproduto + pid_marca + pid_unidade + pqtd_unidade);
}

// Puts the stored picture on both pages, or a substitute from the program folder, and records in
// origemImagem which one was used. It ends the load by hiding the waiting notice and dropping the
// connection, so a step added after it would have to connect again.
void TVisaoProduto::mostraImagem(qint64 id)
{
    std::optional<QByteArray> jpeg;
    if (!janelas::passoBanco(this,
                             {.local = QStringLiteral("Erro Select frm_Produtos, Imagem"),
                              .texto = janelas::ErroConexao,
                              .titulo = QString(),
                              .depois = [this] { HabilitaImagem(false); }},
                             [&] { jpeg = catalog::ProdutosSql(dados().FDConnection1).leImagem(id); }))
        return;
    QPixmap pix;
    // A product without a picture and one whose bytes Qt cannot decode both take the substitute.
    if (jpeg && pix.loadFromData(*jpeg))
        origemImagem = QStringLiteral("banco");
    else
    {
        origemImagem = QStringLiteral("Imagens/SemImagem.jpg");
        pix.load(programdir::path() + origemImagem);
    }
    Img_Produto01->setPixmap(pix);
    img_Produto02->setPixmap(pix);
    HabilitaImagem(false);
    dados().Desconecta();
}

// Totals the kit grid and shows the plain and corrected figures; Grid_Kit must already hold the
// composition. SomaComposto answers its values in one text, with the weight first and the cost
// second. They go into the boxes and are read back through leitura::valor, so the corrected
// figures start from what is displayed.
void TVisaoProduto::RecalcComp()
{
    const Money g = leitura::valor(edt_GanhoPerda->text());
    // With no selection this is -1, for which the corrected weight and the cost per kilo keep
    // their defaults.
    const int t = cmbTipoPerda->currentIndex();
    const QString soma = TFuncGerais::SomaComposto(Grid_Kit, Money(), t);
    edt_PesoTot->setText(TFuncGerais::Le_Campo(1, soma));
    edt_CustoT->setText(TFuncGerais::Le_Campo(2, soma));
    const Money w = leitura::valor(edt_PesoTot->text());
    const Money c = leitura::valor(edt_CustoT->text());
    const catalog::visao::Totais tot = catalog::visao::totaisComposto(w, c, g, t);
    lblCustoKGC->setText(br::formatFloat(FormatoDois, tot.custoKg));
    edt_CustoT2->setText(leitura::curto(c));
    edt_PesoTot2->setText(leitura::curto(tot.pesoCorrigido));
}

// Reads the composition of the product on display again, for the store chosen in cb_Lojas, and
// totals it. Only the kit grid and the totals change; the other boxes keep what the load put
// there.
void TVisaoProduto::btn_RecalculaClick()
{
    if (cb_Lojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha uma Loja para Calcular os Compostos"), SelecaoLojaVisaoProduto);
        return;
    }
    const qint64 id = idProduto();
    // The store number is the first two characters of the entry: "03 Centro" gives "03" and then
    // 3.
    const int loja = TFuncGerais::So_NumerosT(cb_Lojas->currentText().left(2)).toInt();
    QString composto;
    if (!janelas::passoBanco(this,
                             {.local = QStringLiteral("Erro Select frm_Produtos, sel_Produtos_005"),
                              .texto = ErroConsultaVisaoProduto,
                              .titulo = QString(),
                              .depois = [this] { HabilitaImagem(false); }},
                             [&]
                             {
                                 dados().Conecta();
                                 composto = catalog::ProdutosSql(dados().FDConnection1).leComposto(id, loja);
                             }))
        return;
    TFuncGerais::RecalculaComposto(Grid_Kit, composto);
    RecalcComp();
    dados().Desconecta();
}

// Closing the look-up without a choice gives an empty result, and the current product stays on
// display.
void TVisaoProduto::btnConsultaClick()
{
    if (const auto p = consulta::abre<TfrmConsProd>(this))
        Transf_DadosProdutos(QString::number(p->id));
}

void TVisaoProduto::btn8Click()
{
    // Has to be set before the call, because CriaFormF hands this member to abrePorClasse.
    pMensagemForm = QStringLiteral("Tela em Consulta Ativa. Feche a Consulta Atual, por gentileza");
    ChecaFormF(QStringLiteral("021.00"), QStringLiteral("Produtos"), QStringLiteral("TfrmGrafProd"),
               catalog::comProduto(idProduto(), lbl_descricao->text()));
}

void TVisaoProduto::SpeedButton1Click()
{
    TFuncGerais::CriaForm(QStringLiteral("TConsCompVend"), true, this,
                          catalog::comCodigo(lbl_Id->text(), lbl_descricao->text()));
}

void TVisaoProduto::btnEntSaiClick()
{
    TFuncGerais::CriaForm(QStringLiteral("TfrmRelEnt_Sai"), true, this,
                          catalog::comCodigo(lbl_Id->text(), lbl_descricao->text()));
}

// Opens a form only if the profile has access to it; otherwise it closes this window and opens
// nothing. The exclusive flag is true just for TfrmLembretesInc.
void TVisaoProduto::ChecaFormF(const QString &, const QString &lTabela, const QString &lForm,
                               const std::function<void(QWidget *)> &prepara)
{
    if (!dados().AcessoPerfil(lForm, QString()))
    {
        close();
        return;
    }
    CriaFormF(lForm, lForm == u"TfrmLembretesInc", janelas::comTabela(lTabela, prepara));
}

void TVisaoProduto::CriaFormF(const QString &FrmNome, bool bExclusiva, const std::function<void(QWidget *)> &prepara)
{
    janelas::abrePorClasse(*this, FrmNome, pMensagemForm, bExclusiva, prepara);
}

// Makes `para` as tall as `de` and copies the first `colunas` columns, leaving title row 0 as it
// is. A source of 5 rows copies rows 1 to 4, and the target loses any rows beyond them. Both grids
// need at least `colunas` columns.
void TVisaoProduto::copiaGrade(StringGrid *de, StringGrid *para, int colunas)
{
    para->setRowCount(de->RowCount());
    for (int r = 1; r < de->RowCount(); ++r)
        for (int c = 0; c < colunas; ++c)
            para->setCells(c, r, de->Cells(c, r));
}

// Opens the bar code editor on a copy of Grid_Ean, with its titles and widths, and copies the rows
// back afterwards. The result of execModal is not looked at, so the copy back happens however the
// dialog was closed.
void TVisaoProduto::btc_IncluiEanClick()
{
    QPointer<TfrmCodigoBarrasAlt> e = new TfrmCodigoBarrasAlt(
        this, {lbl_Id->text(), lbl_descricao->text(), leitura::valor(edt_PrecoPadrao->text()), false});
    StringGrid *g = e->StringGrid;
    g->setColCount(11);
    for (int c = 0; c < 11; ++c)
    {
        g->setCells(c, 0, Grid_Ean->Cells(c, 0));
        g->setColWidth(c, Grid_Ean->columnWidth(c));
    }
    g->verticalHeader()->setDefaultSectionSize(22);
    TFuncGerais::LimpaGrid(*g, 7);
    copiaGrade(Grid_Ean, g, 11);
    ui::execModal(e);
    // QPointer turns null if the dialog was destroyed while open, as happens when this window, its
    // parent, is destroyed. After that neither the dialog nor this window's members may be
    // touched.
    if (!e)
        return;
    copiaGrade(e->StringGrid, Grid_Ean, 11);
    // The dialog is a child of this window, so without the delete each opening would leave one
    // more behind until the window goes.
    delete e.data();
}

// Same exchange as for the bar codes, but with the titles written out again; they and the 3 copied
// columns have to match inicializaGrid_Fornec.
void TVisaoProduto::btc_IncFornecClick()
{
    QPointer<TfrmCodigoFornecAlt> e = new TfrmCodigoFornecAlt(this, {lbl_Id->text(), lbl_descricao->text(), {}, false});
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

// Edits the composition, for kits (3) and composites (4) only. Afterwards it returns to the first
// store and recalculates; when that read succeeds, the grid shows the composition from the
// database in place of the rows copied from the dialog.
void TVisaoProduto::btc_KitClick()
{
    const int tipo = Rd_TipoProduto->ItemIndex();
    if (tipo != 3 && tipo != 4)
    {
        Mensagem(QStringLiteral("Só podemos cadastrar se Compostos ou Kit"),
                 QStringLiteral("Cadastramento de Kit/Comostos"));
        return;
    }
    // Decides the titles below: more than 6 columns get the set of ten, otherwise the set of six.
    // It also bounds both copies, so it must not exceed the columns of Grid_Kit, 10 in the
    // single-store view and 8 in the other.
    const int colunas = colunasKitEditor();
    {
        ProdutoDoKit produto;
        produto.id = lbl_Id->text();
        produto.descricao = lbl_descricao->text();
        produto.composicao = tipo == 3 ? QStringLiteral("3.KIT de Produtos") : QStringLiteral("4.Produto Composto");
        QPointer<TfrmKitCompostoAlt> e = new TfrmKitCompostoAlt(this, produto);
        StringGrid *g = e->StringGrid;
        g->setColCount(colunas);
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
        if (e)
        {
            copiaGrade(e->StringGrid, Grid_Kit, colunas);
            delete e.data();
        }
    }
    // With no stores in the list the index is -1; the recalculation then stops at its message and
    // the dialog's rows stay in the grid.
    cb_Lojas->setCurrentIndex(cb_Lojas->count() > 0 ? 0 : -1);
    btn_RecalculaClick();
}

// Joins the tax profile on display into one text of ten fields, with a bar before, between and
// after them, for example "|5|Normal|18,00|00|0,00|2,00|1|1|3|01|". The ninth field is the
// position in Cb_ModBc, which is -1 when nothing is selected, and the last is the two-character
// PIS/Cofins code, empty without a selection. A reader depends on this order.
QString TVisaoProduto::perfilFiscalTexto() const
{
    const QChar b = u'|';
    return b + edt_IdPerfil->text() + b + edt_PerfilFiscal->text() + b + edt_ICMS->text() + b +
           edt_CstVarejo->text() + b + edt_RedBc->text() + b + edt_Fecp->text() + b +
           (Ck_Credito->isChecked() ? QStringLiteral("1") : QStringLiteral("0")) + b + edt_Exporta->text() + b +
           QString::number(Cb_ModBc->currentIndex()) + b + cmb_CstPisCof->currentText().left(2) + b;
}
