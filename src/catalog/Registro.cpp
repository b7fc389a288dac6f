#include "catalog/Registro.h"

#include "catalog/lojas/frm_ProdLojas.h"
#include "catalog/lojas/frm_VincProdLoja.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/FormRegistry.h"

namespace catalog
{
void registraJanelas()
{
    forms::registra<TfrmConsProd>(QStringLiteral("TfrmConsProd"), &frmConsProd);
    forms::registra<TfrmProdLojas>(QStringLiteral("TfrmProdLojas"), &frmProdLojas);
    forms::registra<TfrmVincProdLoja>(QStringLiteral("TfrmVincProdLoja"), &frmVincProdLoja);
}
} // namespace catalog
