#pragma once

// Status of a product in a store (prodext.ativo) and of the product itself (produtos.ativo). Every writer and
// reader uses these codes (the grids' marks: catalog::situacaoLoja); a new store row is active, and an empty
// status counts as active.
namespace catalog
{
enum StatusProduto : int
{
    StatusAtivo = 0,
    StatusDesativado = 1,
    StatusExcluido = 2,
};
} // namespace catalog
