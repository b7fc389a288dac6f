/*
 * Hands the form registry nine bank windows, each window class paired with a text equal to its
 * class name.
 */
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
// The class and its text are given separately and the compiler does not compare them, so a renamed
// class needs its text changed here as well.
void registraBancos()
{
    using forms::registra;
    registra<TfrmBcoCodLanctos>(QStringLiteral("TfrmBcoCodLanctos"));
    registra<TfrmBcoLinkLanctos>(QStringLiteral("TfrmBcoLinkLanctos"));
    registra<TfrmConsLinkLanc>(QStringLiteral("TfrmConsLinkLanc"));
    registra<TfrmBcoEntra>(QStringLiteral("TfrmBcoEntra"));
    // Has no header of its own among the includes above, like TfrmBcoSaiContra below.
    registra<TfrmBcoSai>(QStringLiteral("TfrmBcoSai"));
    registra<TfrmBcoEntraContra>(QStringLiteral("TfrmBcoEntraContra"));
    registra<TfrmBcoSaiContra>(QStringLiteral("TfrmBcoSaiContra"));
    registra<TfrmCheques>(QStringLiteral("TfrmCheques"));
    registra<TfrmTalaoCheque>(QStringLiteral("TfrmTalaoCheque"));
}
} // namespace finance
