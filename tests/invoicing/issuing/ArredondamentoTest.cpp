// ABNT NBR 5891 rounding of money values.

#include "platform/sys/RoundABNT.h"

#include <gtest/gtest.h>

namespace
{
TEST(RoundABNT, Table)
{
    struct Caso
    {
        const char *valor;
        int casas;
        const char *esperado;
    };
    const Caso casos[] = {
        {"1.344", 2, "1.34"},   {"1.346", 2, "1.35"},   {"1.345", 2, "1.34"},  {"1.355", 2, "1.36"},
        {"1.3451", 2, "1.35"},  {"1.3449", 2, "1.34"},  {"1.335", 2, "1.34"},  {"-1.345", 2, "-1.34"},
        {"-1.355", 2, "-1.36"}, {"-1.3451", 2, "-1.35"}, {"2.5", 0, "2"},      {"3.5", 0, "4"},
        {"70.75", 2, "70.75"},  {"0.0050", 2, "0"},     {"0.0150", 2, "0.02"}, {"12.34567", 4, "12.3457"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(RoundABNT(*Money::fromString(QLatin1String(c.valor)), c.casas),
                  *Money::fromString(QLatin1String(c.esperado)))
            << c.valor << " " << c.casas;
}
} // namespace

#include "invoicing/issuing/ValoresGrade.h"

namespace
{
TEST(ValoresGrade, PlainText)
{
    EXPECT_EQ(grade::texto(Money(100)), QStringLiteral("100"));
    EXPECT_EQ(grade::texto(*Money::fromString(QStringLiteral("3.3333"))), QStringLiteral("3,3333"));
    EXPECT_EQ(grade::texto(*Money::fromString(QStringLiteral("-2.50"))), QStringLiteral("-2,5"));
    EXPECT_EQ(grade::texto(*Money::fromString(QStringLiteral("1234.5"))), QStringLiteral("1234,5"));
}
} // namespace
