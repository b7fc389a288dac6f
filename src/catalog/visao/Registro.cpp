#include "catalog/visao/Registro.h"

#include "catalog/visao/frm_ProdCad.h"
#include "catalog/visao/frm_Produtos.h"
#include "catalog/visao/frm_ProdutosMono.h"
#include "core/FormRegistry.h"

namespace catalog::visao
{
void registraJanelas()
{
    forms::registra<TfrmProdutos>(QStringLiteral("TfrmProdutos"));
    forms::registra<TfrmProdutosMono>(QStringLiteral("TfrmProdutosMono"));
    forms::registra<TfrmProdCad>(QStringLiteral("TfrmProdCad"));
}
} // namespace catalog::visao
