#include "catalog/Registro.h"

#include "catalog/codigos/frm_CodigoBarras.h"
#include "catalog/codigos/frm_CodigoBarrasAlt.h"
#include "catalog/codigos/frm_CodigoBarrasInc.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/FormRegistry.h"

namespace catalog
{
void registraJanelas()
{
    forms::registra<TfrmConsProd>(QStringLiteral("TfrmConsProd"), &frmConsProd);
    forms::registra<TfrmCodigoBarras>(QStringLiteral("TfrmCodigoBarras"), &frmCodigoBarras);
    forms::registra<TfrmCodigoBarrasAlt>(QStringLiteral("TfrmCodigoBarrasAlt"), &frmCodigoBarrasAlt);
    forms::registra<TfrmCodigoBarrasInc>(QStringLiteral("TfrmCodigoBarrasInc"), &frmCodigoBarrasInc);
}
} // namespace catalog
