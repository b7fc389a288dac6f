#include "pricing/Registro.h"

#include "core/FormRegistry.h"
#include "pricing/etiquetas/frm_EtiquetasBarras.h"
#include "pricing/etiquetas/frm_EtqBarras.h"
#include "pricing/etiquetas/frm_VisualizadorEtiquetas.h"
#include "pricing/markup/frm_BotaMarkup.h"
#include "pricing/ofertas/Registro.h"
#include "pricing/precos/frm_AltPrecosIguais.h"
#include "pricing/precos/frm_AltPrecosLj.h"
#include "pricing/precos/frm_AltPrecosProd.h"
#include "pricing/precos/frm_AltPrecosTodas.h"
#include "pricing/relatorios/frm_RelAltPrecos.h"
#include "pricing/relatorios/frm_RelPrecoUltAlt.h"

namespace pricing
{
void registraJanelas()
{
    forms::registra<TfrmAltPrecosLj>(QStringLiteral("TfrmAltPrecosLj"), &frmAltPrecosLj);
    forms::registra<TfrmAltPrecosTodas>(QStringLiteral("TfrmAltPrecosTodas"), &frmAltPrecosTodas);
    forms::registra<TfrmAltPrecosProd>(QStringLiteral("TfrmAltPrecosProd"), &frmAltPrecosProd);
    forms::registra<TfrmAltPrecosIguais>(QStringLiteral("TfrmAltPrecosIguais"), &frmAltPrecosIguais);
    forms::registra<TfrmBotaMarkup>(QStringLiteral("TfrmBotaMarkup"), &frmBotaMarkup);
    forms::registra<TfrmEtqBarras>(QStringLiteral("TfrmEtqBarras"), &frmEtqBarras);
    forms::registra<TfrmEtiquetasBarras>(QStringLiteral("TfrmEtiquetasBarras"), &frmEtiquetasBarras);
    forms::registra<TfrmVisualizadorEtiquetas>(QStringLiteral("TfrmVisualizadorEtiquetas"));
    forms::registra<TfrmRelAltPrecos>(QStringLiteral("TfrmRelAltPrecos"), &frmRelAltPrecos);
    forms::registra<TfrmRelPrecoUltAlt>(QStringLiteral("TfrmRelPrecoUltAlt"), &frmRelPrecoUltAlt);
    forms::registra<TfrmRelPrecoUltAltSecao>(QStringLiteral("TfrmRelPrecoUltAltSecao"), &frmRelPrecoUltAltSecao);
    forms::registra<TfrmRelProdPreco>(QStringLiteral("TfrmRelProdPreco"), &frmRelProdPreco);
    ofertas::registraJanelas();
}
} // namespace pricing
