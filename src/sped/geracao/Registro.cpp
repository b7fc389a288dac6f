/*
 * Registers the SPED windows with the form registry, pairing each window class with its class name
 * as text.
 */
#include "sped/geracao/Registro.h"

#include "core/FormRegistry.h"
#include "sped/geracao/cadastros/frm_DadosContador.h"
#include "sped/geracao/cadastros/frm_SPED.h"
#include "sped/geracao/fiscal/frm_GeraSpedFiscal.h"
#include "sped/geracao/itens/frm_ItensSped.h"
#include "sped/geracao/pis/frm_GeraSpedPis.h"
#include "sped/geracao/unificado/frm_GeraUnificado.h"

namespace sped::geracao
{
// The name is a plain string that the compiler does not check against the class, so renaming a
// window means changing both.
void registraJanelas()
{
    forms::registra<TfrmItensSped>(QStringLiteral("TfrmItensSped"));
    forms::registra<TfrmGeraSpedPis>(QStringLiteral("TfrmGeraSpedPis"));
    forms::registra<TfrmGeraSpedFiscal>(QStringLiteral("TfrmGeraSpedFiscal"));
    forms::registra<TfrmDadosContador>(QStringLiteral("TfrmDadosContador"));
    forms::registra<TfrmSPED>(QStringLiteral("TfrmSPED"));
    forms::registra<TfrmGeraUnificado>(QStringLiteral("TfrmGeraUnificado"));
}
} // namespace sped::geracao
