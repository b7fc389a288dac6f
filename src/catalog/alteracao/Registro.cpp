#include "catalog/alteracao/Registro.h"

#include "catalog/alteracao/frm_ProdutosAlt.h"
#include "catalog/alteracao/frm_ProdutosAltMono.h"
#include "core/FormRegistry.h"

namespace catalog::alteracao
{
void registraJanelas()
{
    forms::registra<TfrmProdutosAlt>(QStringLiteral("TfrmProdutosAlt"), &frmProdutosAlt);
    forms::registra<TfrmProdutosAltMono>(QStringLiteral("TfrmProdutosAltMono"), &frmProdutosAltMono);
}
} // namespace catalog::alteracao
