/*
 * Lets the user pick a base product from a two-column grid. The caller fills it with carrega and
 * reads the id and description from escolhida afterwards. A double click stores the current row
 * and closes; closing without a stored choice takes the current row too.
 */
#include "stock/desmembra/frm_DesagregaCons.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

TfrmDesagregaCons::TfrmDesagregaCons(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmDesagregaCons"));
    setWindowTitle(QStringLiteral("Consulta Itens de Reclassificação"));
    resize(440, 360);
    auto *l = new QVBoxLayout(this);
    Stg = new ::StringGrid(this);
    Stg->setColCount(2);
    TFuncGerais::LimpaGrid(*Stg, 9);
    janelas::montaTitulos(Stg, {{" Id Item", 80}, {" Descrição", 300}});
    Label1 = new QLabel(QStringLiteral("Selecione a Linha Desejada e Pressione ESC ou Feche a Tela"), this);
    l->addWidget(Stg, 1);
    l->addWidget(Label1);
    connect(Stg, &QAbstractItemView::doubleClicked, this, &TfrmDesagregaCons::StgDblClick);
    FormCreate();
}

void TfrmDesagregaCons::carrega(const QList<QStringList> &bases)
{
    TFuncGerais::LimpaGrid(*Stg, 9);
    // One title row, the bases and eight spare rows: three bases give 12 rows, with data in rows 1
    // to 3.
    Stg->setRowCount(9 + int(bases.size()));
    for (int i = 0; i < bases.size(); ++i)
        Stg->setRows(i + 1, bases[i]);
}

std::optional<BaseDesmembra> TfrmDesagregaCons::daLinha(int linha) const
{
    // The title row and the blank spare rows do not count as a choice.
    if (linha < 1 || linha >= Stg->RowCount() || Stg->Cells(0, linha).trimmed().isEmpty())
        return std::nullopt;
    return BaseDesmembra{Stg->Cells(0, linha).trimmed(), Stg->Cells(1, linha)};
}

void TfrmDesagregaCons::escolhe(int linha)
{
    // A negative row stands for the current one. A row without a base leaves an earlier choice
    // untouched.
    if (const auto base = daLinha(linha >= 0 ? linha : Stg->Row()))
        m_escolhida = base;
}

std::optional<BaseDesmembra> TfrmDesagregaCons::escolhida() const
{
    return m_escolhida ? m_escolhida : daLinha(Stg->Row());
}

void TfrmDesagregaCons::StgDblClick()
{
    escolhe();
    close();
}

void TfrmDesagregaCons::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
    {
        close();
        return;
    }
    TFormBase::keyPressEvent(event);
}

void TfrmDesagregaCons::closeEvent(QCloseEvent *event)
{
    // Keeps a choice already made by double click from being replaced.
    if (!m_escolhida)
        escolhe();
    TFormBase::closeEvent(event);
}
