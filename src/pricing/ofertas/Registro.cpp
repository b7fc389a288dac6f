#include "pricing/ofertas/Registro.h"

#include "core/FormRegistry.h"
#include "pricing/ofertas/frm_OfertasCons.h"
#include "pricing/ofertas/frm_OfertasInc.h"

namespace pricing::ofertas
{
void registraJanelas()
{
    forms::registra<TfrmOfertasCons>(QStringLiteral("TfrmOfertasCons"), &frmOfertasCons);
    forms::registra<TfrmOfertasInc>(QStringLiteral("TfrmOfertasInc"), &frmOfertasInc);
}
} // namespace pricing::ofertas
