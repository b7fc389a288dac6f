#include "pricing/ofertas/Registro.h"

#include "core/FormRegistry.h"
#include "pricing/ofertas/frm_Ofertas.h"
#include "pricing/ofertas/frm_OfertasCons.h"
#include "pricing/ofertas/frm_OfertasInc.h"
#include "pricing/ofertas/frm_PagueXleveY_Raiz.h"

namespace pricing::ofertas
{
void registraJanelas()
{
    // the login opens it by this name, once for the offers that begin and once for those that end
    forms::registra<TfrmOfertas>(QStringLiteral("TfrmOfertas"));
    forms::registra<TfrmOfertasCons>(QStringLiteral("TfrmOfertasCons"));
    forms::registra<TfrmOfertasInc>(QStringLiteral("TfrmOfertasInc"));
    forms::registra<TfrmPagueXleveY_Raiz>(QStringLiteral("TfrmPagueXleveY_Raiz"));
}
} // namespace pricing::ofertas
