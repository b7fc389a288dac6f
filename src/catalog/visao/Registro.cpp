#include "catalog/visao/Registro.h"

#include "catalog/visao/frm_Produtos.h"
#include "core/FormRegistry.h"

namespace catalog::visao
{
void registraJanelas()
{
    forms::registra<TfrmProdutos>(QStringLiteral("TfrmProdutos"), &frmProdutos);
}
} // namespace catalog::visao
