/*
 * Checks money arithmetic and the Brazilian text forms of numbers and dates. Money counts
 * ten-thousandths in a 64-bit integer, so 12.34 is held as 123400, and it throws rather than wrap
 * past the range. Two rounding rules live side by side: Money's own parsing, products and toString
 * round ties to even, while br::formatFloat rounds them away from zero. The same amount can
 * therefore differ in its last digit between the two, and these tables pin down which rule applies
 * where.
 */
#include "platform/sys/Money.h"

#include "platform/sys/BrFormat.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
struct ParseCase
{
    const char *text;
    // Expected count of ten-thousandths, compared as an integer so that no formatting can hide a
    // difference of one unit.
    int64_t raw;
};

TEST(Money, ParsesDecimalTextExactlyAndRoundsExtraDigitsTiesToEven)
{
    // The ties are easier to see in raw units: 0.00015 is 1.5 and goes to 2, -0.00025 is -2.5 and
    // goes to -2, and 1.99995 is 19999.5 and goes to 20000.
    const ParseCase cases[] = {
        {"0", 0},
        {"12.34", 123400},
        {"-12.3456", -123456},
        {"922337203685477.5807", INT64_MAX},
        {".5", 5000},
        {"0.00005", 0},       // tie -> even (0)
        {"0.00015", 2},       // tie -> even (2)
        {"-0.00025", -2},     // tie -> even (-2)
        {"0.000051", 1},      // above the tie
        {"1.99995", 20000},  // tie -> even, carries into the units
    };
    for (const auto &c : cases)
    {
        const auto m = Money::fromString(QString::fromLatin1(c.text));
        // Must stop the test here, since the next line dereferences the optional.
        ASSERT_TRUE(m.has_value()) << c.text;
        EXPECT_EQ(m->raw(), c.raw) << c.text;
    }
    // The comma is refused because this parser takes a point as decimal mark. The last number
    // would need 9223372036854780000 units, 4193 more than 64 bits can hold.
    for (const char *bad : {"", "abc", "1,5", "1.2.3", "-", "922337203685478"})
        EXPECT_FALSE(Money::fromString(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(Money, ArithmeticKeepsTenThousandthsAndRoundsProductsTiesToEven)
{
    Money sum;
    // Ten additions of 0.1 as doubles do not give exactly 1; as 1000 units each they do.
    for (int i = 0; i < 10; ++i)
        sum += *Money::fromString(QStringLiteral("0.1"));
    EXPECT_EQ(sum, Money(1));
    // In raw units 1 x 5000 / 10000 is 0.5, which goes to the even 0; the next line gives 1.5,
    // which goes to 2.
    EXPECT_EQ((*Money::fromString(QStringLiteral("0.0001")) * *Money::fromString(QStringLiteral("0.5"))).raw(), 0);
    EXPECT_EQ((*Money::fromString(QStringLiteral("0.0003")) * *Money::fromString(QStringLiteral("0.5"))).raw(), 2);
    EXPECT_EQ((Money(10) / Money(3)).toString(), QStringLiteral("3.3333"));
    EXPECT_EQ((Money(-2) / Money(3)).toString(), QStringLiteral("-0.6667"));
    // As a double the sum is slightly above 0.3; conversion rounds it to 3000 units and the excess
    // is gone.
    EXPECT_EQ(Money::fromDouble(0.1 + 0.2).toString(), QStringLiteral("0.3000"));
    EXPECT_EQ(Money::fromDouble(-1234.56789).toString(), QStringLiteral("-1234.5679"));
    EXPECT_EQ(Money::fromString(QStringLiteral("2.345"))->toString(2), QStringLiteral("2.34"));
    // When rounding leaves zero the minus sign is dropped.
    EXPECT_EQ(Money::fromString(QStringLiteral("-0.004"))->toString(2), QStringLiteral("0.00"));
}

struct FormatCase
{
    const char *pattern;
    const char *value;  // decimal text
    const char *expected;
};

TEST(Money, ArithmeticBeyondTheRangeThrowsInsteadOfWrapping)
{
    const Money max = Money::fromRaw(INT64_MAX), min = Money::fromRaw(INT64_MIN), one = Money::fromRaw(1);
    // Wrapped in functions so that each operation runs inside EXPECT_THROW and not while the table
    // is built. Negating the minimum fails because its magnitude is one more than the maximum;
    // dividing by raw 5000, which is 0.5, doubles the value.
    const std::function<Money()> overflows[] = {
        [&] { return max + one; },
        [&] { return min - one; },
        [&] { return -min; },
        [&] { return max * int64_t(2); },
        [&] { return max * Money(2); },
        [&] { return max / Money::fromRaw(5000); },
        [&]
        {
            // A copy, because the compound operators change their left side and max is shared by
            // the other cases.
            Money m = max;
            return m += one;
        },
        [&]
        {
            Money m = min;
            return m -= one;
        },
    };
    for (const auto &f : overflows)
        EXPECT_THROW(f(), MoneyOverflow);
    // Reaching the limit exactly is allowed; only a step beyond it throws.
    EXPECT_EQ((max - one + one).raw(), INT64_MAX);
    EXPECT_EQ((min + one - one).raw(), INT64_MIN);
    EXPECT_STREQ(MoneyOverflow().what(), "Valor fora da faixa de valores monetários.");
}

TEST(BrFormat, FormatsMoneyWithPatterns)
{
    // Patterns use a comma for groups and a point for decimals, while the output swaps them. Up to
    // three parts split by semicolons serve positive, negative and zero values; the negative part
    // supplies its own sign, so -3.5 gives "(3,50)" with no minus. 999.5 shows rounding that
    // carries into a new group.
    const FormatCase cases[] = {
        {"###,###,##0.00", "1234.56", "1.234,56"},
        {"###,###,##0.00", "0", "0,00"},
        {"###,###,##0.00", "-1234567.891", "-1.234.567,89"},
        {"###,###,##0.00", "0.005", "0,01"},      // half away from zero
        {"###,###,##0.00", "-0.004", "0,00"},     // no "-0,00"
        {"#,##0", "999.5", "1.000"},
        {"0.000", "2.0005", "2,001"},
        {"0.##", "1.5", "1,5"},
        {"0.##", "2", "2"},
        {"000000", "42", "000042"},
        {"R$ #,##0.00", "1500", "R$ 1.500,00"},
        {"0.00;(0.00);\"zero\"", "-3.5", "(3,50)"},
        {"0.00;(0.00);\"zero\"", "0", "zero"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(br::formatFloat(QString::fromLatin1(c.pattern), *Money::fromString(QString::fromLatin1(c.value))),
                  QString::fromUtf8(c.expected))
            << c.pattern << " " << c.value;
}

// Money is laid out on its integer: the same text as the same value read as a double, for every pattern shape.
TEST(BrFormat, MoneyAndDoubleGiveTheSameText)
{
    // Includes shapes people seldom write, such as a pattern with no digit place and groups in odd
    // positions, since both overloads must agree there too.
    const char *padroes[] = {"#,##0.00", "#,##0.000", "0", "0.0000", "#.##", "##0.0#", "0.000000", "#,##0",
                             "R$ #,##0.00", "0.00;(0.00);\"zero\"", "#,##0.00;-#,##0.00", "'Total:' 0.0", "x",
                             "#,##0000", "000,000.##", "#,###.00 kg"};
    // Values sit on both sides of rounding ties: at two decimals 49 is 0.0049 and gives 0,00,
    // while 50 is 0.005 and gives 0,01. The longest has 15 digits, which a double still carries
    // without loss.
    const int64_t brutos[] = {0,      1,         4,          5,         49,          50,           4999,
                              5000,   12345,     99995,      99999,     1234567,     100000000000, 987654321012345,
                              -1,     -5000,     -99995,     -1234567,  -49,         -50,          7};
    for (const char *padrao : padroes)
        for (int64_t bruto : brutos)
        {
            const Money m = Money::fromRaw(bruto);
            EXPECT_EQ(br::formatFloat(QString::fromLatin1(padrao), m),
                      br::formatFloat(QString::fromLatin1(padrao), double(bruto) / 10000.0))
                << padrao << " " << bruto;
        }
}

TEST(BrFormat, FormatsDoublesAsPeopleRoundThem)
{
    EXPECT_EQ(br::formatFloat(QStringLiteral("0.00"), 2.675), QStringLiteral("2,68"));
    EXPECT_EQ(br::formatFloat(QStringLiteral("###,###,##0.00"), 1e9), QStringLiteral("1.000.000.000,00"));
    EXPECT_EQ(br::formatFloat(QStringLiteral("0.0000"), 0.00012), QStringLiteral("0,0001"));
    EXPECT_EQ(br::formatMoney(*Money::fromString(QStringLiteral("1234.56"))), QStringLiteral("1.234,56"));
}

TEST(BrFormat, ParsesBrazilianNumbers)
{
    struct Case
    {
        const char *text;
        // Expected text with four decimals and a point, as Money::toString gives it. The point in
        // the input only separates groups of three digits, so "1.5" is refused while "1.234.567"
        // is accepted.
        const char *expected;  // nullptr = refused
    } cases[] = {
        {"1.234,56", "1234.5600"}, {"1234,56", "1234.5600"}, {"-0,5", "-0.5000"}, {",25", "0.2500"},
        {"1.234.567", "1234567.0000"}, {" 12 ", "12.0000"}, {"1.5", nullptr}, {"12,3,4", nullptr},
        {"abc", nullptr}, {"", nullptr}, {"1,23456", "1.2346"},
    };
    for (const auto &c : cases)
    {
        const auto m = br::parseMoney(QString::fromLatin1(c.text));
        if (!c.expected)
            EXPECT_FALSE(m.has_value()) << c.text;
        else
        {
            ASSERT_TRUE(m.has_value()) << c.text;
            EXPECT_EQ(m->toString(), QString::fromLatin1(c.expected)) << c.text;
        }
    }
    EXPECT_DOUBLE_EQ(*br::parseDouble(QStringLiteral("1.234,5")), 1234.5);
    // Exponent notation is refused, although general number parsers take it.
    EXPECT_FALSE(br::parseDouble(QStringLiteral("1e5")).has_value());
}

TEST(BrFormat, DatesAreDayMonthYear)
{
    EXPECT_EQ(br::formatDate(QDate(2026, 3, 7)), QStringLiteral("07/03/2026"));
    EXPECT_EQ(br::formatDate(QDate()), QString());
    EXPECT_EQ(br::formatDateTime(QDateTime(QDate(2026, 3, 7), QTime(8, 5, 9))), QStringLiteral("07/03/2026 08:05:09"));
    EXPECT_EQ(br::parseDate(QStringLiteral("31/12/2026")), QDate(2026, 12, 31));
    // Day and month may have one digit, the day comes first, and the two-digit year 26 means 2026.
    EXPECT_EQ(br::parseDate(QStringLiteral("1/2/26")), QDate(2026, 2, 1));
    EXPECT_FALSE(br::parseDate(QStringLiteral("30/02/2026")).has_value());
    EXPECT_FALSE(br::parseDate(QStringLiteral("2026-01-01")).has_value());
    EXPECT_FALSE(br::parseDate(QString()).has_value());
}
}
