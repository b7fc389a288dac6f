/*
 * Checks half-up rounding done on decimal digits rather than on the binary value, for doubles cut
 * to 15 digits and for Money. A small helper turns the digits back into text for comparison.
 */
#include "platform/sys/DecimalDigits.h"

#include <gtest/gtest.h>

namespace
{
QString text(const decimal::Digits &d)
{
    // The sign is printed even when the digits are zero, so -0.0001 at two decimals must give
    // "-0.00".
    return (d.negative ? QStringLiteral("-") : QString()) +
           (d.intDigits.isEmpty() ? QStringLiteral("0") : d.intDigits) +
           (d.fracDigits.isEmpty() ? QString() : u'.' + d.fracDigits);
}

TEST(DecimalDigits, RoundsHalfAwayFromZeroOnTheDigits)
{
    const struct
    {
        double value;
        int decimals;
        const char *expected;
    } cases[] = {
        {2.675, 2, "2.68"}, {2.665, 2, "2.67"},  {-2.675, 2, "-2.68"},  {9.995, 2, "10.00"}, {0.004, 2, "0.00"},
        {0.005, 2, "0.01"}, {1234.5, 0, "1235"}, {999.96, 1, "1000.0"}, {1.0, 3, "1.000"},   {-0.0001, 2, "-0.00"},
    };
    for (const auto &c : cases)
    {
        // 2.675 is stored slightly below the tie; its 15 digits read 2.675 exactly, so it rounds
        // to 2.68.
        decimal::Digits d = decimal::digitsOf(c.value, 15);
        decimal::roundHalfUp(d, c.decimals);
        EXPECT_EQ(text(d), QString::fromLatin1(c.expected)) << c.value;
    }
    decimal::Digits m = decimal::digitsOf(*Money::fromString(QStringLiteral("-12.3450")));
    decimal::roundHalfUp(m, 2);
    EXPECT_EQ(text(m), QStringLiteral("-12.35"));
    EXPECT_TRUE(decimal::isZero(decimal::digitsOf(Money())));
}
} // namespace
