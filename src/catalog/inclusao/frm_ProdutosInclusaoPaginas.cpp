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

// Identity, description, family, barcodes and stores.
void TfrmProdutosInclusao::montaAbaBase(QWidget *a0)
{
    using namespace catalog::codigos;
    const auto rot = [](const char *texto, QWidget *dono) { return janelas::rotulo(t(texto), dono); };
    criaIdentificacao(a0);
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
