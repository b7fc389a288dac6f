/*
 * Compares what a product sold with what was received of it, in two grids with totals beneath.
 * Opening the window fills in a default period and runs the same query as the button:
 * btcConsultaClick checks the dates, then mostraVendas and mostraCompras read through le and hand
 * their rows and sums to preenche. The product id is kept only in the text of lblCodigo, so
 * defineCodigo has to run before the window is shown.
 */
#include "receipt/relatorios/frm_ConsCompVend.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "receipt/relatorios/dados/RelatoriosSql.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace receipt::relatorios;

namespace
{
const QString Mascara = QStringLiteral("#,##0.00");

QString valor(Money m)
{
    return br::formatFloat(Mascara, m);
}

// NoFocus on top of read-only takes the sums out of the tab order.
QLineEdit *totalEdit(QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    e->setAlignment(Qt::AlignRight);
    e->setFixedWidth(110);
    return e;
}
} // namespace

TConsCompVend::TConsCompVend(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    mostraSoNaPrimeira();
    setupUi();
    connect(btcConsulta, &QPushButton::clicked, this, &TConsCompVend::btcConsultaClick);
    FormCreate();
    for (QLineEdit *e : {edtDataIni, edtDataFim})
    {
        setNumbersOnly(e);
        OnExit(e, [this](QObject *s) { Datas(s); });
    }
}

TConsCompVend::~TConsCompVend() = default;

void TConsCompVend::setupUi()
{
    setWindowTitle(QStringLiteral("Consulta Compras e Vendas de Produtos"));
    lblCodigo = new QLabel(this);
    lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
    lblProduto = new QLabel(this);
    lblProduto->setObjectName(QStringLiteral("lblProduto"));
    for (QLabel *l : {lblCodigo, lblProduto})
    {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    edtDataIni = new QLineEdit(this);
    edtDataFim = new QLineEdit(this);
    for (QLineEdit *e : {edtDataIni, edtDataFim})
    {
        // Typing stops at six characters, while btcConsultaClick asks for at least eight, so six
        // typed digits pass only after the field's text has been rewritten in a longer form.
        setMaxLength(e, 6);
        e->setFixedWidth(100);
    }
    btcConsulta = new QPushButton(QStringLiteral("Consulta"), this);
    btcConsulta->setMinimumHeight(30);

    // Inside this class the member StringGrid hides the type of the same name, so the type needs
    // the leading :: wherever it is used.
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(3);
    StringGrid1 = new ::StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColCount(6);
    for (::StringGrid *g : {StringGrid, StringGrid1})
    {
        g->setRowCount(15);
        g->verticalHeader()->setDefaultSectionSize(22);
        TFuncGerais::DesenhaGrid(*g);
    }
    janelas::montaTitulos(StringGrid, {{" Data", 75}, {" Quantidade", 75}, {" Total", 75}});
    janelas::montaTitulos(StringGrid1, {{" Fornecedor", 270},
                                        {" Nota", 75},
                                        {" Recebimento", 80},
                                        {" Quantidade", 70},
                                        {" Custo Unitário", 65},
                                        {" Total R$", 70}});
    StringGrid->setFixedWidth(250);
    edtQtdVendas = totalEdit(this);
    edtTotVendas = totalEdit(this);
    edtQtdComp = totalEdit(this);
    edtTotComp = totalEdit(this);

    auto *topo = new QHBoxLayout;
    topo->addWidget(lblCodigo);
    topo->addWidget(lblProduto, 1);
    topo->addWidget(janelas::rotulo(QStringLiteral("Data Inicial:"), this));
    topo->addWidget(edtDataIni);
    topo->addWidget(janelas::rotulo(QStringLiteral("Data Final:"), this));
    topo->addWidget(edtDataFim);
    topo->addWidget(btcConsulta);

    auto *grades = new QGridLayout;
    grades->addWidget(janelas::rotulo(QStringLiteral("Vendas"), this), 0, 0);
    grades->addWidget(janelas::rotulo(QStringLiteral("Compras"), this), 0, 1);
    grades->addWidget(StringGrid, 1, 0);
    grades->addWidget(StringGrid1, 1, 1);
    auto *totV = new QHBoxLayout;
    totV->addWidget(edtQtdVendas);
    totV->addWidget(edtTotVendas);
    totV->addStretch();
    auto *totC = new QHBoxLayout;
    totC->addStretch();
    totC->addWidget(janelas::rotulo(QStringLiteral("Totais:"), this));
    totC->addWidget(edtQtdComp);
    totC->addWidget(edtTotComp);
    grades->addLayout(totV, 2, 0);
    grades->addLayout(totC, 2, 1);
    grades->setColumnStretch(1, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->addLayout(topo);
    layout->addLayout(grades, 1);
    resize(1120, 540);
}

// Runs no query, so a change of product reaches the grids at the next btcConsultaClick. The id is
// read back from lblCodigo and passed on as text, without conversion.
void TConsCompVend::defineCodigo(const QString &codigo, const QString &descricao)
{
    lblCodigo->setText(codigo);
    lblProduto->setText(descricao);
}

// Going back 62 days spans two months of 31 days: opened on 10 March of a common year, the period
// starts on 7 January. The fields are filled first because btcConsultaClick reads the period from
// them.
void TConsCompVend::FormShow()
{
    const QDate hoje = relogio::hoje();
    edtDataIni->setText(TFuncGerais::DataInvToStr(TFuncGerais::Dat_Car(hoje.addDays(-62))));
    edtDataFim->setText(TFuncGerais::DataInvToStr(TFuncGerais::Dat_Car(hoje)));
    btcConsultaClick();
    btcConsulta->setFocus();
}

void TConsCompVend::btcConsultaClick()
{
    const QString textoIni = edtDataIni->text().trimmed();
    const QString textoFim = edtDataFim->text().trimmed();
    const auto dIni = dataDigitada(textoIni);
    const auto dFim = dataDigitada(textoFim);
    // The order of the conditions matters: the empty optionals are ruled out before the comparison
    // dereferences them. Equal dates pass and give a period of one day.
    if (textoIni.size() < 8 || textoFim.size() < 8 || !dIni || !dFim || *dIni > *dFim)
    {
        Mensagem(QStringLiteral("Informe Corretamente as Datas"));
        return;
    }
    const QString ini = TFuncGerais::Dat_Car(*dIni);
    const QString fim = TFuncGerais::Dat_Car(*dFim);
    // Emptied before the read, so a failure leaves blank boxes instead of the previous period's
    // sums. The result of mostraVendas is not tested: purchases are read even when sales fail.
    edtQtdVendas->clear();
    edtTotVendas->clear();
    mostraVendas(ini, fim);
    edtQtdComp->clear();
    edtTotComp->clear();
    mostraCompras(ini, fim);
}

// Runs `passo` only once connected. The callers return on false before they reach preenche, so a
// failed read leaves their grid's rows as they were.
bool TConsCompVend::le(const QString &lOp, const std::function<void()> &passo)
{
    if (!janelas::conecta(this))
        return false;
    // a failure is shown, never only logged: a cut list would look complete
    return janelas::passoBanco(this,
                               {.local = QStringLiteral("Erro Consulta ") + lOp,
                                .texto = QStringLiteral("%1"),
                                .titulo = {},
                                .desconecta = false},
                               passo);
}

bool TConsCompVend::mostraVendas(const QString &ini, const QString &fim)
{
    QList<VendaDia> dias;
    if (!le(QStringLiteral("Vendas"),
            [&] { dias = RelatoriosSql(meios().banco.conexao()).vendasPorDia(lblCodigo->text(), ini, fim); }))
        return false;
    QList<QStringList> linhas;
    Money somaQtd, somaValor;
    for (const VendaDia &d : std::as_const(dias))
    {
        linhas.append({TFuncGerais::DataInvToStr(d.data), d.qtde, valor(d.valor)});
        // The quantity arrives as text and is shown as it came; one that Money cannot parse adds
        // zero, so 2, an unreadable text and 3 total 5.
        somaQtd += Money::fromString(d.qtde).value_or(Money());
        somaValor += d.valor;
    }
    preenche(*StringGrid, linhas, somaQtd, somaValor, edtQtdVendas, edtTotVendas);
    return true;
}

bool TConsCompVend::mostraCompras(const QString &ini, const QString &fim)
{
    QList<ItemRecebido> itens;
    if (!le(QStringLiteral("Compras"),
            [&] { itens = RelatoriosSql(meios().banco.conexao()).itensRecebidos(lblCodigo->text(), ini, fim); }))
        return false;
    QList<QStringList> linhas;
    Money somaQtd, somaValor;
    for (const ItemRecebido &it : std::as_const(itens))
    {
        // The match ignores case and position, so "Bonificacao" and "REMESSA BONIF" both get the
        // mark. It changes only the text shown: these items still count in both sums.
        const bool bonif = it.natop.toUpper().contains(QStringLiteral("BONIF"));
        linhas.append({(bonif ? QStringLiteral("<BONIF> ") : QString()) + it.razaosocial, it.nota,
                       TFuncGerais::DataInvToStr(it.recebimento), valor(it.qtd), valor(it.custunit), valor(it.valtot)});
        somaQtd += it.qtd;
        somaValor += it.valtot;
    }
    preenche(*StringGrid1, linhas, somaQtd, somaValor, edtQtdComp, edtTotComp);
    return true;
}

// An empty list is a valid result: the boxes then show zero sums, unlike the blank ones after a
// failed read.
void TConsCompVend::preenche(::StringGrid &g, const QList<QStringList> &linhas, Money somaQtd, Money somaValor,
                             QLineEdit *qtd, QLineEdit *total)
{
    TFuncGerais::LimpaGrid(g, 15);
    const int n = int(linhas.size());
    // Row 0 holds the titles, so 15 rows take 14 items. With 20 items the grid grows to 21 rows
    // and the last one, i = 19, goes in row 20.
    if (n > 14)
        g.setRowCount(n + 1);
    for (int i = 0; i < n; ++i)
        g.setRows(i + 1, linhas[i]);
    total->setText(valor(somaValor));
    qtd->setText(valor(somaQtd));
}
