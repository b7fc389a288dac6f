#include "finance/bancos/RegistroBancos.h"

#include "core/FormRegistry.h"
#include "finance/bancos/frm_BcoCodLanctos.h"
#include "finance/bancos/frm_BcoEntra.h"
#include "finance/bancos/frm_BcoEntraContra.h"
#include "finance/bancos/frm_BcoLinkLanctos.h"
#include "finance/bancos/frm_Cheques.h"
#include "finance/bancos/frm_ConsLinkLanc.h"
#include "finance/bancos/frm_TalaoCheque.h"

namespace finance
{
void registraBancos()
{
    using forms::registra;
    registra<TfrmBcoCodLanctos>(QStringLiteral("TfrmBcoCodLanctos"), &frmBcoCodLanctos);
    registra<TfrmBcoLinkLanctos>(QStringLiteral("TfrmBcoLinkLanctos"), &frmBcoLinkLanctos);
    registra<TfrmConsLinkLanc>(QStringLiteral("TfrmConsLinkLanc"), &frmConsLinkLanc);
    registra<TfrmBcoEntra>(QStringLiteral("TfrmBcoEntra"), &frmBcoEntra);
    registra<TfrmBcoSai>(QStringLiteral("TfrmBcoSai"), &frmBcoSai);
    registra<TfrmBcoEntraContra>(QStringLiteral("TfrmBcoEntraContra"), &frmBcoEntraContra);
    registra<TfrmBcoSaiContra>(QStringLiteral("TfrmBcoSaiContra"), &frmBcoSaiContra);
    registra<TfrmCheques>(QStringLiteral("TfrmCheques"), &frmCheques);
    registra<TfrmTalaoCheque>(QStringLiteral("TfrmTalaoCheque"), &frmTalaoCheque);
}
} // namespace finance
