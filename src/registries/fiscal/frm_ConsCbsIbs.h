#pragma once

#include "registries/fiscal/PerfilCbsIbsCampos.h"
#include "registries/janelas/Consulta.h"
#include "registries/janelas/ConsultaLista.h"

// The profile a product takes from the look-up.
struct PerfilCbsIbsConsultado
{
    QString id, cst, classificacao, perCbs, redCbs, perIs, perSuf, perIbsMun;
};

// Modal CBS/IBS profile look-up: the registry's fields and list, read only. The fields show the last clicked row,
// else the first; all empty when there is no profile. It hands back the profile in the fields, none when they hold
// none.
class TfrmConsCbsIbs : public TConsultaLista,
                       public PerfilCbsIbsCampos,
                       public consulta::Devolve<PerfilCbsIbsConsultado>
{
    Q_OBJECT
public:
    explicit TfrmConsCbsIbs(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsCbsIbs() override;

    void FormShow() override;
    void StringGridClick() override;
    std::optional<PerfilCbsIbsConsultado> escolhida() const override;

protected:
    void closeEvent(QCloseEvent *event) override;
};
