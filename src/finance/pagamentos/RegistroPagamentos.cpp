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
    registra<TfrmAutorizaPagto>(QStringLiteral("TfrmAutorizaPagto"), &frmAutorizaPagto);
    registra<TfrmBaixaContasInd>(QStringLiteral("TfrmBaixaContasInd"), &frmBaixaContasInd);
    registra<TfrmConsPagto>(QStringLiteral("TfrmConsPagto"), &frmConsPagto);
    registra<TfrmBaixaContasMult>(QStringLiteral("TfrmBaixaContasMult"), &frmBaixaContasMult);
    registra<TfrmSelecionaPagto>(QStringLiteral("TfrmSelecionaPagto"), &frmSelecionaPagto);
    registra<TfrmEstornoPagto>(QStringLiteral("TfrmEstornoPagto"), &frmEstornoPagto);
    registra<TfrmConsPagtoEfet>(QStringLiteral("TfrmConsPagtoEfet"), &frmConsPagtoEfet);
}
} // namespace finance
