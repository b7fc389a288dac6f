#pragma once

#include "core/janelas/RelatorioImpressao.h"

// The ABC curves of the period's sales per product, by value or by quantity: share, running share and class
// (A up to 80 %, B up to 95 %, C beyond) over every product sold, the limit cutting only the listing.
namespace abc
{
enum class Por
{
    Valor,
    Quantidade
};
// The statement's lines for a store (0: all stores).
QStringList comandoCurva(Por por, int loja);
// The curve's print for a store (0: all stores) over ini .. fim (yymmdd), listing `limite` rows (none: every row).
janelas::Impressao curva(Por por, int loja, const QString &ini, const QString &fim, std::optional<int> limite);
} // namespace abc
