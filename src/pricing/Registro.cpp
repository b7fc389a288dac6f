#include "pricing/Registro.h"

#include "core/FormRegistry.h"
#include "pricing/markup/frm_BotaMarkup.h"
#include "pricing/ofertas/Registro.h"
#include "pricing/precos/frm_AltPrecosIguais.h"
#include "pricing/precos/frm_AltPrecosLj.h"
#include "pricing/precos/frm_AltPrecosProd.h"
#include "pricing/precos/frm_AltPrecosTodas.h"

namespace pricing
{
void registraJanelas()
{
    forms::registra<TfrmAltPrecosLj>(QStringLiteral("TfrmAltPrecosLj"), &frmAltPrecosLj);
    forms::registra<TfrmAltPrecosTodas>(QStringLiteral("TfrmAltPrecosTodas"), &frmAltPrecosTodas);
    forms::registra<TfrmAltPrecosProd>(QStringLiteral("TfrmAltPrecosProd"), &frmAltPrecosProd);
    forms::registra<TfrmAltPrecosIguais>(QStringLiteral("TfrmAltPrecosIguais"), &frmAltPrecosIguais);
    forms::registra<TfrmBotaMarkup>(QStringLiteral("TfrmBotaMarkup"), &frmBotaMarkup);
    ofertas::registraJanelas();
}
} // namespace pricing
