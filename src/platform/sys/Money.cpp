/*
 * Implements the rounding, text conversion, multiplication and division of a fixed-point value
 * held as a whole number of ten-thousandths. Intermediate results are 128 bits wide, and one
 * helper, divRoundEven, does the integer rounding for parsing, rounded(), products and quotients.
 * Products and quotients then pass through narrowed, which throws when the result does not fit.
 */
#include "platform/sys/Money.h"

#include <algorithm>
#include <cmath>

namespace
{
// n / d rounded to nearest, ties to even (d > 0).
// A wide result back into the range, or MoneyOverflow.
int64_t narrowed(__int128 v)
{
    if (v > INT64_MAX || v < INT64_MIN)
        throw MoneyOverflow();
    return int64_t(v);
}

__int128 divRoundEven(__int128 n, __int128 d)
{
    __int128 q = n / d;
    __int128 r = n % d;
    // Division truncates toward zero, so a negative remainder is shifted to make q the floor and r
    // lie in 0..d-1. For -25 / 10, q = -2 and r = -5 become -3 and 5; that is a tie with q odd, so
    // the result is -2.
    if (r < 0)
    {
        r += d;
        q -= 1;
    }
    const __int128 twice = 2 * r;
    if (twice > d || (twice == d && (q & 1) != 0))
        q += 1;
    return q;
}
}

Money Money::fromDouble(double value)
{
    // nearbyint honours the default rounding mode: to nearest, ties to even.
    return fromRaw(int64_t(std::nearbyint(value * double(Scale))));
}

std::optional<Money> Money::fromString(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    int i = 0;
    bool negative = false;
    if (t[0] == u'-' || t[0] == u'+')
    {
        negative = t[0] == u'-';
        ++i;
    }
    __int128 intPart = 0;
    int intDigits = 0;
    for (; i < t.size() && t[i].isDigit(); ++i, ++intDigits)
    {
        intPart = intPart * 10 + t[i].digitValue();
        if (intPart > __int128(INT64_MAX / Scale))
            return std::nullopt;
    }
    __int128 frac = 0;
    int fracDigits = 0;
    if (i < t.size() && t[i] == u'.')
    {
        for (++i; i < t.size() && t[i].isDigit(); ++i)
        {
            // Digits past the eighteenth are read over without being counted, which keeps the
            // scaled product below within 128 bits.
            if (fracDigits < 18)
            {
                frac = frac * 10 + t[i].digitValue();
                ++fracDigits;
            }
        }
    }
    // The whole text must be used up: "5." and ".5" pass, while ".", "-" and "1,5" give nullopt.
    if (i != t.size() || (intDigits == 0 && fracDigits == 0))
        return std::nullopt;
    __int128 raw;
    // Short fractions are filled up to four digits: "1.5" has frac 5, which becomes 5000, and raw
    // is 15000.
    if (fracDigits <= 4)
    {
        for (int k = fracDigits; k < 4; ++k)
            frac *= 10;
        raw = intPart * Scale + frac;
    }
    else
    {
        __int128 pow = 1;
        for (int k = 4; k < fracDigits; ++k)
            pow *= 10;
        // "0.12345" gives 12345 / 10, a tie that goes to the even 1234; "0.12355" goes to 1236.
        raw = divRoundEven(intPart * Scale * pow + frac, pow);
    }
    return fromRaw(int64_t(negative ? -raw : raw));
}

QString Money::toString() const
{
    return toString(4);
}

QString Money::toString(int decimals) const
{
    decimals = std::clamp(decimals, 0, 4);
    const Money r = rounded(decimals);
    const bool negative = r.m_raw < 0;
    // Adding one before negating and one after lets even the lowest int64_t yield its magnitude
    // without overflow.
    const uint64_t a = negative ? uint64_t(-(r.m_raw + 1)) + 1 : uint64_t(r.m_raw);
    QString s = QString::number(a / Scale);
    if (decimals > 0)
    {
        // The padding keeps leading zeros: a remainder of 50 is "0050", not "50". The cut only
        // drops zeros, since r is already rounded.
        QString frac = QStringLiteral("%1").arg(a % Scale, 4, 10, QChar(u'0'));
        s += u'.' + frac.left(decimals);
    }
    // The sign comes from the rounded value, so -0.004 with two decimals prints "0.00".
    return negative && r.m_raw != 0 ? u'-' + s : s;
}

Money Money::rounded(int decimals) const
{
    // With two decimals step is 100: 12.3450 is raw 123450, a tie at 1234.5, and becomes 123400.
    decimals = std::clamp(decimals, 0, 4);
    int64_t step = 1;
    for (int k = decimals; k < 4; ++k)
        step *= 10;
    return fromRaw(int64_t(divRoundEven(m_raw, step) * step));
}

Money Money::operator*(Money o) const
{
    // The raw product carries Scale twice, so one is divided out: 1.5 * 2.25 is 15000 * 22500 /
    // 10000 = 33750, or 3.375.
    return fromRaw(narrowed(divRoundEven(__int128(m_raw) * o.m_raw, Scale)));
}

Money Money::operator/(Money o) const
{
    __int128 n = __int128(m_raw) * Scale;
    __int128 d = o.m_raw;
    // divRoundEven needs a positive divisor, so the sign moves to the numerator.
    if (d < 0)
    {
        n = -n;
        d = -d;
    }
    return fromRaw(narrowed(divRoundEven(n, d)));
}
