#include "catalog/alteracao/Registro.h"

#include "catalog/alteracao/frm_ProdutosAlt.h"
#include "catalog/alteracao/frm_ProdutosAltMono.h"
#include "core/FormRegistry.h"

namespace catalog::alteracao
{
void registraJanelas()
{
    forms::registra<TfrmProdutosAlt>(QStringLiteral("TfrmProdutosAlt"));
    forms::registra<TfrmProdutosAltMono>(QStringLiteral("TfrmProdutosAltMono"));
}
} // namespace catalog::alteracao
