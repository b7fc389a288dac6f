/*
 * Joins the shared profile fields to the registry grid window. The constructor builds the fields,
 * then runs FormCreate, then attaches their key handlers; the first show sets the window at rest
 * and loads the list.
 */
#include "registries/fiscal/PerfilCbsIbsBase.h"

#include "platform/ui/StringGrid.h"
#include "registries/fiscal/Comum.h"

#include <QVBoxLayout>

TPerfilCbsIbsBase::TPerfilCbsIbsBase(const QString &local, QWidget *parent)
    : TCrudPadraoGrid(parent), PerfilCbsIbsCampos(this, local)
{
    layoutPrincipal()->insertLayout(1, criaCampos(StringGrid));
    connect(StringGrid, &QAbstractItemView::clicked, this, &TPerfilCbsIbsBase::StringGridClick);
    FormCreate();
    ligaCampos();
}

void TPerfilCbsIbsBase::Desabilita()
{
    desabilitaCampos();
}

void TPerfilCbsIbsBase::StringGridClick()
{
    TomaLinha(StringGrid->Row());
}

void TPerfilCbsIbsBase::showEvent(QShowEvent *event)
{
    TCrudPadraoGrid::showEvent(event);
    // Later shows skip FormShow, so the list isn't reloaded over the fields.
    if (primeiraVez())
        FormShow();
}

void TPerfilCbsIbsBase::FormShow()
{
    Repouso();
    mostraLista();
}

void TPerfilCbsIbsBase::closeEvent(QCloseEvent *event)
{
    fiscal::desconecta();
    TCrudPadraoGrid::closeEvent(event);
}
