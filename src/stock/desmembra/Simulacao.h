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
