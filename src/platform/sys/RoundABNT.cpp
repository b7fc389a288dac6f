/*
 * Rounds a money value on its magnitude and restores the sign afterwards, so negative values
 * mirror positive ones.
 */
#include "platform/sys/RoundABNT.h"

#include <algorithm>

Money RoundABNT(Money value, int decimals)
{
    decimals = std::clamp(decimals, 0, 4);
    int64_t step = 1;
    for (int k = decimals; k < 4; ++k)
        step *= 10;
    const int64_t raw = value.raw();
    const int64_t magnitude = raw < 0 ? -raw : raw;
    int64_t kept = magnitude / step;
    const int64_t dropped = magnitude % step;
    // 1.2350 to two decimals: kept is 123 and dropped 50, a tie on an odd digit, so 1.24.
    if (2 * dropped > step || (2 * dropped == step && kept % 2 != 0))
        ++kept;
    const int64_t result = kept * step;
    return Money::fromRaw(raw < 0 ? -result : result);
}
