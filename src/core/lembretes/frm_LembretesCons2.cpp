/*
 * Shows the day list with nine columns and lets a double click choose a row. The choice is copied
 * into public fields before closing, so the caller must keep the window alive until it has read
 * them.
 */
#include "core/lembretes/frm_LembretesCons2.h"

#include "platform/ui/StringGrid.h"

#include <QLabel>
#include <QVBoxLayout>

TfrmLembretesCons2::TfrmLembretesCons2(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TLembretesLista(9, parent, m)
{
    setWindowTitle(QStringLiteral("Consulta Lembretes"));
    auto *instrucao =
        new QLabel(QStringLiteral("Duplo Click para Selecionar um Lembrete p/ Exclusão ou Alteração"), this);
    QFont f = instrucao->font();
    f.setBold(true);
    instrucao->setFont(f);
    layoutPrincipal()->addWidget(instrucao);
    connect(StringGrid, &QAbstractItemView::doubleClicked, this, &TfrmLembretesCons2::StringGridDblClick);
}

TfrmLembretesCons2::~TfrmLembretesCons2() = default;

void TfrmLembretesCons2::FormShow()
{
    // A choice from an earlier showing would otherwise pass for a new one.
    pDtEvento.clear();
    TLembretesLista::FormShow();
}

void TfrmLembretesCons2::StringGridDblClick()
{
    const int row = StringGrid->Row();
    // Columns 6 to 8 exist only in this nine-column list.
    pDtEvento = StringGrid->Cells(0, row);
    pRepeticao = StringGrid->Cells(6, row);
    pDescricao = StringGrid->Cells(2, row);
    pNomeUsu = StringGrid->Cells(3, row);
    pVisibili = StringGrid->Cells(7, row);
    pId = StringGrid->Cells(8, row);
    close();
}
