/*
 * Queries one product's figures and draws them as four charts, with a small dialog to change the
 * store and the reference dates. A query starts in ColorButton1Click: BotaDatas turns the
 * reference dates into period texts and labels, then buscaGrafico fetches the answers, cuts them
 * into member arrays and has them drawn. The array val2, the month number per position, decides
 * where a monthly record lands. BotaDatas has to run before each buscaGrafico, since it rebuilds
 * the month labels that buscaGrafico extends.
 */
#include "reports/estatistica/frm_GrafProd.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/PassoBancoMostra.h"
#include "core/janelas/Relatorio.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "reports/estatistica/dados/EstatisticaSql.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QScatterSeries>
#include <QStackedBarSeries>
#include <QTimer>
#include <QVBoxLayout>
#include <QValueAxis>

namespace
{
const QStringList Meses = {QStringLiteral("Jan"), QStringLiteral("Fev"), QStringLiteral("Mar"), QStringLiteral("Abr"),
                           QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Ago"),
                           QStringLiteral("Set"), QStringLiteral("Out"), QStringLiteral("Nov"), QStringLiteral("Dez")};
// Sunday first, as QDate::dayOfWeek() % 7 counts
const QStringList Semana = {QStringLiteral("Dom"), QStringLiteral("Seg"), QStringLiteral("Ter"), QStringLiteral("Qua"),
                            QStringLiteral("Qui"), QStringLiteral("Sex"), QStringLiteral("Sáb")};

// Takes month and year from an inverted date text: "250399" gives "03/25". The day is not read, so
// the 00 and 99 bounds set by BotaDatas do no harm here.
QString mesAno(const QString &inv) { return inv.mid(2, 2) + u'/' + inv.left(2); }

// The records of an answer, each closed by "*"; what follows the last "*" is left out.
QStringList registros(const QString &resposta)
{
    // The split gives one piece more than there are "*": "a*b*" yields "a", "b" and "". An empty
    // answer yields a single empty piece, so removeLast still has something to remove and the
    // result is an empty list.
    QStringList r = resposta.split(u'*');
    r.removeLast();
    return r;
}

// First field a value (digits, sign, a "." or "," as decimal), kept with four decimals.
double valorDe(const QString &registro)
{
    const QString v = TFuncGerais::So_Numerosv(registro.section(u'|', 1, 1)).replace(u',', u'.');
    return std::round(v.toDouble() * 10000.0) / 10000.0;
}

// The view owns its chart and the parent owns the view, so neither is deleted by hand.
QChartView *novoGrafico(const QString &titulo, QWidget *parent)
{
    auto *chart = new QChart;
    chart->setTitle(titulo);
    chart->legend()->hide();
    chart->setMargins(QMargins(2, 2, 2, 2));
    auto *view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumSize(440, 250);
    return view;
}

// Month labels ("Jan/25") turned so that twelve fit under the bars.
QBarCategoryAxis *eixoMeses(const QStringList &rotulos)
{
    // QBarCategoryAxis ignores a label it already holds, so the twelve labels must differ to keep
    // twelve positions; the month names at their start see to that.
    auto *x = new QBarCategoryAxis;
    x->append(rotulos);
    x->setLabelsAngle(-90);
    return x;
}

// removeAllSeries leaves the axes in place, so they are taken off separately; otherwise a redraw
// would set a new pair beside the old one.
void limpaGrafico(QChart *chart)
{
    chart->removeAllSeries();
    for (QAbstractAxis *a : chart->axes())
        chart->removeAxis(a);
}

// A bar series over the twelve month labels, its value axis starting at zero.
void poeNoGrafico(QChart *chart, QAbstractBarSeries *serie, const QStringList &rotulos)
{
    // A series can be attached to an axis only when both already belong to the chart, so each is
    // added before the attach.
    chart->addSeries(serie);
    auto *x = eixoMeses(rotulos);
    chart->addAxis(x, Qt::AlignBottom);
    serie->attachAxis(x);
    auto *y = new QValueAxis;
    chart->addAxis(y, Qt::AlignLeft);
    serie->attachAxis(y);
    // Comes after the attach, when the axis has its range from the bars, and widens that range to
    // round tick values.
    y->applyNiceNumbers();
}

// Gives a null QDate when the text can't be normalised; ColorButton3Click calls the dialog's
// FormClose first so that both fields hold a valid date.
QDate dataDigitada(const QLineEdit *e)
{
    const QString t = TFuncGerais::Valida_FormataData(e->text());
    return t.isEmpty() ? QDate() : TFuncGerais::Car_Dat(TFuncGerais::StrToDataInv(t));
}
} // namespace

TfrmGrafProd::TfrmGrafProd(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("TfrmGrafProd"));
    setWindowTitle(QStringLiteral("Dados Estatísticos de Produtos"));
    setAttribute(Qt::WA_DeleteOnClose);
    montaTela();
    connect(ColorButton1, &QPushButton::clicked, this, [this] { ColorButton1Click(); });
    connect(ColorButton2, &QPushButton::clicked, this, [this] { ColorButton2Click(); });
    connect(ColorButton3, &QPushButton::clicked, this, [this] { ColorButton3Click(); });
    FormCreate();
}

TfrmGrafProd::~TfrmGrafProd() = default;

void TfrmGrafProd::montaTela()
{
    lbl_Id = new QLabel(this);
    lbl_Descricao = new QLabel(this);
    // Shares the top row with lbl_Descricao: ColorButton1Click shows one while it hides the other.
    lbl_Aguarde = new QLabel(QStringLiteral("Aguarde, por favor ..."), this);
    lbl_Aguarde->hide();
    lblPeriodo = new QLabel(this);
    lbl_Loja = new QLabel(QStringLiteral("00 Todas as Lojas"), this);
    for (QLabel *l : {lbl_Id, lbl_Descricao, lbl_Aguarde, lbl_Loja})
    {
        QFont f = l->font();
        f.setBold(true);
        f.setPointSize(f.pointSize() + 2);
        l->setFont(f);
    }
    ColorButton1 = new TColorButton(QStringLiteral("CONSULTA"), this);
    ColorButton2 = new TColorButton(QStringLiteral("Consulta Produto"), this);
    ColorButton3 = new TColorButton(QStringLiteral("Altera Loja / Período"), this);
    for (TColorButton *b : {ColorButton1, ColorButton2, ColorButton3})
        b->setMinimumSize(150, 32);

    chat1 = novoGrafico(QStringLiteral("Venda Últimos 12 Mêses em Quantidade"), this);
    chat2 = novoGrafico(QStringLiteral("Vendas Últimos 15 Dias"), this);
    chat3 = novoGrafico(QStringLiteral("Comparativo Ano Anterior"), this);
    Chat4 = novoGrafico(QStringLiteral("Compras 12 Meses"), this);
    // Only the comparison needs its legend, to tell the "Atual" bars from the "Anterior" bars.
    chat3->chart()->legend()->show();

    auto *topo = new QHBoxLayout;
    topo->addWidget(lbl_Id);
    topo->addWidget(lbl_Descricao, 1);
    topo->addWidget(lbl_Aguarde, 1);
    topo->addWidget(lbl_Loja);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lblPeriodo, 1);
    botoes->addWidget(ColorButton1);
    botoes->addWidget(ColorButton2);
    botoes->addWidget(ColorButton3);
    auto *grade = new QGridLayout;
    grade->addWidget(chat1, 0, 0);
    grade->addWidget(chat2, 0, 1);
    grade->addWidget(chat3, 1, 0);
    grade->addWidget(Chat4, 1, 1);
    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(topo);
    tudo->addLayout(botoes);
    tudo->addLayout(grade, 1);
    resize(980, 640);
}

void TfrmGrafProd::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmGrafProd::FormShow()
{
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
    {
        // The window is still being shown at this point, so the close waits for the event loop;
        // the return keeps the query from running without the profile.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    pLoja = 0;
    pDataAno = pDataDia = relogio::hoje();
    // Filled before the query because ColorButton1Click takes the product id from lbl_Id. When the
    // opener named no product the label reads "0" and the query ends in its notice.
    lbl_Id->setText(QString::number(m_produto));
    lbl_Descricao->setText(m_descricao);
    pxtipcust = QStringLiteral("I");
    LimpaGraf1();
    ColorButton1Click();
}

void TfrmGrafProd::ColorButton1Click()
{
    if (TFuncGerais::So_NumerosT(lbl_Id->text()).toLongLong() == 0)
    {
        Mensagem(QStringLiteral("Selecione um Produto, por gentileza"));
        return;
    }
    BotaDatas();
    lbl_Descricao->hide();
    lbl_Aguarde->show();
    // Lets the wait label paint before the blocking database call. User input is left out so that
    // no click or key starts another action in between.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    val.fill(0);
    valx.fill(0);
    val03.fill(0);
    val02.fill(0);
    for (TColorButton *b : {ColorButton1, ColorButton2, ColorButton3})
        b->setEnabled(false);
    // A failed step gives its own notice and returns normally, so the labels and buttons are
    // restored below in that case too.
    buscaGrafico();
    lbl_Descricao->show();
    lbl_Aguarde->hide();
    for (TColorButton *b : {ColorButton1, ColorButton2, ColorButton3})
        b->setEnabled(true);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The steps depend on their order: LimpaGraf1 blanks val1 before Anual fills it, Anual and Anual2
// read the period texts set above them, and LimpaGraf2 counts its days from pxdatainid.
void TfrmGrafProd::BotaDatas()
{
    // twelve calendar months ending with the reference month
    const QDate primeiro = QDate(pDataAno.year(), pDataAno.month(), 1).addMonths(-11);
    // Days 00 and 99 lie outside any real date, so as yymmdd texts they enclose whole months. A
    // reference date in March 2025 gives the period "240400" to "250399".
    pxdatafima = TFuncGerais::Dat_Car(pDataAno).left(4) + QStringLiteral("99");
    pxdatainia = TFuncGerais::Dat_Car(primeiro).left(4) + QStringLiteral("00");
    const auto anoAntes = [](const QString &inv) {
        // Adding 99 modulo 100 steps back one year without going below zero: 25 gives 24 and 00
        // gives 99. The padding keeps two digits, so 05 becomes "04".
        return TFuncGerais::ZeroEsquerda(QString::number((inv.left(2).toInt() + 99) % 100), 2) + inv.mid(2);
    };
    pxdataini2 = anoAntes(pxdatainia);
    pxdatafim2 = anoAntes(pxdatafima);
    LimpaGraf1();
    Anual();
    Anual2();
    // The fifteen days end on the day before pDataDia: 16 March gives 1 to 15 March.
    pxdatainid = TFuncGerais::Dat_Car(pDataDia.addDays(-15));
    pxdatafimd = TFuncGerais::Dat_Car(pDataDia.addDays(-1));
    LimpaGraf2();
}

// Lays out twelve consecutive months, number in val2 and name in val1. A period from "240400"
// gives 4 to 12, then 1, 2, 3. The month in pxdatainia must be 1 to 12, as it indexes Meses.
void TfrmGrafProd::Anual()
{
    int mes = pxdatainia.mid(2, 2).toInt();
    for (int i = 0; i < 12; ++i)
    {
        val2[i] = mes;
        val1[i] = Meses[mes - 1];
        mes = mes == 12 ? 1 : mes + 1;
    }
}

void TfrmGrafProd::Anual2()
{
    lblPeriodo->setText(QStringLiteral("Período Atual ") + mesAno(pxdatainia) + QStringLiteral(" a  ") +
                        mesAno(pxdatafima) + QStringLiteral(", Anterior ") + mesAno(pxdataini2) + QStringLiteral(" a ") +
                        mesAno(pxdatafim2));
}

// Blanks the month labels too, so Anual has to follow before the next drawing.
void TfrmGrafProd::LimpaGraf1()
{
    chat1->chart()->removeAllSeries();
    val.fill(0);
    val1.fill(QString());
}

void TfrmGrafProd::LimpaGraf2()
{
    chat2->chart()->removeAllSeries();
    QDate dia = TFuncGerais::Car_Dat(pxdatainid);
    for (int i = 0; i < 15; ++i, dia = dia.addDays(1))
    {
        val02[i] = 0;
        // dayOfWeek gives 7 for Sunday, which modulo 7 turns into index 0: 16 March 2025 becomes
        // "Dom.16/03".
        val22[i] = Semana[dia.dayOfWeek() % 7] + u'.' + dia.toString(QStringLiteral("dd/MM"));
    }
}

// Matches by month number alone, not by year, which lets the answer of the year before share the
// positions of the current period. It needs val2 from Anual. With a window starting in April, a
// record "|12,5|250310" puts 12.5 at position 11 and "25" among the years. When two records carry
// the same month, the later one replaces the earlier.
std::array<QString, 12> TfrmGrafProd::porMes(const QString &resposta, std::array<double, 12> &valores) const
{
    std::array<QString, 12> anos;
    valores.fill(0);
    for (const QString &r : registros(resposta))
    {
        const QString data = r.section(u'|', 2, 2);
        const int mes = data.mid(2, 2).toInt();
        const auto pos = std::find(val2.begin(), val2.end(), mes);
        // A month that can't be read turns into 0, matches no position and is dropped here as
        // well.
        if (pos == val2.end())
            continue;
        const auto i = std::distance(val2.begin(), pos);
        valores[i] = valorDe(r);
        anos[i] = data.left(2);
    }
    return anos;
}

void TfrmGrafProd::desenhaMeses(QChartView *view, const std::array<double, 12> &valores, const QString &titulo)
{
    // one bar set per month, each set holding its own month only: one colour per bar
    QChart *chart = view->chart();
    limpaGrafico(chart);
    auto *serie = new QStackedBarSeries;
    serie->setName(titulo);
    for (int i = 0; i < 12; ++i)
    {
        auto *set = new QBarSet(val1[i]);
        // The zeros hold the other positions, so each set's value stays over its own month and
        // adds nothing to the other bars of the stack.
        for (int j = 0; j < 12; ++j)
            set->append(j == i ? valores[i] : 0.0);
        serie->append(set);
    }
    poeNoGrafico(chart, serie, QStringList(val1.begin(), val1.end()));
}

// Reads val and valx, so both answers must have gone through porMes first. Position i is the same
// month in both, and the labels are those of the current period.
void TfrmGrafProd::desenhaComparativo()
{
    QChart *chart = chat3->chart();
    limpaGrafico(chart);
    auto *serie = new QBarSeries;
    auto *atual = new QBarSet(QStringLiteral("Atual"));
    auto *anterior = new QBarSet(QStringLiteral("Anterior"));
    for (int i = 0; i < 12; ++i)
    {
        atual->append(val[i]);
        anterior->append(valx[i]);
    }
    serie->append(atual);
    serie->append(anterior);
    poeNoGrafico(chart, serie, QStringList(val1.begin(), val1.end()));
}

void TfrmGrafProd::desenhaDias()
{
    QChart *chart = chat2->chart();
    limpaGrafico(chart);
    auto *linha = new QLineSeries;
    linha->setName(QStringLiteral("Venda Últimos 15 Dias"));
    auto *marcas = new QScatterSeries;
    marcas->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    marcas->setMarkerSize(7);
    auto *x = new QCategoryAxis;
    // Puts each label right under its point instead of centred in the interval between two values.
    x->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    for (int i = 0; i < 15; ++i)
    {
        linha->append(i + 1, val02[i]);
        marcas->append(i + 1, val02[i]);
        x->append(val22[i], i + 1);
    }
    // Half a step of room on either side keeps the first and last markers off the edges.
    x->setRange(0.5, 15.5);
    x->setLabelsAngle(-90);
    chart->addSeries(linha);
    chart->addSeries(marcas);
    // The chart's theme assigns colours when a series is added, so the line's colour is copied
    // only once both are in the chart.
    marcas->setColor(linha->color());
    chart->addAxis(x, Qt::AlignBottom);
    auto *y = new QValueAxis;
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries *s : {static_cast<QAbstractSeries *>(linha), static_cast<QAbstractSeries *>(marcas)})
    {
        s->attachAxis(x);
        s->attachAxis(y);
    }
    double maior = *std::max_element(val02.begin(), val02.end());
    // When no day has a value above zero the range would have no height, so 1 is used as its top.
    y->setRange(0, maior > 0 ? maior : 1);
    y->applyNiceNumbers();
}

// Works in two steps: the first only fetches the answers into a local, the second cuts and draws
// them. A failure in the first ends the method before any array is filled.
void TfrmGrafProd::buscaGrafico()
{
    const estatistica::PeriodosGrafico periodos{pLoja,      TFuncGerais::So_NumerosT(lbl_Id->text()).toLongLong(),
                                                pxdatainia, pxdatafima,
                                                pxdataini2, pxdatafim2,
                                                pxdatainid, pxdatafimd,
                                                pxtipcust};
    estatistica::RespostasGrafico r;
    // a plain notice, nothing logged
    if (!janelas::passoBanco(
            meios(), [](const QString &texto, const QString &) { ui::showMessage(texto); },
            {.local = {},
             .texto = QStringLiteral("Erro de Conexão com Servidor/Internet na Consulta"),
             .registra = false},
            [&]
            {
                janelas::conectaNoPasso(meios().banco, QString(), QString());
                r = estatistica::grafico(meios().banco.procedimento(), periodos);
            }))
        return;
    janelas::Falha leitura = janelas::soAviso(QStringLiteral("Falha Leitura") + QStringLiteral("Busca1") +
                                              QStringLiteral(" Cheque Internet/Firewall, por Favor"));
    leitura.tituloDetalhe = QString();
    janelas::passoFalivel(this, leitura,
                          [&]
                          {
                              // The records supply the year of each label: "Mar" becomes "Mar/25",
                              // and a month without a record becomes "Mar/". This precedes the
                              // drawing because the three monthly charts take their labels from
                              // val1.
                              const std::array<QString, 12> anos = porMes(r.ano, val);
                              for (int i = 0; i < 12; ++i)
                                  val1[i] += u'/' + anos[i];
                              desenhaMeses(chat1, val, QStringLiteral("Últimos 12 Mêses"));
                              // The years returned here are dropped, so the labels keep those of
                              // the current period.
                              porMes(r.anoAnterior, valx);
                              desenhaComparativo();
                              const QStringList dias = registros(r.quinzeDias);
                              // Days are placed by order of arrival, not by date: record i counts
                              // for pxdatainid plus i days. Records after the fifteenth are
                              // ignored, and missing ones leave the zero set by LimpaGraf2.
                              for (int i = 0; i < 15 && i < dias.size(); ++i)
                                  val02[i] = valorDe(dias[i]);
                              desenhaDias();
                              porMes(r.compras, val03);
                              desenhaMeses(Chat4, val03, QStringLiteral("Compras 12 meses"));
                          });
}

// The product is cleared first, so leaving the search without a choice leaves none and CONSULTA
// then asks for one. A chosen product only fills the labels; the charts wait for CONSULTA.
void TfrmGrafProd::ColorButton2Click()
{
    pId_Produto.clear();
    lbl_Id->clear();
    lbl_Descricao->clear();
    if (const auto p = consulta::abre<TfrmConsProd>(this, meios()))
    {
        pId_Produto = QString::number(p->id);
        lbl_Id->setText(pId_Produto);
        lbl_Descricao->setText(p->descricao);
        ColorButton1->setFocus();
    }
    else
        Mensagem(QStringLiteral("Selecione um Produto"), QStringLiteral("Altera"));
}

void TfrmGrafProd::ColorButton3Click()
{
    {
        TfrmgraphAlt dialogo(this, meios());
        ui::execModal(&dialogo);
        // The fields are read however the dialog was closed, so any invalid date is replaced
        // before the lines below use it.
        dialogo.FormClose();
        const QDate ano = dataDigitada(dialogo.edt_ano);
        // BotaDatas uses only the year and month of this date; day 8 exists in every month.
        pDataAno = QDate(ano.year(), ano.month(), 8);
        // BotaDatas stops one day before pDataDia, so a day is added to make the typed date the
        // last one drawn: 15/03 is stored as 16 March.
        pDataDia = dataDigitada(dialogo.edt_dia).addDays(1);
        const QString loja = dialogo.cb_Lojas->currentText();
        // An entry starts with its two-digit store number; "00-Todas as Lojas" gives 0, which
        // stands for every store.
        pLoja = loja.left(2).toInt();
        const qsizetype barra = loja.indexOf(u'|');
        lbl_Loja->setText(barra < 0 ? loja : loja.left(barra));
    }
    BotaDatas();
    ColorButton1->setFocus();
}

void TfrmGrafProd::FormClose()
{
    meios().banco.Desconecta();
}

// ---- the parameters dialog

TfrmgraphAlt::TfrmgraphAlt(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("TfrmgraphAlt"));
    setWindowTitle(QStringLiteral("Altera Parâmetros da Consulta "));
    cb_Lojas = new QComboBox(this);
    cb_Lojas->setMinimumWidth(300);
    edt_ano = new QLineEdit(this);
    edt_dia = new QLineEdit(this);
    for (QLineEdit *e : {edt_ano, edt_dia})
        e->setFixedWidth(110);
    ColorButton3 = new TColorButton(QStringLiteral("Confirma Parâmetros"), this);
    ColorButton3->setMinimumSize(170, 32);
    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Loja"), this), 0, 0);
    g->addWidget(cb_Lojas, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Final p/ Últimos  12 Mêses"), this), 1, 0);
    g->addWidget(edt_ano, 1, 1, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Data Final p/ Últiumos 15 Dias"), this), 2, 0);
    g->addWidget(edt_dia, 2, 1, Qt::AlignLeft);
    g->addWidget(ColorButton3, 3, 1, Qt::AlignRight);
    connect(ColorButton3, &QPushButton::clicked, this, [this] { ColorButton3Click(); });
    FormCreate();
    for (QLineEdit *e : {edt_ano, edt_dia})
        OnKeyPress(e, [this, e](QObject *, QChar &key) {
            if (key == QChar(13))
                edt_anoKeyPress(e);
        });
}

void TfrmgraphAlt::FormShow()
{
    const QString hoje = relogio::hoje().toString(QStringLiteral("dd/MM/yyyy"));
    edt_ano->setText(hoje);
    edt_dia->setText(hoje);
    cb_Lojas->clear();
    cb_Lojas->addItem(QStringLiteral("00-Todas as Lojas"));
    // Entry 0 of lojasRede is not offered; the fixed "00-" entry takes its place in the list.
    for (qsizetype i = 1; i < sessao().lojasRede.size(); ++i)
        cb_Lojas->addItem(sessao().lojasRede[i]);
    cb_Lojas->setCurrentIndex(0);
}

void TfrmgraphAlt::edt_anoKeyPress(QLineEdit *edit)
{
    edit->setText(TFuncGerais::Valida_FormataData(edit->text()));
}

// Stops at the first invalid date, puts today in its place and keeps the dialog open, so accept is
// reached only with two valid dates.
void TfrmgraphAlt::ColorButton3Click()
{
    for (QLineEdit *e : {edt_ano, edt_dia})
        if (!TFuncGerais::Valida_Data(e->text()))
        {
            Mensagem(QStringLiteral("Informe uma Data Válida"));
            e->setText(relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
            e->setFocus();
            return;
        }
    accept();
}

void TfrmgraphAlt::FormClose()
{
    for (QLineEdit *e : {edt_ano, edt_dia})
        if (!TFuncGerais::Valida_Data(e->text()))
            e->setText(relogio::hoje().toString(QStringLiteral("dd/MM/yyyy")));
}

// Accepting and rejecting a QDialog both pass through here, so the dates are already valid when
// the modal call returns.
void TfrmgraphAlt::done(int r)
{
    FormClose();
    TFormBase::done(r);
}
