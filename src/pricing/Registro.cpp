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
#include "pricing/relatorios/frm_RelPrecos.h"

namespace pricing
{
void registraJanelas()
{
    forms::registra<TfrmAltPrecosLj>(QStringLiteral("TfrmAltPrecosLj"));
    forms::registra<TfrmAltPrecosTodas>(QStringLiteral("TfrmAltPrecosTodas"));
    forms::registra<TfrmAltPrecosProd>(QStringLiteral("TfrmAltPrecosProd"));
    forms::registra<TfrmAltPrecosIguais>(QStringLiteral("TfrmAltPrecosIguais"));
    forms::registra<TfrmBotaMarkup>(QStringLiteral("TfrmBotaMarkup"));
    forms::registra<TfrmEtqBarras>(QStringLiteral("TfrmEtqBarras"));
    forms::registra<TfrmEtiquetasBarras>(QStringLiteral("TfrmEtiquetasBarras"));
    forms::registra<TfrmVisualizadorEtiquetas>(QStringLiteral("TfrmVisualizadorEtiquetas"));
    forms::registra<TfrmRelAltPrecos>(QStringLiteral("TfrmRelAltPrecos"));
    using relprecos::Relatorio;
    forms::registraComo<TfrmRelPrecos>(QStringLiteral("TfrmRelPrecoUltAlt"), Relatorio::UltimasAlteracoes);
    forms::registraComo<TfrmRelPrecos>(QStringLiteral("TfrmRelPrecoUltAltSecao"), Relatorio::PorSecao);
    forms::registraComo<TfrmRelPrecos>(QStringLiteral("TfrmRelProdPreco"), Relatorio::ProdutosPrecos);
    ofertas::registraJanelas();
}
} // namespace pricing
