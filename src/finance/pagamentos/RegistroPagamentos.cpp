#include "finance/pagamentos/RegistroPagamentos.h"

#include "core/FormRegistry.h"
#include "finance/pagamentos/frm_AutorizaPagto.h"
#include "finance/pagamentos/frm_BaixaContasInd.h"
#include "finance/pagamentos/frm_BaixaContasMult.h"
#include "finance/pagamentos/frm_ConsPagto.h"
#include "finance/pagamentos/frm_ConsPagtoEfet.h"
#include "finance/pagamentos/frm_EstornoPagto.h"
#include "finance/pagamentos/frm_SelecionaPagto.h"

namespace finance
{
void registraPagamentos()
{
    using forms::registra;
    registra<TfrmAutorizaPagto>(QStringLiteral("TfrmAutorizaPagto"));
    registra<TfrmBaixaContasInd>(QStringLiteral("TfrmBaixaContasInd"));
    registra<TfrmConsPagto>(QStringLiteral("TfrmConsPagto"));
    registra<TfrmBaixaContasMult>(QStringLiteral("TfrmBaixaContasMult"));
    registra<TfrmSelecionaPagto>(QStringLiteral("TfrmSelecionaPagto"));
    registra<TfrmEstornoPagto>(QStringLiteral("TfrmEstornoPagto"));
    registra<TfrmConsPagtoEfet>(QStringLiteral("TfrmConsPagtoEfet"));
}
} // namespace finance
