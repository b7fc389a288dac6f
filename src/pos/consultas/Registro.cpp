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
    registra<TfrmConsCupons>(QStringLiteral("TfrmConsCupons"), &frmConsCupons);
    registra<TfrmConsCuponsG>(QStringLiteral("TfrmConsCuponsG"), &frmConsCuponsG);
    registra<TfrmConsCanc>(QStringLiteral("TfrmConsCanc"), &frmConsCanc);
    registra<TfrmConsCancG>(QStringLiteral("TfrmConsCancG"), &frmConsCancG);
    registra<TfrmConsSangria>(QStringLiteral("TfrmConsSangria"), &frmConsSangria);
    registra<TfrmConsultaZ>(QStringLiteral("TfrmConsultaZ"), &frmConsultaZ);
    registra<TfrmConsLogs>(QStringLiteral("TfrmConsLogs"), &frmConsLogs);
    registra<TfrmConsProdOp>(QStringLiteral("TfrmConsProdOp"), &frmConsProdOp);
    registra<TfrmCuponsTef>(QStringLiteral("TfrmCuponsTef"), &frmCuponsTef);
}
} // namespace pos::consultas
