/*
 * Enters four window classes in the form registry under text names; each string repeats its class
 * name by hand, so renaming a class does not change its key.
 */
#include "pos/recepcao/Registro.h"

#include "core/FormRegistry.h"
#include "pos/recepcao/ConsLogFim.h"
#include "pos/recepcao/Consulta_Z.h"
#include "pos/recepcao/frm_FimDia.h"
#include "pos/recepcao/frm_RecePDV_Mono.h"

namespace pos::recepcao
{
void registraJanelas()
{
    forms::registra<TfrmRecePDV_Mono>(QStringLiteral("TfrmRecePDV_Mono"));
    forms::registra<TConsulta_Z>(QStringLiteral("TConsulta_Z"));
    forms::registra<TfrmFimDia>(QStringLiteral("TfrmFimDia"));
    forms::registra<TConsLogFim>(QStringLiteral("TConsLogFim"));
}
} // namespace pos::recepcao
