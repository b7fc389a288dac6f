#include "catalog/lojas/ProdLojasTextos.h"
#include "catalog/lojas/frm_ProdLojas.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

// The pages of the product-in-store window: its data and its warehouse.

namespace
{
const QStringList Localizacoes = {QStringLiteral("0-Lado Direito "),
                                  QStringLiteral("1-Lado Esquerdo"),
                                  QStringLiteral("2-Cabeça de Gondola, Entrada"),
                                  QStringLiteral("3-Cabeça de Gondola, Final"),
                                  QStringLiteral("4-Refrigerados"),
                                  QStringLiteral("5-Congelados"),
                                  QStringLiteral("6-Salgados"),
                                  QStringLiteral("7-Outros")};
const QStringList Lados = {QStringLiteral("0 Lado Direito"), QStringLiteral("1 Lado Esquerdo")};

QLineEdit *caixaProdLojas(QWidget *pai, const QString &nome, int maximo = 0, bool editavel = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setReadOnly(!editavel);
    if (maximo > 0)
        TFormBase::setMaxLength(e, maximo);
    return e;
}

// A titled group of the data page and its grid.
std::pair<QGroupBox *, QGridLayout *> grupoProdLojas(QWidget *pagina, const QString &titulo)
{
    auto *g = new QGroupBox(titulo, pagina);
    return {g, new QGridLayout(g)};
}

// A caption above its box, at row `linha` of captioned boxes.
void poeProdLojas(QGridLayout *g, int linha, int coluna, const QString &texto, QWidget *w)
{
    g->addWidget(janelas::rotulo(texto, g->parentWidget()), linha * 2, coluna);
    g->addWidget(w, linha * 2 + 1, coluna);
}
} // namespace

void TfrmProdLojas::setupUi()
{
    setObjectName(QStringLiteral("frmProdLojas"));
    setWindowTitle(prodlojas::CaptionProdLojas);

    lbl_Id = new QLabel(this);
    lbl_Id->setObjectName(QStringLiteral("lbl_Id"));
    lbl_descricao = new QLabel(this);
    lbl_descricao->setObjectName(QStringLiteral("lbl_descricao"));
    lbl_Loja = new QLabel(this);
    lbl_Loja->setObjectName(QStringLiteral("lbl_Loja"));
    for (QLabel *l : {lbl_Id, lbl_descricao, lbl_Loja})
    {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    lblEspera = new QLabel(QStringLiteral("Acesso ao Banco ..."), this);
    lblEspera->setObjectName(QStringLiteral("lblEspera"));
    lblEspera->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    lblEspera->hide();

    btnSalvar = new QPushButton(QStringLiteral("Gravar"), this);
    btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    btnDesfaz = new QPushButton(QStringLiteral("Desfazer"), this);
    btnDesfaz->setObjectName(QStringLiteral("btnDesfaz"));
    // Kept hidden and disabled: the emergency stock zeroing is offered to nobody.
    btnZeraEstoque = new QPushButton(QStringLiteral("Zera Estoque"), this);
    btnZeraEstoque->setObjectName(QStringLiteral("btnZeraEstoque"));
    btnZeraEstoque->setEnabled(false);
    btnZeraEstoque->hide();
    for (QPushButton *b : {btnSalvar, btnDesfaz, btnZeraEstoque})
        b->setAutoDefault(false);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(paginaDados(), QStringLiteral("Dados Complementares Produto - Loja"));
    PageControl1->addTab(paginaDeposito(), QStringLiteral("Dados Depósito e Gondola (Loja)"));

    Timer1 = new QTimer(this);
    Timer1->setSingleShot(true);
    Timer1->setInterval(800);

    auto *topo = new QHBoxLayout;
    topo->addWidget(janelas::rotulo(QStringLiteral("Produto:"), this));
    topo->addWidget(lbl_Id);
    topo->addWidget(lbl_descricao, 1);
    topo->addWidget(janelas::rotulo(QStringLiteral("Loja:"), this));
    topo->addWidget(lbl_Loja, 1);
    topo->addWidget(lblEspera);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnZeraEstoque);
    botoes->addStretch(1);
    botoes->addWidget(btnSalvar);
    botoes->addWidget(btnDesfaz);
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(PageControl1, 1);
    v->addLayout(botoes);
}

QWidget *TfrmProdLojas::paginaDados()
{
    auto *p = new QWidget;
    const auto grupo = [p](const QString &titulo) { return grupoProdLojas(p, titulo); };
    const auto poe = poeProdLojas;

    edt_Minimo = caixaProdLojas(p, QStringLiteral("edt_Minimo"), 8, true);
    edt_Ideal = caixaProdLojas(p, QStringLiteral("edt_Ideal"), 8, true);
    edt_quebra = caixaProdLojas(p, QStringLiteral("edt_quebra"), 6, true);
    ck_Compra = new QCheckBox(QStringLiteral("Loja pode Comprar "), p);
    ck_Compra->setObjectName(QStringLiteral("ck_Compra"));
    ck_Vende = new QCheckBox(QStringLiteral("Produto Vendido nessa Loja"), p);
    ck_Vende->setObjectName(QStringLiteral("ck_Vende"));
    ck_Compra->setChecked(true);
    ck_Vende->setChecked(true);
    auto [gQtd, lQtd] = grupo(QStringLiteral("Quantidades"));
    poe(lQtd, 0, 0, QStringLiteral("Qtd.Mínima"), edt_Minimo);
    poe(lQtd, 0, 1, QStringLiteral("Qtd.Ideal"), edt_Ideal);
    poe(lQtd, 0, 2, QStringLiteral("Quebra Estimada %"), edt_quebra);
    lQtd->addWidget(ck_Compra, 2, 0, 1, 2);
    lQtd->addWidget(ck_Vende, 2, 2);

    edt_Venda = caixaProdLojas(p, QStringLiteral("edt_Venda"));
    edt_CustUnit = caixaProdLojas(p, QStringLiteral("edt_CustUnit"));
    edt_CustImpo = caixaProdLojas(p, QStringLiteral("edt_CustImpo"));
    edt_CustMed = caixaProdLojas(p, QStringLiteral("edt_CustMed"));
    edt_CustFisc = caixaProdLojas(p, QStringLiteral("edt_CustFisc"));
    edt_CustFisc->hide();
    edt_MarkupUnit = caixaProdLojas(p, QStringLiteral("edt_MarkupUnit"));
    edt_MargemUnit = caixaProdLojas(p, QStringLiteral("edt_MargemUnit"));
    edt_MarkupImpo = caixaProdLojas(p, QStringLiteral("edt_MarkupImpo"));
    edt_MargemImpo = caixaProdLojas(p, QStringLiteral("edt_MargemImpo"));
    edt_CustOper = caixaProdLojas(p, QStringLiteral("edt_CustOper"));
    edt_CustImpOper = caixaProdLojas(p, QStringLiteral("edt_CustImpOper"));
    edt_MarkupOper = caixaProdLojas(p, QStringLiteral("edt_MarkupOper"));
    edt_MargemOper = caixaProdLojas(p, QStringLiteral("edt_MargemOper"));
    auto [gPreco, lPreco] = grupo(QStringLiteral("Preço e Custos"));
    poe(lPreco, 0, 0, QStringLiteral("Venda"), edt_Venda);
    poe(lPreco, 0, 1, QStringLiteral("Custo Médio"), edt_CustMed);
    poe(lPreco, 0, 2, QStringLiteral("% Cust.Operacional"), edt_CustOper);
    poe(lPreco, 1, 0, QStringLiteral("Custo Unitário"), edt_CustUnit);
    poe(lPreco, 1, 1, QStringLiteral("MarKup %"), edt_MarkupUnit);
    poe(lPreco, 1, 2, QStringLiteral("Margem %"), edt_MargemUnit);
    poe(lPreco, 2, 0, QStringLiteral("Custo c/Impostos"), edt_CustImpo);
    poe(lPreco, 2, 1, QStringLiteral("MarKup %"), edt_MarkupImpo);
    poe(lPreco, 2, 2, QStringLiteral("Margem %"), edt_MargemImpo);
    poe(lPreco, 3, 0, QStringLiteral("Cust Imp+Cust.Oper"), edt_CustImpOper);
    poe(lPreco, 3, 1, QStringLiteral("MarKup %"), edt_MarkupOper);
    poe(lPreco, 3, 2, QStringLiteral("Margem %"), edt_MargemOper);

    edt_VendaMedia = caixaProdLojas(p, QStringLiteral("edt_VendaMedia"));
    edt_IniAbc = caixaProdLojas(p, QStringLiteral("edt_IniAbc"), 10, true);
    edt_FimAbc = caixaProdLojas(p, QStringLiteral("edt_FimAbc"), 10, true);
    btc_VendaMedia = new QPushButton(QStringLiteral("Recalcula Venda Média Diária"), p);
    btc_VendaMedia->setObjectName(QStringLiteral("btc_VendaMedia"));
    edt_Abc = caixaProdLojas(p, QStringLiteral("edt_Abc"));
    edt_AbcIni = caixaProdLojas(p, QStringLiteral("edt_AbcIni"), 10, true);
    edt_AbcFim = caixaProdLojas(p, QStringLiteral("edt_AbcFim"), 10, true);
    btc_Abc = new QPushButton(QStringLiteral("Recalcula ABC de Vendas "), p);
    btc_Abc->setObjectName(QStringLiteral("btc_Abc"));
    btc_VendaMedia->setAutoDefault(false);
    btc_Abc->setAutoDefault(false);
    auto [gEst, lEst] = grupo(QStringLiteral("Estatísticas de Venda"));
    poe(lEst, 0, 0, QStringLiteral("Venda Média Dia"), edt_VendaMedia);
    poe(lEst, 0, 1, QStringLiteral("Dt Inicial Últ. Venda Média"), edt_IniAbc);
    poe(lEst, 0, 2, QStringLiteral("Dt Final Últ. Venda Média"), edt_FimAbc);
    lEst->addWidget(btc_VendaMedia, 1, 3);
    poe(lEst, 1, 0, QStringLiteral("ABC de Pareto"), edt_Abc);
    poe(lEst, 1, 1, QStringLiteral("Data Inicial Último ABC"), edt_AbcIni);
    poe(lEst, 1, 2, QStringLiteral("Data Final Último ABC"), edt_AbcFim);
    lEst->addWidget(btc_Abc, 3, 3);

    edt_AltData = caixaProdLojas(p, QStringLiteral("edt_AltData"));
    edt_DatCad = caixaProdLojas(p, QStringLiteral("edt_DatCad"));
    edt_DatPreco = caixaProdLojas(p, QStringLiteral("edt_DatPreco"));
    edt_AltCusto = caixaProdLojas(p, QStringLiteral("edt_AltCusto"));
    edt_Qtest = caixaProdLojas(p, QStringLiteral("edt_Qtest"));
    edt_UltCompra = caixaProdLojas(p, QStringLiteral("edt_UltCompra"));
    edt_UltVenda = caixaProdLojas(p, QStringLiteral("edt_UltVenda"));
    auto [gDatas, lDatas] = grupo(QStringLiteral("Datas e Estoque"));
    poe(lDatas, 0, 0, QStringLiteral("Última Alteração"), edt_AltData);
    poe(lDatas, 0, 1, QStringLiteral("Cadastramento"), edt_DatCad);
    poe(lDatas, 0, 2, QStringLiteral("Última Alt.Preço"), edt_DatPreco);
    poe(lDatas, 0, 3, QStringLiteral("Última Alteração de Custo"), edt_AltCusto);
    poe(lDatas, 1, 0, QStringLiteral("Qt.Estoque Und"), edt_Qtest);
    poe(lDatas, 1, 1, QStringLiteral("Última Compra"), edt_UltCompra);
    poe(lDatas, 1, 2, QStringLiteral("Última Venda"), edt_UltVenda);

    const auto [gCompra, gImp] = gruposFiscais(p);

    auto *g = new QGridLayout(p);
    g->addWidget(gQtd, 0, 0);
    g->addWidget(gDatas, 0, 1);
    g->addWidget(gPreco, 1, 0);
    g->addWidget(gCompra, 1, 1);
    g->addWidget(gEst, 2, 0);
    g->addWidget(gImp, 2, 1);
    g->setRowStretch(3, 1);
    return p;
}

// The last purchase's and the product's taxes, two groups of the data page.
std::pair<QGroupBox *, QGroupBox *> TfrmProdLojas::gruposFiscais(QWidget *p)
{
    const auto grupo = [p](const QString &titulo) { return grupoProdLojas(p, titulo); };
    const auto poe = poeProdLojas;
    edt_Cgcu = caixaProdLojas(p, QStringLiteral("edt_Cgcu"));
    edt_Fornecedor = caixaProdLojas(p, QStringLiteral("edt_Fornecedor"));
    edt_Notau = caixaProdLojas(p, QStringLiteral("edt_Notau"));
    edt_OrigemNf = caixaProdLojas(p, QStringLiteral("edt_OrigemNf"));
    edt_CstNf = caixaProdLojas(p, QStringLiteral("edt_CstNf"));
    edt_CfopNf = caixaProdLojas(p, QStringLiteral("edt_CfopNf"));
    edt_BaseIcmsNf = caixaProdLojas(p, QStringLiteral("edt_BaseIcmsNf"));
    edt_RedBcNf = caixaProdLojas(p, QStringLiteral("edt_RedBcNf"));
    edt_PIcmsNf = caixaProdLojas(p, QStringLiteral("edt_PIcmsNf"));
    edt_VIcmsNf = caixaProdLojas(p, QStringLiteral("edt_VIcmsNf"));
    edt_FecpNf = caixaProdLojas(p, QStringLiteral("edt_FecpNf"));
    auto [gCompra, lCompra] = grupo(QStringLiteral("Última Compra"));
    poe(lCompra, 0, 0, QStringLiteral("Cnpj Última Compra"), edt_Cgcu);
    lCompra->addWidget(janelas::rotulo(QStringLiteral("Fornecedor"), p), 0, 1, 1, 3);
    lCompra->addWidget(edt_Fornecedor, 1, 1, 1, 3);
    poe(lCompra, 0, 4, QStringLiteral("Número  da Nota"), edt_Notau);
    poe(lCompra, 1, 0, QStringLiteral("Origem "), edt_OrigemNf);
    poe(lCompra, 1, 1, QStringLiteral("CST"), edt_CstNf);
    poe(lCompra, 1, 2, QStringLiteral("CFOP"), edt_CfopNf);
    poe(lCompra, 1, 3, QStringLiteral("Base ICMS"), edt_BaseIcmsNf);
    poe(lCompra, 1, 4, QStringLiteral("Red.BC"), edt_RedBcNf);
    poe(lCompra, 2, 0, QStringLiteral("% ICMS"), edt_PIcmsNf);
    poe(lCompra, 2, 1, QStringLiteral("Valor ICMS"), edt_VIcmsNf);
    poe(lCompra, 2, 2, QStringLiteral("Fecp Compra"), edt_FecpNf);

    edt_PerfFiscal = caixaProdLojas(p, QStringLiteral("edt_PerfFiscal"));
    edt_IcmsProd = caixaProdLojas(p, QStringLiteral("edt_IcmsProd"));
    edt_CstIcmsProd = caixaProdLojas(p, QStringLiteral("edt_CstIcmsProd"));
    edt_RedBcProd = caixaProdLojas(p, QStringLiteral("edt_RedBcProd"));
    edt_FecpProd = caixaProdLojas(p, QStringLiteral("edt_FecpProd"));
    edt_CstPisCofProd = caixaProdLojas(p, QStringLiteral("edt_CstPisCofProd"));
    ck_CredIcms = new QCheckBox(QStringLiteral("Permite Crédito ICMS"), p);
    ck_CredIcms->setObjectName(QStringLiteral("ck_CredIcms"));
    ck_CredIcms->setAttribute(Qt::WA_TransparentForMouseEvents);
    ck_CredIcms->setFocusPolicy(Qt::NoFocus);
    auto [gImp, lImp] = grupo(QStringLiteral("Impostos do Produto"));
    lImp->addWidget(janelas::rotulo(QStringLiteral("Perf.Fiscal"), p), 0, 0, 1, 3);
    lImp->addWidget(edt_PerfFiscal, 1, 0, 1, 3);
    poe(lImp, 1, 0, QStringLiteral("% ICMS"), edt_IcmsProd);
    poe(lImp, 1, 1, QStringLiteral("CST ICMS Produto"), edt_CstIcmsProd);
    poe(lImp, 1, 2, QStringLiteral("Red.BC"), edt_RedBcProd);
    poe(lImp, 2, 0, QStringLiteral("% Fecp"), edt_FecpProd);
    poe(lImp, 2, 1, QStringLiteral("CST Pis/Cof Produto"), edt_CstPisCofProd);
    lImp->addWidget(ck_CredIcms, 5, 2);
    return {gCompra, gImp};
}

QWidget *TfrmProdLojas::paginaDeposito()
{
    auto *p = new QWidget;
    auto poe = [p](QGridLayout *g, int linha, int coluna, const QString &texto, QWidget *w)
    {
        g->addWidget(janelas::rotulo(texto, p), linha * 2, coluna);
        g->addWidget(w, linha * 2 + 1, coluna);
    };
    auto grupo = [p](const QString &titulo) -> std::pair<QGroupBox *, QGridLayout *>
    {
        auto *g = new QGroupBox(titulo, p);
        return {g, new QGridLayout(g)};
    };

    rg_Localizacao = new TRadioGroup(QStringLiteral(" Localização Gondola (Entrada) "), Localizacoes, p);
    rg_Localizacao->setObjectName(QStringLiteral("rg_Localizacao"));
    rg_Localizacao->setItemIndex(7);
    rg_Lado = new TRadioGroup(QStringLiteral(" Lado "), Lados, p);
    rg_Lado->setObjectName(QStringLiteral("rg_Lado"));
    rg_Lado->setItemIndex(1);

    edt_DescGondola = caixaProdLojas(p, QStringLiteral("edt_DescGondola"), 35, true);
    edt_CompGond = caixaProdLojas(p, QStringLiteral("edt_CompGond"), 10, true);
    edt_AltGond = caixaProdLojas(p, QStringLiteral("edt_AltGond"), 10, true);
    edt_LargGond = caixaProdLojas(p, QStringLiteral("edt_LargGond"), 10, true);
    edt_AndGond = caixaProdLojas(p, QStringLiteral("edt_AndGond"), 8, true);
    edt_QtdGond = caixaProdLojas(p, QStringLiteral("edt_QtdGond"), 8, true);
    edt_QtdMinGond = caixaProdLojas(p, QStringLiteral("edt_QtdMinGond"), 8, true);
    auto [gGond, lGond] = grupo(QStringLiteral("Gondola"));
    lGond->addWidget(janelas::rotulo(QStringLiteral("Descrição / Localização Gondola"), p), 0, 0, 1, 3);
    lGond->addWidget(edt_DescGondola, 1, 0, 1, 3);
    poe(lGond, 1, 0, QStringLiteral("Comprimento (m)"), edt_CompGond);
    poe(lGond, 1, 1, QStringLiteral("Altura (m)"), edt_AltGond);
    poe(lGond, 1, 2, QStringLiteral("Largura (m)"), edt_LargGond);
    poe(lGond, 2, 0, QStringLiteral("Andar da Gondola"), edt_AndGond);
    poe(lGond, 2, 1, QStringLiteral("Quantidade na Gondola"), edt_QtdGond);
    poe(lGond, 2, 2, QStringLiteral("Qtd. Mínima na Gondola"), edt_QtdMinGond);

    edt_CompPrat = caixaProdLojas(p, QStringLiteral("edt_CompPrat"), 10, true);
    edt_AltPrat = caixaProdLojas(p, QStringLiteral("edt_AltPrat"), 10, true);
    edt_LargPrat = caixaProdLojas(p, QStringLiteral("edt_LargPrat"), 10, true);
    auto [gPrat, lPrat] = grupo(QStringLiteral("Prateleira"));
    poe(lPrat, 0, 0, QStringLiteral("Comprimento (m)"), edt_CompPrat);
    poe(lPrat, 0, 1, QStringLiteral("Altura (m)"), edt_AltPrat);
    poe(lPrat, 0, 2, QStringLiteral("Largura (m)"), edt_LargPrat);

    edt_PaleBase = caixaProdLojas(p, QStringLiteral("edt_PaleBase"), 8, true);
    edt_PaleAlt = caixaProdLojas(p, QStringLiteral("edt_PaleAlt"), 8, true);
    edt_PaleTotal = caixaProdLojas(p, QStringLiteral("edt_PaleTotal"), 8, true);
    edt_PalePeso = caixaProdLojas(p, QStringLiteral("edt_PalePeso"), 10, true);
    auto [gPale, lPale] = grupo(QStringLiteral("Palet"));
    poe(lPale, 0, 0, QStringLiteral("Quantidade Base"), edt_PaleBase);
    poe(lPale, 0, 1, QStringLiteral("Quantidade Altura"), edt_PaleAlt);
    poe(lPale, 0, 2, QStringLiteral("Total p/ Palet"), edt_PaleTotal);
    poe(lPale, 0, 3, QStringLiteral("Peso Palet (KG)"), edt_PalePeso);

    edt_TempMax = caixaProdLojas(p, QStringLiteral("edt_TempMax"), 10, true);
    edt_TempMin = caixaProdLojas(p, QStringLiteral("edt_TempMin"), 10, true);
    edt_Vida = caixaProdLojas(p, QStringLiteral("edt_Vida"), 8, true);
    edt_EmpilhaMax = caixaProdLojas(p, QStringLiteral("edt_EmpilhaMax"), 8, true);
    edt_Rua = caixaProdLojas(p, QStringLiteral("edt_Rua"), 20, true);
    edt_Predio = caixaProdLojas(p, QStringLiteral("edt_Predio"), 20, true);
    edt_Nivel = caixaProdLojas(p, QStringLiteral("edt_Nivel"), 3, true);
    ck_Perecivel = new QCheckBox(QStringLiteral("Prececível"), p);
    ck_Perecivel->setObjectName(QStringLiteral("ck_Perecivel"));
    ck_Perecivel->setChecked(true);
    ck_Fragil = new QCheckBox(QStringLiteral("Frágil"), p);
    ck_Fragil->setObjectName(QStringLiteral("ck_Fragil"));
    auto [gArm, lArm] = grupo(QStringLiteral("Armazenagem"));
    poe(lArm, 0, 0, QStringLiteral("Temperatura Máxima"), edt_TempMax);
    poe(lArm, 0, 1, QStringLiteral("Temperatura Mínima"), edt_TempMin);
    poe(lArm, 0, 2, QStringLiteral("Vida Útil em Dias"), edt_Vida);
    poe(lArm, 0, 3, QStringLiteral("Empilhamento Máximo"), edt_EmpilhaMax);
    poe(lArm, 1, 0, QStringLiteral("Rua"), edt_Rua);
    poe(lArm, 1, 1, QStringLiteral("Prédio"), edt_Predio);
    poe(lArm, 1, 2, QStringLiteral("Nível"), edt_Nivel);
    lArm->addWidget(ck_Perecivel, 4, 0);
    lArm->addWidget(ck_Fragil, 4, 1);

    for (QLineEdit *e :
         {edt_AndGond, edt_QtdGond, edt_QtdMinGond, edt_PaleBase, edt_PaleAlt, edt_PaleTotal, edt_Vida, edt_EmpilhaMax})
        setNumbersOnly(e);

    auto *g = new QGridLayout(p);
    g->addWidget(rg_Localizacao, 0, 0, 2, 1);
    g->addWidget(gGond, 0, 1);
    g->addWidget(gPrat, 1, 1);
    g->addWidget(rg_Lado, 2, 0);
    g->addWidget(gPale, 2, 1);
    g->addWidget(gArm, 3, 0, 1, 2);
    g->setColumnStretch(1, 1);
    g->setRowStretch(4, 1);
    return p;
}
