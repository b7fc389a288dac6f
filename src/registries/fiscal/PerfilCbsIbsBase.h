#pragma once

#include "core/Crud_PadraoGrid.h"
#include "registries/fiscal/PerfilCbsIbsCampos.h"

namespace fiscal
{
struct IbsCbsValores;
}

// The CBS/IBS profile registry's base: the profile fields above the registry's grid, the list read as it shows.
class TPerfilCbsIbsBase : public TCrudPadraoGrid, public PerfilCbsIbsCampos
{
    Q_OBJECT
public:
    explicit TPerfilCbsIbsBase(const QString &local, QWidget *parent = nullptr);

    void FormShow();
    void StringGridClick();
    void Desabilita() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
};
