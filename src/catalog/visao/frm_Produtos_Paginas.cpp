/*
 * Builds the four pages of the product form (basic data, complementary data, tax data and
 * e-commerce) and returns each one as a widget. Each builder first creates its controls as
 * children of the page, storing the pointers in the form's fields, and then lays them out, mostly
 * through the Campos helper, which puts caption and control side by side. Product data is not
 * loaded here and signals are not connected; checks, radio groups and lists start disabled. Code
 * that touches a control has to run after the builder that creates it, and each builder is meant
 * to run once per form, since another call would repoint the fields to a second set of widgets.
 */
#include "catalog/visao/frm_Produtos.h"

#include "catalog/codigos/frm_CodigoBarrasAlt.h"
#include "catalog/codigos/frm_CodigoFornecAlt.h"
#include "catalog/dados/LeituraProduto.h"
#include "catalog/codigos/CodigosComum.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/dados/ProdutosSql.h"
#include "catalog/kits/frm_KitComposto.h"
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

namespace
{
// The leading digit of each text equals its position in the list, so "3 Kit" is item 3. Inserting
// an entry in the middle would break that match.
const QStringList TiposProduto = {QStringLiteral("0 Produto Normal"), QStringLiteral("1 Recarga"),
                                  QStringLiteral("2 Medicamento"), QStringLiteral("3 Kit"),
                                  QStringLiteral("4 Produto Composto")};
// Position and code agree only up to "10-Outros Insumos". "99-Outros" sits at position 11 and the
// blank entry at 12, so the code 99 cannot be used as an index.
const QStringList ClassMerc = {
    QStringLiteral("00-Mercadoria para Revenda"), QStringLiteral("01-Matéria Prima"), QStringLiteral("02-Embalagem"),
    QStringLiteral("03-Produto em Processo"),     QStringLiteral("04-Produto Acabado"),
    QStringLiteral("05-Sub Produto"),             QStringLiteral("06-Produto Intermediário"),
    QStringLiteral("07-Material de Uso e Consumo"), QStringLiteral("08-Ativo Imobilizado"),
    QStringLiteral("09-Serviços"),               QStringLiteral("10-Outros Insumos"),
    QStringLiteral("99-Outros"),                 QString()};
// This list and the two CST lists below are references, not copies. Binding a reference does not
// read the list, so it does not matter whether the list in the other namespace has been
// constructed yet at program start; the texts are read when a page is built.
const QStringList &Origens = catalog::codigos::OrigemDescricao;
const QStringList &CstPisCofinsVisaoProduto = catalog::codigos::CstPisCofinsDescricao;
const QStringList ModBc = {QStringLiteral("0-Margem de Valor Agregado(%)"), QStringLiteral("1-Pauta(valor)"),
                           QStringLiteral("2-Preco Tabelado Máximo(Valor)"), QStringLiteral("3-Valor da Operação")};
// Not interchangeable with ModBc, although some options look alike: the added value margin is 0
// there and 4 here, and Pauta is 1 there and 5 here.
const QStringList ModBcSt = {QStringLiteral("0-Preco Tabelado ou maximo Sugerido"),
                             QStringLiteral("1-Lista Negativa(Valor)"),
                             QStringLiteral("2-Lista Positiva(Valor)"),
                             QStringLiteral("3-Lista Neutra(Valor)"),
                             QStringLiteral("4-Margem Valor Agregado (%)"),
                             QStringLiteral("5-Pauta(Valor)")};
const QStringList &CstIpi = catalog::codigos::CstIpiDescricao;

// Starts disabled, so the user cannot toggle it until other code enables it. The name is converted
// as Latin-1, so it should stay within plain ASCII identifiers; it is what Qt lookups by object
// name such as findChild match against.
QCheckBox *marcaVisaoProduto(QWidget *pai, const char *nome, const QString &texto)
{
    auto *c = new QCheckBox(texto, pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEnabled(false);
    return c;
}

// The group starts disabled as a whole. In every group built on these pages the digit written in
// an item equals its position in the list, so new items belong at the end.
TRadioGroup *opcoesVisaoProduto(QWidget *pai, const char *nome, const QString &titulo, const QStringList &itens)
{
    auto *r = new TRadioGroup(titulo, itens, pai);
    r->setObjectName(QString::fromLatin1(nome));
    r->setEnabled(false);
    return r;
}

// Qt selects the first item when entries are added to an empty list, so the control already shows
// entry 0 before any product is loaded. That value must not be taken for product data.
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
    // The default section size of the vertical header is the row height, so rows added later also
    // get 22 pixels without being sized one by one.
    g->verticalHeader()->setDefaultSectionSize(22);
    TFuncGerais::DesenhaGrid(*g);
    return g;
}

// Unlike the check, radio and list helpers, this one leaves the control enabled, so the buttons of
// these pages can be clicked while the fields around them are locked.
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
    // Places one pair at the current position and returns the caption, so the caller can keep it.
    // The width is counted in pairs and must lie between 1 and m_colunas: a wider pair would run
    // past the last column even on a fresh row. The control must be non-null and already have its
    // parent, because the caption is created under that same parent.
    QLabel *poe(const QString &rotulo, QWidget *w, int largura = 1)
    {
        // Wraps before placing, not after. With 4 pairs per row and 3 used, a pair of width 2
        // gives 5 > 4 and moves to the next row, leaving the fourth slot blank.
        if (m_col + largura > m_colunas)
            quebra();
        // An empty caption still produces a label, which keeps the control in its own column and
        // aligned with the rows above and below.
        QLabel *l = janelas::rotulo(rotulo, w->parentWidget());
        m_g->addWidget(l, m_linha, m_col * 2);
        // Each pair takes two grid columns, and a wider pair gives the extra columns to the
        // control. At m_col 0 with width 2, the caption is in column 0 and the control spans 2 * 2
        // - 1 = 3 columns, 1 to 3; the next caption then lands in column 4.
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
    void quebra()
    {
        // A row that has nothing in it is not skipped, so a forced break right after another one
        // does not leave an empty line.
        if (m_col > 0)
            ++m_linha;
        m_col = 0;
    }

private:
    // Only borrowed: the grid belongs to the page's layout and has to outlive this helper, which
    // is a local variable in each builder.
    QGridLayout *m_g;
    int m_colunas;
    int m_linha = 0;
    // Counts pairs already used in the row, not grid columns. It may equal m_colunas when the row
    // is full; the next poe then wraps.
    int m_col = 0;
};
} // namespace

// The page is created as a child of the form, so Qt deletes it with the form unless it is
// reparented. From top to bottom it holds the field grid, an extra grid left empty here, and the
// row with the picture and the two tables.
QWidget *TfrmProdutos::paginaBase()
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
    // The season row has used 3 of 4 slots. Without this break the manufacturer's CNPJ would take
    // the fourth slot and its name, 2 wide, would wrap alone to the next line.
    c.quebra();
    c.poe(QStringLiteral("Fabricante"), edt_CnpjFab);
    c.poe(QString(), edt_RazaoFab, 2);
    // Again 3 slots are used. The break lets the promotion start, end and price share one row with
    // the standard price instead of leaving the start date on the manufacturer's line.
    c.quebra();
    // These three captions are kept in fields, unlike the others on this page, so that code
    // outside this builder can reach them together with their controls.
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

    // Reserves a place between the fields and the tables. Controls added to this grid later appear
    // there without moving the rows laid out by Campos.
    m_baseExtra = new QGridLayout;
    v->addLayout(m_baseExtra);

    auto *grades = new QHBoxLayout;
    Img_Produto01 = new QLabel(p);
    Img_Produto01->setObjectName(QStringLiteral("Img_Produto01"));
    Img_Produto01->setFixedSize(150, 150);
    // The picture is stretched to fill the fixed 150 x 150 square, so an image that is not square
    // looks distorted unless it is fitted beforehand.
    Img_Produto01->setScaledContents(true);
    grades->addWidget(Img_Produto01);
    auto *vinc = new QVBoxLayout;
    vinc->addWidget(janelas::rotulo(QStringLiteral("Família - Produtos Viculados"), p));
    Grid_Vinculos = gradeVisaoProduto(p, "Grid_Vinculos");
    vinc->addWidget(Grid_Vinculos);
    // The picture has a fixed width, so the two tables share what is left at 2 to 3: of 1000 free
    // pixels, about 400 go to the linked products and 600 to the barcodes.
    grades->addLayout(vinc, 2);
    auto *eans = new QVBoxLayout;
    eans->addWidget(janelas::rotulo(QStringLiteral("Código de Barras / Quantidade e Preços Relacionados"), p));
    Grid_Ean = gradeVisaoProduto(p, "Grid_Ean");
    eans->addWidget(Grid_Ean);
    btc_IncluiEan = botaoTexto(p, "btc_IncluiEan", QStringLiteral("Inclui / Altera / Exclui Código de Barras"));
    eans->addWidget(btc_IncluiEan);
    grades->addLayout(eans, 3);
    // The only row of the page with a stretch factor, so extra window height goes to the tables
    // and not to gaps between fields.
    v->addLayout(grades, 1);
    return p;
}

// Stacks the radio groups, a short field grid, the kit and supplier tables, and the box for
// composite products. The tables' row alone has a stretch factor and takes the spare height.
QWidget *TfrmProdutos::paginaComplementar()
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
        // Integer division gives the row and the remainder the column: Rd_ConfPeso, with n = 2,
        // goes to row 0, column 2, and Rd_Multiplicacao, with n = 3, starts row 1.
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
    // This field is not placed in any layout. Without hide() it would be drawn over the top left
    // corner of the page; hidden, it still exists for code that uses the pointer.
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

    // Controls in this box take the box, not the page, as parent, so hiding or disabling the box
    // affects them all at once.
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
    // Outside the box's grid as well, so it has to stay hidden for the same reason as
    // edt_QtdMinima.
    edt_CustoT2->hide();
    lblCusto = janelas::rotulo(QStringLiteral("Custo"), comp);
    lblPesoTot = janelas::rotulo(QStringLiteral("Peso Total"), comp);
    lblKg = janelas::rotulo(QStringLiteral("Kg"), comp);
    lblPesoTot2 = janelas::rotulo(QStringLiteral("Peso Total"), comp);
    lblKg2 = janelas::rotulo(QStringLiteral("Kg"), comp);
    lblCustoKg = janelas::rotulo(QStringLiteral("Custo Kg (*): R$"), comp);
    // Created without text: the caption lblCustoKg to its left ends in "R$", and the figure has to
    // be set here at run time.
    lblCustoKGC = new QLabel(comp);
    lblCustoKGC->setObjectName(QStringLiteral("lblCustoKGC"));
    lblCorrigidos =
        janelas::rotulo(QStringLiteral("Valores Corrigidos em função de Perda ou Ganho na Formulação (*)"), comp);
    // The editor holds a time of day, so a preparation time cannot go beyond 23:59:59.
    TimePicker1 = new QTimeEdit(comp);
    TimePicker1->setObjectName(QStringLiteral("TimePicker1"));
    TimePicker1->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    TimePicker1->setEnabled(false);
    lblLojas = janelas::rotulo(QStringLiteral("Altera Loja p/ Consulta Compostos"), comp);
    // Created directly, not through listaVisaoProduto, so it stays enabled while the fields are
    // locked. It has no entries yet; the stores have to be added elsewhere.
    cb_Lojas = new QComboBox(comp);
    cb_Lojas->setObjectName(QStringLiteral("cb_Lojas"));
    btn_Recalcula = botaoTexto(comp, "btn_Recalcula", QStringLiteral("Recalcula Composto"));
    // Cells are given by hand because some fields are followed by a unit, which the caption and
    // control pairs of Campos do not allow for. Row 0 holds the loss or gain settings, row 1 the
    // plain totals, row 2 the totals corrected for loss or gain, and row 3 the store choice and
    // recalculation.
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

// Creates all the tax controls first and places them afterwards, so the position on screen depends
// only on the order of the poe calls. Moving one call shifts every pair after it, up to the next
// row break.
QWidget *TfrmProdutos::paginaFiscal()
{
    auto *p = new QWidget(this);
    auto *v = new QVBoxLayout(p);
    // Tells third-party goods from own manufacture. It is separate from cmb_Origem below, which
    // offers the origin list shared with the codes module.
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
    cmb_PerfilFiscal = listaVisaoProduto(p, "cmb_PerfilFiscal", {QStringLiteral("18% Icms CST 00 c/ Fecp")});
    // Kept out of the grid and hidden; the profile shown on the page is in edt_IdPerfil and
    // edt_PerfilFiscal.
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
    // The caption "% ICMS" appears twice on this page: this field belongs to the retail group,
    // while edt_Icms10 follows the "CST 10, 30, 70, 90" heading. Tell them apart by field, not by
    // caption.
    c.poe(QStringLiteral("% ICMS"), edt_ICMS);
    c.poe(QStringLiteral("% Fecp"), edt_Fecp);
    c.poe(QStringLiteral("CFOP Varejo"), edt_Cfop);
    c.poe(QStringLiteral("% Redução Base Cálculo"), edt_RedBc);
    c.poe(QStringLiteral("% ICMS p/ Fora do Estado"), edt_IcmFora);
    // The row before it has used 3 slots, so this list, 2 wide, wraps by itself (3 + 2 > 4) and no
    // explicit break is needed.
    c.poe(QStringLiteral("CST Pis/Cofins"), cmb_CstPisCof, 2);
    c.poe(QStringLiteral("CST"), edt_Cst_30_90);
    // A heading with no field of its own. Since poe reads the parent from its control, an empty
    // widget is passed in place of a null pointer. It fills the fourth slot, so the fields it
    // introduces start on the next row.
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
    // No table here can absorb spare height, so the stretch keeps the rows together at the top of
    // the page.
    v->addStretch();
    return p;
}

// Puts the export options and the picture in a top row, the fields in a four-pair grid below, and
// leaves an empty grid at the bottom for later additions.
QWidget *TfrmProdutos::paginaEcommerce()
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
    // Pushes the picture and its caption to the right edge, leaving the options on the left.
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
    // The export description and the department are limited to 40 characters here; the other
    // fields on this page get no limit in this builder.
    setMaxLength(edt_DescExport, 40);
    edt_Depto = catalog::visao::caixa(p, "edt_Depto");
    setMaxLength(edt_Depto, 40);
    MemoDesc = new QPlainTextEdit(p);
    MemoDesc->setObjectName(QStringLiteral("MemoDesc"));
    // Two separate locks: enabling the control alone lets the user select and scroll the text but
    // not change it. Editing also needs setReadOnly(false).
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
    // Takes the whole row: the caption is in column 0 and the text box spans 4 * 2 - 1 = 7
    // columns, 1 to 7.
    c.poe(QStringLiteral("Descrição Detalhada do Produto"), MemoDesc, 4);
    m_ecommerceExtra = new QGridLayout;
    // Unlike m_baseExtra, this grid has a stretch factor, so what is placed in it gets the spare
    // height of the page.
    v->addLayout(m_ecommerceExtra, 1);
    return p;
}
