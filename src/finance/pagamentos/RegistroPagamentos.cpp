#include "finance/pagamentos/RegistroPagamentos.h"

#include "core/FormRegistry.h"
#include "finance/pagamentos/frm_AutorizaPagto.h"

namespace finance
{
void registraPagamentos()
{
    using forms::registra;
    registra<TfrmAutorizaPagto>(QStringLiteral("TfrmAutorizaPagto"), &frmAutorizaPagto);
}
} // namespace finance
