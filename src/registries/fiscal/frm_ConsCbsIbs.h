#pragma once

#include "registries/fiscal/PerfilCbsIbsBase.h"
#include "registries/janelas/Consulta.h"

// The profile a product takes from the look-up.
struct PerfilCbsIbsConsultado
{
    QString id, cst, classificacao, perCbs, redCbs, perIs, perSuf, perIbsMun;
};

// Modal CBS/IBS profile look-up. The fields show the last clicked row, else the first; all empty when there is
// no profile. It hands back the profile in the fields, none when they hold none.
class TfrmConsCbsIbs : public TPerfilCbsIbsBase, public consulta::Devolve<PerfilCbsIbsConsultado>
{
    Q_OBJECT
public:
    explicit TfrmConsCbsIbs(QWidget *parent = nullptr);
    ~TfrmConsCbsIbs() override;

    std::optional<PerfilCbsIbsConsultado> escolhida() const override;
};
