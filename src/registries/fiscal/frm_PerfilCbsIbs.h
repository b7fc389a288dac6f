#pragma once

#include "core/janelas/Crud_PadraoGrid.h"
#include "registries/fiscal/PerfilCbsIbsCampos.h"

namespace fiscal
{
struct IbsCbsValores;
}

// CBS/IBS profiles: the profile fields above the registry's grid, the list read as it shows; list, insert, alter
// and delete. Writes no change log.
class TfrmPerfilCbsIbs : public TCrudPadraoGrid, public PerfilCbsIbsCampos
{
    Q_OBJECT
public:
    explicit TfrmPerfilCbsIbs(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmPerfilCbsIbs() override;

    void FormShow() override;
    void StringGridClick();
    void Desabilita() override;

    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Limpa() override;
    void Habilita() override;

    fiscal::IbsCbsValores valores() const; // the typed profile, CST and classification zero-filled

protected:
    void closeEvent(QCloseEvent *event) override;
};
