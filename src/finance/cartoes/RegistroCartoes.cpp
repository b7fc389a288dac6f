#include "finance/cartoes/RegistroCartoes.h"

#include "core/FormRegistry.h"
#include "finance/cartoes/frm_Cartoes.h"
#include "finance/cartoes/frm_FechaFin.h"

namespace finance
{
void registraCartoes()
{
    using forms::registra;
    registra<TfrmCartoes>(QStringLiteral("TfrmCartoes"), &frmCartoes);
    registra<TfrmFechaFin>(QStringLiteral("TfrmFechaFin"), &frmFechaFin);
}
} // namespace finance
