/*
 * Shows either the error log or the change log in one window class, as chosen by the logs::Log
 * given to the constructor. That value picks the statements, titles, columns and detail fields,
 * and the methods that fill them branch on it again. On show the latest rows are listed, the
 * button replaces them with those of a period, and a click copies the row's cells into the pane
 * before reading the rest by id. Each read has its own LeituraLog, copies what it needs into the
 * widgets, closes the query and disconnects. Column positions tie definicao, linha and
 * transfereLinha together, so they must change together.
 */
#include "core/logs/frm_Logs.h"

#include "core/janelas/Controles.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/PassoBanco.h"
#include "core/logs/dados/LogsSql.h"
#include "platform/db/DbQuery.h"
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

namespace
{
// Anything other than Erros gets the change log's statements, the same split that definicao and
// the methods below make.
const logs::ConsultasLog &consultas(logs::Log log)
{
    return log == logs::Log::Erros ? logs::consultasErros() : logs::consultasAlteracoes();
}
} // namespace

// Column order here must be that of linha, since titles and values meet only by position.
TfrmLogs::Definicao TfrmLogs::definicao(logs::Log log)
{
    if (log == logs::Log::Erros)
        return {QStringLiteral("TfrmLogErros"),
                QStringLiteral("frmLogErros"),
                QStringLiteral("Log de erros"),
                QStringLiteral("Erro Select frm_LofErros, Log de erros"),
                {{QStringLiteral("Id"), 46},
                 {QStringLiteral("Data"), 62},
                 {QStringLiteral("Id.Usu."), 56},
                 {QStringLiteral("Usuário"), 170},
                 {QStringLiteral("Hora"), 70}},
                1};
    // No number of fixed columns is given for this log, so that member keeps its default.
    return {QStringLiteral("TfrmLogAlteracoes"),
            QStringLiteral("frmLogAlteracoes"),
            QStringLiteral("Log de alterações"),
            QStringLiteral("Erro Select frm_LogAlteracoes, Log alterações"),
            {{QStringLiteral("Id"), 50},
             {QStringLiteral("Data"), 62},
             {QStringLiteral("Hora"), 66},
             {QStringLiteral("Usuário"), 150},
             {QStringLiteral("Tabela"), 110},
             {QStringLiteral("Campo"), 110},
             {QStringLiteral("Operação"), 84}}};
}

// The order matters: setupUi creates the layout that montaDetalhe fills, and both use what m_def
// and m_log hold. m_def is built from the parameter and not from m_log, so it does not depend on
// which member is initialised first.
TfrmLogs::TfrmLogs(QWidget *parent, const janelas::MeiosJanela &m, logs::Log log)
    : TCrudPadraoGrid(parent, m), m_log(log), m_def(definicao(log))
{
    // Both logs share this class, so the name has to come from the definition and not from the
    // class.
    forms::nomeia(this, m_def.registrado);
    setupUi();
    connect(btnBusca, &QPushButton::clicked, this, &TfrmLogs::btnBuscaClick);
    connect(StringGrid, &QAbstractItemView::clicked, this, &TfrmLogs::StringGridClick);
    montaDetalhe();
    FormCreate();
}

TfrmLogs::~TfrmLogs() = default;

void TfrmLogs::setupUi()
{
    // Qt deletes the window once a close is accepted, so a pointer kept elsewhere is not valid
    // after that.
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
    // Cells cannot be typed into; a click only selects the row to show.
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The last column takes up the free width, so its `largura` does not settle its final size.
    StringGrid->horizontalHeader()->setStretchLastSection(true);
    StringGrid->setFixedCols(m_def.colunasFixas);
    TFuncGerais::DesenhaGrid(*StringGrid);
    auto *lista = new QVBoxLayout;
    lista->addWidget(lblTotal);
    lista->addWidget(StringGrid, 1);

    // Stays empty until montaDetalhe; novoCampo and novoMemo add to it and so cannot be called
    // earlier.
    m_detalhe = new QGridLayout;
    m_detalhe->setHorizontalSpacing(10);
    m_detalhe->setVerticalSpacing(2);

    auto *corpo = new QHBoxLayout;
    corpo->setSpacing(14);
    // The list and the pane share the width 3 to 2, about 600 and 400 of 1000 free pixels when
    // their minimum sizes allow it.
    corpo->addLayout(lista, 3);
    corpo->addLayout(m_detalhe, 2);

    layoutPrincipal()->addLayout(filtro);
    layoutPrincipal()->addLayout(corpo, 1);
}

// Creates only the fields of the log being shown. The pointers of the other log's fields are not
// set here, so code that uses them must test m_log first.
void TfrmLogs::montaDetalhe()
{
    const bool erros = m_log == logs::Log::Erros;
    setWindowTitle(erros ? QStringLiteral("Log de Erros do Sistema.") : QStringLiteral("Log de Alterações"));
    erros ? resize(940, 600) : resize(1180, 640);
    edtId = novoCampo(QStringLiteral("Id:"), 0, 0);
    edtData = novoCampo(QStringLiteral("Data:"), 0, 1);
    edtHora = novoCampo(QStringLiteral("Hora:"), 0, 2);
    // This row reaches across three columns; the memos added below take their width from the
    // columns that exist by then.
    edtUsuario = novoCampo(QStringLiteral("Usuario:"), 1, 0, 3);
    if (erros)
    {
        mmoChamada = novoMemo(QStringLiteral("Chamada:"), 2);
        mmoErro = novoMemo(QStringLiteral("Erro:"), 3);
        // the four detail fields only: the texts keep theirs at rest
        defineCampos({{.widget = edtId, .limpaEmRepouso = true},
                      {.widget = edtData, .limpaEmRepouso = true},
                      {.widget = edtUsuario, .limpaEmRepouso = true},
                      {.widget = edtHora, .limpaEmRepouso = true}});
        return;
    }
    edtTabela = novoCampo(QStringLiteral("Tabela alterada:"), 2, 0);
    edtCampo = novoCampo(QStringLiteral("Campo alterado:"), 2, 1);
    edtOperacao = novoCampo(QStringLiteral("Operação:"), 2, 2);
    edtCodRef = novoCampo(QStringLiteral("Código de referência:"), 3, 0, 3);
    mmoDePara = novoMemo(QStringLiteral("\"De para...\":"), 4);
    mmoComplemento = novoMemo(QStringLiteral("Complemento:"), 5);
    // the two texts stay enabled to be read and scrolled; they are only emptied
    defineCampos({{.widget = edtId, .limpaEmRepouso = true},
                  {.widget = edtData, .limpaEmRepouso = true},
                  {.widget = edtUsuario, .limite = 45, .limpaEmRepouso = true},
                  {.widget = edtHora, .limpaEmRepouso = true},
                  {.widget = edtTabela, .limpaEmRepouso = true},
                  {.widget = edtCampo, .limpaEmRepouso = true},
                  {.widget = edtOperacao, .limpaEmRepouso = true},
                  {.widget = edtCodRef, .limpaEmRepouso = true},
                  {.widget = mmoDePara, .repousa = false, .limpaEmRepouso = true},
                  {.widget = mmoComplemento, .repousa = false, .limpaEmRepouso = true}});
}

// Each logical row takes two rows of the layout, label above field: row 2 puts the label in 4 and
// the field in 5.
QLineEdit *TfrmLogs::novoCampo(const QString &rotulo, int row, int col, int span)
{
    auto *e = new QLineEdit(this);
    // Disabled, yet it must stay readable: it is what the user clicked the row for.
    QPalette pal = e->palette();
    pal.setColor(QPalette::Disabled, QPalette::Text, QColor(30, 30, 30));
    e->setPalette(pal);
    m_detalhe->addWidget(new QLabel(rotulo, this), row * 2, col, 1, span);
    m_detalhe->addWidget(e, row * 2 + 1, col, 1, span);
    return e;
}

// Spans all the columns present at the time of the call, so the short fields must be added first;
// in an empty layout the text would be one column wide.
QPlainTextEdit *TfrmLogs::novoMemo(const QString &rotulo, int row)
{
    auto *m = new QPlainTextEdit(this);
    // Read-only and not disabled, so that a long text can still be scrolled and selected.
    m->setReadOnly(true);
    m_detalhe->addWidget(new QLabel(rotulo, this), row * 2, 0, 1, m_detalhe->columnCount());
    m_detalhe->addWidget(m, row * 2 + 1, 0, 1, m_detalhe->columnCount());
    // Only the text's own row stretches, not its label's: for row 3 that is layout row 7. Extra
    // height goes to the texts and the short fields keep theirs.
    m_detalhe->setRowStretch(row * 2 + 1, 1);
    return m;
}

// Compares exact capital letters; an empty or unknown code gives the dashes, so the cell is never
// blank.
QString TfrmLogs::TextoOperacao(const QString &operacao)
{
    if (operacao == u"A")
        return QStringLiteral("Alteração");
    if (operacao == u"E")
        return QStringLiteral("Exclusão");
    if (operacao == u"I")
        return QStringLiteral("Inclusão");
    return QStringLiteral("-------");
}

// Returns one value for each title of definicao, in the same order. An error without a matching
// user still gives five values, so the time stays in column 4.
QStringList TfrmLogs::linha(const db::DbQuery &q) const
{
    const auto campo = [&q](const char *nome) { return q.FieldByName(QLatin1String(nome)).AsString(); };
    if (m_log == logs::Log::Erros)
        return {campo("id_erro"), campo("data_erro"), campo("id_usuario"), campo("nome_usuario"), campo("hora_erro")};
    return {campo("id_log"),  campo("dat_alt"), campo("hora"),
            campo("usuario"), campo("tabela"),  campo("campo"),
            TextoOperacao(campo("operacao"))};
}

// Reads by the positions linha wrote to: the time is in column 4 for errors but in column 2 for
// changes. Column 2 of the error log, the user's id, is not shown in the pane.
void TfrmLogs::transfereLinha(int row)
{
    edtId->setText(StringGrid->Cells(0, row));
    edtData->setText(TFuncGerais::RetornaStringData(StringGrid->Cells(1, row)));
    if (m_log == logs::Log::Erros)
    {
        edtUsuario->setText(StringGrid->Cells(3, row));
        edtHora->setText(StringGrid->Cells(4, row));
        return;
    }
    edtHora->setText(StringGrid->Cells(2, row));
    edtUsuario->setText(StringGrid->Cells(3, row));
    edtTabela->setText(StringGrid->Cells(4, row));
    edtCampo->setText(StringGrid->Cells(5, row));
    edtOperacao->setText(StringGrid->Cells(6, row));
}

// The field names must be those selected by the `detalhe` statement of the same log; the list
// statements do not carry them.
void TfrmLogs::transfereDetalhe(const db::DbQuery &q)
{
    const auto campo = [&q](const char *nome) { return q.FieldByName(QLatin1String(nome)).AsString(); };
    if (m_log == logs::Log::Erros)
    {
        mmoChamada->setPlainText(campo("chamada"));
        mmoErro->setPlainText(campo("erro"));
        return;
    }
    edtCodRef->setText(campo("codigo"));
    mmoDePara->setPlainText(campo("de_para"));
    mmoComplemento->setPlainText(campo("complemento"));
}

// Both pickers start on today, but the first list ignores them: it shows the latest rows whatever
// their date, and the period counts only from the first search.
void TfrmLogs::FormShow()
{
    Repouso();
    inicializaGrid();
    Data_Inicial = br::formatDate(relogio::hoje());
    Data_Final = Data_Inicial;
    dtpInicio->setDate(relogio::hoje());
    dtpFinal->setDate(relogio::hoje());
    // Checked before any row is read: a refused user sees nothing of the log.
    if (!meios().acessos.AcessoPerfil(m_def.nome, windowTitle()))
    {
        // The close is queued so that it runs from the event loop, after the current showing has
        // finished, and the return keeps the rows from being read meanwhile.
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    preencheTabelaNoGrid();
}

// The column count is set first, as the titles and widths need the columns to exist; the titles go
// into row 0, after the clearing.
void TfrmLogs::inicializaGrid()
{
    StringGrid->setColCount(int(m_def.colunas.size()));
    TFuncGerais::LimpaGrid(*StringGrid, 2);
    for (int c = 0; c < m_def.colunas.size(); ++c)
        StringGrid->setCells(c, 0, m_def.colunas[c].titulo);
    tamanhoDoGrid();
}

void TfrmLogs::tamanhoDoGrid()
{
    for (int c = 0; c < m_def.colunas.size(); ++c)
        StringGrid->setColWidth(c, m_def.colunas[c].largura);
}

// Returns the number of rows written, and leaves the query at its end and still open for the
// caller to close.
int TfrmLogs::escreveGrid(db::DbQuery &q)
{
    int row = 0;
    // One row more than the records, for the titles: 50 records ask for 51 rows, and an empty
    // result still asks for 2.
    TFuncGerais::LimpaGrid(*StringGrid, std::max(2, q.RecordCount() + 1));
    // The row is raised before it is used, so the first record lands in row 1, under the titles,
    // and the final value is the count.
    for (q.First(); !q.Eof(); q.Next())
        StringGrid->setRows(++row, linha(q));
    // Counts the rows listed and not the table's: at most 50 on the first load, since the
    // statement stops there.
    lblTotal->setText(QStringLiteral("Total de registros cadastrados: ") + QString::number(row));
    return row;
}

// The presence of `id` decides, not its value, so an id of 0 still asks for a detail. The pointer
// leads into `leitura` and is valid only while that object lives.
db::DbQuery *TfrmLogs::abreConsulta(logs::LeituraLog &leitura, std::optional<qint64> id)
{
    db::DbQuery *q = nullptr;
    // Only told: a failed opening was never logged, and left the connection as it was.
    janelas::passoBanco(this, janelas::semLeitura(), [&] { q = id ? &leitura.detalhe(*id) : &leitura.ultimos(); });
    // Still null when the step failed before the assignment; callers must test it.
    return q;
}

void TfrmLogs::preencheTabelaNoGrid()
{
    logs::LeituraLog leitura(meios().banco.conexao(), consultas(m_log));
    db::DbQuery *q = abreConsulta(leitura, std::nullopt);
    if (!q)
        return;
    // The rows are copied into the grid before the query is closed and the connection dropped, so
    // nothing on screen depends on either.
    escreveGrid(*q);
    q->Close();
    meios().banco.Desconecta();
}

void TfrmLogs::btnBuscaClick()
{
    resultadoTabelaGrid();
}

// The grid is emptied before the search, so rows of an earlier one do not stay behind when this
// one finds nothing or fails.
void TfrmLogs::resultadoTabelaGrid()
{
    inicializaGrid();
    logs::LeituraLog leitura(meios().banco.conexao(), consultas(m_log));
    janelas::passoBanco(
        this, {.local = m_def.rotuloErro},
        [&]
        {
            // Dat_Car turns the pickers' dates into the text that the statement compares. Both
            // days are included, and a start after the end finds nothing and leads to the message
            // below.
            db::DbQuery &q =
                leitura.periodo(TFuncGerais::Dat_Car(dtpInicio->date()), TFuncGerais::Dat_Car(dtpFinal->date()));
            if (q.IsEmpty())
            {
                Mensagem(QStringLiteral("Não existem registros de logs para esta pesquisa."), m_def.titulo);
                // the change log also empties the detail of the row it showed
                if (m_log == logs::Log::Alteracoes)
                    Desabilita();
            }
            else
                escreveGrid(q);
            // Part of the step: if the opening throws, these two lines are skipped and passoBanco
            // deals with the failure.
            q.Close();
            meios().banco.Desconecta();
        });
}

// Fills the pane in two stages, first from the cells and then from the database by the id in
// column 0.
void TfrmLogs::StringGridClick()
{
    const int row = StringGrid->Row();
    // The key column: other cells may be empty in a row that is there (an error logged before login).
    if (row < 1 || StringGrid->Cells(0, row).trimmed().isEmpty())
        return;
    // Done before the read, so the row's own values show even if the detail cannot be opened.
    transfereLinha(row);
    logs::LeituraLog leitura(meios().banco.conexao(), consultas(m_log));
    db::DbQuery *q = abreConsulta(leitura, StringGrid->Cells(0, row).trimmed().toLongLong());
    if (!q)
        return;
    transfereDetalhe(*q);
    q->Close();
    meios().banco.Desconecta();
}

// The base runs first so that these settings have the last word: the grid must stay usable for
// clicks, and adding and editing stay off.
void TfrmLogs::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    StringGrid->setEnabled(true);
    btnNovo->setEnabled(false);
    btnEditar->setEnabled(false);
}

// Deletes nothing: it tells the user so and lists the latest rows again, which also replaces the
// result of a period search.
void TfrmLogs::btnDeletarClick()
{
    Mensagem(QStringLiteral("Não permitido, por enquanto, a exclusão de registros desta tabela."), m_def.titulo);
    Repouso();
    inicializaGrid();
    preencheTabelaNoGrid();
}

void TfrmLogs::closeEvent(QCloseEvent *event)
{
    // Comes before the base's handling, so the shared query is released whatever the base does
    // with the event.
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}

// The lists do not use the shared query, as each LeituraLog has its own and closes with it; this
// call concerns the central one.
void TfrmLogs::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}
