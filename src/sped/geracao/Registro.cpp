#include "sped/geracao/Registro.h"

#include "core/FormRegistry.h"
#include "sped/geracao/fiscal/frm_GeraSpedFiscal.h"
#include "sped/geracao/itens/frm_ItensSped.h"
#include "sped/geracao/pis/frm_GeraSpedPis.h"

namespace sped::geracao
{
void registraJanelas()
{
    forms::registra<TfrmItensSped>(QStringLiteral("TfrmItensSped"), &frmItensSped);
    forms::registra<TfrmGeraSpedPis>(QStringLiteral("TfrmGeraSpedPis"), &frmGeraSpedPis);
    forms::registra<TfrmGeraSpedFiscal>(QStringLiteral("TfrmGeraSpedFiscal"), &frmGeraSpedFiscal);
}
} // namespace sped::geracao
