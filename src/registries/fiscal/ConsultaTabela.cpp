/*
 * Base for look-ups whose rows come from a derived window's Carrega, called when the window shows.
 * Rows passed to mostra fill the grid and the first is taken at once; a click then takes another.
 * The two read-only fields are the only record of the choice, and escolhida reads them, not the
 * grid.
 */
#include "registries/fiscal/ConsultaTabela.h"

#include "platform/ui/StringGrid.h"
#include "registries/fiscal/Comum.h"

#include <QLineEdit>

TConsultaTabela::TConsultaTabela(QWidget *parent, const janelas::MeiosJanela &m)
    : TConsultaLista(parent, m, Toma::AoClicar, Fecha::DuploClique)
{
    mostraSoNaPrimeira();
    criaLista();
    edt_IdNCM = new QLineEdit(this);
    edt_IdNCM->setObjectName(QStringLiteral("edt_IdNCM"));
    edt_Desc = new QLineEdit(this);
    edt_Desc->setObjectName(QStringLiteral("edt_Desc"));
    for (QLineEdit *e : {edt_IdNCM, edt_Desc})
        e->setReadOnly(true);
}

consulta::Codigo TConsultaTabela::linhaMostrada() const
{
    return {edt_IdNCM->text(), edt_Desc->text()};
}

std::optional<consulta::Codigo> TConsultaTabela::escolhida() const
{
    if (edt_IdNCM->text().isEmpty() && edt_Desc->text().isEmpty())
        return std::nullopt;
    return linhaMostrada();
}

void TConsultaTabela::tomaLinha(int row)
{
    // Rejects the title row and any row past the grid's end, keeping the earlier choice.
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    edt_IdNCM->setText(StringGrid->Cells(0, row));
    // The code is read from column 0, while a derived look-up can point the description at another
    // column.
    edt_Desc->setText(StringGrid->Cells(m_colunaDescricao, row));
}

void TConsultaTabela::StringGridClick()
{
    tomaLinha(StringGrid->Row());
}

void TConsultaTabela::mostra(const QList<QStringList> &linhas)
{
    preenche(linhas);
    tomaLinha(1);
}

void TConsultaTabela::FormShow()
{
    Carrega();
    StringGrid->setFocus();
}

void TConsultaTabela::closeEvent(QCloseEvent *event)
{
    fiscal::desconecta(meios().banco);
    TFormBase::closeEvent(event);
}
