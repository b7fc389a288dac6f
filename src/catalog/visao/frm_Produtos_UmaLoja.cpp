#include "catalog/visao/frm_Produtos.h"

#include "catalog/dados/LeituraProduto.h"
#include "catalog/lojas/RecalculoVendas.h"
#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/sys/BrFormat.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace leitura = catalog::leitura;

namespace
{
const QString Dois = QStringLiteral("###,###,##0.00");
const QString Tres = QStringLiteral("###,###,##0.000");

QString dois(const QString &campo)
{
    return br::formatFloat(Dois, leitura::valor(campo));
}

QString digitosProdutosMono(const QString &campo)
{
    const QString d = TFuncGerais::So_NumerosT(campo);
    return d.isEmpty() ? QStringLiteral("0") : d;
}

// A stored date as dd/mm/yyyy; nothing for an empty or zero date.
QString dataLonga(const QString &campo)
{
    const QDate d = TFuncGerais::Car_Dat(campo);
    return !d.isValid() || d == QDate(1899, 12, 30) ? QString() : br::formatDate(d);
}
} // namespace

void TfrmProdutos::montaUmaLoja()
{
    setObjectName(QStringLiteral("frmProdutosMono"));
    setWindowTitle(QStringLiteral("Visualização Completa do Cadastro de Produtos - Mono Loja"));

    // The loyalty-promotion boxes are not used by a single store; the price box shows the volume count.
    for (QWidget *w : std::initializer_list<QWidget *>{lblIniPromo, edt_IniPromo, lblFimPromo, edt_FimPromo})
        w->hide();
    lblPrecoPromo->setText(QStringLiteral("Qtde. de Volumes do Produto"));
    setMaxLength(edt_PrecoPromo, 2);

    QWidget *base = edt_DescProd->parentWidget();
    edt_Minimo = catalog::visao::caixa(base, "edt_Minimo");
    edt_Qtest = catalog::visao::caixa(base, "edt_Qtest");
    edt_Qtest1 = catalog::visao::caixa(base, "edt_Qtest1");
    edt_CustUnit = catalog::visao::caixa(base, "edt_CustUnit");
    edt_CustImpo = catalog::visao::caixa(base, "edt_CustImpo");
    edt_CustMed = catalog::visao::caixa(base, "edt_CustMed");
    edt_CustFisc = catalog::visao::caixa(base, "edt_CustFisc");
    edt_MarkUnit = catalog::visao::caixa(base, "edt_MarkUnit");
    edt_MargUnit = catalog::visao::caixa(base, "edt_MargUnit");
    edt_MarkImpo = catalog::visao::caixa(base, "edt_MarkImpo");
    edt_MargImp = catalog::visao::caixa(base, "edt_MargImp");
    edt_MarkMed = catalog::visao::caixa(base, "edt_MarkMed");
    edt_MargMed = catalog::visao::caixa(base, "edt_MargMed");
    edt_VendaMedia = catalog::visao::caixa(base, "edt_VendaMedia");
    edt_Abc = catalog::visao::caixa(base, "edt_Abc");
    edt_AbcIni = catalog::visao::caixa(base, "edt_AbcIni");
    edt_AbcFim = catalog::visao::caixa(base, "edt_AbcFim");
    edt_IniAbc = catalog::visao::caixa(base, "edt_IniAbc");
    edt_FimAbc = catalog::visao::caixa(base, "edt_FimAbc");
    for (QLineEdit *e : {edt_AbcIni, edt_AbcFim, edt_IniAbc, edt_FimAbc})
        e->setReadOnly(false);
    edt_UltVenda = catalog::visao::caixa(base, "edt_UltVenda");
    edt_UltCompra = catalog::visao::caixa(base, "edt_UltCompra");
    btc_Abc = new QPushButton(QStringLiteral("Recalcula ABC de Vendas "), base);
    btc_Abc->setObjectName(QStringLiteral("btc_Abc"));
    btc_VendaMedia = new QPushButton(QStringLiteral("Recalc. Venda Média Diária"), base);
    btc_VendaMedia->setObjectName(QStringLiteral("btc_VendaMedia"));

    QGridLayout *g = m_baseExtra;
    auto poe = [g, base](int linha, int col, const QString &rotulo, QWidget *w)
    {
        g->addWidget(janelas::rotulo(rotulo, base), linha, col * 2);
        g->addWidget(w, linha, col * 2 + 1);
    };
    poe(0, 0, QStringLiteral("Qtd.Mínima Und"), edt_Minimo);
    poe(0, 1, QStringLiteral("Qt.Estoque Und"), edt_Qtest);
    poe(0, 2, QStringLiteral("Qt.Estoq"), edt_Qtest1);
    auto *pnl1 = new QGroupBox(base);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    auto *pg = new QGridLayout(pnl1);
    pg->addWidget(janelas::rotulo(QStringLiteral("MarKup %"), pnl1), 0, 2);
    pg->addWidget(janelas::rotulo(QStringLiteral("Margem %"), pnl1), 0, 3);
    const struct
    {
        const char *rotulo;
        QLineEdit *custo, *markup, *margem;
    } custos[] = {{"Custo Unitário", edt_CustUnit, edt_MarkUnit, edt_MargUnit},
                  {"Custo c/Impostos", edt_CustImpo, edt_MarkImpo, edt_MargImp},
                  {"Custo Médio", edt_CustMed, edt_MarkMed, edt_MargMed},
                  {"Custo Fiscal", edt_CustFisc, nullptr, nullptr}};
    int linha = 1;
    for (const auto &c : custos)
    {
        pg->addWidget(janelas::rotulo(QString::fromUtf8(c.rotulo), pnl1), linha, 0);
        pg->addWidget(c.custo, linha, 1);
        if (c.markup)
        {
            pg->addWidget(c.markup, linha, 2);
            pg->addWidget(c.margem, linha, 3);
        }
        ++linha;
    }
    const struct
    {
        const char *rotulo;
        QLineEdit *caixa;
    } estatisticas[] = {{"Venda Média Dia", edt_VendaMedia},
                        {"Dt Inicial Últ. Venda Média", edt_IniAbc},
                        {"Dt Final Últ. Venda Média", edt_FimAbc},
                        {"ABC de Pareto", edt_Abc},
                        {"Data Inicial Último ABC", edt_AbcIni},
                        {"Data Final Último ABC", edt_AbcFim},
                        {"Última Venda", edt_UltVenda},
                        {"Última Compra", edt_UltCompra}};
    linha = 1;
    for (const auto &e : estatisticas)
    {
        pg->addWidget(janelas::rotulo(QString::fromUtf8(e.rotulo), pnl1), linha > 4 ? linha - 4 : linha,
                      linha > 4 ? 6 : 4);
        pg->addWidget(e.caixa, linha > 4 ? linha - 4 : linha, linha > 4 ? 7 : 5);
        ++linha;
    }
    pg->addWidget(btc_VendaMedia, 5, 4, 1, 2);
    pg->addWidget(btc_Abc, 5, 6, 1, 2);
    g->addWidget(pnl1, 1, 0, 1, 6);

    tsDep = paginaDepositos();
    PageControl1->addTab(tsDep, QStringLiteral("Dados Depósitos"));

    catalog::RecalculoVendas::Controles c;
    c.btc_VendaMedia = btc_VendaMedia;
    c.edt_IniAbc = edt_IniAbc;
    c.edt_FimAbc = edt_FimAbc;
    c.edt_VendaMedia = edt_VendaMedia;
    c.btc_Abc = btc_Abc;
    c.edt_AbcIni = edt_AbcIni;
    c.edt_AbcFim = edt_AbcFim;
    c.edt_Abc = edt_Abc;
    c.espera = img_Aguarde;
    m_recalculo = std::make_unique<catalog::RecalculoVendas>(
        this, c, [this] { return TFuncGerais::So_NumerosT(lbl_Id->text()).toLongLong(); },
        [this] { return sessao().lojasUsuario.value(0).left(2); });
    connect(btc_VendaMedia, &QPushButton::clicked, this, &TfrmProdutos::btc_VendaMediaClick);
    connect(btc_Abc, &QPushButton::clicked, this, &TfrmProdutos::btc_AbcClick);
    for (QLineEdit *e : {edt_IniAbc, edt_FimAbc, edt_AbcIni})
        OnKeyPress(e, &TfrmProdutos::Data2);
    OnKeyPress(edt_AbcFim, &TfrmProdutos::Data3);
    // Leaving a period box only restores its colour: a typed date is read on Enter.
    for (QLineEdit *e : {edt_IniAbc, edt_FimAbc, edt_AbcIni, edt_AbcFim})
        OnExit(e, &TFormBase::ChangeExit);
}

QWidget *TfrmProdutos::paginaDepositos()
{
    auto *p = new QWidget(this);
    p->setObjectName(QStringLiteral("tsDep"));
    auto *v = new QVBoxLayout(p);
    auto *gond = new QGroupBox(QStringLiteral("* Informações Área de Gondola, Loja *"), p);
    auto *gg = new QGridLayout(gond);
    RadioGroup1 = new TRadioGroup(QStringLiteral(" Localização Gondola (Entrada) "),
                                  {QStringLiteral("0-Lado Direito "), QStringLiteral("1-Lado Esquerdo"),
                                   QStringLiteral("2-Cabeça de Gondola, Entrada"),
                                   QStringLiteral("3-Cabeça de Gondola, Final"), QStringLiteral("4-Refrigerados"),
                                   QStringLiteral("5-Congelados"), QStringLiteral("6-Salgados"),
                                   QStringLiteral("7-Outros")},
                                  gond);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setEnabled(false);
    gg->addWidget(RadioGroup1, 0, 0, 7, 1);
    edt_DescGondola1 = catalog::visao::caixa(gond, "edt_DescGondola1");
    setMaxLength(edt_DescGondola1, 35);
    edt_CompGondola = catalog::visao::caixa(gond, "edt_CompGondola");
    edt_AltGondola = catalog::visao::caixa(gond, "edt_AltGondola");
    edt_LargGondola = catalog::visao::caixa(gond, "edt_LargGondola");
    edt_AndarGondola = catalog::visao::caixa(gond, "edt_AndarGondola");
    edt_QtdGondola = catalog::visao::caixa(gond, "edt_QtdGondola");
    edt_QtdMinimaGondola = catalog::visao::caixa(gond, "edt_QtdMinimaGondola");
    const struct
    {
        const char *rotulo;
        QLineEdit *caixa;
    } gondola[] = {{"Descrição / Localização Gondola", edt_DescGondola1},
                   {"Comprimento (m)", edt_CompGondola},
                   {"Altura (m)", edt_AltGondola},
                   {"Largura (m)", edt_LargGondola},
                   {"Andar da Gondola", edt_AndarGondola},
                   {"Quantidade na Gondola", edt_QtdGondola},
                   {"Qtd. Mínima na Gondola", edt_QtdMinimaGondola}};
    int linha = 0;
    for (const auto &c : gondola)
    {
        gg->addWidget(janelas::rotulo(QString::fromUtf8(c.rotulo), gond), linha, 1);
        gg->addWidget(c.caixa, linha++, 2);
    }
    v->addWidget(gond);

    auto *dep = new QGroupBox(QStringLiteral("* Informações Área de Depósito *"), p);
    auto *dg = new QGridLayout(dep);
    edt_CompPrateleira = catalog::visao::caixa(dep, "edt_CompPrateleira");
    edt_AlturaPrateleira = catalog::visao::caixa(dep, "edt_AlturaPrateleira");
    edt_LarguraPrateleira = catalog::visao::caixa(dep, "edt_LarguraPrateleira");
    edt_QtdBase = catalog::visao::caixa(dep, "edt_QtdBase");
    edt_Altura = catalog::visao::caixa(dep, "edt_Altura");
    edt_TotalPalet = catalog::visao::caixa(dep, "edt_TotalPalet");
    edt_PesoPalet = catalog::visao::caixa(dep, "edt_PesoPalet");
    edt_TempMaxima = catalog::visao::caixa(dep, "edt_TempMaxima");
    edt_TempMinima = catalog::visao::caixa(dep, "edt_TempMinima");
    edt_VidaUtil = catalog::visao::caixa(dep, "edt_VidaUtil");
    edt_Empilhamento = catalog::visao::caixa(dep, "edt_Empilhamento");
    edt_Rua = catalog::visao::caixa(dep, "edt_Rua");
    edt_Predio = catalog::visao::caixa(dep, "edt_Predio");
    edt_Nivel = catalog::visao::caixa(dep, "edt_Nivel");
    const struct
    {
        const char *grupo;
        std::initializer_list<std::pair<const char *, QLineEdit *>> caixas;
    } grupos[] = {
        {"Prateleira",
         {{"Comprimento (m)", edt_CompPrateleira}, {"Altura (m)", edt_AlturaPrateleira},
          {"Largura (m)", edt_LarguraPrateleira}}},
        {"Paletização",
         {{"Quantidade Base", edt_QtdBase}, {"Quantidade Altura", edt_Altura}, {"Total p/ Palet", edt_TotalPalet},
          {"Peso Palet (KG)", edt_PesoPalet}}},
        {"Informações de Estocagem",
         {{"Temperatura Máxima", edt_TempMaxima}, {"Temperatura Mínima", edt_TempMinima},
          {"Vida Útil em Dias", edt_VidaUtil}, {"Empilhamento Máximo", edt_Empilhamento}}},
        {"Localização", {{"Rua", edt_Rua}, {"Prédio", edt_Predio}, {"Nível", edt_Nivel}}}};
    int col = 0;
    for (const auto &gr : grupos)
    {
        auto *box = new QGroupBox(QString::fromUtf8(gr.grupo), dep);
        auto *bg = new QGridLayout(box);
        int r = 0;
        for (const auto &[rotulo, e] : gr.caixas)
        {
            e->setParent(box);
            bg->addWidget(janelas::rotulo(QString::fromUtf8(rotulo), box), r, 0);
            bg->addWidget(e, r++, 1);
        }
        dg->addWidget(box, 0, col++);
    }
    Ck_Perecivel = new QCheckBox(QStringLiteral("Prececível"), dep);
    Ck_Perecivel->setObjectName(QStringLiteral("Ck_Perecivel"));
    Ck_Fragil = new QCheckBox(QStringLiteral("Frágil"), dep);
    Ck_Fragil->setObjectName(QStringLiteral("Ck_Fragil"));
    Rd_Lado = new TRadioGroup(QStringLiteral(" Lado "), {QStringLiteral("0 Lado Direito"), QStringLiteral("1 Lado Esquerdo")},
                              dep);
    Rd_Lado->setObjectName(QStringLiteral("Rd_Lado"));
    for (QWidget *w : std::initializer_list<QWidget *>{Ck_Perecivel, Ck_Fragil, Rd_Lado})
        w->setEnabled(false);
    dg->addWidget(Ck_Perecivel, 1, 0);
    dg->addWidget(Ck_Fragil, 1, 1);
    dg->addWidget(Rd_Lado, 1, 2);
    v->addWidget(dep);
    v->addStretch();
    return p;
}

QList<QLineEdit *> TfrmProdutos::caixasLoja() const
{
    return {edt_Minimo,         edt_Qtest,           edt_Qtest1,           edt_CustUnit,          edt_CustImpo,
            edt_CustMed,        edt_CustFisc,        edt_MarkUnit,         edt_MargUnit,          edt_MarkImpo,
            edt_MargImp,        edt_MarkMed,         edt_MargMed,          edt_VendaMedia,        edt_Abc,
            edt_AbcIni,         edt_AbcFim,          edt_IniAbc,           edt_FimAbc,            edt_UltVenda,
            edt_UltCompra,      edt_DescGondola1,    edt_CompGondola,      edt_AltGondola,        edt_LargGondola,
            edt_AndarGondola,   edt_QtdGondola,      edt_QtdMinimaGondola, edt_CompPrateleira,    edt_AlturaPrateleira,
            edt_LarguraPrateleira, edt_QtdBase,      edt_Altura,           edt_TotalPalet,        edt_PesoPalet,
            edt_TempMaxima,     edt_TempMinima,      edt_VidaUtil,         edt_Empilhamento,      edt_Rua,
            edt_Predio,         edt_Nivel};
}

void TfrmProdutos::limpaLojas()
{
    if (!m_umaLoja)
        return;
    // Called by the reset, which already empties every box: the check boxes are what is left.
    Ck_Perecivel->setChecked(false);
    Ck_Fragil->setChecked(false);
    for (QLineEdit *e : caixasLoja())
        e->clear();
}

void TfrmProdutos::mostraUmaLoja(const catalog::leitura::Produto &p)
{
    auto pos = [&p](int n) { return p.loja.value(n - 1); };
    const int tipo = p.tipoProduto();
    const bool custoPorLoja = tipo >= 0 && tipo <= 2;
    const Money venda = leitura::valor(pos(2));
    auto margens = [venda](Money custo, QLineEdit *markup, QLineEdit *margem)
    {
        markup->setText(br::formatFloat(Dois, leitura::markup(venda, custo)));
        margem->setText(br::formatFloat(Dois, leitura::margem(venda, custo)));
    };
    if (custoPorLoja)
    {
        edt_PrecoPadrao->setText(br::formatFloat(Dois, venda));
        const Money custo = leitura::valor(pos(3));
        edt_CustUnit->setText(br::formatFloat(Tres, custo));
        margens(custo, edt_MarkUnit, edt_MargUnit);
        edt_UltVenda->setText(dataLonga(pos(4)));
    }
    edt_UltCompra->setText(dataLonga(pos(5)));
    edt_Abc->setText(pos(6).trimmed());
    const Money estoque = leitura::valor(pos(7));
    edt_Qtest->setText(br::formatFloat(Tres, estoque));
    edt_Qtest1->setText(br::formatFloat(Tres, leitura::estoqueCompra(estoque, leitura::valor(p.campo(66)))));
    const Money impo = leitura::valor(pos(8));
    edt_CustImpo->setText(br::formatFloat(Tres, impo));
    margens(impo, edt_MarkImpo, edt_MargImp);
    const Money med = leitura::valor(pos(9));
    edt_CustMed->setText(br::formatFloat(Tres, med));
    margens(med, edt_MarkMed, edt_MargMed);
    edt_CustFisc->setText(dois(pos(10)));
    edt_VendaMedia->setText(dois(pos(11)));
    edt_AbcIni->setText(leitura::data(pos(12)));
    edt_AbcFim->setText(leitura::data(pos(13)));
    edt_IniAbc->setText(leitura::data(pos(14)));
    edt_FimAbc->setText(leitura::data(pos(15)));
    // A whole minimum without decimals; any other with two.
    const Money minimo = leitura::valor(pos(16));
    const bool inteiro = minimo.raw() % Money::Scale == 0;
    edt_Minimo->setText(br::formatFloat(inteiro ? QStringLiteral("###,###,###0") : Dois, minimo));
    RadioGroup1->setItemIndex(leitura::indice(pos(17)));
    edt_DescGondola1->setText(pos(18));
    for (auto [n, e] : {std::pair{19, edt_CompGondola}, {20, edt_AltGondola}, {21, edt_LargGondola},
                        {25, edt_CompPrateleira}, {26, edt_AlturaPrateleira}, {27, edt_LarguraPrateleira},
                        {31, edt_PesoPalet}, {32, edt_TempMaxima}, {33, edt_TempMinima}})
        e->setText(dois(pos(n)));
    for (auto [n, e] : {std::pair{22, edt_AndarGondola}, {23, edt_QtdGondola}, {24, edt_QtdMinimaGondola},
                        {28, edt_QtdBase}, {29, edt_Altura}, {30, edt_TotalPalet}, {34, edt_VidaUtil},
                        {35, edt_Empilhamento}})
        e->setText(digitosProdutosMono(pos(n)));
    edt_Rua->setText(pos(36));
    edt_Predio->setText(pos(37));
    edt_Nivel->setText(pos(38));
    Ck_Perecivel->setChecked(digitosProdutosMono(pos(39)).toLongLong() == 1);
    Ck_Fragil->setChecked(digitosProdutosMono(pos(40)).toLongLong() == 1);
    Rd_Lado->setItemIndex(leitura::indice(pos(41)));
}

void TfrmProdutos::btc_AbcClick()
{
    m_recalculo->btc_AbcClick();
}

void TfrmProdutos::btc_VendaMediaClick()
{
    m_recalculo->btc_VendaMediaClick();
}

void TfrmProdutos::Data2(QObject *Sender, QChar &Key)
{
    m_recalculo->Data2(Sender, Key);
}

void TfrmProdutos::Data3(QObject *Sender, QChar &Key)
{
    m_recalculo->Data3(Sender, Key);
}
