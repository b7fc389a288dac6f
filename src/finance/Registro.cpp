#include "finance/Registro.h"

#include "core/FormRegistry.h"
#include "finance/bancos/RegistroBancos.h"
#include "finance/cartoes/RegistroCartoes.h"
#include "finance/convenios/RegistroConvenios.h"
#include "finance/dre/frm_Despesas.h"
#include "finance/dre/frm_Receitas.h"
#include "finance/pagamentos/RegistroPagamentos.h"
#include "finance/titulos/frm_ConsPagDiv.h"
#include "finance/titulos/frm_ContasDiversos.h"
#include "finance/titulos/frm_ParcelasAlt.h"

namespace finance
{
void registraJanelas()
{
    forms::registra<TfrmContasDiversos>(QStringLiteral("TfrmContasDiversos"), &frmContasDiversos);
    forms::registra<TfrmConsPagDiv>(QStringLiteral("TfrmConsPagDiv"), &frmConsPagDiv);
    forms::registra<TfrmParcelasAlt>(QStringLiteral("TfrmParcelasAlt"), &frmParcelasAlt);
    registraBancos();
    registraPagamentos();
    forms::registra<TfrmDespesas>(QStringLiteral("TfrmDespesas"), &frmDespesas);
    forms::registra<TfrmReceitas>(QStringLiteral("TfrmReceitas"), &frmReceitas);
    registraConvenios();
    registraCartoes();
}
} // namespace finance
