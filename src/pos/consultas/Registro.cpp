/*
 * Registers the enquiry windows with forms::registra, each under its class name as text. The text
 * is written apart from the template argument, so renaming a class means deciding on both, and a
 * new enquiry window needs its own include and line here.
 */
#include "pos/consultas/Registro.h"

#include "core/FormRegistry.h"
#include "pos/consultas/frm_ConsCanc.h"
#include "pos/consultas/frm_ConsCupons.h"
#include "pos/consultas/frm_ConsProdOp.h"
#include "pos/consultas/frm_CuponsTef.h"
#include "pos/consultas/frm_ConsSangria.h"
#include "pos/consultas/frm_ConsultaZ.h"

namespace pos::consultas
{
void registraJanelas()
{
    using forms::registra;
    registra<TfrmConsCupons>(QStringLiteral("TfrmConsCupons"));
    registra<TfrmConsCuponsG>(QStringLiteral("TfrmConsCuponsG"));
    registra<TfrmConsCanc>(QStringLiteral("TfrmConsCanc"));
    registra<TfrmConsCancG>(QStringLiteral("TfrmConsCancG"));
    registra<TfrmConsSangria>(QStringLiteral("TfrmConsSangria"));
    registra<TfrmConsultaZ>(QStringLiteral("TfrmConsultaZ"));
    registra<TfrmConsLogs>(QStringLiteral("TfrmConsLogs"));
    registra<TfrmConsProdOp>(QStringLiteral("TfrmConsProdOp"));
    registra<TfrmCuponsTef>(QStringLiteral("TfrmCuponsTef"));
}
} // namespace pos::consultas
