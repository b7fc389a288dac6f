#include "pos/Registro.h"

#include "core/FormRegistry.h"
#include "pos/finalizadoras/frm_Finalizadoras.h"
#include "pos/finalizadoras/frm_RelFinalizadoras.h"
#include "pos/operadores/frm_PdvRotinas.h"
#include "pos/operadores/frm_UsuariosPdv.h"
#include "pos/parametros/frm_ParBalanca.h"
#include "pos/tef/frm_TaxasTef.h"
#include "pos/terminais/frm_PDVLoja.h"

namespace pos
{
void registraJanelas()
{
    using forms::registra;
    registra<TfrmPDVLoja>(QStringLiteral("TfrmPDVLoja"), &frmPDVLoja);
    registra<TfrmParBalanca>(QStringLiteral("TfrmParBalanca"), &frmParBalanca);
    registra<TfrmUsuariosPdv>(QStringLiteral("TfrmUsuariosPdv"));
    registra<TfrmPdvRotinas>(QStringLiteral("TfrmPdvRotinas"));
    registra<TfrmFinalizadoras>(QStringLiteral("TfrmFinalizadoras"), &frmFinalizadoras);
    registra<TfrmRelFinalizadoras>(QStringLiteral("TfrmRelFinalizadoras"), &frmRelFinalizadoras);
    registra<TfrmTaxasTef>(QStringLiteral("TfrmTaxasTef"), &frmTaxasTef);
}
} // namespace pos
