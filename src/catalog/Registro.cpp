#include "catalog/Registro.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/FormRegistry.h"

namespace catalog
{
void registraJanelas()
{
    forms::registra<TfrmConsProd>(QStringLiteral("TfrmConsProd"), &frmConsProd);
}
} // namespace catalog
