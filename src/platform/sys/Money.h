#pragma once

#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>
#include <stdexcept>

// A sum, difference, product or quotient of Money beyond its range: an error, never a wrapped value.
class MoneyOverflow : public std::overflow_error
{
public:
    MoneyOverflow() : std::overflow_error("Valor fora da faixa de valores monetários.") {}
};

// Fixed-point money and quantity value: a 64-bit count of ten-thousandths.
// Conversions from computed (floating) values round to the nearest ten-thousandth, ties to even. Arithmetic that
// leaves the range throws MoneyOverflow.
class Money
{
public:
    static constexpr int64_t Scale = 10000;

    constexpr Money() = default;
    constexpr Money(int units) : m_raw(int64_t(units) * Scale) {}

    static constexpr Money fromRaw(int64_t raw)
    {
        Money m;
        m.m_raw = raw;
        return m;
    }
    static Money fromDouble(double value);
    // Exact decimal text with "." as separator ("-12.3456"); more than four decimals round ties to even.
    static std::optional<Money> fromString(const QString &text);

    constexpr int64_t raw() const { return m_raw; }
    double toDouble() const { return double(m_raw) / Scale; }
    // "." separator, always four decimals: the form the database and the packed texts take.
    QString toString() const;
    // "." separator with the given number of decimals (0..4), rounded ties to even.
    QString toString(int decimals) const;

    Money rounded(int decimals) const;  // ties to even
    Money abs() const { return fromRaw(m_raw < 0 ? -m_raw : m_raw); }
    bool isZero() const { return m_raw == 0; }

    Money operator-() const { return Money() - *this; }
    Money operator+(Money o) const
    {
        Money r;
        overflowIf(__builtin_add_overflow(m_raw, o.m_raw, &r.m_raw));
        return r;
    }
    Money operator-(Money o) const
    {
        Money r;
        overflowIf(__builtin_sub_overflow(m_raw, o.m_raw, &r.m_raw));
        return r;
    }
    Money operator*(Money o) const;  // result rounded to four decimals, ties to even
    Money operator/(Money o) const;  // result rounded to four decimals, ties to even; o must not be zero
    Money operator*(int64_t n) const
    {
        Money r;
        overflowIf(__builtin_mul_overflow(m_raw, n, &r.m_raw));
        return r;
    }
    Money &operator+=(Money o) { return *this = *this + o; }
    Money &operator-=(Money o) { return *this = *this - o; }
    Money &operator*=(Money o) { return *this = *this * o; }

    friend constexpr auto operator<=>(Money, Money) = default;
    friend constexpr bool operator==(Money, Money) = default;

private:
    static void overflowIf(bool overflowed)
    {
        if (overflowed)
            throw MoneyOverflow();
    }

    int64_t m_raw = 0;
};

Q_DECLARE_METATYPE(Money)
