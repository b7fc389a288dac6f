/*
 * Lists agreements in a grid and mirrors the selected one in read-only fields, as either a
 * maintenance window or a look-up depending on the list passed to the constructor. FormShow loads
 * the grid through carrega, and Transfere then copies the row numbered Public_Chave into the
 * fields. Selecting a row moves Public_Chave and repeats that copy. Editing, deleting and the
 * value handed back work from the fields, not from the grid, so the fields must be kept in step
 * with the selection.
 */
#include "finance/convenios/frm_Convenios.h"

#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/convenios/frm_ConveniosAlt.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
constexpr int LinhasLista = 12;

// A date text shorter than 6 characters, including an empty one, becomes a single space instead of
// being converted.
QString dataGrade(const QString &inv)
{
    return inv.size() >= 6 ? TFuncGerais::DataInvToStr(inv) : QStringLiteral(" ");
}
} // namespace

TfrmConvenios::TfrmConvenios(QWidget *parent, const janelas::Meios &m, const convenios::Lista &lista)
    : TCrudPadrao(parent, m), m_consulta(lista.consulta), m_faces(m)
{
    mostraSoNaPrimeira();
    forms::nomeia(this, lista.nome);
    setupUi();
    FormCreate();
    connect(btnRefresh, &QToolButton::clicked, this, &TfrmConvenios::btnRefreshClick);
    connect(StringGrid, &QTableView::clicked, this, &TfrmConvenios::StringGridClick);
    // This signal also covers moving through the rows with the keyboard. A click on another row
    // can run the handler twice, which only repeats the same copy.
    connect(StringGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TfrmConvenios::StringGridClick);
    // The object name and the title are more than labels: btnDeletarClick passes both to the
    // profile check.
    setObjectName(lista.objeto);
    setWindowTitle(lista.titulo);
    // The New, Alter and Delete handlers also return at once in the look-up, so hiding the buttons
    // is not the only barrier.
    if (m_consulta)
        for (QToolButton *b : {btnNovo, btnEditar, btnDeletar, btnSalvar})
            b->hide();
}

TfrmConvenios::~TfrmConvenios() = default;

void TfrmConvenios::setupUi()
{
    resize(660, 470);
    // A width of 0 sets no fixed width, which lets the description take up the stretch given to
    // column 1.
    auto novo = [this](const char *nome, int largura)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setReadOnly(true);
        if (largura)
            e->setFixedWidth(largura);
        return e;
    };
    edtId = novo("edtId", 80);
    edtDescricao = novo("edtDescricao", 0);
    edtInicio = novo("edtInicio", 90);
    edtFim = novo("edtFim", 90);
    btnRefresh = janelas::botao(QStringLiteral("btnRefresh"), QStringLiteral("Recarregar"), {}, this);
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(4);
    StringGrid->setRowCount(LinhasLista);
    janelas::montaTitulos(StringGrid, {{"Id", 70}, {"Descrição", 385}, {"Início", 70}, {"Fim", 70}});
    TFuncGerais::DesenhaGrid(*StringGrid);

    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Id Convênio"), this), 0, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Descrição"), this), 0, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Início"), this), 0, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Fim"), this), 0, 3);
    g->addWidget(edtId, 1, 0);
    g->addWidget(edtDescricao, 1, 1);
    g->addWidget(edtInicio, 1, 2);
    g->addWidget(edtFim, 1, 3);
    g->addWidget(btnRefresh, 1, 4);
    g->setColumnStretch(1, 1);
    layoutPrincipal()->addLayout(g);
    layoutPrincipal()->addWidget(StringGrid, 1);
}

// The data object is built on first use and then kept, while conecta runs on every call. Callers
// here invoke it inside a passoBanco step, so connecting belongs to the same step as the
// statement.
convenios::ConveniosSql &TfrmConvenios::sqlConvenios()
{
    if (!m_dados)
        m_dados = std::make_unique<convenios::ConveniosSql>(TFormBase::meios().banco.conexao());
    janelas::conecta(this);
    return *m_dados;
}

bool TfrmConvenios::carrega(bool recarga)
{
    TFuncGerais::LimpaGrid(*StringGrid, LinhasLista);
    QList<convenios::Convenio> lista;
    const bool ok = janelas::passoBanco(
        this, janelas::semConexao(m_consulta ? QStringLiteral("ConveniosCons") : QStringLiteral("Convenios")),
        [&] { lista = sqlConvenios().lista(m_consulta, recarga); });
    // One row is added for the titles: 20 agreements give 21 rows, while 11 or fewer keep the 12
    // rows of the empty grid.
    StringGrid->setRowCount(qMax(LinhasLista, int(lista.size()) + 1));
    for (int i = 0; i < lista.size(); ++i)
        StringGrid->setRows(i + 1, {lista[i].id, lista[i].descricao, dataGrade(lista[i].inicio), dataGrade(lista[i].fim)});
    return ok;
}

void TfrmConvenios::FormShow()
{
    if (!m_consulta)
    {
        MudaEstado(janelas::Estado::Repouso);
        pLogin.clear();
    }
    // Row 1 is the first agreement below the titles. It is set on each showing because Transfere
    // reads its row from here.
    Public_Chave = 1;
    carrega(false);
    Transfere();
}

// Public_Chave is not reset, so the same row number is shown after the reload, even if another
// agreement now occupies it.
void TfrmConvenios::btnRefreshClick()
{
    carrega(true);
    Transfere();
}

void TfrmConvenios::StringGridClick()
{
    // The title row (0) and no current row (-1) both become row 1.
    Public_Chave = qMax(1, StringGrid->Row());
    Transfere();
}

// A row outside the grid, or one whose description has at most one character, counts as blank. The
// fields then keep what they last showed.
void TfrmConvenios::Transfere()
{
    const int r = Public_Chave;
    if (r < 1 || r >= StringGrid->RowCount() || StringGrid->Cells(1, r).size() <= 1)
        return;
    edtId->setText(StringGrid->Cells(0, r));
    edtDescricao->setText(StringGrid->Cells(1, r));
    edtInicio->setText(StringGrid->Cells(2, r));
    edtFim->setText(StringGrid->Cells(3, r));
}

void TfrmConvenios::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    TCrudPadrao::closeEvent(event);
}

// Returns a value even when no row was ever copied; the id and description are then empty texts.
std::optional<consulta::Codigo> TfrmConvenios::escolhida() const
{
    return consulta::Codigo{edtId->text(), edtDescricao->text()};
}

void TfrmConvenios::btnNovoClick()
{
    if (m_consulta)
        return;
    // the inclusion window's own profile right decides (the check says its refusal)
    if (!TFormBase::meios().acessos.AcessoPerfil(QStringLiteral("frmConveniosInc"),
                                                 QStringLiteral("Inclusão de Novos Convênios")))
        return;
    TFuncGerais::CriaForm(QStringLiteral("TfrmConveniosInc"), false, nullptr, m_faces);
}

void TfrmConvenios::btnEditarClick()
{
    if (m_consulta || edtId->text().trimmed().isEmpty())
        return;
    // The dates are trimmed because dataGrade puts a single space in the cell of a missing date.
    auto *alt = new TfrmConveniosAlt(
        {edtId->text(), edtDescricao->text(), edtInicio->text().trimmed(), edtFim->text().trimmed()}, this, m_faces);
    // The window is shown without blocking, so it has to delete itself on closing. The Window flag
    // makes it a separate top-level window although it has a parent.
    alt->setAttribute(Qt::WA_DeleteOnClose);
    alt->setWindowFlag(Qt::Window);
    alt->show();
}

// Works in order: profile check, valid id, confirmation, count of linked customers, deletion. A
// refused profile closes the whole window.
void TfrmConvenios::btnDeletarClick()
{
    if (m_consulta)
        return;
    if (!TFormBase::meios().acessos.AcessoPerfil(objectName(), windowTitle()))
    {
        close();
        return;
    }
    // An empty or non-numeric id converts to 0, which ends the deletion before the user is asked.
    const int id = edtId->text().trimmed().toInt();
    if (id == 0)
        return;
    if (!Confirma(QStringLiteral("Deseja Excluir ") + edtDescricao->text() + QStringLiteral(" ?")))
        return;
    const janelas::Falha falha{.local = QStringLiteral("Del"),
                               .texto = QStringLiteral("%1"),
                               .titulo = QStringLiteral("Erro Excluindo Tabela"),
                               .depois = [this] {
                                   Mensagem(QStringLiteral("Erro Exclusão Del Cheque a Internet/Firewall, por Favor"),
                                            QStringLiteral("Erro"));
                               }};
    int vinculados = 0;
    // The deletion is tried only if the count succeeded and found no linked customer, so a failed
    // count cannot pass for zero.
    if (janelas::passoBanco(this, falha, [&] { vinculados = sqlConvenios().clientesVinculados(id); }))
    {
        if (vinculados > 0)
            Mensagem(QStringLiteral("Convênio Vinculado a %1 Cliente(s), Não Pode ser Excluído").arg(vinculados));
        else
            janelas::passoBanco(this, falha, [&] { sqlConvenios().excluiConvenio(id); });
    }
    // The list is read again whatever the outcome was, including a refusal because of linked
    // customers or a database failure.
    btnRefreshClick();
}
