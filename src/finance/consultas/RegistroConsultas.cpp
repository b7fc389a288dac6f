/*
 * Registers the enquiry windows of this module with the form registry, so that other code can ask
 * for one by its text name.
 */
#include "finance/consultas/RegistroConsultas.h"

#include "core/FormRegistry.h"
#include "finance/consultas/frm_ConsExtratoCli.h"
#include "finance/consultas/frm_ConsTitulosCartao.h"
#include "finance/consultas/frm_ConsTitulosReceber.h"
#include "finance/consultas/frm_ConsultaContasPagar.h"
#include "finance/consultas/frm_RelBcoExtrato.h"

namespace finance
{
void registraConsultas()
{
    using forms::registra;
    // The key is the class name typed again as text, so a renamed class needs both edited.
    registra<TfrmConsultaContasPagar>(QStringLiteral("TfrmConsultaContasPagar"));
    registra<TfrmConsTitulosReceber>(QStringLiteral("TfrmConsTitulosReceber"));
    registra<TfrmConsExtratoCli>(QStringLiteral("TfrmConsExtratoCli"));
    registra<TfrmConsTitulosCartao>(QStringLiteral("TfrmConsTitulosCartao"));
    registra<TfrmRelBcoExtrato>(QStringLiteral("TfrmRelBcoExtrato"));
}
} // namespace finance
