#include "catalog/lojas/frm_ProdLojas.h"

#include "catalog/dados/LeituraProduto.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/dados/StatusProduto.h"
#include "catalog/lojas/RecalculoVendas.h"
#include "catalog/lojas/dados/ProdLojasSql.h"
#include "core/Controles.h"
#include "core/Data_Modulo1.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Contexto.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>

using catalog::ProdLojasSql;

namespace
{
const QString CaptionProdLojas = QStringLiteral(" Dados Complementares Produto Lojas");
const QString TabelaProdLojas = QStringLiteral("ProdExt");
const QString TituloGravacao = QStringLiteral("Criação Produtos / Loja");
const QString FormatoQuatro = QStringLiteral("###,###,##0.0000");

// Index = the value of Produtos.cst_piscofins.
const QStringList &CstPisCofinsProdLojas = catalog::codigos::CstPisCofinsDescricao;

const QStringList Localizacoes = {QStringLiteral("0-Lado Direito "),
                                  QStringLiteral("1-Lado Esquerdo"),
                                  QStringLiteral("2-Cabeça de Gondola, Entrada"),
                                  QStringLiteral("3-Cabeça de Gondola, Final"),
                                  QStringLiteral("4-Refrigerados"),
                                  QStringLiteral("5-Congelados"),
                                  QStringLiteral("6-Salgados"),
                                  QStringLiteral("7-Outros")};
const QStringList Lados = {QStringLiteral("0 Lado Direito"), QStringLiteral("1 Lado Esquerdo")};

// The number the digits of a text form; 0 without digits.
int digitosComoIndice(const QString &texto)
{
    bool ok = false;
    const int n = TFormBase::So_Numeros(texto).toInt(&ok);
    return ok ? n : 0;
}

QString siglaCstPisCofins(const QString &indice)
{
    return CstPisCofinsProdLojas.value(digitosComoIndice(indice)).left(2);
}

// A stored number as the boxes show it: decimal comma, no trailing zeros; empty stays empty.
QString numeroProdLojas(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return {};
    return catalog::leitura::curtoDoBanco(texto);
}

QString dataCurta(const QString &yymmdd)
{
    return br::formatDate(TFuncGerais::Car_Dat(yymmdd));
}

QString percentual(Money v)
{
    return catalog::leitura::curto(v) + QStringLiteral(" %");
}

Money corta(Money v)
{
    return Money::fromRaw(v.raw() / 100 * 100);
}

Money valorDecimal(const QLineEdit *e)
{
    QString t = TFuncGerais::So_Numerosv(e->text());
    t.replace(u',', u'.');
    return Money::fromString(t).value_or(Money());
}

qint64 valorInteiro(const QLineEdit *e)
{
    return TFuncGerais::So_NumerosT(e->text()).toLongLong();
}

QString valorPeriodo(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    const auto d = t.size() < 6 ? std::nullopt : br::parseDate(t);
    return d ? TFuncGerais::Dat_Car(*d) : QStringLiteral(" ");
}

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

namespace catalog
{
Money markupCortado(Money venda, Money custo)
{
    return corta(leitura::markup(venda, custo));
}

Money margemCortada(Money venda, Money custo)
{
    return corta(leitura::margem(venda, custo));
}

Money custoComOperacional(Money custo, Money percentual)
{
    // custo * percentual / 100 in ten-thousandths, rounded once, ties to even
    const __int128 num = __int128(custo.raw()) * percentual.raw();
    const __int128 den = __int128(100) * Money::Scale;
    __int128 q = num / den;
    const __int128 r = num % den;
    const __int128 dobro = (r < 0 ? -r : r) * 2;
    if (dobro > den || (dobro == den && (q % 2) != 0))
        q += num < 0 ? -1 : 1;
    return custo + Money::fromRaw(int64_t(q));
}
} // namespace catalog

TfrmProdLojas::TfrmProdLojas(QWidget *parent) : TFormBase(parent)
{
    setupUi();
    m_recalculo = std::make_unique<catalog::RecalculoVendas>(
        this,
        catalog::RecalculoVendas::Controles{btc_VendaMedia, edt_IniAbc, edt_FimAbc, edt_VendaMedia, btc_Abc, edt_AbcIni,
                                            edt_AbcFim, edt_Abc, lblEspera, edt_Ideal},
        [this] { return codProduto; }, [this] { return lbl_Loja->text().left(2); });
    FormCreate();
    conecta();
    if (dados().logAlt.tabela.compare(TabelaProdLojas, Qt::CaseInsensitive) == 0)
        m_antes = dados().logAlt.matriz;
}

TfrmProdLojas::~TfrmProdLojas() = default;

TfrmProdLojas *TfrmProdLojas::abre(qint64 produto, const ProdutoNaLoja &dados, QWidget *dono)
{
    if (auto *aberta = forms::trazAberta<TfrmProdLojas>())
        return aberta;
    const QString chave = catalog::chaveProdExt(produto, dados.loja);
    TDataModulo1 &dm = janelas::dadosDe(dono);
    if (dm.TransfCampos(TabelaProdLojas))
        dm.TransfDados(catalog::SqlRegistroProdExt, chave, 1, {{QStringLiteral("id"), chave}});
    auto *w = new TfrmProdLojas(dono);
    if (!w->isWindow())
        w->setWindowFlag(Qt::Window);
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->codProduto = produto;
    w->aberto = dados;
    w->show();
    return w;
}

void TfrmProdLojas::setupUi()
{
    setObjectName(QStringLiteral("frmProdLojas"));
    setWindowTitle(CaptionProdLojas);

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

void TfrmProdLojas::conecta()
{
    connect(btnSalvar, &QPushButton::clicked, this, &TfrmProdLojas::btnSalvarClick);
    connect(btnDesfaz, &QPushButton::clicked, this, &TfrmProdLojas::btnDesfazClick);
    connect(btc_VendaMedia, &QPushButton::clicked, this, &TfrmProdLojas::btc_VendaMediaClick);
    connect(btc_Abc, &QPushButton::clicked, this, &TfrmProdLojas::btc_AbcClick);
    connect(Timer1, &QTimer::timeout, this, &TfrmProdLojas::Timer1Timer);
    for (QLineEdit *e : {edt_Minimo, edt_Ideal, edt_quebra, edt_CompGond, edt_AltGond, edt_LargGond, edt_CompPrat,
                         edt_AltPrat, edt_LargPrat, edt_PalePeso, edt_TempMax, edt_TempMin})
        OnKeyPress(e, &TFormBase::SoNumerosDecimais);
    for (QLineEdit *e : {edt_IniAbc, edt_FimAbc, edt_AbcIni})
        OnKeyPress(e, &TfrmProdLojas::Data2);
    OnKeyPress(edt_AbcFim, &TfrmProdLojas::Data3);
    // Leaving a period box only restores its colour: a typed date is read on Enter.
    for (QLineEdit *e : {edt_IniAbc, edt_FimAbc, edt_AbcIni, edt_AbcFim})
        OnExit(e, &TFormBase::ChangeExit);
}

QString TfrmProdLojas::chave() const
{
    return catalog::chaveProdExt(lbl_Id->text().toLongLong(), lbl_Loja->text());
}

void TfrmProdLojas::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    FormShow();
}

void TfrmProdLojas::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmProdLojas::esperaVisivel(bool mostra)
{
    lblEspera->setVisible(mostra);
}

void TfrmProdLojas::falhaLeitura()
{
    janelas::avisaSemConexao(this);
}

bool TfrmProdLojas::conectaBanco()
{
    return janelas::conecta(this);
}

void TfrmProdLojas::FormShow()
{
    esperaVisivel(true);
    lbl_Id->setText(aberto.id);
    lbl_descricao->setText(aberto.descricao);
    lbl_Loja->setText(aberto.loja);

    std::optional<catalog::LojaRegime> loja;
    const auto semLoja = [this]
    {
        regime = QStringLiteral("0");
        esperaVisivel(false);
    };
    if (!conectaBanco())
    {
        falhaLeitura();
        semLoja();
        return;
    }
    if (!janelas::passoBanco(this, janelas::semLeitura(semLoja),
                             [&] { loja = ProdLojasSql(dados().FDConnection1).loja(aberto.loja.left(2).toInt()); }))
        return;
    esperaVisivel(false);
    if (!loja)
    {
        Mensagem(QStringLiteral("Loja Não Encontrada"), QStringLiteral("Erro Lendo Tabela"));
        regime = QStringLiteral("0");
    }
    else
    {
        regime = loja->regime;
        Public_UF = loja->uf;
    }

    PageControl1->setCurrentIndex(0);
    edt_PerfFiscal->setText(aberto.perfil);
    Timer1->start();
    edt_Minimo->setFocus();
    if (!dados().AcessoPerfil(objectName(), CaptionProdLojas))
    {
        Timer1->stop();
        QTimer::singleShot(0, this, &QWidget::close);
    }
}

void TfrmProdLojas::Timer1Timer()
{
    Timer1->stop();
    esperaVisivel(true);
    Transf_Le();
    esperaVisivel(false);
}

void TfrmProdLojas::Transf_Le()
{
    const QString key = chave();
    std::optional<QHash<QString, QString>> linha;
    if (!conectaBanco())
    {
        falhaLeitura();
        return;
    }
    if (!janelas::passoBanco(this, janelas::semLeitura(),
                             [&] { linha = ProdLojasSql(dados().FDConnection1).registro(key); }))
        return;
    if (!linha)
        return;
    const QHash<QString, QString> &r = *linha;
    // Opened without the opener's before-image of this row (by class name, or after another product's window):
    // take it now, so that an alteration is logged against this row's values.
    if (m_antes.empty() || m_antes.front()[1] != key)
    {
        m_antes.clear();
        dados().SalvaMatriz();
        if (dados().TransfCampos(TabelaProdLojas) &&
            dados().TransfDados(catalog::SqlRegistroProdExt, key, 1, {{QStringLiteral("id"), key}}))
            m_antes = dados().logAlt.matriz;
        dados().RetornaMatriz();
    }

    // box, column, whether it holds a number (shown with a decimal comma, without trailing zeros)
    const struct
    {
        QLineEdit *box;
        const char *coluna;
        bool numerico;
    } caixas[] = {{edt_Minimo, "minimo", true},
                  {edt_Ideal, "ideal", true},
                  {edt_VendaMedia, "media_dia", true},
                  {edt_Venda, "venda", true},
                  {edt_CustUnit, "custunit", true},
                  {edt_CustMed, "custmed", true},
                  {edt_CustImpo, "custimpo", true},
                  {edt_Qtest, "qtest", true},
                  {edt_Cgcu, "cgcu", false},
                  {edt_Notau, "notau", false},
                  {edt_Abc, "abc", false},
                  {edt_quebra, "quebra_estimada", true},
                  {edt_DescGondola, "desc_gondola", false},
                  {edt_CompGond, "comp_gond", true},
                  {edt_AltGond, "alt_gond", true},
                  {edt_LargGond, "larg_gond", true},
                  {edt_AndGond, "and_gond", false},
                  {edt_QtdGond, "qtd_gond", false},
                  {edt_QtdMinGond, "qtd_min", false},
                  {edt_CompPrat, "comp_prat", true},
                  {edt_AltPrat, "alt_prat", true},
                  {edt_LargPrat, "larg_prat", true},
                  {edt_PaleBase, "pale_base", false},
                  {edt_PaleAlt, "pale_alt", false},
                  {edt_PaleTotal, "pale_total", false},
                  {edt_PalePeso, "pale_peso", true},
                  {edt_TempMax, "temp_max", true},
                  {edt_TempMin, "temp_min", true},
                  {edt_Vida, "vida", false},
                  {edt_EmpilhaMax, "empilha_max", false},
                  {edt_Rua, "rua", false},
                  {edt_Predio, "predio", false},
                  {edt_Nivel, "nivel", false}};
    for (const auto &c : caixas)
    {
        const QString v = r[QString::fromLatin1(c.coluna)];
        c.box->setText(c.numerico ? numeroProdLojas(v) : v);
    }
    pMediaAnterior = edt_VendaMedia->text();
    edt_AltData->setText(dataCurta(r[QStringLiteral("alt_data")]));
    edt_AltCusto->setText(dataCurta(r[QStringLiteral("alt_custo")]));
    edt_DatCad->setText(dataCurta(r[QStringLiteral("dat_cad")]));
    edt_DatPreco->setText(dataCurta(r[QStringLiteral("dat_preco")]));
    edt_UltVenda->setText(dataCurta(r[QStringLiteral("ult_venda")]));
    edt_UltCompra->setText(dataCurta(r[QStringLiteral("ult_compra")]));
    const std::pair<QLineEdit *, const char *> periodos[] = {
        {edt_IniAbc, "ini_med"}, {edt_FimAbc, "fim_med"}, {edt_AbcIni, "ini_abc"}, {edt_AbcFim, "fim_abc"}};
    for (const auto &[box, coluna] : periodos)
    {
        const QString v = r[QString::fromLatin1(coluna)];
        if (v.size() > 5)
            box->setText(dataCurta(v));
    }
    ck_Compra->setChecked(r[QStringLiteral("compraloja")] != u"0");
    ck_Vende->setChecked(r[QStringLiteral("vendeloja")] != u"0");
    ck_Perecivel->setChecked(r[QStringLiteral("perecivel")] != u"0");
    ck_Fragil->setChecked(r[QStringLiteral("fragil")] != u"0");
    rg_Localizacao->setItemIndex(digitosComoIndice(r[QStringLiteral("localizacao")]));
    rg_Lado->setItemIndex(digitosComoIndice(r[QStringLiteral("lado")]));
    pflag_alt = r[QStringLiteral("flag_alt")];
    phora_custo = r[QStringLiteral("hora_custo")];
    pusu_custo = r[QStringLiteral("usu_custo")];
    pfl_inv = r[QStringLiteral("fl_inv")];
    pqtd_inv = r[QStringLiteral("qtd_inv")];
    m_serieu = r[QStringLiteral("serieu")];
    edt_CustFisc->clear();

    const Money venda = Money::fromString(r[QStringLiteral("venda")]).value_or(Money());
    const Money custUnit = Money::fromString(r[QStringLiteral("custunit")]).value_or(Money());
    const Money custImpo = Money::fromString(r[QStringLiteral("custimpo")]).value_or(Money());
    mostraMargens(venda, custUnit, custImpo);
    mostraImpostosPerfil();

    const QString zero = br::formatDate(TFuncGerais::DataZero());
    for (QLineEdit *e : {edt_AbcIni, edt_AbcFim, edt_IniAbc, edt_FimAbc, edt_AltData, edt_AltCusto, edt_DatPreco,
                         edt_UltVenda, edt_UltCompra})
        if (e->text() == zero)
            e->clear();

    leCompra(m_serieu);
}

void TfrmProdLojas::mostraMargens(Money venda, Money custUnit, Money custImpo)
{
    const Money oper = catalog::custoComOperacional(custImpo, aberto.custoOperacional);
    edt_CustOper->setText(br::formatFloat(QStringLiteral("###,###,##0.00"), aberto.custoOperacional) +
                          QStringLiteral(" %"));
    edt_CustImpOper->setText(br::formatFloat(FormatoQuatro, oper));
    edt_MarkupOper->setText(percentual(catalog::markupCortado(venda, oper)));
    edt_MargemOper->setText(percentual(catalog::margemCortada(venda, oper)));
    edt_MarkupUnit->setText(percentual(catalog::markupCortado(venda, custUnit)));
    edt_MargemUnit->setText(percentual(catalog::margemCortada(venda, custUnit)));
    edt_MarkupImpo->setText(percentual(catalog::markupCortado(venda, custImpo)));
    edt_MargemImpo->setText(percentual(catalog::margemCortada(venda, custImpo)));
}

void TfrmProdLojas::mostraImpostosPerfil()
{
    edt_IcmsProd->setText(TFuncGerais::Le_Campo(3, aberto.perfil));
    edt_CstIcmsProd->setText(TFuncGerais::Le_Campo(4, aberto.perfil));
    edt_RedBcProd->setText(TFuncGerais::Le_Campo(5, aberto.perfil));
    edt_FecpProd->setText(TFuncGerais::Le_Campo(6, aberto.perfil));
    ck_CredIcms->setChecked(TFuncGerais::Le_Campo(7, aberto.perfil) == u"1");
    edt_CstPisCofProd->setText(siglaCstPisCofins(TFuncGerais::Le_Campo(10, aberto.perfil)));
}

void TfrmProdLojas::leCompra(const QString &serieu)
{
    const QString cgcu = edt_Cgcu->text();
    const QString loja = lbl_Loja->text().left(2);
    QString tipoId = QStringLiteral("0");
    std::optional<catalog::ItemCompra> item;
    const bool leu = janelas::passoBanco(
        this, janelas::semLeitura(),
        [&]
        {
            ProdLojasSql sql(dados().FDConnection1);
            if (const auto f = sql.fornecedor(cgcu))
            {
                edt_Fornecedor->setText(f->razaoSocial);
                tipoId = f->tipoId;
            }
            // Without a supplier the prefix would match any note of the product in the store.
            if (!cgcu.trimmed().isEmpty())
                item = sql.itemCompra(fornecedores::emissorNota(cgcu) + edt_Notau->text() + serieu, codProduto, loja);
        });
    if (!leu)
        return;
    if (item)
    {
        edt_BaseIcmsNf->setText(numeroProdLojas(item->vbc));
        edt_RedBcNf->setText(numeroProdLojas(item->redbc));
        edt_PIcmsNf->setText(numeroProdLojas(item->picms));
        edt_VIcmsNf->setText(numeroProdLojas(item->vicms));
        edt_FecpNf->setText(numeroProdLojas(item->fecpicms));
        edt_OrigemNf->setText(item->origem);
        edt_CstNf->setText(item->cst);
        edt_CfopNf->setText(item->cfop);
    }
    else
    {
        for (QLineEdit *e :
             {edt_BaseIcmsNf, edt_RedBcNf, edt_PIcmsNf, edt_VIcmsNf, edt_FecpNf, edt_OrigemNf, edt_CstNf, edt_CfopNf})
            e->clear();
        if (!cgcu.trimmed().isEmpty())
            edt_Cgcu->setText(tipoId == u"0" ? TFuncGerais::mascaraCNPJ(cgcu) : TFuncGerais::mascaraCPF(cgcu));
    }
    leImpostos();
}

bool TfrmProdLojas::leImpostos()
{
    std::optional<catalog::ImpostosProduto> imp;
    if (!janelas::passoBanco(this, janelas::semLeitura(),
                             [&] { imp = ProdLojasSql(dados().FDConnection1).impostos(codProduto); }))
        return false;
    if (!imp)
        return true;
    ck_CredIcms->setChecked(imp->credIcms != u"0");
    edt_CstIcmsProd->setText(imp->cst);
    edt_CstPisCofProd->setText(siglaCstPisCofins(imp->cstPisCofins));
    edt_RedBcProd->setText(numeroProdLojas(imp->redbc));
    edt_IcmsProd->setText(numeroProdLojas(imp->icms));
    edt_FecpProd->setText(numeroProdLojas(imp->fecp));
    return true;
}

void TfrmProdLojas::btnSalvarClick()
{
    const QString key = chave();
    if (!Confirma(QStringLiteral("Confirma Gravação ?")))
        return;
    bool existe = false;
    if (!conectaBanco())
    {
        falhaLeitura();
        return;
    }
    if (!janelas::passoBanco(this, janelas::semLeitura(),
                             [&] { existe = ProdLojasSql(dados().FDConnection1).existe(key); }))
        return;

    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    const catalog::ValoresProdExt valores = {
        {QStringLiteral("id_prodext"), key},
        {QStringLiteral("ativo"), int(catalog::StatusAtivo)},
        {QStringLiteral("id_prod"), lbl_Id->text().toLongLong()},
        {QStringLiteral("id_loja"), lbl_Loja->text().left(2).toInt()},
        {QStringLiteral("minimo"), QVariant::fromValue(valorDecimal(edt_Minimo))},
        {QStringLiteral("ideal"), QVariant::fromValue(valorDecimal(edt_Ideal))},
        {QStringLiteral("media_dia"), QVariant::fromValue(valorDecimal(edt_VendaMedia))},
        {QStringLiteral("custimpo"), QVariant::fromValue(valorDecimal(edt_CustImpo))},
        {QStringLiteral("custfisc"), QVariant::fromValue(Money())},
        {QStringLiteral("alt_data"), hoje},
        {QStringLiteral("dat_cad"), hoje},
        {QStringLiteral("dat_exc"), QString()},
        {QStringLiteral("dat_preco"), hoje},
        {QStringLiteral("usu_alt"), sessao().nomeUsuario},
        {QStringLiteral("flag_alt"), QStringLiteral("1")},
        {QStringLiteral("alt_hora"), relogio::hora().toString(QStringLiteral("HH:mm:ss"))},
        {QStringLiteral("compraloja"), ck_Compra->isChecked() ? 1 : 0},
        {QStringLiteral("vendeloja"), ck_Vende->isChecked() ? 1 : 0},
        {QStringLiteral("abc"), edt_Abc->text()},
        {QStringLiteral("quebra_estimada"), QVariant::fromValue(valorDecimal(edt_quebra))},
        {QStringLiteral("venda"), QVariant::fromValue(Money())},
        {QStringLiteral("custunit"), QVariant::fromValue(Money())},
        {QStringLiteral("custmed"), QVariant::fromValue(Money())},
        {QStringLiteral("qtest"), QVariant::fromValue(Money())},
        {QStringLiteral("localizacao"), rg_Localizacao->ItemIndex()},
        {QStringLiteral("desc_gondola"), edt_DescGondola->text()},
        {QStringLiteral("comp_gond"), QVariant::fromValue(valorDecimal(edt_CompGond))},
        {QStringLiteral("alt_gond"), QVariant::fromValue(valorDecimal(edt_AltGond))},
        {QStringLiteral("larg_gond"), QVariant::fromValue(valorDecimal(edt_LargGond))},
        {QStringLiteral("and_gond"), valorInteiro(edt_AndGond)},
        {QStringLiteral("qtd_gond"), valorInteiro(edt_QtdGond)},
        {QStringLiteral("qtd_min"), valorInteiro(edt_QtdMinGond)},
        {QStringLiteral("comp_prat"), QVariant::fromValue(valorDecimal(edt_CompPrat))},
        {QStringLiteral("alt_prat"), QVariant::fromValue(valorDecimal(edt_AltPrat))},
        {QStringLiteral("larg_prat"), QVariant::fromValue(valorDecimal(edt_LargPrat))},
        {QStringLiteral("pale_base"), valorInteiro(edt_PaleBase)},
        {QStringLiteral("pale_alt"), valorInteiro(edt_PaleAlt)},
        {QStringLiteral("pale_total"), valorInteiro(edt_PaleTotal)},
        {QStringLiteral("pale_peso"), QVariant::fromValue(valorDecimal(edt_PalePeso))},
        {QStringLiteral("temp_max"), QVariant::fromValue(valorDecimal(edt_TempMax))},
        {QStringLiteral("temp_min"), QVariant::fromValue(valorDecimal(edt_TempMin))},
        {QStringLiteral("vida"), valorInteiro(edt_Vida)},
        {QStringLiteral("empilha_max"), valorInteiro(edt_EmpilhaMax)},
        {QStringLiteral("rua"), edt_Rua->text()},
        {QStringLiteral("predio"), edt_Predio->text()},
        {QStringLiteral("nivel"), valorInteiro(edt_Nivel)},
        {QStringLiteral("perecivel"), ck_Perecivel->isChecked() ? 1 : 0},
        {QStringLiteral("fragil"), ck_Fragil->isChecked() ? 1 : 0},
        {QStringLiteral("lado"), rg_Lado->ItemIndex()},
        {QStringLiteral("ini_med"), valorPeriodo(edt_IniAbc)},
        {QStringLiteral("fim_med"), valorPeriodo(edt_FimAbc)},
        {QStringLiteral("ini_abc"), valorPeriodo(edt_AbcIni)},
        {QStringLiteral("fim_abc"), valorPeriodo(edt_AbcFim)},
        {QStringLiteral("serieu"), QVariant()},
        {QStringLiteral("custmfisc"), QVariant::fromValue(Money())},
        {QStringLiteral("custadm"), QVariant::fromValue(Money())},
    };

    ResultadoLog resultado;
    const janelas::Falha falhaGravacao{.local = existe ? QStringLiteral("Erro Gravação UpDate ProdLojas")
                                                       : QStringLiteral("Erro Gravação Insert ProdLojas"),
                                       .texto = QStringLiteral("Erro de Gravação Lojas %1"),
                                       .titulo = QStringLiteral("Erro Gravando Tabela "),
                                       .desconecta = false};
    const bool gravou = janelas::passoBanco(
        this, falhaGravacao,
        [&]
        {
            ProdLojasSql sql(dados().FDConnection1);
            if (!existe)
            {
                sql.insere(valores);
                return;
            }
            dados().logAlt.complemento = QStringLiteral(" Id Prod: ") + lbl_Id->text() + u' ' + lbl_descricao->text() +
                                         QStringLiteral(" Loja: ") + aberto.loja;
            dados().logAlt.tabela = TabelaProdLojas;
            dados().logAlt.matriz = m_antes;
            resultado = dados().GravaComLog(
                [&] { return sql.altera(key, valores); },
                [&] {
                    return dados().TransfDados(catalog::SqlRegistroProdExt, key, 2, {{QStringLiteral("id"), key}});
                });
        });
    if (!gravou)
        return;
    if (!existe)
    {
        Mensagem(QStringLiteral("Inserido com Sucesso"), TituloGravacao);
        close();
        return;
    }
    if (resultado.nada())
    {
        Mensagem(janelas::RegistroNaoEncontrado, TituloGravacao);
        return;
    }
    if (!resultado)
    {
        Mensagem(QStringLiteral("Erro de Gravação Lojas ") + resultado.texto, QStringLiteral("Erro Gravando Tabela "));
        return;
    }
    Mensagem(QStringLiteral("Alterado com Sucesso"), TituloGravacao);
    close();
}

void TfrmProdLojas::btnDesfazClick()
{
    close();
}

void TfrmProdLojas::FormClose()
{
    Timer1->stop();
    liberaConsultaCompartilhada(dados());
}

void TfrmProdLojas::btc_VendaMediaClick()
{
    m_recalculo->btc_VendaMediaClick();
}

void TfrmProdLojas::btc_AbcClick()
{
    m_recalculo->btc_AbcClick();
}

void TfrmProdLojas::Data2(QObject *Sender, QChar &Key)
{
    m_recalculo->Data2(Sender, Key);
}

void TfrmProdLojas::Data3(QObject *Sender, QChar &Key)
{
    m_recalculo->Data3(Sender, Key);
}
