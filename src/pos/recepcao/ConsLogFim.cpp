/*
 * Lists the end-of-day log entries of one store between two dates typed as dd/mm/yy. Showing the
 * window fills in a default period and runs the query at once, and the button runs the same method
 * again. That method checks the dates and the store, empties the grid, loads the entries inside a
 * database step and draws them after the step has succeeded. The store code comes from the second
 * constructor and stays fixed for the life of the window.
 */
#include "pos/recepcao/ConsLogFim.h"

#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/carga/CargaPdv.h"
#include "pos/recepcao/RecepcaoPdv.h"
#include "pos/recepcao/dados/RecepcaoSql.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace
{
// "yymmdd" of a "dd/mm/yy" entry; empty when it is no date.
QString invertida(const QString &ddmmyy)
{
    // The parse only proves that the day exists; the result is cut from the typed text, so
    // 05/03/26 gives 260305 and 31/02/26 gives an empty string.
    const QDate d = QDate::fromString(ddmmyy, QStringLiteral("dd/MM/yy"));
    return d.isValid() ? ddmmyy.mid(6, 2) + ddmmyy.mid(3, 2) + ddmmyy.left(2) : QString();
}
} // namespace

TConsLogFim::TConsLogFim(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("ConsLogFim"));
    setWindowTitle(QStringLiteral("Consulta Logs de Fim de Dia"));
    resize(830, 520);
    edtDataIni = new QLineEdit(this);
    edtDataFim = new QLineEdit(this);
    btcConsulta = new QPushButton(QStringLiteral("Consulta"), this);
    StringGrid = new ::StringGrid(this);
    StringGrid->setColCount(6);
    StringGrid->setRowCount(15);
    pos::desenhaGrade(StringGrid);
    janelas::montaTitulos(StringGrid, {{" Data Fim Dia", 95},
                                       {" Hora Fim Dia", 95},
                                       {" Data Encerramento", 115},
                                       {" Hora Encerramento", 115},
                                       {" Nº de Vezes", 95},
                                       {" Usuário", 220}});
    StringGrid->verticalHeader()->setDefaultSectionSize(22);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Data Inicial:"), this));
    linha->addWidget(edtDataIni);
    linha->addWidget(new QLabel(QStringLiteral("Data Final:"), this));
    linha->addWidget(edtDataFim);
    linha->addWidget(btcConsulta);
    linha->addStretch();
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(linha);
    raiz->addWidget(StringGrid, 1);
    connect(btcConsulta, &QPushButton::clicked, this, [this] { btcConsultaClick(); });
    // Runs last, when the widgets, the layout and the button's connection are already in place.
    FormCreate();
}

// The store is set after the shared constructor has finished, so it is still empty while
// FormCreate runs. A window built without it stops each query at "Selecione a Loja".
TConsLogFim::TConsLogFim(const QString &loja, QWidget *parent, const janelas::MeiosJanela &m) : TConsLogFim(parent, m)
{
    pLoja = loja;
}

TConsLogFim::~TConsLogFim() = default;

void TConsLogFim::FormShow()
{
    edtDataIni->setText(hoje().addDays(-62).toString(QStringLiteral("dd/MM/yy")));
    edtDataFim->setText(hoje().toString(QStringLiteral("dd/MM/yy")));
    btcConsultaClick();
    btcConsulta->setFocus();
}

void TConsLogFim::btcConsultaClick()
{
    // Year-first text sorts as dates do within a century, which the plain string comparison below
    // relies on: 251231 comes before 260101, while "31/12/25" would sort after "01/01/26".
    const QString inicio = invertida(edtDataIni->text());
    const QString fim = invertida(edtDataFim->text());
    if (edtDataIni->text().size() < 8 || edtDataFim->text().size() < 8 || inicio.isEmpty() || fim.isEmpty() ||
        inicio > fim)
    {
        Mensagem(QStringLiteral("Informe Corretamente as Datas"));
        return;
    }
    // without a store there is nothing to list
    if (pLoja.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione a Loja"));
        return;
    }
    // Row 0 holds the titles, so clearing starts at 1. It happens once the entries pass the
    // checks: a wrong date leaves the previous list on screen, while a failed query leaves an
    // empty grid.
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        StringGrid->setRows(r, QStringList(6, QString()));
    StringGrid->setRowCount(15);
    QList<recepcao::sql::LogFim> logs;
    // the database's own text alone, untitled; nothing logged, the connection kept
    if (!janelas::passoBanco(
            this, {.local = {}, .texto = QStringLiteral("%1"), .titulo = {}, .registra = false, .desconecta = false},
            [&]
            {
                carga::conecta(meios().banco);
                logs = recepcao::sql::logsFimDia(meios().banco.conexao(), pLoja.toInt(), inicio, fim);
            }))
        return;
    int r = 1;
    for (const recepcao::sql::LogFim &l : logs)
    {
        // The 15 starting rows include the titles, so 14 entries fit; the 15th arrives with r = 15
        // and makes the grid 16 rows long.
        if (r >= StringGrid->RowCount())
            StringGrid->setRowCount(r + 1);
        StringGrid->setRows(r++, {recepcao::dataCurta(l.datFim), l.horaFim, recepcao::dataCurta(l.datProc), l.horaProc,
                                  br::formatFloat(QStringLiteral("###,###,###,##0"), Money(l.vezes)), l.usuario});
    }
}
