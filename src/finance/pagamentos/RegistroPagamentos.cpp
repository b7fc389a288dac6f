#include "finance/pagamentos/RegistroPagamentos.h"

#include "core/FormRegistry.h"
#include "finance/pagamentos/frm_AutorizaPagto.h"
#include "finance/pagamentos/frm_BaixaContasInd.h"
#include "finance/pagamentos/frm_BaixaContasMult.h"
#include "finance/pagamentos/frm_ConsPagto.h"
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
}
} // namespace finance
