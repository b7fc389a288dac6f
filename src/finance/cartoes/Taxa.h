#pragma once

#include "platform/sys/Money.h"

#include <QString>

namespace finance::cartoes
{
// The operator's fee on an amount: amount x rate / 100 rounded half up to the cent (not Money's ties to even);
// 0 when the rate is not above 0. 10,50 at 1 gives 0,11; 100,10 at 2,5 gives 2,50.
inline Money taxaCartao(Money valor, Money taxa)
{
    if (taxa <= Money() || valor <= Money())
        return Money();
    // raw values carry four decimals: valor x taxa carries eight, and the fee in cents is valor x taxa / 100 x 100
    const __int128 produto = __int128(valor.raw()) * taxa.raw();
    const __int128 centavos = (produto + 50000000) / 100000000;
    return Money::fromRaw(int64_t(centavos * 100));
}

// The general money format the server reads: "." decimals, no thousands, no trailing zeros ("2.5", "0.11", "0").
QString valorGeral(Money valor);
} // namespace finance::cartoes
