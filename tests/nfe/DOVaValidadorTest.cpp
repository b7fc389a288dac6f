#include "nfe/DOVaValidador.h"

#include <gtest/gtest.h>

namespace
{
// The rules themselves are tested with the shared fiscal checks; here what the document validator adds: typed
// punctuation and blanks, "ISENTO", the state as typed.
TEST(DOVaValidador, StateRegistrationAsTyped)
{
    struct Case
    {
        const char *uf, *ie;
        bool expected;
    };
    const Case cases[] = {
        {"SP", "110.042.490.114", true}, {"SP", "p-01100424.3/002", true}, {"PR", " 123.45678-50 ", true},
        {"RJ", "99 999 99-3", true},     {"sp", "110042490114", true},     {" SP ", "110042490114", true},
        {"SP", "110.042.490.115", false}, {"SP", "isento", true},          {"RJ", "ISENTO", true},
        {"XX", "ISENTO", true},          {"RJ", "110042490114", false},    {"XX", "110042490114", false},
        {"EX", "110042490114", false},   {"SP", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DOVaValidador::ValidarIE(QString::fromLatin1(c.ie), QString::fromLatin1(c.uf)), c.expected)
            << c.uf << " " << c.ie;
}

TEST(DOVaValidador, TaxNumbersAndGtinAsTyped)
{
    EXPECT_TRUE(DOVaValidador::ValidarCNPJ(QStringLiteral(" 12.ABC.345/01DE-35 ")));
    EXPECT_FALSE(DOVaValidador::ValidarCNPJ(QStringLiteral("12.abc.345/01de-35")));
    EXPECT_FALSE(DOVaValidador::ValidarCNPJ(QStringLiteral("00.000.000/0000-00")));
    EXPECT_TRUE(DOVaValidador::ValidarCPF(QStringLiteral("\t529.982.247-25\n")));
    EXPECT_FALSE(DOVaValidador::ValidarCPF(QStringLiteral("111.111.111-11")));
    EXPECT_TRUE(DOVaValidador::ValidarGTIN(QStringLiteral(" 7891000315507 ")));
    EXPECT_FALSE(DOVaValidador::ValidarGTIN(QStringLiteral("789-1000315507")));
}
}
