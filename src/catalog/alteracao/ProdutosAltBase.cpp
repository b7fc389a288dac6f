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
#include "core/Controles.h"
#include "core/Data_Modulo1.h"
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

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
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

using namespace inclusao::campos;
namespace leitura = catalog::leitura;

namespace
{
const QString TituloUnidade = QStringLiteral("Validações Unidade Padrão");
const QString TituloDescricao = QStringLiteral("Validações Descrição");
const QString TituloProduto = QStringLiteral("Validações Produto");
const QString SemImagem = QStringLiteral("Imagens/SemImagem.jpg");

// The limit holds for typing only: what the load puts in the field is never cut.
QLineEdit *limitadoProdutosAltBase(QWidget *dono, const char *nome, int tamanho)
{
    QLineEdit *e = campo(dono, nome);
    TFormBase::setMaxLength(e, tamanho);
    return e;
}

QLineEdit *mostrador(QWidget *dono, const char *nome, int tamanho = 0)
{
    QLineEdit *e = limitadoProdutosAltBase(dono, nome, tamanho);
    e->setEnabled(false);
    return e;
}

TRadioGroup *opcoesProdutosAltBase(QWidget *dono, const char *nome, const char *titulo, const QStringList &itens,
                                   int inicial)
{
    auto *r = new TRadioGroup(t(titulo), itens, dono);
    r->setObjectName(QString::fromLatin1(nome));
    r->setItemIndex(inicial);
    return r;
}

StringGrid *gradeFixa(QWidget *dono, const char *nome)
{
    StringGrid *g = grade(dono, nome);
    g->verticalHeader()->setDefaultSectionSize(22);
    // The grid scrolls: its columns must not widen the window beyond the screen.
    g->setMinimumWidth(160);
    return g;
}

void posicionaProdutosAltBase(QComboBox *c, int i)
{
    c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
}

void enche(StringGrid *g, const QList<QStringList> &linhas)
{
    TFuncGerais::LimpaGrid(*g, 7);
    int r = 1;
    for (const QStringList &l : linhas)
    {
        if (r >= g->RowCount())
            g->setRowCount(r + 1);
        g->setRows(r, l);
        ++r;
    }
}

// Pairs of caption over control, laid across a grid row by row.
class Pares
{
public:
    Pares(QGridLayout *g, QWidget *dono) : m_g(g), m_dono(dono) {}
    void poe(const char *rotulo, QWidget *w, int col, int largura = 1)
    {
        // a caption wider than its column takes a second line rather than losing its end
        QLabel *l = janelas::rotulo(t(rotulo), m_dono);
        l->setWordWrap(true);
        m_g->addWidget(l, m_linha, col, 1, largura);
        m_g->addWidget(w, m_linha + 1, col, 1, largura);
    }
    void so(QWidget *w, int col, int largura = 1) { m_g->addWidget(w, m_linha + 1, col, 1, largura); }
    void proxima() { m_linha += 2; }
    int linha() const { return m_linha; }

private:
    QGridLayout *m_g;
    QWidget *m_dono;
    int m_linha = 0;
};
} // namespace

namespace catalog::alteracao
{
int diaSazonal(const QString &texto)
{
    const QString d = TFuncGerais::So_NumerosT(texto);
    if (texto.trimmed().isEmpty() || d.size() < 4)
        return -1;
    return (d.mid(2, 2) + d.left(2)).toInt();
}

QString arquivoSemImagem()
{
    const QDir programa(programdir::path());
    for (const QString &pasta : programa.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
        if (pasta.compare(QStringLiteral("Imagens"), Qt::CaseInsensitive) != 0)
            continue;
        const QDir imagens(programa.filePath(pasta));
        for (const QString &arquivo : imagens.entryList(QDir::Files))
            if (arquivo.compare(QStringLiteral("SemImagem.jpg"), Qt::CaseInsensitive) == 0)
                return imagens.filePath(arquivo);
    }
    return {};
}
} // namespace catalog::alteracao

TProdutosAltBase::TProdutosAltBase(bool umaLoja, QWidget *parent) : TFormBase(parent), m_umaLoja(umaLoja)
{
    setupUi();
    FormCreate();
    conecta();
}

TProdutosAltBase::~TProdutosAltBase() = default;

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
    img_Aguarde->hide();
    lbl_Aguarde->hide();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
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
    for (QLineEdit *e : {edt_IcmFora, edt_QtdMinima, edt_IniPromoEcommerce, edt_FimPromoEcommerce, edt_VendaEcommerce})
        e->hide();
    marcaColunasProduto(this);

    auto *topo = new QHBoxLayout;
    topo->addWidget(lbl_Id);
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
    v->addWidget(PageControl1, 1);
    // Captions of the first page share its width with the grids; they need not widen the page.
    for (QLabel *l : PageControl1->widget(0)->findChildren<QLabel *>())
        if (l != Img_Produto01 && l->sizeHint().width() > 200)
            l->setMinimumWidth(1);
    // Long list entries must not widen the window beyond the screen.
    for (QComboBox *c : findChildren<QComboBox *>())
    {
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        c->setMinimumContentsLength(6);
    }
    resize(1340, 690);
}

QWidget *TProdutosAltBase::paginaBase()
{
    auto *a = new QWidget;
    Cb_IdentProd = lista(a, "Cb_IdentProd", {}, -1);
    Cb_Marca = lista(a, "Cb_Marca", {}, -1);
    Cb_IdentUnidade = lista(a, "Cb_IdentUnidade", {}, -1);
    edt_QtdUnidade = limitadoProdutosAltBase(a, "edt_QtdUnidade", 8);
    edt_DescComplementar = limitadoProdutosAltBase(a, "edt_DescComplementar", 20);
    btn_GeraDescricao = botao(a, "btn_GeraDescricao", "Gera Descrição");
    edt_DescProd = mostrador(a, "edt_DescProd");
    edt_Gondola = limitadoProdutosAltBase(a, "edt_Gondola", 40);
    Ck_ImpGondola = caixa(a, "Ck_ImpGondola", "Imprime Gondola ?", false);
    edt_Categoria = mostrador(a, "edt_Categoria");
    edt_DescCategoria = mostrador(a, "edt_DescCategoria");
    btc_ConsCategoria = botao(a, "btc_ConsCategoria", "Consulta");
    Ck_Sazonal = caixa(a, "Ck_Sazonal", "Produto Sazonal ?", false);
    edt_IniSazo = limitadoProdutosAltBase(a, "edt_IniSazo", 10);
    edt_FimSazo = limitadoProdutosAltBase(a, "edt_FimSazo", 10);
    edt_CnpjFab = mostrador(a, "edt_CnpjFab");
    edt_RazaoFab = mostrador(a, "edt_RazaoFab");
    btc_ConsFab = botao(a, "btc_ConsFab", "Consulta");
    edt_Peso_Liq = limitadoProdutosAltBase(a, "edt_Peso_Liq", 8);
    cb_Unidade = lista(a, "cb_Unidade", catalog::codigos::UnidadeCompra, -1);
    edt_Fator = limitadoProdutosAltBase(a, "edt_Fator", 10);
    edt_Markup = limitadoProdutosAltBase(a, "edt_Markup", 6);
    edt_PrecoPadrao = mostrador(a, "edt_PrecoPadrao");
    Ck_ControlaEstoque = caixa(a, "Ck_ControlaEstoque", "Controla Estoque", false);
    Grid_Vinculos = gradeFixa(a, "Grid_Vinculos");
    Grid_Ean = gradeFixa(a, "Grid_Ean");
    TFuncGerais::DesenhaGrid(*Grid_Ean);
    btc_IncluiEan = botao(a, "btc_IncluiEan", "Inclui / Altera / Exclui Código de Barras");
    edtEanCopia = mostrador(a, "edtEanCopia", 8);
    btnCopiaEan = botao(a, "btnCopiaEan", "Copia EAN da Grade");
    Img_Produto01 = new QLabel(a);
    Img_Produto01->setObjectName(QStringLiteral("Img_Produto01"));
    Img_Produto01->setFixedSize(110, 110);
    Img_Produto01->setScaledContents(true);
    btc_Imagem = botao(a, "btc_Imagem", "Seleciona Imagem");
    edt_IniPromo = campo(a, "edt_IniPromo");
    edt_FimPromo = campo(a, "edt_FimPromo");
    edt_PrecoPromo = limitadoProdutosAltBase(a, "edt_PrecoPromo", 2);
    lblPrecoPromo = janelas::rotulo(t("Qtde.de Volumes"), a);
    edt_IniPromo->hide();
    edt_FimPromo->hide();
    if (!m_umaLoja)
    {
        edt_PrecoPromo->hide();
        lblPrecoPromo->hide();
    }
    lblFamilia = janelas::rotulo(m_umaLoja ? t("Família - Utilize o Mouse para Selecionar ou Desmarcar")
                                           : t("Família - Utilize o Mouse p/ Marcar ou Desmarcar"),
                                 a);
    lblPesoLiq = janelas::rotulo(m_umaLoja ? t("Peso Líquido  Quilos Unid.Venda") : t("Peso Líquido em Quilos"), a);

    auto *g = new QGridLayout(a);
    Pares p(g, a);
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
    g->addLayout(saz, p.linha() + 1, 6, 1, 3);
    p.proxima();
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
    p.so(lblPrecoPromo, 7);
    p.so(edt_PrecoPromo, 8);
    p.proxima();
    g->addWidget(lblFamilia, p.linha(), 0, 1, 3);
    g->addWidget(Grid_Vinculos, p.linha() + 1, 0, 1, 3);
    auto *rotuloEan = janelas::rotulo(t("Código de Barras / Quantidade e Preços Relacionados"), a);
    rotuloEan->setWordWrap(true);
    g->addWidget(rotuloEan, p.linha(), 3, 1, 3);
    g->addWidget(btc_IncluiEan, p.linha(), 6, 1, 2);
    g->addWidget(Grid_Ean, p.linha() + 1, 3, 1, 5);
    auto *img = new QVBoxLayout;
    img->addWidget(Img_Produto01);
    img->addWidget(btc_Imagem);
    g->addLayout(img, p.linha() + 1, 8);
    p.proxima();
    m_baseExtra = new QGridLayout;
    g->addLayout(m_baseExtra, p.linha(), 0, 1, 9);
    g->setRowStretch(p.linha() - 1, 1);
    return a;
}

QWidget *TProdutosAltBase::paginaComplementar()
{
    auto *a = new QWidget;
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
    Cb_GanhoPerda = lista(a, "Cb_GanhoPerda", prefixados(catalog::codigos::TipoPerda), -1);
    edt_GanhoPerda = limitadoProdutosAltBase(a, "edt_GanhoPerda", 6);
    TimePicker1 = new QTimeEdit(a);
    TimePicker1->setObjectName(QStringLiteral("TimePicker1"));
    TimePicker1->setDisplayFormat(QStringLiteral("hh:mm:ss"));
    edt_DiasReposicao = limitadoProdutosAltBase(a, "edt_DiasReposicao", 3);
    edt_Mensagem = limitadoProdutosAltBase(a, "edt_Mensagem", 40);
    Grid_Kit = gradeFixa(a, "Grid_Kit");
    TFuncGerais::DesenhaGrid(*Grid_Kit);
    btc_Kit = botao(a, "btc_Kit", "Inclui / Altera / Exclui Kit / Compostos");
    Grid_Fornec = gradeFixa(a, "Grid_Fornec");
    TFuncGerais::DesenhaGrid(*Grid_Fornec);
    btc_IncFornec = botao(a, "btc_IncFornec", "Inclui / Altera / Exclui Fornecedores/Códigos");
    edt_CustoT = mostrador(a, "edt_CustoT");
    edt_PesoTot = mostrador(a, "edt_PesoTot");
    edt_CustoT2 = mostrador(a, "edt_CustoT2");
    edt_PesoTot2 = mostrador(a, "edt_PesoTot2");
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
    cb_Lojas = lista(a, "cb_Lojas", {}, -1);
    btn_Recalcula = botao(a, "btn_Recalcula", "Recalcula Composto");

    auto *g = new QGridLayout(a);
    Pares p(g, a);
    p.poe("Tipo do Produto", Cb_TipoProduto, 0);
    p.poe("Especificação do Produto", Cb_IntFra, 1);
    p.poe("Fracionado", Cb_ConfPeso, 2);
    p.poe("Validade em Dias (Balança)", edt_Validade, 3);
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
    g->addWidget(janelas::rotulo(t("Composição do Produto"), a), p.linha(), 0);
    g->addWidget(Grid_Kit, p.linha() + 1, 0, 1, 5);
    p.proxima();
    auto *tot = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{lblCusto, edt_CustoT, lblPesoTot, edt_PesoTot, lblKg, lblCusto2,
                                                       edt_CustoT2, lblPesoTot2, edt_PesoTot2, lblKg2, lblCustoKg,
                                                       lblCustoKGC, lblLojas, cb_Lojas, btn_Recalcula})
        tot->addWidget(w);
    g->addLayout(tot, p.linha(), 0, 1, 5);
    g->addWidget(lblCorrigidos, p.linha() + 1, 0, 1, 5);
    p.proxima();
    g->addWidget(janelas::rotulo(t("Fornecedores e seus Respectivos Códigos"), a), p.linha(), 0);
    g->addWidget(btc_IncFornec, p.linha(), 1);
    g->addWidget(Grid_Fornec, p.linha() + 1, 0, 1, 5);
    return a;
}

QWidget *TProdutosAltBase::paginaFiscal()
{
    auto *a = new QWidget;
    Rd_OrigemProduto = opcoesProdutosAltBase(a, "Rd_OrigemProduto", " Origem da Mercadoria",
                                             prefixados(catalog::codigos::FabMercadoria), 0);
    cmb_ClassMerc = lista(a, "cmb_ClassMerc", catalog::codigos::Classificacao, 0);
    edt_NCM = limitadoProdutosAltBase(a, "edt_NCM", 8);
    edt_Desc_NCM = mostrador(a, "edt_Desc_NCM");
    btnConsultaNCM = botao(a, "btnConsultaNCM", "Consulta NCM");
    edt_Cest = limitadoProdutosAltBase(a, "edt_Cest", 7);
    cmb_Origem = lista(a, "cmb_Origem", catalog::codigos::OrigemDescricao, 0);
    cmb_PerfilFiscal = lista(a, "cmb_PerfilFiscal", {}, -1);
    edt_IdPerfil = campo(a, "edt_IdPerfil");
    edt_CstVarejo = mostrador(a, "edt_CstVarejo");
    edt_ICMS = mostrador(a, "edt_ICMS");
    edt_Fecp = mostrador(a, "edt_Fecp");
    edt_RedBc = mostrador(a, "edt_RedBc");
    edt_Exporta = campo(a, "edt_Exporta");
    Ck_Credito = caixa(a, "Ck_Credito", "Permite Crédito ICMS", false);
    edt_Beneficio = limitadoProdutosAltBase(a, "edt_Beneficio", 10);
    edt_DescBenef = mostrador(a, "edt_DescBenef");
    btnBenef = botao(a, "btnBenef", "Consulta Benefícios");
    edt_Cfop = limitadoProdutosAltBase(a, "edt_Cfop", 4);
    edt_DescCFOP = mostrador(a, "edt_DescCFOP");
    edt_Cst_30_90 = limitadoProdutosAltBase(a, "edt_Cst_30_90", 2);
    edt_DescCst = mostrador(a, "edt_DescCst");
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
    edt_DescRec = mostrador(a, "edt_DescRec");
    btnConsultaRec = botao(a, "btnConsultaRec", "Consulta Cód.Receitas");
    Cmb_CstIpi = lista(a, "Cmb_CstIpi", catalog::codigos::CstIpiDescricao, 1);
    edt_IPI = limitadoProdutosAltBase(a, "edt_IPI", 7);
    ImagemFiscal = botao(a, m_umaLoja ? "Image2" : "Image1", "Integração Fiscal");
    edtUltFiscal = mostrador(a, "edtUltFiscal");
    edtIdCbs = limitadoProdutosAltBase(a, "edtIdCbs", 4);
    BtnConsCBS = botao(a, "BtnConsCBS", "Consulta CBS/IBS");
    edtCstIbs = mostrador(a, "edtCstIbs", 3);
    edtClassCbs = mostrador(a, "edtClassCbs", 3);
    edtPerCbs = mostrador(a, "edtPerCbs", 7);
    edtRedCbs = mostrador(a, "edtRedCbs", 7);
    edtPerIs = mostrador(a, "edtPerIs", 7);
    edtPerSuf = mostrador(a, "edtPerSuf", 7);
    edtPerMun = mostrador(a, "edtPerMun", 7);

    auto *g = new QGridLayout(a);
    Pares p(g, a);
    g->addWidget(Rd_OrigemProduto, 0, 0, 2, 2);
    p.poe("Classificação", cmb_ClassMerc, 2, 2);
    p.poe("Código NCM", edt_NCM, 4);
    p.so(edt_Desc_NCM, 5, 2);
    p.so(btnConsultaNCM, 7);
    p.proxima();
    p.poe("Código Cest", edt_Cest, 0);
    p.poe("Origem", cmb_Origem, 1, 3);
    p.poe("Perfil Fiscal Varejo", cmb_PerfilFiscal, 4, 3);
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
    p.poe("% IBS Mun", edtPerMun, 0);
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
    edt_VendaAtual = campo(a, "edt_VendaAtual");
    edtPesoBruto = limitadoProdutosAltBase(a, "edtPesoBruto", 8);
    edtLargura = limitadoProdutosAltBase(a, "edtLargura", 8);
    edtAltura = limitadoProdutosAltBase(a, "edtAltura", 8);
    edtComprimento = limitadoProdutosAltBase(a, "edtComprimento", 8);
    Img_Produto02 = new QLabel(a);
    Img_Produto02->setObjectName(QStringLiteral("Img_Produto02"));
    Img_Produto02->setFixedSize(200, 200);
    Img_Produto02->setScaledContents(true);
    MemoDesc = new QPlainTextEdit(a);
    MemoDesc->setObjectName(QStringLiteral("MemoDesc"));
    edt_DescExport = limitadoProdutosAltBase(a, "edt_DescExport", 40);
    edtDepSec = campo(a, "edtDepSec");
    edtDepSec->setInputMask(QStringLiteral("99.999"));
    edtDescDep = mostrador(a, "edtDescDep", 40);
    btnVeSecao = botao(a, "btnVeSecao", "(Consulta / Inclui / Altera)");

    auto *g = new QGridLayout(a);
    g->addWidget(Ck_eCommerce, 0, 0, 1, 2);
    g->addWidget(Rd_TipoEstoque, 1, 0, 1, 2);
    g->addWidget(Rd_TipoCarga, 1, 2, 1, 2);
    Pares p(g, a);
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
    g->addWidget(Img_Produto02, 1, 5, 6, 1);
    g->setRowStretch(p.linha() + 2, 1);
    return a;
}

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
    for (QLineEdit *e : {edt_IniSazo, edt_FimSazo})
        OnKeyPress(e, [this, e](QObject *, QChar &k) {
            if (k == QChar(13))
                edt_IniSazoKeyPress(e);
        });
    gravacao = [this] { gravaAlteracao(); };
    connect(btn_Recalcula, &QPushButton::clicked, this, &TProdutosAltBase::btn_RecalculaClick);
    connect(btnVeSecao, &QPushButton::clicked, this, &TProdutosAltBase::btnVeSecaoClick);
    connect(cmb_PerfilFiscal, &QComboBox::activated, this, &TProdutosAltBase::TransfCamposFiscais);
    connect(ImagemFiscal, &QPushButton::clicked, this, &TProdutosAltBase::ImagemFiscalClick);
    for (QComboBox *c : {Cb_IdentProd, Cb_Marca, Cb_IdentUnidade})
    {
        connect(c, &QComboBox::activated, this, [this, c] { Cb_IdentProdChange(c); });
        c->installEventFilter(this);
    }
    connect(Cb_IntFra, &QComboBox::activated, this, &TProdutosAltBase::CbIntFra);
    connect(Ck_Sazonal, &QCheckBox::clicked, this, &TProdutosAltBase::Ck_SazonalClick);
    connect(Grid_Ean, &::StringGrid::celulaClicada, this, [this](int, int row) { Grid_EanSelectCell(row); });
    Grid_Vinculos->viewport()->installEventFilter(this);
    for (QWidget *w : {static_cast<QWidget *>(edt_DescComplementar), static_cast<QWidget *>(edt_QtdUnidade),
                       static_cast<QWidget *>(edt_Validade)})
        w->installEventFilter(this);
    OnKeyPress(edt_DescComplementar, &TProdutosAltBase::SoLetrasMaiusculas);
    for (QLineEdit *e : {edt_QtdUnidade, edt_Markup, edt_Comissao, edt_GanhoPerda, edt_Icms10, edt_RedBc10,
                         edt_IcmsSt, edt_RedBcSt, edt_Mva, edt_MvaFora, edt_VendaAtual})
        OnKeyPress(e, &TProdutosAltBase::SoNumerosDecimais);
    for (QLineEdit *e : {edt_Peso_Liq, edt_Fator, edtPesoBruto, edtLargura, edtAltura, edtComprimento})
        OnKeyPress(e, &TProdutosAltBase::SoNumerosDecimais3);
    for (QLineEdit *e : {edt_DiasReposicao, edt_Validade})
        OnKeyPress(e, &TProdutosAltBase::SoNumeros);
    if (m_umaLoja)
        OnKeyPress(edt_PrecoPromo, &TProdutosAltBase::SoNumeros);

    auto f = inclusao::CamposFiscais::controlesDe(this);
    f.depoisFabricante = edt_Peso_Liq;
    f.descReceita = [this](const QString &d) { edt_DescRec->setText(d); };
    f.edt_Cst_30_90 = edt_Cst_30_90;
    f.edt_DescCst = edt_DescCst;
    f.edt_IPI = edt_IPI;
    f.edt_PrecoPadrao = edt_PrecoPadrao;
    f.aguarde = [this](bool mostra) { aguarde(mostra); };
    f.janelaBusca = m_umaLoja ? inclusao::JanelaProduto::AlteracaoMono : inclusao::JanelaProduto::Alteracao;
    f.idProprio = [this] { return lbl_Id->text(); };
    fiscais = new inclusao::CamposFiscais(this, inclusao::CamposFiscais::Janela::Alteracao, f);

    // Family and store grids: alternate row colours, the mark column in bold with its check box.
    Grid_Vinculos->gridModel()->cellStyle = [this](int col, int row, int role) -> QVariant {
        if (role == Qt::BackgroundRole)
            return row % 2 ? QColor(220, 238, 239) : QColor(200, 228, 230);
        if (role == Qt::FontRole && (col == 2 || row == 0))
        {
            QFont f = Grid_Vinculos->font();
            f.setBold(true);
            return f;
        }
        if (role == Qt::CheckStateRole && col == 2 && row > 0 && !Grid_Vinculos->Cells(1, row).isEmpty())
            return Grid_Vinculos->Cells(2, row) == u"OK" ? Qt::Checked : Qt::Unchecked;
        return {};
    };
}

void TProdutosAltBase::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    FormShow();
}

void TProdutosAltBase::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

bool TProdutosAltBase::eventFilter(QObject *watched, QEvent *event)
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
        const auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (auto *c = qobject_cast<QComboBox *>(watched); c && enter)
        {
            IdentKeyEnter(c);
            return true;
        }
    }
    if (event->type() == QEvent::KeyRelease && (watched == edt_DescComplementar || watched == edt_QtdUnidade))
        public_GerouDescricao = false;
    if (event->type() == QEvent::FocusOut && watched == edt_Validade)
        edt_Validade->setText(TFuncGerais::completaZerosEsquerda(edt_Validade->text().trimmed(), 3));
    return TFormBase::eventFilter(watched, event);
}

void TProdutosAltBase::aguarde(bool mostra)
{
    img_Aguarde->setVisible(mostra);
    lbl_Aguarde->setVisible(mostra);
    if (mostra && isVisible())
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TProdutosAltBase::montaGrades()
{
    Grid_Ean->setColCount(11);
    codigos::titulosEan(Grid_Ean);
    Grid_Ean->setRowCount(7);
    preparaLojas();
    Grid_Kit->setColCount(10);
    janelas::montaTitulos(Grid_Kit, {{" Id", 70},
                                     {" Descrição", 280},
                                     {"  Quantidade %", 85},
                                     {"     Nível", 120},
                                     {"  Tipo", 120},
                                     {" Peso", 80},
                                     {" Custo", 90},
                                     {" Estoque Und", 100},
                                     {" Unidade", 90},
                                     {" Qtde", 100}});
    Grid_Kit->setColWidth(8, larguraUnidadeKit());
    Grid_Kit->setColWidth(9, larguraQtdeKit());
    Grid_Kit->setRowCount(7);
    Grid_Fornec->setColCount(3);
    janelas::montaTitulos(Grid_Fornec, {{" Cnpj", 130}, {" Razão Social", 360}, {" Código Fornecedor", 140}});
    Grid_Fornec->setRowCount(7);
    Grid_Vinculos->setColCount(3);
    janelas::montaTitulos(Grid_Vinculos, {{" Id", 50}, {" Produto", 280}, {" Família", 90}});
    Grid_Vinculos->setRowCount(7);
}

void TProdutosAltBase::FormShow()
{
    bPublic_AtualizacaoFiscal = false;
    pIndiceEanGrade = 0;
    Desabilita();
    public_GerouDescricao = true;
    pNomeImagem.clear();
    AtualizaCombos();
    codigoProduto = quint64(qMax<qint64>(0, m_produtoAberto));
    montaGrades();
    m_abrindo = true;
    const bool carregou = Transf_DadosProdutos(QString::number(codigoProduto));
    m_abrindo = false;
    if (!carregou && m_umaLoja)
        return;
    depoisDeCarregar();
    aguarde(false);
    PageControl1->setCurrentIndex(0);
    P_Marca = Cb_Marca->currentIndex();
    P_IdentProd = Cb_IdentProd->currentIndex();
    P_IdentUnidade = Cb_IdentUnidade->currentIndex();
    cb_Lojas->clear();
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cb_Lojas->addItem(sessao().lojasRede[i]);
    cb_Lojas->setCurrentIndex(cb_Lojas->count() > 0 ? 0 : -1);
    Cb_TipoProduto->setEnabled(false);
    const bool composto = Cb_TipoProduto->currentIndex() == catalog::codigos::TipoComposto;
    Cb_GanhoPerda->setEnabled(composto);
    edt_GanhoPerda->setEnabled(composto);
    TimePicker1->setEnabled(composto);
    const bool permitido = DataModulo1 && DataModulo1->AcessoPerfil(nomeJanela(), titulo());
    if (DataModulo1)
        DataModulo1->Desconecta();
    if (!permitido)
    {
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (Cb_IdentProd->isEnabled())
        Cb_IdentProd->setFocus();
}

void TProdutosAltBase::FormClose()
{
    if (DataModulo1)
        DataModulo1->Desconecta();
}

void TProdutosAltBase::Desabilita()
{
    QList<QWidget *> mostradores = {edt_DescProd, edt_IniPromo, edt_FimPromo, edt_PrecoPadrao, edt_Desc_NCM,
                                    edt_CstVarejo, edt_ICMS, edt_Fecp, edt_RedBc, Cb_TipoProduto};
    // The single store types its number of volumes there; the chain only shows its promotion price.
    if (!m_umaLoja)
        mostradores << edt_PrecoPromo;
    for (QWidget *w : PageControl1->findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QCheckBox *>(w) ||
            qobject_cast<TRadioGroup *>(w))
            w->setEnabled(!mostradores.contains(w));
    for (QWidget *w : mostradores)
        w->setEnabled(false);
    // The fields that only show what the product's lists and look-ups put there stay disabled.
    for (QLineEdit *e : {edt_Categoria, edt_DescCategoria, edt_CnpjFab, edt_RazaoFab, edtEanCopia, edt_CustoT,
                         edt_PesoTot, edt_CustoT2, edt_PesoTot2, edt_DescBenef, edt_DescCFOP, edt_DescCst,
                         edt_DescRec, edtUltFiscal, edtCstIbs, edtClassCbs, edtPerCbs, edtRedCbs, edtPerIs, edtPerSuf,
                         edtPerMun, edtDescDep})
        e->setEnabled(false);
    edt_Fator->clear();
    aguarde(false);
}

void TProdutosAltBase::AtualizaCombos()
{
    Cb_IdentProd->clear();
    Cb_IdentProd->addItems(sessao().nomesProduto);
    Cb_IdentProd->setCurrentIndex(-1);
    Cb_Marca->clear();
    Cb_Marca->addItems(sessao().marcas);
    Cb_Marca->setCurrentIndex(-1);
}

void TProdutosAltBase::AtualizaCombos2()
{
    const auto seleciona = [](QComboBox *c, const QString &codigo) {
        QStringList itens;
        for (int i = 0; i < c->count(); ++i)
            itens << c->itemText(i);
        const int i = inclusao::posicaoPorCodigo(itens, codigo);
        if (i >= 0)
            c->setCurrentIndex(i);
    };
    seleciona(Cb_IdentProd, pid_nomeproduto);
    seleciona(Cb_Marca, pid_marca);
    seleciona(Cb_IdentUnidade, pid_unidade);
}

void TProdutosAltBase::cbAtualizaTabelasClick()
{
    AtualizaCombos();
    AtualizaCombos2();
}

void TProdutosAltBase::CopiaEan()
{
    if (pIndiceEanGrade > 0)
        edtEanCopia->setText(Grid_Ean->Cells(0, pIndiceEanGrade));
}

void TProdutosAltBase::Grid_EanSelectCell(int linha)
{
    pIndiceEanGrade = linha;
    CopiaEan();
}

int TProdutosAltBase::AchaIndice(const QString &lDado, const QComboBox *tCombo)
{
    const QString procurado = TFuncGerais::Le_Campo(1, lDado).trimmed();
    for (int i = 0; i < tCombo->count(); ++i)
        if (TFuncGerais::Le_Campo(1, tCombo->itemText(i)).trimmed() == procurado)
            return i;
    return -1;
}

bool TProdutosAltBase::Transf_DadosProdutos(const QString &lId)
{
    DataModulo1->logAlt.matriz.assign(63, {});
    Habilita();
    aguarde(true);
    inclusao::Listas listas;
    if (!DataModulo1->FDConnection1.connected())
        DataModulo1->Conecta();
    if (!inclusao::InclusaoSql(DataModulo1->FDConnection1).leListas(listas))
    {
        ui::showMessage(erroListas());
        DataModulo1->Desconecta();
        aguarde(false);
        return false;
    }
    Cb_IdentUnidade->clear();
    Cb_IdentUnidade->addItems(itensUnidades(listas.retUnidades));
    Cb_IdentUnidade->setCurrentIndex(-1);
    preenchePerfis(cmb_PerfilFiscal, listas.retPerfilFiscal);

    const auto tipoLeitura = m_umaLoja ? catalog::Leitura::UmaLoja : catalog::Leitura::VariasLojas;
    catalog::SaidasProduto s;
    if (!DataModulo1->FDConnection1.connected())
        DataModulo1->Conecta();
    if (!catalog::ProdutosSql(DataModulo1->FDConnection1).leProduto(lId.toLongLong(), tipoLeitura, s))
    {
        ui::showMessage(erroProduto());
        DataModulo1->Desconecta();
        aguarde(false);
        produtoFalhou();
        return false;
    }
    if (s.retProduto.trimmed().size() < 4)
    {
        aguarde(false);
        Mensagem(produtoAusente(), QString());
        DataModulo1->Desconecta();
        produtoFalhou();
        return false;
    }

    mostraSaidas(s);
    if (!mostraImagem(lId.toLongLong()))
        return false;
    aguarde(false);
    // While the window opens, its profile check still needs the connection: the opening drops it after that.
    if (!m_abrindo)
        DataModulo1->Desconecta();
    return true;
}

void TProdutosAltBase::mostraSaidas(const catalog::SaidasProduto &s)
{
    const leitura::Produto p =
        leitura::le(s, m_umaLoja ? catalog::Leitura::UmaLoja : catalog::Leitura::VariasLojas);
    mostraProduto(p);
    descricaoComplementar();
    if (!s.retNcm.trimmed().isEmpty())
        edt_Desc_NCM->setText(p.descNcm);
    enche(Grid_Fornec, p.fornecedores);
    if (!s.retFabricante.trimmed().isEmpty())
    {
        edt_CnpjFab->setText(p.cnpjFab);
        edt_RazaoFab->setText(p.razaoFab);
    }
    if (!s.retCategorias.trimmed().isEmpty())
        edt_DescCategoria->setText(p.descCategoria);
    if (!p.perfil.isEmpty())
        mostraPerfil(p.perfil);
    enche(Grid_Vinculos, p.familia);
    enche(Grid_Ean, p.eans);
    if (!p.eans.isEmpty())
        edtEanCopia->setText(p.eans.last().value(0));
    mostraLojas(p);

    TFuncGerais::LimpaGrid(*Grid_Kit, 7);
    const int tipo = Cb_TipoProduto->currentIndex();
    HabilitaCompostos(tipo == catalog::codigos::TipoComposto);
    if (tipo == catalog::codigos::TipoKit)
        HabilitaKIT(true);
    if (tipo == catalog::codigos::TipoKit || tipo == catalog::codigos::TipoComposto)
    {
        TFuncGerais::RecalculaComposto(Grid_Kit, p.composto);
        RecalcComp();
    }

    edt_DescExport->setText(leitura::campoBarra(s.retecommerce, 3).trimmed());
    MemoDesc->setPlainText(leitura::campoBarra(s.retecommerce, 5).trimmed());
    edtDepSec->setText(leitura::campoBarra(s.retecommerce, 7).trimmed());
    edtDescDep->setText(leitura::campoBarra(s.retecommerce, 9).trimmed());
}

void TProdutosAltBase::mostraProduto(const leitura::Produto &p)
{
    const auto pos = [&p](int n) { return p.campo(n); };
    const auto quantia = [&pos](int n) { return leitura::quantia(pos(n)); };
    const auto indice = [&pos](int n) { return leitura::indice(pos(n)); };
    const auto marcado = [&pos](int n) { return leitura::marcado(pos(n)); };
    lbl_Id->setText(pos(1));
    lbl_descricao->setText(pos(2));
    edt_DescProd->setText(pos(2));
    pid_nomeproduto = pos(3);
    pid_marca = pos(4);
    pid_unidade = m_umaLoja ? TFuncGerais::completaZerosEsquerda(pos(5), 7) : pos(5);
    pfamilia = pos(6);
    pgrupo_familia = pos(7);
    AtualizaCombos2();
    P_Marca = Cb_Marca->currentIndex();
    P_IdentProd = Cb_IdentProd->currentIndex();
    P_IdentUnidade = Cb_IdentUnidade->currentIndex();

    Ck_ImpGondola->setChecked(marcado(8));
    Ck_ControlaEstoque->setChecked(marcado(9));
    Ck_Sazonal->setChecked(marcado(10));
    Ck_Sazonal->setVisible(true);
    Ck_Sazonal->setEnabled(true);
    edt_IniSazo->setEnabled(true);
    edt_FimSazo->setEnabled(true);
    edt_IniSazo->setText(leitura::dataLonga(pos(11)));
    edt_FimSazo->setText(leitura::dataLonga(pos(12)));
    edt_IniPromo->setEnabled(false);
    edt_FimPromo->setEnabled(false);
    edt_PrecoPromo->setEnabled(m_umaLoja);
    edt_Categoria->setText(pos(13));
    if (pos(14).size() == 14)
        edt_CnpjFab->setText(TFuncGerais::mascaraCNPJ(pos(14)));
    else if (pos(14).size() == 11)
        edt_CnpjFab->setText(TFuncGerais::mascaraCPF(pos(14)));
    edt_IniPromo->setText(leitura::dataLonga(pos(15)));
    edt_FimPromo->setText(leitura::dataLonga(pos(16)));
    if (m_umaLoja)
    {
        edtUltFiscal->setText(leitura::data(pos(16)));
        // This window shows the number of volumes here: at least one.
        edt_PrecoPromo->setText(TFuncGerais::So_NumerosT(pos(17)).toLongLong() < 1 ? QStringLiteral("1")
                                                                                    : quantia(17));
    }
    else
        edt_PrecoPromo->setText(quantia(17));
    edt_PrecoPadrao->setText(quantia(18));
    edt_VendaAtual->setText(quantia(18));
    posicionaProdutosAltBase(Cb_TipoProduto, indice(19));
    posicionaProdutosAltBase(Cb_IntFra, indice(20));
    posicionaProdutosAltBase(Cb_ConfPeso, indice(21));
    edt_Validade->setText(pos(23));
    Ck_Controlado->setChecked(marcado(24));
    edt_RegMS->setText(pos(25));
    Ck_SolicitaVendedor->setChecked(marcado(26));
    posicionaProdutosAltBase(Cb_TipComissao, indice(27));
    edt_Comissao->setText(quantia(28));
    Rd_Multiplicacao->setItemIndex(indice(29));
    posicionaProdutosAltBase(Cb_PermiteDesconto, indice(30));
    edt_QtdMinima->setText(pos(31));
    edt_DiasReposicao->setText(pos(32));
    edt_Mensagem->setText(pos(33));
    Rd_OrigemProduto->setItemIndex(indice(34));
    posicionaProdutosAltBase(cmb_ClassMerc, indice(35));
    edt_NCM->setText(pos(36));
    edt_Cest->setText(pos(37));
    if (edt_Cest->text() == u"0" || edt_Cest->text().trimmed().size() < 5)
        edt_Cest->setText(QStringLiteral(" "));
    posicionaProdutosAltBase(cmb_Origem, indice(38));
    edt_Beneficio->setText(pos(40));
    edt_Cfop->setText(pos(41));
    edt_IcmFora->setText(quantia(42));
    posicionaProdutosAltBase(Cb_ModBc, indice(43));
    posicionaProdutosAltBase(Cb_ModBcSt, indice(44));
    edt_Icms10->setText(quantia(45));
    edt_RedBc10->setText(quantia(46));
    edt_IcmsSt->setText(quantia(47));
    edt_RedBcSt->setText(quantia(48));
    edt_Mva->setText(quantia(49));
    edt_MvaFora->setText(quantia(50));
    edt_IPI->setText(quantia(51));
    edt_Fecp->setText(quantia(52));
    Ck_eCommerce->setChecked(marcado(53));
    Rd_TipoEstoque->setItemIndex(indice(54));
    Rd_TipoCarga->setItemIndex(indice(55));
    edt_IniPromoEcommerce->setText(leitura::dataLonga(pos(56)));
    edt_FimPromoEcommerce->setText(leitura::dataLonga(pos(57)));
    edt_VendaEcommerce->setText(quantia(58));
    edt_Gondola->setText(pos(60));
    posicionaProdutosAltBase(cmb_CstPisCof, indice(61));
    posicionaProdutosAltBase(Cmb_CstIpi, indice(62));
    edt_NatRec->setText(pos(63));
    edt_Cst_30_90->setText(pos(64));
    cb_Unidade->setCurrentIndex(cb_Unidade->findText(pos(65), Qt::MatchFixedString));
    edt_Fator->setText(quantia(66));
    edtPesoBruto->setText(quantia(67));
    edtAltura->setText(quantia(68));
    edtLargura->setText(quantia(69));
    edtComprimento->setText(quantia(70));
    pqtd_unidade = pos(71);
    edt_QtdUnidade->setText(quantia(71));
    edt_Peso_Liq->setText(quantia(72));
    posicionaProdutosAltBase(Cb_GanhoPerda, indice(73));
    edt_GanhoPerda->setText(quantia(74));
    TimePicker1->setTime(leitura::hora(pos(75)));
    edt_Markup->setText(pos(76));
    edtIdCbs->setText(pos(78));
    const leitura::Situacao s = p.situacao();
    lblAtivo->setText(s.texto);
    QPalette pal = lblAtivo->palette();
    pal.setColor(QPalette::WindowText, s.cor);
    lblAtivo->setPalette(pal);
}

void TProdutosAltBase::mostraPerfil(const QStringList &perfil)
{
    const auto f = [&perfil](int n) { return perfil.value(n - 1).trimmed(); };
    edt_IdPerfil->setText(f(1));
    cmb_PerfilFiscal->setCurrentIndex(indicePerfil(cmb_PerfilFiscal, edt_IdPerfil->text()));
    edt_ICMS->setText(leitura::quantia(f(3)));
    edt_CstVarejo->setText(f(4));
    edt_RedBc->setText(leitura::quantia(f(5)));
    edt_Fecp->setText(leitura::quantia(f(6)));
    edt_Exporta->setText(f(7));
    Ck_Credito->setChecked(f(7) == u"1");
}

void TProdutosAltBase::descricaoComplementar()
{
    if (Cb_IdentProd->currentIndex() < 0 || Cb_Marca->currentIndex() < 0 || Cb_IdentUnidade->currentIndex() < 0)
        return;
    QString resto = edt_DescProd->text().trimmed();
    for (int i = 0; i < Cb_IdentUnidade->count(); ++i)
    {
        const QString item = Cb_IdentUnidade->itemText(i);
        const qsizetype primeiro = item.indexOf(u'-');
        const qsizetype segundo = primeiro < 0 ? -1 : item.indexOf(u'-', primeiro + 1);
        if (segundo < 0)
            continue;
        const QString sigla = u' ' + item.mid(primeiro + 1, segundo - primeiro - 1) + u' ';
        const qsizetype achou = resto.indexOf(sigla);
        if (achou < 0)
            continue;
        resto = resto.mid(achou + sigla.size());
        edt_DescComplementar->setText(resto);
    }
}

bool TProdutosAltBase::mostraImagem(qint64 id)
{
    std::optional<QByteArray> jpeg;
    const janelas::Falha falhaImagem{.local = QStringLiteral("Erro Select frm_Produtos, Imagem"),
                                     .texto = erroImagem(),
                                     .titulo = QStringLiteral("Acesso ao Banco de Dados"),
                                     .depois = [this] { DataModulo1->Desconecta(); }};
    if (!janelas::passoBanco(this, falhaImagem,
                             [&] { jpeg = catalog::ProdutosSql(DataModulo1->FDConnection1).leImagem(id); }))
        return false;
    QPixmap pix;
    if (jpeg && pix.loadFromData(*jpeg))
        origemImagem = QStringLiteral("banco");
    else
    {
        const QString arquivo = catalog::alteracao::arquivoSemImagem();
        if (arquivo.isEmpty() || !pix.load(arquivo))
        {
            Mensagem(erroImagem(), falhaImagem.titulo);
            DataModulo1->Desconecta();
            return false;
        }
        origemImagem = SemImagem;
    }
    Img_Produto01->setPixmap(pix);
    Img_Produto02->setPixmap(pix);
    return true;
}

// ---- switches

void TProdutosAltBase::Cb_IdentProdChange(QComboBox *lista)
{
    public_GerouDescricao = false;
    if (lista == Cb_IdentProd)
        P_IdentProd = lista->currentIndex();
    else if (lista == Cb_Marca)
        P_Marca = lista->currentIndex();
    else
        P_IdentUnidade = lista->currentIndex();
}

void TProdutosAltBase::IdentKeyEnter(QComboBox *lista)
{
    const int i = lista == Cb_IdentProd ? P_IdentProd : lista == Cb_Marca ? P_Marca : P_IdentUnidade;
    lista->setCurrentIndex(i);
}

void TProdutosAltBase::CbIntFra()
{
    trocaFracionado(Cb_IntFra, Cb_ConfPeso, edt_Validade);
}

void TProdutosAltBase::Ck_SazonalClick()
{
    trocaSazonal(Ck_Sazonal, edt_IniSazo, edt_FimSazo, btc_ConsCategoria);
}

void TProdutosAltBase::Grid_VinculosMouseDown(int x, int linha)
{
    if (linha < 1 || linha >= Grid_Vinculos->RowCount() || x < 336 || x > 384)
        return;
    if (Grid_Vinculos->Cells(1, linha).trimmed().isEmpty() || Grid_Vinculos->Cells(0, linha).isEmpty())
        return;
    Grid_Vinculos->setCells(2, linha,
                            Grid_Vinculos->Cells(2, linha).trimmed().isEmpty() ? QStringLiteral("OK") : QString());
}

void TProdutosAltBase::btnVeSecaoClick()
{
    escolheSecao(this, edtDepSec, edtDescDep);
}

void TProdutosAltBase::btnDesfazClick()
{
    if (Confirma(t("Deseja Abandonar ?")))
        close();
}

// ---- composite and kit

void TProdutosAltBase::HabilitaCompostos(bool lHabilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblCusto, edt_CustoT, lblPesoTot, edt_PesoTot, lblPesoTot2,
                                                       edt_PesoTot2, lblKg, lblKg2, lblCustoKg, lblCustoKGC,
                                                       lblCorrigidos, cb_Lojas, lblLojas, btn_Recalcula})
        w->setVisible(lHabilita);
    edt_CustoT2->hide();
    lblCusto2->hide();
}

void TProdutosAltBase::HabilitaKIT(bool lHabilita)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lblCusto, edt_CustoT, lblPesoTot, edt_PesoTot, lblKg, cb_Lojas,
                                                       lblLojas, btn_Recalcula})
        w->setVisible(lHabilita);
}

void TProdutosAltBase::RecalcComp()
{
    const Money g = leitura::valor(edt_GanhoPerda->text());
    const int tipo = Cb_GanhoPerda->currentIndex();
    const QString soma = TFuncGerais::SomaComposto(Grid_Kit, g, tipo);
    edt_PesoTot->setText(TFuncGerais::Le_Campo(1, soma));
    edt_CustoT->setText(TFuncGerais::Le_Campo(2, soma));
    const Money c = leitura::valor(edt_CustoT->text());
    const Money p = leitura::valor(TFuncGerais::Le_Campo(1, soma));
    const catalog::visao::Totais tot = catalog::visao::totaisComposto(p, c, g, tipo);
    lblCustoKGC->setText(br::formatFloat(QStringLiteral("###,###,##0.00"), tot.custoKg));
    edt_CustoT2->setText(leitura::curto(c));
    edt_PesoTot2->setText(leitura::curto(tot.pesoCorrigido));
}

void TProdutosAltBase::btn_RecalculaClick()
{
    if (cb_Lojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha uma Loja para Calcular os Compostos"), QStringLiteral("Seleção de Loja"));
        return;
    }
    const int loja = TFuncGerais::So_NumerosT(cb_Lojas->currentText().left(2)).toInt();
    QString itens;
    janelas::Falha falha{.local = QStringLiteral("Erro Select frm_Produtos, sel_Produtos_005")};
    if (m_umaLoja)
    {
        falha.texto = t("Erro de Conexão com Servidor/Internet na Consulta");
        falha.titulo.clear();
    }
    if (!janelas::passoBanco(this, falha, [&] {
            DataModulo1->Conecta();
            itens = catalog::ProdutosSql(DataModulo1->FDConnection1).leComposto(qint64(codigoProduto), loja);
        }))
        return;
    TFuncGerais::RecalculaComposto(Grid_Kit, itens);
    RecalcComp();
}

// ---- checks before the save

void TProdutosAltBase::btnSalvarClick()
{
    if (!Confirma(t("Deseja Gravar ?")))
        return;
    avisosDaGravacao();
    if (!pegaDescricaoProduto())
        return;
    pGrupoFamilia = QStringLiteral("0");
    for (int r = 1; r < Grid_Vinculos->RowCount() && pGrupoFamilia == u"0"; ++r)
        if (Grid_Vinculos->Cells(2, r) == u"OK" && Grid_Vinculos->Cells(1, r).trimmed().size() > 1)
            pGrupoFamilia = QStringLiteral("1");
    if (!public_GerouDescricao)
    {
        Mensagem(t("Pressione ENTER p/Gerar Descrição"), t("Descrição"));
        PageControl1->setCurrentIndex(0);
        btn_GeraDescricao->setFocus();
        return;
    }
    if (!validacoes())
        return;
    if (gravacao)
        gravacao();
}

// ---- the save

catalog::alteracao::Alteracao TProdutosAltBase::montaAlteracao()
{
    namespace alt = catalog::alteracao;
    const auto numero = [](const QLineEdit *e) { return QVariant::fromValue(leitura::valor(e->text())); };
    const auto texto = [](const QString &v) { return QVariant(v); };
    const auto inteiro = [](qint64 v) { return QVariant(v); };
    const auto flag = [](const QCheckBox *c) { return QVariant(c->isChecked() ? QStringLiteral("1") : QStringLiteral("0")); };
    const auto data = [](const QLineEdit *e) { return QVariant(alt::dataGravada(e->text()).value_or(QString())); };
    const int tipo = Cb_TipoProduto->currentIndex();
    const bool composto = tipo == catalog::codigos::TipoComposto;
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());

    alt::Alteracao a;
    a.id = lbl_Id->text().trimmed().toLongLong();
    a.hoje = hoje;
    const QVariant valores[] = {
        texto(edt_DescProd->text().trimmed().left(50)),
        texto(TFuncGerais::completaZerosEsquerda(pcId_IdentProd, 7)),
        texto(TFuncGerais::completaZerosEsquerda(pcId_IdentMarca, 7)),
        texto(TFuncGerais::completaZerosEsquerda(pcId_IdentUnidade, 7)),
        texto(inclusao::chaveFamilia(pcId_IdentProd, pcId_IdentMarca, pcId_IdentUnidade,
                                     edt_QtdUnidade->text().trimmed())),
        texto(pGrupoFamilia),
        flag(Ck_ImpGondola),
        flag(Ck_ControlaEstoque),
        flag(Ck_Sazonal),
        data(edt_IniSazo),
        data(edt_FimSazo),
        texto(edt_Categoria->text()),
        texto(fornecedores::chaveParceiro(edt_CnpjFab->text())),
        texto(hoje),
        data(edt_FimPromo),
        numero(edt_PrecoPromo),
        numero(edt_PrecoPadrao),
        inteiro(tipo),
        inteiro(Cb_IntFra->currentIndex()),
        inteiro(Cb_ConfPeso->currentIndex()),
        inteiro(1),
        texto(edt_Validade->text()),
        inteiro(Ck_Controlado->isChecked() ? 1 : 0),
        texto(edt_RegMS->text()),
        inteiro(Ck_SolicitaVendedor->isChecked() ? 1 : 0),
        inteiro(Cb_TipComissao->currentIndex()),
        numero(edt_Comissao),
        inteiro(Rd_Multiplicacao->ItemIndex()),
        inteiro(Cb_PermiteDesconto->currentIndex()),
        numero(edt_QtdMinima),
        inteiro(TFuncGerais::So_NumerosT(edt_DiasReposicao->text()).left(9).toLongLong()),
        texto(edt_Mensagem->text()),
        inteiro(Rd_OrigemProduto->ItemIndex()),
        inteiro(cmb_ClassMerc->currentIndex()),
        texto(edt_NCM->text()),
        texto(edt_Cest->text()),
        inteiro(cmb_Origem->currentIndex()),
        inteiro(TFuncGerais::Le_Campo(1, perfilDoItem(cmb_PerfilFiscal)).trimmed().toLongLong()),
        texto(edt_Beneficio->text().toUpper()),
        texto(edt_Cfop->text()),
        numero(edt_IcmFora),
        inteiro(Cb_ModBc->currentText().left(1).toLongLong()),
        inteiro(Cb_ModBcSt->currentText().left(1).toLongLong()),
        numero(edt_Icms10),
        numero(edt_RedBc10),
        numero(edt_IcmsSt),
        numero(edt_RedBcSt),
        numero(edt_Mva),
        numero(edt_MvaFora),
        numero(edt_IPI),
        numero(edt_Fecp),
        inteiro(Ck_eCommerce->isChecked() ? 1 : 0),
        inteiro(Rd_TipoEstoque->ItemIndex()),
        inteiro(Rd_TipoCarga->ItemIndex()),
        data(edt_IniPromoEcommerce),
        data(edt_FimPromoEcommerce),
        numero(edt_VendaEcommerce),
        texto(tipo == catalog::codigos::TipoKit || composto ? QString::number(tipo) : QStringLiteral("1")),
        texto(edt_Gondola->text().trimmed().left(40)),
        inteiro(cmb_CstPisCof->currentIndex()),
        inteiro(Cmb_CstIpi->currentIndex()),
        texto(edt_NatRec->text()),
        texto(edt_Cst_30_90->text()),
        texto(cb_Unidade->currentText()),
        numero(edt_Fator),
        numero(edtPesoBruto),
        numero(edtAltura),
        numero(edtLargura),
        numero(edtComprimento),
        numero(edt_QtdUnidade),
        numero(edt_Peso_Liq),
        inteiro(composto ? Cb_GanhoPerda->currentIndex() : 2),
        composto ? numero(edt_GanhoPerda) : QVariant::fromValue(Money()),
        texto(composto ? TimePicker1->time().toString(QStringLiteral("hh:mm:ss")) : QStringLiteral("00:00:00")),
        QVariant::fromValue(leitura::valor(edt_Markup->text())),
        inteiro(TFuncGerais::So_NumerosT(edtIdCbs->text()).left(9).toLongLong()),
    };
    const QStringList &colunas = alt::colunasAlteradas();
    Q_ASSERT(colunas.size() == int(std::size(valores)));
    for (int i = 0; i < colunas.size(); ++i)
        a.produto << std::pair{colunas[i], valores[i]};

    a.ecommerce = Ck_eCommerce->isChecked();
    a.web.descricao = edt_DescExport->text();
    a.web.detalhe = MemoDesc->toPlainText();
    a.web.depSec = edtDepSec->text();
    a.web.imagem = pNomeImagem;
    a.imagem = bytesImagem;
    a.grupoFamilia = pGrupoFamilia == u"1";
    for (int r = 1; r < Grid_Vinculos->RowCount(); ++r)
        if (Grid_Vinculos->Cells(1, r).trimmed().size() > 2 && !Grid_Vinculos->Cells(0, r).trimmed().isEmpty())
            a.membros << inclusao::MembroFamilia{Grid_Vinculos->Cells(0, r).trimmed().toLongLong(),
                                                 Grid_Vinculos->Cells(2, r) == u"OK"};
    a.complemento = QStringLiteral("Id: ") + lbl_Id->text().trimmed() + QStringLiteral(" Desc: ") + lbl_descricao->text();
    return a;
}

void TProdutosAltBase::gravaAlteracao()
{
    namespace alt = catalog::alteracao;
    aguarde(true);
    if (Cb_GanhoPerda->currentIndex() == 2)
        edt_GanhoPerda->setText(QStringLiteral("0"));
    if (Cb_TipoProduto->currentIndex() != catalog::codigos::TipoComposto)
        TimePicker1->setTime(QTime(0, 0));
    if (bPublic_AtualizacaoFiscal)
        edt_FimPromo->setText(relogio::hoje().toString(QStringLiteral("dd/MM/yy")));
    alt::Alteracao a = montaAlteracao();
    completaAlteracao(a);
    if (!DataModulo1->FDConnection1.connected() && !DataModulo1->Conecta())
    {
        aguarde(false);
        return;
    }
    const alt::ResultadoAlteracao r = alt::gravaAlteracao(*DataModulo1, a);
    aguarde(false);
    switch (r.etapa)
    {
    case alt::ResultadoAlteracao::Gravado:
        break;
    case alt::ResultadoAlteracao::Produto:
        produtoRecusado(r.erro);
        return;
    case alt::ResultadoAlteracao::Ecommerce:
        Mensagem(t("Não Foi Possível Gravar eCommerce, Tente Novamente"));
        DataModulo1->GravaErro(QStringLiteral("Erro Gravação eCommerce frm_Produtos"), r.erro);
        return;
    case alt::ResultadoAlteracao::Familia:
        janelas::avisaSemConexao(this);
        Mensagem(t("Erro de Atualização Produtos Família"), t("Erro Gravando Tabela "));
        return;
    case alt::ResultadoAlteracao::Imagem:
        Mensagem(t("Erro de Conexão c/ Servidor/Internet 2 ") + caminhoImagem, t("Acesso ao Banco de Dados"));
        DataModulo1->GravaErro(QStringLiteral("Erro Insert frm_Produtos, Imagem"), r.erro);
        DataModulo1->Desconecta();
        return;
    case alt::ResultadoAlteracao::Extra:
    {
        const alt::PassoExtra &p = a.extras[std::size_t(r.extra)];
        Mensagem(p.falha + r.erro, p.titulo);
        if (!p.local.isEmpty())
            DataModulo1->GravaErro(p.local, r.erro);
        return;
    }
    case alt::ResultadoAlteracao::Log:
        Mensagem(t("Não Foi Possível Gravar, Tente Novamente"));
        Mensagem(r.erro, t("Erro Gravando Tabela "));
        return;
    }
    gravou();
    close();
}

void TProdutosAltBase::gravou()
{
    Mensagem(t("Cadastro Atualizado !"), t("Gravação Produtos"));
}

void TProdutosAltBase::produtoRecusado(const QString &erro)
{
    Mensagem(t("Não Foi Possível Gravar, Tente Novamente"));
    Mensagem(t("Erro de Gravação Produtos 1 ") + erro);
}

// ---- description and family

bool TProdutosAltBase::pegaDescricaoProduto()
{
    const auto escolhido = [](const QComboBox *c) { return c->currentIndex() < 0 ? QString() : c->currentText(); };
    const inclusao::Descricao d =
        inclusao::geraDescricao(escolhido(Cb_IdentProd), escolhido(Cb_Marca), escolhido(Cb_IdentUnidade),
                                edt_QtdUnidade->text(), edt_DescComplementar->text());
    if (!d.ok())
    {
        Mensagem(d.mensagem, d.titulo);
        PageControl1->setCurrentIndex(0);
        QWidget *foco[] = {btn_GeraDescricao, Cb_IdentProd, Cb_Marca, Cb_IdentUnidade, edt_DescComplementar,
                           edt_QtdUnidade};
        foco[d.foco]->setFocus();
        return false;
    }
    pcId_IdentProd = d.codNome;
    pcId_IdentMarca = d.codMarca;
    pcId_IdentUnidade = d.codUnidade;
    edt_QtdUnidade->setText(d.quantidade);
    BuscaFamilia(d.chave, t("Família"));
    edt_DescProd->setText(d.texto);
    if (edt_Gondola->text().size() < 2)
        edt_Gondola->setText(d.texto.trimmed().left(40));
    return true;
}

void TProdutosAltBase::btn_GeraDescricaoClick()
{
    if (!pegaDescricaoProduto())
        return;
    public_GerouDescricao = true;
    edt_Gondola->setFocus();
}

bool TProdutosAltBase::BuscaFamilia(const QString &valor, const QString &lTipo)
{
    return fiscais->BuscaFamilia(valor, lTipo);
}

// ---- tax profile and fiscal integration

namespace
{
inclusao::CamposPerfil camposPerfil(TProdutosAltBase *w)
{
    inclusao::CamposPerfil c = inclusao::CamposPerfil::completos(w);
    c.Cb_ModBc = nullptr; // the profile's base mode stays out of these windows
    return c;
}
} // namespace

void TProdutosAltBase::TransfCamposFiscais()
{
    inclusao::TransfCamposFiscais(camposPerfil(this));
}

void TProdutosAltBase::ImagemFiscalClick()
{
    bPublic_AtualizacaoFiscal = false;
    inclusao::RespostaFiscal r;
    if (!inclusao::consultaRevisao(this, edtEanCopia->text(), false, r) || !Confirma(t("Atualiza Dados Fiscais ?")))
        return;
    aplicaIntegracao(r);
}

void TProdutosAltBase::aplicaIntegracao(const inclusao::RespostaFiscal &r)
{
    if (inclusao::aplicaRevisaoFiscal(*this, camposPerfil(this), r))
    {
        bPublic_AtualizacaoFiscal = true;
        edtUltFiscal->setText(relogio::hoje().toString(QStringLiteral("dd/MM/yy")));
    }
    cmb_PerfilFiscal->setFocus();
}

// ---- season dates and the picture

void TProdutosAltBase::edt_IniSazoKeyPress(QLineEdit *campo)
{
    const QString d = TFuncGerais::So_NumerosT(campo->text());
    if (campo->text().trimmed().isEmpty() || d.size() < 4)
        return;
    const int dia = d.left(2).toInt(), mes = d.mid(2, 2).toInt();
    static const int dias[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (mes < 1 || mes > 12)
    {
        Mensagem(t("Mês Inválido"), t("Entrada Sazonalidade"));
        campo->clear();
        return;
    }
    if (dia > dias[mes - 1])
    {
        Mensagem(t("Dia Inválido"), t("Entrada Sazonalidade"));
        campo->clear();
        return;
    }
    // A year typed in full stays in full.
    campo->setText(d.left(2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, d.size() >= 8 ? 4 : 2));
}

void TProdutosAltBase::btc_ImagemClick()
{
    const QString arquivo =
        ui::openFileName(t("Selecione a Imagem"), configuracao().dirExe, QStringLiteral("JPEG (*.jpg)"), this);
    if (arquivo.isEmpty())
        return;
    bool grande = false;
    if (leImagem(arquivo, limiteImagem(), Img_Produto01, Img_Produto02, bytesImagem, pNomeImagem, grande))
        caminhoImagem = arquivo;
    else if (grande)
        Mensagem(t("O tamanho máximo da imagem não deve ultrapassar %1 Kbytes.").arg(limiteImagem() / 1000),
                 t("Cadastro de produto."));
}

// ---- sub-records

void TProdutosAltBase::btc_IncluiEanClick()
{
    subRegistros().btc_IncluiEanClick();
}

void TProdutosAltBase::btc_IncFornecClick()
{
    subRegistros().btc_IncFornecClick();
}

void TProdutosAltBase::btc_KitClick()
{
    subRegistros().btc_KitClick();
}

inclusao::SubRegistros TProdutosAltBase::subRegistros()
{
    inclusao::SubRegistros s;
    s.janela = this;
    s.alteracao = true;
    s.Grid_Ean = Grid_Ean;
    s.Grid_Fornec = Grid_Fornec;
    s.Grid_Kit = Grid_Kit;
    s.edt_PrecoPadrao = edt_PrecoPadrao;
    s.Cb_TipoProduto = Cb_TipoProduto;
    s.Cb_GanhoPerda = Cb_GanhoPerda;
    s.edt_GanhoPerda = edt_GanhoPerda;
    s.id = [this] { return lbl_Id->text(); };
    s.descricao = [this] { return lbl_descricao->text(); };
    s.ecommerce = [this] {
        Public_TemEcommerce = Ck_eCommerce->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
        return Ck_eCommerce->isChecked();
    };
    s.depoisKit = [this] {
        cb_Lojas->setCurrentIndex(cb_Lojas->count() > 0 ? 0 : -1);
        btn_RecalculaClick();
    };
    return s;
}

void TProdutosAltBase::btnCopiaEanClick()
{
    const QString ean = edtEanCopia->text().trimmed();
    if (ean.size() <= 2)
        return;
    QGuiApplication::clipboard()->setText(ean);
    Mensagem(QStringLiteral("Ean ") + ean + QStringLiteral(" Copiado"));
}

bool TProdutosAltBase::falha(const QString &texto, const QString &titulo, int aba, QWidget *foco, bool habilita)
{
    Mensagem(texto, titulo);
    if (aba >= 0)
        PageControl1->setCurrentIndex(aba);
    if (habilita)
        foco->setEnabled(true);
    foco->setFocus();
    return false;
}

bool TProdutosAltBase::validaSazonal()
{
    if (!Ck_Sazonal->isChecked())
    {
        edt_IniSazo->clear();
        edt_FimSazo->clear();
        return true;
    }
    const int inicio = catalog::alteracao::diaSazonal(edt_IniSazo->text());
    if (inicio < 0)
        return falha(t("Início de Sazonalidade Inválida"), TituloProduto, 0, edt_IniSazo);
    // A date the save could not store is refused here, before anything is written.
    if (!catalog::alteracao::dataGravada(edt_IniSazo->text()))
        return falha(t("Início de Sazonalidade Inválida"), TituloProduto, 0, edt_IniSazo);
    const int fim = catalog::alteracao::diaSazonal(edt_FimSazo->text());
    if (fim < 0 || !catalog::alteracao::dataGravada(edt_FimSazo->text()))
        return falha(t("Fim de Sazonalidade Inválida"), TituloProduto, 0, edt_FimSazo);
    // A season ends on or after its start within the year, as the inclusion accepts it.
    if (fim < inicio)
        return falha(t("Fim de Sazonalidade maior que Início"), TituloProduto, 0, edt_FimSazo);
    return true;
}

bool TProdutosAltBase::validacoes()
{
    if (cb_Unidade->currentIndex() < 0)
        return falha(t("Identifique a Unidade Padrão"), TituloUnidade, 0, cb_Unidade, false);
    if (leitura::valor(edt_Fator->text()) <= Money())
        return falha(t("Identifique o Fator de Conversão"), TituloUnidade, 0, edt_Fator);
    if (edt_DescProd->text().trimmed().size() < 3)
        return falha(t("Gere a Descrição do Produto"), TituloDescricao, 0, btn_GeraDescricao);
    if (Cb_IdentProd->currentIndex() < 0)
        return falha(t("Identifique o Produto"), TituloDescricao, 0, Cb_IdentProd);
    if (Cb_Marca->currentIndex() < 0)
        return falha(t("Identifique a Marca"), TituloDescricao, 0, Cb_Marca);
    if (Cb_IdentUnidade->currentIndex() < 0)
        return falha(t("Identifique a Unidade"), TituloDescricao, 0, Cb_IdentUnidade);
    const bool semMarkup = leitura::valor(edt_Markup->text()) <= Money();
    if (!markupNoFim() && semMarkup)
        return falha(t("Informe o Markup"), QString(), 0, edt_Markup);
    if (edt_QtdUnidade->text().trimmed().isEmpty())
        return falha(t("Identifique a Quantidade na Unidade"), TituloDescricao, 0, edt_QtdUnidade);
    if (edt_Categoria->text().trimmed().size() < 11)
        return falha(t("Identifique a Categoria"), QStringLiteral("Validações Categoria"), 0, btc_ConsCategoria);
    if (edt_CnpjFab->text().trimmed().size() < 11)
        return falha(t("Identifique o Fabricante"), TituloProduto, 0, btc_ConsFab);
    if (markupNoFim() && semMarkup)
        return falha(t("Informe o Markup"), QString(), -1, edt_Markup, false);
    if (!validaSazonal())
        return false;
    // A kit or composite needs at least one item; the grid always keeps its empty rows.
    bool temItem = false;
    for (int r = 1; r < Grid_Kit->RowCount() && !temItem; ++r)
        temItem = !Grid_Kit->Cells(0, r).trimmed().isEmpty();
    if (Cb_TipoProduto->currentIndex() > 2 && !temItem)
        return falha(t("Informe os Itens p/ Kit/Compostos"), TituloProduto, 1, btc_Kit);
    edt_Validade->setText(Cb_IntFra->currentIndex() == 1
                              ? TFuncGerais::completaZerosEsquerda(edt_Validade->text().trimmed(), 3)
                              : QStringLiteral("000"));
    if (Ck_Controlado->isChecked() && edt_RegMS->text().trimmed().size() < 8)
        return falha(t("Informe o Registro no Ministério da Saúde"), TituloProduto, 1, edt_RegMS);
    if (edt_NCM->text().trimmed().size() < 8)
        return falha(t("Informe o Código NCM"), TituloProduto, 2, edt_NCM);
    if (cmb_Origem->currentIndex() < 0)
        return falha(t("Informe a Origem"), TituloProduto, 2, cmb_Origem);
    if (cmb_PerfilFiscal->currentIndex() < 0)
        return falha(t("Informe o Perfil Fiscal"), TituloProduto, 2, cmb_PerfilFiscal);
    if (edt_Cfop->text().size() < 4)
        return falha(t("Informe o Cfop Saída Interna"), TituloProduto, 2, edt_Cfop, false);
    if (edt_CstVarejo->text() == u"60" && edt_Cfop->text() != u"5405")
    {
        Mensagem(t("Para CST 60 use Cfop 5405"), TituloProduto);
        PageControl1->setCurrentIndex(2);
    }
    return true;
}
