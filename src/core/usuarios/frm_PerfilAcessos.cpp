/*
 * Lets the user pick a profile, tick the programs it may use and store the result. The grid holds
 * the working data: carregaProgramas writes a row per program, carregaDireitos adds the mark and
 * id of rights already stored, and the mouse and key handlers flip marks. On saving, mudancas
 * turns the rows into revocations and grants. The profile combo stays locked from edit until a
 * successful save or an undo, so the rows keep matching the chosen profile.
 */
#include "core/usuarios/frm_PerfilAcessos.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "core/usuarios/UsuariosComum.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace usuarios;
using namespace janelas;

namespace
{
// Row 0 holds the titles, which leaves eleven rows for programs before carregaProgramas has to add
// more.
constexpr int LinhasGrade = 12;

const Falha FalhaLeituraDireitos{.local = QStringLiteral("Erro Select frm_PerfilUsuarios, PerfilUsuarios")};

// Anything but "1" after trimming counts as unmarked, so the blank left by the mouse and the empty
// text left by the keyboard mean the same.
bool marcado(const QString &marca)
{
    return marca.trimmed() == u"1";
}
} // namespace

// setupUi must run first, since the connections, the draw callback and the event filter all use
// widgets it creates.
TfrmPerfilAcessos::TfrmPerfilAcessos(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setupUi();
    connect(btnEditar, &QToolButton::clicked, this, &TfrmPerfilAcessos::btnEditarClick);
    connect(btnSalvar, &QToolButton::clicked, this, &TfrmPerfilAcessos::btnSalvarClick);
    connect(btnDesfaz, &QToolButton::clicked, this, &TfrmPerfilAcessos::btnDesfazClick);
    StringGrid->setOnDrawCell([this](QPainter &p, int c, int r, const QRect &rect)
                              { StringGridDrawCell(p, c, r, rect); });
    // Mouse presses in a Qt scroll area arrive at its viewport, so the filter goes there and not
    // on the grid itself.
    StringGrid->viewport()->installEventFilter(this);
    FormCreate();
    OnKeyDown(StringGrid, &TfrmPerfilAcessos::StringGridKeyDown);
}

TfrmPerfilAcessos::~TfrmPerfilAcessos() = default;

void TfrmPerfilAcessos::setupUi()
{
    setObjectName(QStringLiteral("frmPerfilAcessos"));
    setWindowTitle(QStringLiteral("Define Acesso a Programas p/ Perfil de Usuários"));
    resize(720, 520);

    btnEditar = botao(QStringLiteral("btnEditar"), QStringLiteral("Alterar"), QStringLiteral("Alterar"), this);
    btnSalvar = botao(QStringLiteral("btnSalvar"), QStringLiteral("Gravar"), QStringLiteral("Gravar"), this);
    btnDesfaz = botao(QStringLiteral("btnDesfaz"), QStringLiteral("Desfazer"), QStringLiteral("Desfazer"), this);
    cbPerfil = new QComboBox(this);
    cbPerfil->setMinimumWidth(320);

    auto *barra = new QHBoxLayout;
    barra->addWidget(rotulo(QStringLiteral("Selecione o Perfil"), this));
    barra->addWidget(cbPerfil);
    barra->addStretch();
    barra->addWidget(btnEditar);
    barra->addWidget(btnSalvar);
    barra->addWidget(btnDesfaz);

    // The member has the same name as its class and hides it here, hence the leading ::.
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    // StringGridMouseDown compares the raw x position with fixed limits, which fit the mark column
    // only while the grid is not scrolled sideways.
    StringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Cells are painted with the text 6 pixels from the top: rows tall enough for that.
    StringGrid->verticalHeader()->setDefaultSectionSize(24);
    StringGrid->horizontalHeader()->setFixedHeight(24);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(barra);
    layout->addWidget(StringGrid, 1);
    layout->addWidget(
        rotulo(QStringLiteral("Use a Tecla de ESPAÇO e as Setas para marcar/demarcar e movimentar-se através da Grade"),
               this));
    inicializaGrid();
}

void TfrmPerfilAcessos::inicializaGrid()
{
    StringGrid->setColCount(5);
    TFuncGerais::LimpaGrid(*StringGrid, LinhasGrade);
    // The widths add up to 670 pixels, which fits the 720 pixel window without a horizontal bar.
    montaTitulos(StringGrid,
                 {{" Seleciona", 70}, {" Id", 70}, {" Id Perfil", 70}, {" Acesso", 180}, {" Programa", 280}});
}

// Sets only the buttons: callers update pBotao themselves. A state outside the three groups leaves
// the buttons as they are.
void TfrmPerfilAcessos::CoordenaBotoes(janelas::Estado s)
{
    using janelas::Estado;
    if (s == Estado::Inclui || s == Estado::Altera)
    {
        btnEditar->setEnabled(false);
        btnSalvar->setEnabled(true);
        btnDesfaz->setEnabled(true);
    }
    else if (s == Estado::Exclui || s == Estado::Gravado)
    {
        btnEditar->setEnabled(false);
        btnSalvar->setEnabled(false);
        btnDesfaz->setEnabled(true);
    }
    else if (s == Estado::Repouso)
    {
        btnEditar->setEnabled(true);
        btnSalvar->setEnabled(false);
        btnDesfaz->setEnabled(false);
    }
}

// Relies on the five-character id that carregaPerfis puts before each description, so ids must fit
// that width. With nothing selected the result is empty.
QString TfrmPerfilAcessos::perfilEscolhido() const
{
    return cbPerfil->currentText().left(5);
}

bool TfrmPerfilAcessos::carregaPerfis()
{
    QList<Perfil> perfis;
    if (!conecta(meios().banco) ||
        !passoBanco(this, FalhaLeituraDireitos, [&] { perfis = UsuariosSql(meios().banco.conexao()).perfisPorId(); }))
        return false;
    // Cleared only after the read succeeded, so a failure keeps the previous list.
    cbPerfil->clear();
    for (const Perfil &p : perfis)
        cbPerfil->addItem(TFuncGerais::ZeroEsquerda(p.id, 5) + u' ' + p.descricao);
    // Qt selects the first item added to an empty combo. Without this reset, btnEditarClick would
    // find a profile the user never chose.
    cbPerfil->setCurrentIndex(-1);
    return true;
}

bool TfrmPerfilAcessos::carregaProgramas()
{
    QList<Programa> programas;
    if (!conecta(meios().banco) ||
        !passoBanco(this, FalhaLeituraDireitos, [&] { programas = UsuariosSql(meios().banco.conexao()).programas(); }))
        return false;
    const QString perfil = perfilEscolhido();
    int n = 0;
    for (const Programa &p : programas)
    {
        // every program gets a row, past the eleventh too
        if (++n >= StringGrid->RowCount())
            StringGrid->setRowCount(n + 1);
        StringGrid->setCells(ColPerfil, n, perfil);
        StringGrid->setCells(ColPrograma, n, p.id);
        StringGrid->setCells(ColDescricao, n, p.descricao);
    }
    return true;
}

bool TfrmPerfilAcessos::carregaDireitos()
{
    QList<Direito> direitos;
    const int perfil = TFuncGerais::So_NumerosT(perfilEscolhido()).toInt();
    if (!conecta(meios().banco) ||
        !passoBanco(this, FalhaLeituraDireitos,
                    [&] { direitos = UsuariosSql(meios().banco.conexao()).direitos(perfil); }))
        return false;
    for (const Direito &d : direitos)
    {
        // a right whose program is not listed is neither shown nor changed
        const int row = TFuncGerais::BuscaGrid(d.programa, ColPrograma, *StringGrid);
        if (row < 1)
            continue;
        // The id is kept whatever the mark says: a stored right whose acesso is not "1" shows as
        // unmarked, and saving then revokes it.
        StringGrid->setCells(ColMarca, row, d.acesso);
        StringGrid->setCells(ColIdItem, row, d.id);
    }
    return true;
}

void TfrmPerfilAcessos::FormShow()
{
    inicializaGrid();
    CoordenaBotoes(janelas::Estado::Repouso);
    pBotao = janelas::Estado::Repouso;
    carregaPerfis();
}

void TfrmPerfilAcessos::btnEditarClick()
{
    if (cbPerfil->currentIndex() < 0)
        return;
    CoordenaBotoes(janelas::Estado::Altera);
    pBotao = janelas::Estado::Altera;
    cbPerfil->setEnabled(false);
    TFuncGerais::LimpaGrid(*StringGrid, LinhasGrade);
    // Programs come first because carregaDireitos finds its rows by the program id already in the
    // grid.
    if (carregaProgramas())
        carregaDireitos();
}

// Builds both lists from the grid alone. An unmarked row with id 42 becomes a revocation of 42,
// and one without an id is skipped because it converts to 0. A marked row is granted by program
// with id 0 even if it already has an id, so concede also carries rights that were stored before.
void TfrmPerfilAcessos::mudancas(QList<MudancaDireito> &revoga, QList<MudancaDireito> &concede) const
{
    for (int row = 1; row < StringGrid->RowCount(); ++row)
    {
        const bool marca = marcado(StringGrid->Cells(ColMarca, row));
        const int perfil = TFuncGerais::So_NumerosT(StringGrid->Cells(ColPerfil, row)).toInt();
        if (!marca)
        {
            const int id = TFuncGerais::So_NumerosT(StringGrid->Cells(ColIdItem, row)).toInt();
            if (id > 0)
                revoga.append({perfil, id, {}});
        }
        else if (!StringGrid->Cells(ColPrograma, row).trimmed().isEmpty())
            concede.append({perfil, 0, StringGrid->Cells(ColPrograma, row).trimmed()});
    }
}

void TfrmPerfilAcessos::btnSalvarClick()
{
    if (!Confirma(QStringLiteral("Podemos Gravar ?")))
        return;
    // Blocks a second click while saving. Both failure paths call CoordenaBotoes(pBotao), and as
    // pBotao is still Altera the button comes back.
    btnSalvar->setEnabled(false);
    if (!conecta(meios().banco))
    {
        CoordenaBotoes(pBotao);
        return;
    }
    // Revocations and grants together: a failure leaves the profile's rights as they were.
    QList<MudancaDireito> revoga, concede;
    mudancas(revoga, concede);
    const Falha falha{.local = {},
                      .texto = QStringLiteral("Erro Atualização.Tente Novamente ou Acione o Suporte"),
                      .titulo = {},
                      .depois = [this] { CoordenaBotoes(pBotao); },
                      .tituloDetalhe = QString(),
                      .registra = false,
                      .desconecta = false};
    // Returning here leaves grid, marks and combo untouched, so the user can try again.
    if (!passoBanco(this, falha, [&] { UsuariosSql(meios().banco.conexao()).gravaDireitos(revoga, concede); }))
        return;
    Mensagem(QStringLiteral("Procedimento Efetuado"));
    TFuncGerais::LimpaGrid(*StringGrid, LinhasGrade);
    cbPerfil->setCurrentIndex(-1);
    cbPerfil->setEnabled(true);
    CoordenaBotoes(janelas::Estado::Repouso);
    pBotao = janelas::Estado::Repouso;
}

// Drops the marks without touching the database. The profile list stays loaded, with none
// selected.
void TfrmPerfilAcessos::btnDesfazClick()
{
    CoordenaBotoes(janelas::Estado::Repouso);
    pBotao = janelas::Estado::Repouso;
    cbPerfil->setEnabled(true);
    TFuncGerais::LimpaGrid(*StringGrid, LinhasGrade);
    cbPerfil->setCurrentIndex(-1);
}

void TfrmPerfilAcessos::alternaMarca(int row, const QString &desmarcada)
{
    StringGrid->setCells(ColMarca, row, marcado(StringGrid->Cells(ColMarca, row)) ? desmarcada : QStringLiteral("1"));
}

void TfrmPerfilAcessos::StringGridMouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y)
{
    const int row = StringGrid->linhaEm(Y);
    // Nothing here checks pBotao: clicks outside editing are ignored because the cleared rows have
    // no profile or program.
    if (row < 1 || StringGrid->Cells(ColPerfil, row).trimmed().isEmpty() ||
        StringGrid->Cells(ColPrograma, row).isEmpty())
        return;
    // Pixels 9 to 89 of the viewport count as a click on the mark, whatever the column borders
    // are.
    if (X > 8 && X < 90)
        alternaMarca(row, QStringLiteral(" "));
}

void TfrmPerfilAcessos::StringGridKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key != Qt::Key_Return && Key != Qt::Key_Enter && Key != Qt::Key_Space)
        return;
    const int row = StringGrid->Row();
    if (row >= 1 && !StringGrid->Cells(StringGrid->Col() + 2, row).isEmpty())
        alternaMarca(row, QString());
    // The three keys are zeroed even when no mark changed, while other keys leave earlier with
    // their value intact.
    Key = 0;
}

bool TfrmPerfilAcessos::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StringGrid->viewport() && event->type() == QEvent::MouseButtonPress)
    {
        const auto *e = static_cast<QMouseEvent *>(event);
        const QPoint p = e->position().toPoint();
        StringGridMouseDown(e->button(), e->modifiers(), p.x(), p.y());
    }
    // The press is passed on after the toggle, so the grid can still move its current cell.
    return TFormBase::eventFilter(watched, event);
}

void TfrmPerfilAcessos::StringGridDrawCell(QPainter &painter, int col, int row, const QRect &rect)
{
    painter.fillRect(rect, row % 2 == 1 ? QColor(220, 238, 239) : QColor(200, 228, 230));
    QFont fonte = StringGrid->font();
    fonte.setBold(row == 0 || col == ColPrograma);
    painter.setFont(fonte);
    painter.setPen(Qt::black);
    painter.drawText(rect.adjusted(1, 6, 0, 0), Qt::AlignLeft | Qt::AlignTop, StringGrid->Cells(col, row));
    // Titles, other columns and rows without a profile keep plain text and get no check box.
    if (col != ColMarca || row == 0 || StringGrid->Cells(ColPerfil, row).isEmpty())
        return;
    QStyleOptionButton caixa;
    // At most 16 pixels, less in low rows: a height of 24 gives min(20, 16) = 16, a height of 16
    // gives 12. The next line centres the square in the cell.
    const int lado = qMin(rect.height() - 4, 16);
    caixa.rect = QRect(rect.left() + (rect.width() - lado) / 2, rect.top() + (rect.height() - lado) / 2, lado, lado);
    caixa.state =
        QStyle::State_Enabled | (marcado(StringGrid->Cells(ColMarca, row)) ? QStyle::State_On : QStyle::State_Off);
    // Paints over the text drawn above, or the stored "1" would show around the check box.
    painter.fillRect(rect, row % 2 == 1 ? QColor(220, 238, 239) : QColor(200, 228, 230));
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, &painter, StringGrid);
}

// Qt looks at this attribute after closeEvent returns, so setting it during the close is early
// enough. An accepted close then destroys the window, and pointers to it must not be used
// afterwards.
void TfrmPerfilAcessos::FormClose()
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmPerfilAcessos::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
