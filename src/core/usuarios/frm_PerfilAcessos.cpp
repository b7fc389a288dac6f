#include "core/usuarios/frm_PerfilAcessos.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "core/usuarios/UsuariosComum.h"
#include "platform/db/DbTransaction.h"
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

TfrmPerfilAcessos *frmPerfilAcessos = nullptr;

using namespace usuarios;
using namespace janelas;

namespace
{
constexpr int LinhasGrade = 12;

const QString kSqlPerfisAcessos =
    QStringLiteral("SELECT id_perfil, desc_perfil FROM perfilusuarios ORDER BY id_perfil");
const QString SqlProgramas = QStringLiteral("SELECT id_prog, desc_prog FROM perfilprogramas ORDER BY id_prog");
const QString SqlDireitos =
    QStringLiteral("SELECT id_perfitens, id_perfil_fk, programa, acesso FROM perfilitens WHERE id_perfil_fk = :perfil "
                   "ORDER BY id_perfitens");
// Only rows of the profile being edited, whatever ids the list carries.
const QString SqlRevoga = QStringLiteral(
    "UPDATE perfilitens SET acesso = ' ' WHERE id_perfitens = :id_perfitens AND id_perfil_fk = :id_perfil_fk");
const QString SqlConcede =
    QStringLiteral("INSERT INTO perfilitens (id_perfil_fk, nivel, programa, acesso, inc, alt, exc, con) "
                   "VALUES (:id_perfil_fk, :nivel, :programa, :acesso, :inc, :alt, :exc, :con) "
                   "ON CONFLICT (id_perfil_fk, programa) DO UPDATE SET acesso = '1'");

bool marcado(const QString &marca)
{
    return marca.trimmed() == u"1";
}
} // namespace

TfrmPerfilAcessos::TfrmPerfilAcessos(QWidget *parent) : TFormBase(parent)
{
    setupUi();
    connect(btnEditar, &QToolButton::clicked, this, &TfrmPerfilAcessos::btnEditarClick);
    connect(btnSalvar, &QToolButton::clicked, this, &TfrmPerfilAcessos::btnSalvarClick);
    connect(btnDesfaz, &QToolButton::clicked, this, &TfrmPerfilAcessos::btnDesfazClick);
    StringGrid->setOnDrawCell([this](QPainter &p, int c, int r, const QRect &rect)
                              { StringGridDrawCell(p, c, r, rect); });
    StringGrid->viewport()->installEventFilter(this);
    FormCreate();
    OnKeyDown(StringGrid, &TfrmPerfilAcessos::StringGridKeyDown);
}

TfrmPerfilAcessos::~TfrmPerfilAcessos()
{
    if (frmPerfilAcessos == this)
        frmPerfilAcessos = nullptr;
}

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

    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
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
    montaTitulos(StringGrid,
                 {{" Seleciona", 70}, {" Id", 70}, {" Id Perfil", 70}, {" Acesso", 180}, {" Programa", 280}});
}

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

QString TfrmPerfilAcessos::perfilEscolhido() const
{
    return cbPerfil->currentText().left(5);
}

void TfrmPerfilAcessos::BuscaSql(const QString &sql, const QString &comando, QString &resultado)
{
    resultado = QStringLiteral("OK");
    try
    {
        if (!conecta())
        {
            resultado = QStringLiteral("ERR");
            return;
        }
        db::DbQuery &q =
            comando == u"Grid2"
                ? qry1(sql, {{QStringLiteral("perfil"), TFuncGerais::So_NumerosT(perfilEscolhido()).toInt()}})
                : qry1(sql);
        q.Open();
        if (comando == u"Perf")
        {
            cbPerfil->clear();
            for (; !q.Eof(); q.Next())
                cbPerfil->addItem(TFuncGerais::ZeroEsquerda(q.Fields(0).AsString(), 5) + u' ' + q.Fields(1).AsString());
            cbPerfil->setCurrentIndex(-1);
        }
        else if (comando == u"Grid")
        {
            const QString perfil = perfilEscolhido();
            for (int n = 1; !q.Eof(); q.Next(), ++n)
            {
                // every program gets a row, past the eleventh too
                if (n >= StringGrid->RowCount())
                    StringGrid->setRowCount(n + 1);
                StringGrid->setCells(ColPerfil, n, perfil);
                StringGrid->setCells(ColPrograma, n, q.Fields(0).AsString());
                StringGrid->setCells(ColDescricao, n, q.Fields(1).AsString());
            }
        }
        else if (comando == u"Grid2")
        {
            for (; !q.Eof(); q.Next())
            {
                // a right whose program is not listed is neither shown nor changed
                const int row = TFuncGerais::BuscaGrid(q.Fields(2).AsString(), ColPrograma, *StringGrid);
                if (row < 1)
                    continue;
                StringGrid->setCells(ColMarca, row, q.Fields(3).AsString());
                StringGrid->setCells(ColIdItem, row, q.Fields(0).AsString());
            }
        }
        q.Close();
    }
    catch (const db::DbError &e)
    {
        resultado = QStringLiteral("ERR");
        falhaBanco(this, ErroConexao, TituloAcessoBanco,
                   QStringLiteral("Erro Select frm_PerfilUsuarios, PerfilUsuarios"), textoErro(e));
    }
}

void TfrmPerfilAcessos::FormShow()
{
    inicializaGrid();
    CoordenaBotoes(janelas::Estado::Repouso);
    pBotao = janelas::Estado::Repouso;
    QString resultado;
    BuscaSql(kSqlPerfisAcessos, QStringLiteral("Perf"), resultado);
}

void TfrmPerfilAcessos::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    FormShow();
}

void TfrmPerfilAcessos::btnEditarClick()
{
    if (cbPerfil->currentIndex() < 0)
        return;
    CoordenaBotoes(janelas::Estado::Altera);
    pBotao = janelas::Estado::Altera;
    cbPerfil->setEnabled(false);
    TFuncGerais::LimpaGrid(*StringGrid, LinhasGrade);
    QString resultado;
    BuscaSql(SqlProgramas, QStringLiteral("Grid"), resultado);
    if (resultado == u"OK")
        BuscaSql(SqlDireitos, QStringLiteral("Grid2"), resultado);
}

void TfrmPerfilAcessos::GravaLotes(const QString &tipo, QString &resultado)
{
    resultado = QStringLiteral("OK");
    db::DbQuery &q = DataModulo1->Qry11;
    const bool concede = tipo == u"1";
    try
    {
        q.setSql(concede ? SqlConcede : SqlRevoga);
        int n = 0;
        for (int row = 1; row < StringGrid->RowCount(); ++row)
        {
            const bool marca = marcado(StringGrid->Cells(ColMarca, row));
            const int perfil = TFuncGerais::So_NumerosT(StringGrid->Cells(ColPerfil, row)).toInt();
            if (concede && marca && !StringGrid->Cells(ColPrograma, row).trimmed().isEmpty())
            {
                q.ParamByName(QStringLiteral("id_perfil_fk")).setValue(n, perfil);
                q.ParamByName(QStringLiteral("programa")).setValue(n, StringGrid->Cells(ColPrograma, row).trimmed());
                ++n;
            }
            else if (!concede && !marca)
            {
                const int id = TFuncGerais::So_NumerosT(StringGrid->Cells(ColIdItem, row)).toInt();
                if (id <= 0)
                    continue;
                q.ParamByName(QStringLiteral("id_perfitens")).setValue(n, id);
                q.ParamByName(QStringLiteral("id_perfil_fk")).setValue(n, perfil);
                ++n;
            }
        }
        if (n == 0)
        {
            q.Close();
            return;
        }
        if (concede)
        {
            q.ParamByName(QStringLiteral("nivel")).setValue(1);
            q.ParamByName(QStringLiteral("acesso")).setValue(QStringLiteral("1"));
            for (const char *coluna : {"inc", "alt", "exc", "con"})
                q.ParamByName(QString::fromLatin1(coluna)).setValue(QStringLiteral(" "));
        }
        q.Execute(n);
        q.Close();
    }
    catch (const db::DbError &e)
    {
        resultado = textoErro(e);
        q.Close();
    }
}

void TfrmPerfilAcessos::btnSalvarClick()
{
    if (!Confirma(QStringLiteral("Podemos Gravar ?")))
        return;
    btnSalvar->setEnabled(false);
    if (!conecta())
    {
        CoordenaBotoes(pBotao);
        return;
    }
    // Revocations and grants together: a failure leaves the profile's rights as they were.
    db::DbConnection &conexao = DataModulo1->FDConnection1;
    QString resultado;
    try
    {
        db::DbTransaction tx(conexao);
        GravaLotes(QStringLiteral("0"), resultado);
        if (resultado == u"OK")
            GravaLotes(QStringLiteral("1"), resultado);
        if (resultado == u"OK")
            tx.commit();
    }
    catch (const db::DbError &e)
    {
        resultado = textoErro(e);
    }
    if (resultado != u"OK")
    {
        Mensagem(QStringLiteral("Erro Atualização.Tente Novamente ou Acione o Suporte"));
        Mensagem(resultado);
        CoordenaBotoes(pBotao);
        return;
    }
    Mensagem(QStringLiteral("Procedimento Efetuado"));
    TFuncGerais::LimpaGrid(*StringGrid, LinhasGrade);
    cbPerfil->setCurrentIndex(-1);
    cbPerfil->setEnabled(true);
    CoordenaBotoes(janelas::Estado::Repouso);
    pBotao = janelas::Estado::Repouso;
}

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
    if (row < 1 || StringGrid->Cells(ColPerfil, row).trimmed().isEmpty() ||
        StringGrid->Cells(ColPrograma, row).isEmpty())
        return;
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
    if (col != ColMarca || row == 0 || StringGrid->Cells(ColPerfil, row).isEmpty())
        return;
    QStyleOptionButton caixa;
    const int lado = qMin(rect.height() - 4, 16);
    caixa.rect = QRect(rect.left() + (rect.width() - lado) / 2, rect.top() + (rect.height() - lado) / 2, lado, lado);
    caixa.state =
        QStyle::State_Enabled | (marcado(StringGrid->Cells(ColMarca, row)) ? QStyle::State_On : QStyle::State_Off);
    painter.fillRect(rect, row % 2 == 1 ? QColor(220, 238, 239) : QColor(200, 228, 230));
    QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &caixa, &painter, StringGrid);
}

void TfrmPerfilAcessos::FormClose()
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (frmPerfilAcessos == this)
        frmPerfilAcessos = nullptr;
}

void TfrmPerfilAcessos::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
