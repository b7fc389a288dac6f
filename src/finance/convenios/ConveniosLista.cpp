/*
 * Lists the agreements in a grid and copies the selected row into read-only edits above it. One
 * flag chooses between the consultation and the maintenance behaviour, and it also goes to the
 * query. The first show loads the list; the refresh button loads it again. Public_Chave holds the
 * selected row number, which the click handler sets and Transfere reads.
 */
#include "finance/convenios/ConveniosLista.h"

#include "core/Controles.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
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

// A stored date shorter than six characters, such as an empty one, becomes a single space instead
// of being converted.
QString dataGrade(const QString &inv)
{
    return inv.size() >= 6 ? TFuncGerais::DataInvToStr(inv) : QStringLiteral(" ");
}
} // namespace

TConveniosLista::TConveniosLista(bool consulta, QWidget *parent) : TCrudPadrao(parent), m_consulta(consulta)
{
    setupUi();
    FormCreate();
    connect(btnRefresh, &QToolButton::clicked, this, &TConveniosLista::btnRefreshClick);
    connect(StringGrid, &QTableView::clicked, this, &TConveniosLista::StringGridClick);
    // Follows moves made with the keyboard, which emit no click. A mouse click may run the handler
    // twice, which merely copies the same row again.
    connect(StringGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TConveniosLista::StringGridClick);
}

TConveniosLista::~TConveniosLista() = default;

void TConveniosLista::setupUi()
{
    resize(660, 470);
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

// Hides the base class's method of the same name, so the data module has to be reached as
// TFormBase::dados().
convenios::ConveniosSql &TConveniosLista::dados()
{
    if (!m_dados)
        m_dados = std::make_unique<convenios::ConveniosSql>(TFormBase::dados().FDConnection1);
    janelas::conecta(this);
    return *m_dados;
}

// Qt sends a show event each time the window reappears; the flag limits the loading to the first.
void TConveniosLista::showEvent(QShowEvent *event)
{
    TCrudPadrao::showEvent(event);
    if (!m_mostrada)
        FormShow();
}

// The grid is emptied before the query, so a failure leaves it blank and returns false.
bool TConveniosLista::carrega(bool recarga)
{
    TFuncGerais::LimpaGrid(*StringGrid, LinhasLista);
    QList<convenios::Convenio> lista;
    const bool ok = janelas::passoBanco(
        this, janelas::semConexao(m_consulta ? QStringLiteral("ConveniosCons") : QStringLiteral("Convenios")),
        [&] { lista = dados().lista(m_consulta, recarga); });
    // One row is added for the titles: 30 agreements need 31 rows, while 5 keep the minimum of 12.
    StringGrid->setRowCount(qMax(LinhasLista, int(lista.size()) + 1));
    for (int i = 0; i < lista.size(); ++i)
        StringGrid->setRows(i + 1, {lista[i].id, lista[i].descricao, dataGrade(lista[i].inicio), dataGrade(lista[i].fim)});
    return ok;
}

void TConveniosLista::FormShow()
{
    m_mostrada = true;
    if (!m_consulta)
    {
        MudaEstado(janelas::Estado::Repouso);
        pLogin.clear();
    }
    Public_Chave = 1;
    carrega(false);
    Transfere();
}

// Keeps the row number, so the edits show whichever agreement now stands in that row.
void TConveniosLista::btnRefreshClick()
{
    carrega(true);
    Transfere();
}

void TConveniosLista::StringGridClick()
{
    // With no current row, or with the title row, the first data row is used.
    Public_Chave = qMax(1, StringGrid->Row());
    Transfere();
}

// Leaves the edits untouched when the row is out of range or its description has at most one
// character, as in an unused row.
void TConveniosLista::Transfere()
{
    const int r = Public_Chave;
    if (r < 1 || r >= StringGrid->RowCount() || StringGrid->Cells(1, r).size() <= 1)
        return;
    edtId->setText(StringGrid->Cells(0, r));
    edtDescricao->setText(StringGrid->Cells(1, r));
    edtInicio->setText(StringGrid->Cells(2, r));
    edtFim->setText(StringGrid->Cells(3, r));
}

void TConveniosLista::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(TFormBase::dados());
    TCrudPadrao::closeEvent(event);
}
