/*
 * Registers the product windows by name; TfrmProdutos goes in twice, under one name for several
 * stores and another for a single one.
 */
#include "catalog/visao/Registro.h"

#include "catalog/visao/frm_ProdCad.h"
#include "catalog/visao/frm_Produtos.h"
#include "core/FormRegistry.h"

namespace catalog::visao
{
void registraJanelas()
{
    forms::registraComo<TfrmProdutos>(QStringLiteral("TfrmProdutos"), Lojas::Varias);
    forms::registraComo<TfrmProdutos>(QStringLiteral("TfrmProdutosMono"), Lojas::Uma);
    forms::registra<TfrmProdCad>(QStringLiteral("TfrmProdCad"));
}
} // namespace catalog::visao
