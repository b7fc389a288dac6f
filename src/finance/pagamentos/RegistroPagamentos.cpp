#include "finance/pagamentos/RegistroPagamentos.h"

#include "core/FormRegistry.h"
#include "finance/pagamentos/frm_AutorizaPagto.h"
#include "finance/pagamentos/frm_BaixaContasInd.h"
#include "finance/pagamentos/frm_ConsPagto.h"

namespace finance
{
void registraPagamentos()
{
    using forms::registra;
    registra<TfrmAutorizaPagto>(QStringLiteral("TfrmAutorizaPagto"), &frmAutorizaPagto);
    registra<TfrmBaixaContasInd>(QStringLiteral("TfrmBaixaContasInd"), &frmBaixaContasInd);
    registra<TfrmConsPagto>(QStringLiteral("TfrmConsPagto"), &frmConsPagto);
}
} // namespace finance
