#pragma once

#include "platform/sys/Money.h"

#include <QList>
#include <QString>

// What a purchase of a base yields over its reclassification items.
namespace simulacao
{
struct Item
{
    Money participacao; // % of the base's quantity
    Money markup;       // %
    Money fator;        // multiplier of the base's unit value
};

// The cost factor is a multiplier of the base's unit value (1,2 costs 20% more per unit than the base): an item's
// share of the base's cost, in %, is its participation % times its factor, to four decimals (60% at 1,2 is 72%).
// The registry limits the shares' sum to 100, so the simulated costs add up to what the base cost.
Money parteDoCusto(Money participacao, Money fator);

struct Resultado
{
    Money quantidade; // Qi
    Money custo;      // Ci
    Money custoTotal; // CTi
    Money venda;      // Pi
    Money vendaTotal; // STi
};

Money trunca2(Money v);
// The base's unit value: V / Q to four decimals, then cut to two.
Money unitario(Money quantidade, Money valor);
Resultado calcula(Money quantidade, Money unitario, const Item &item);
} // namespace simulacao
