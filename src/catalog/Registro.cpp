#include "catalog/Registro.h"

#include "catalog/codigos/frm_CodigoBarras.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/FormRegistry.h"

namespace catalog
{
void registraJanelas()
{
    forms::registra<TfrmConsProd>(QStringLiteral("TfrmConsProd"), &frmConsProd);
    forms::registra<TfrmCodigoBarras>(QStringLiteral("TfrmCodigoBarras"), &frmCodigoBarras);
}
} // namespace catalog
