/*
 * Shows log records of a period in a grid and the clicked record in a pane beside it. The
 * definition given at construction supplies the columns, titles, queries and access name, so the
 * same code serves different logs. Each showing resets the dates and grid, checks access and lists
 * the latest records; the button lists a period, and a click reads one record by the key in column
 * 0. Each read builds its own reader, then closes the query and disconnects once it has succeeded.
 */
#include "core/logs/LogViewer.h"

#include "core/Controles.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "core/logs/dados/LogsSql.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

TLogViewer::TLogViewer(Definicao definicao, QWidget *parent) : TCrudPadraoGrid(parent), m_def(std::move(definicao))
{
    // Creates `btnBusca`, so it has to come before the connections.
    setupUi();
    connect(btnBusca, &QPushButton::clicked, this, &TLogViewer::btnBuscaClick);
    connect(StringGrid, &QAbstractItemView::clicked, this, &TLogViewer::StringGridClick);
}

void TLogViewer::setupUi()
{
    setAttribute(Qt::WA_DeleteOnClose);

    auto *filtro = new QHBoxLayout;
    filtro->setSpacing(8);
    dtpInicio = novoSeletorData(this);
    dtpFinal = novoSeletorData(this);
    btnBusca = new QPushButton(QStringLiteral("Consulta"), this);
    btnBusca->setToolTip(QStringLiteral("'Carrega a lista...'"));
    filtro->addWidget(new QLabel(QStringLiteral("Data inicial:"), this));
    filtro->addWidget(dtpInicio);
    filtro->addSpacing(12);
    filtro->addWidget(new QLabel(QStringLiteral("Data final:"), this));
    filtro->addWidget(dtpFinal);
    filtro->addSpacing(12);
    filtro->addWidget(btnBusca);
    filtro->addStretch();

    lblTotal = new QLabel(this);
    QFont negrito = lblTotal->font();
    negrito.setBold(true);
    lblTotal->setFont(negrito);

    // The grid goes beside the detail pane instead of under the buttons.
    layoutPrincipal()->removeWidget(StringGrid);
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid->horizontalHeader()->setStretchLastSection(true);
    TFuncGerais::DesenhaGrid(*StringGrid);
    auto *lista = new QVBoxLayout;
    lista->addWidget(lblTotal);
    lista->addWidget(StringGrid, 1);

    m_detalhe = new QGridLayout;
    m_detalhe->setHorizontalSpacing(10);
    m_detalhe->setVerticalSpacing(2);

    auto *corpo = new QHBoxLayout;
    corpo->setSpacing(14);
    // The stretches share the width three to two between list and detail.
    corpo->addLayout(lista, 3);
    corpo->addLayout(m_detalhe, 2);

    layoutPrincipal()->addLayout(filtro);
    layoutPrincipal()->addLayout(corpo, 1);
}

QLineEdit *TLogViewer::novoCampo(const QString &rotulo, int row, int col, int span)
{
    auto *e = new QLineEdit(this);
    // Disabled, yet it must stay readable: it is what the user clicked the row for.
    QPalette pal = e->palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(30, 30, 30));
    e->setPalette(pal);
    // Each logical row takes two grid rows, label above field: row 1 puts its label in grid row 2
    // and its field in 3. `novoMemo` uses the same numbering, so both can share the pane.
    m_detalhe->addWidget(new QLabel(rotulo, this), row * 2, col, 1, span);
    m_detalhe->addWidget(e, row * 2 + 1, col, 1, span);
    return e;
}

QPlainTextEdit *TLogViewer::novoMemo(const QString &rotulo, int row)
{
    auto *m = new QPlainTextEdit(this);
    m->setReadOnly(true);
    // The memo spans the columns present at this moment, so the fields that set the pane's width
    // must be added before it.
    m_detalhe->addWidget(new QLabel(rotulo, this), row * 2, 0, 1, m_detalhe->columnCount());
    m_detalhe->addWidget(m, row * 2 + 1, 0, 1, m_detalhe->columnCount());
    // Only the memo's own row stretches, giving it the spare height rather than its label.
    m_detalhe->setRowStretch(row * 2 + 1, 1);
    return m;
}

void TLogViewer::showEvent(QShowEvent *event)
{
    TCrudPadraoGrid::showEvent(event);
    FormShow();
}

void TLogViewer::FormShow()
{
    Repouso();
    inicializaGrid();
    Data_Inicial = br::formatDate(relogio::hoje());
    Data_Final = Data_Inicial;
    dtpInicio->setDate(relogio::hoje());
    dtpFinal->setDate(relogio::hoje());
    // Checked before any row is read: a refused user sees nothing of the log.
    if (!dados().AcessoPerfil(m_def.nome, windowTitle()))
    {
        // Queued because this runs inside the show event; the window closes once control is back
        // in the event loop.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    preencheTabelaNoGrid();
}

void TLogViewer::inicializaGrid()
{
    StringGrid->setColCount(int(m_def.colunas.size()));
    // Two rows are the titles and one empty line, the least the grid is given here.
    TFuncGerais::LimpaGrid(*StringGrid, 2);
    for (int c = 0; c < m_def.colunas.size(); ++c)
        StringGrid->setCells(c, 0, m_def.colunas[c].titulo);
    tamanhoDoGrid();
}

void TLogViewer::tamanhoDoGrid()
{
    for (int c = 0; c < m_def.colunas.size(); ++c)
        StringGrid->setColWidth(c, m_def.colunas[c].largura);
}

int TLogViewer::escreveGrid(db::DbQuery &q)
{
    int row = 0;
    // One row more than the records, for the titles: 5 records need 6 rows, and none still gives
    // 2.
    TFuncGerais::LimpaGrid(*StringGrid, std::max(2, q.RecordCount() + 1));
    // Row 0 holds the titles, so the counter is raised before writing and the first record lands
    // in row 1. After the loop it equals the number of records written, which is the total shown.
    for (q.First(); !q.Eof(); q.Next())
        StringGrid->setRows(++row, linha(q));
    lblTotal->setText(QStringLiteral("Total de registros cadastrados: ") + QString::number(row));
    return row;
}

db::DbQuery *TLogViewer::abreConsulta(logs::LeituraLog &leitura, std::optional<qint64> id)
{
    // Still null after a failed opening, which is how the callers learn that there is nothing to
    // read or close. With an id the query reads one record, without it the latest ones.
    db::DbQuery *q = nullptr;
    // Only told: a failed opening was never logged, and left the connection as it was.
    janelas::passoBanco(this, janelas::semLeitura(), [&] { q = id ? &leitura.detalhe(*id) : &leitura.ultimos(); });
    return q;
}

void TLogViewer::preencheTabelaNoGrid()
{
    logs::LeituraLog leitura(dados().FDConnection1, m_def.consultas);
    db::DbQuery *q = abreConsulta(leitura, std::nullopt);
    if (!q)
        return;
    escreveGrid(*q);
    q->Close();
    dados().Desconecta();
}

void TLogViewer::btnBuscaClick()
{
    resultadoTabelaGrid();
}

void TLogViewer::resultadoTabelaGrid()
{
    // Emptied before the search, so rows of an earlier one do not remain if this one fails.
    inicializaGrid();
    logs::LeituraLog leitura(dados().FDConnection1, m_def.consultas);
    // Opening, filling and closing share one guarded step, so an error while the rows are being
    // read is reported as well as one on opening.
    janelas::passoBanco(
        this, {.local = m_def.rotuloErro},
        [&]
        {
            db::DbQuery &q =
                leitura.periodo(TFuncGerais::Dat_Car(dtpInicio->date()), TFuncGerais::Dat_Car(dtpFinal->date()));
            if (q.IsEmpty())
            {
                Mensagem(QStringLiteral("Não existem registros de logs para esta pesquisa."), m_def.titulo);
                semResultado();
            }
            else
                escreveGrid(q);
            q.Close();
            dados().Desconecta();
        });
}

void TLogViewer::StringGridClick()
{
    // Row 0 is the titles, and the empty line of a grid without records has no key.
    const int row = StringGrid->Row();
    // The key column: other cells may be empty in a row that is there (an error logged before login).
    if (row < 1 || StringGrid->Cells(0, row).trimmed().isEmpty())
        return;
    // These values come from the grid itself, so they appear even if the detail query then fails.
    transfereLinha(row);
    logs::LeituraLog leitura(dados().FDConnection1, m_def.consultas);
    db::DbQuery *q = abreConsulta(leitura, StringGrid->Cells(0, row).trimmed().toLongLong());
    if (!q)
        return;
    transfereDetalhe(*q);
    q->Close();
    dados().Desconecta();
}

void TLogViewer::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    // The base call comes first and this undoes its effect on the grid: rows must stay clickable
    // for the detail to be seen. New and edit are switched off, as the log is only read here.
    StringGrid->setEnabled(true);
    btnNovo->setEnabled(false);
    btnEditar->setEnabled(false);
}

void TLogViewer::btnDeletarClick()
{
    // The base's delete is not called. The user is told, and the grid is filled again with the
    // latest records, replacing any period that was listed.
    Mensagem(QStringLiteral("Não permitido, por enquanto, a exclusão de registros desta tabela."), m_def.titulo);
    Repouso();
    inicializaGrid();
    preencheTabelaNoGrid();
}

void TLogViewer::closeEvent(QCloseEvent *event)
{
    // The shared query is released before the base handles the closing.
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}

void TLogViewer::FormClose()
{
    liberaConsultaCompartilhada(dados());
}
