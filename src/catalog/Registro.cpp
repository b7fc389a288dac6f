#include "catalog/Registro.h"

#include "catalog/grade/frm_ProdutosGrade.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/FormRegistry.h"

namespace catalog
{
void registraJanelas()
{
    forms::registra<TfrmConsProd>(QStringLiteral("TfrmConsProd"), &frmConsProd);
    forms::registra<TfrmProdutosGrade>(QStringLiteral("TfrmProdutosGrade"), &frmProdutosGrade);
}
} // namespace catalog
