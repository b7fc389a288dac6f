// The proportional recompute of a returned item's row.

#include "invoicing/issuing/devolucao/RecalculoDevolucao.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
using Celulas = std::map<int, QString>;

// Builds a full row of 67 cells, 0 to 66, with the unnamed ones empty. A column above 66 would be
// out of range.
QStringList linha(const Celulas &c)
{
    QStringList l;
    for (int i = 0; i < 67; ++i)
        l << QString();
    for (const auto &[coluna, texto] : c)
        l[coluna] = texto;
    return l;
}

// Tables use the decimal comma and Money reads a point. The result is dereferenced unchecked, so t
// must be a valid number.
Money m(const char *t)
{
    return *Money::fromString(QString::fromLatin1(t).replace(u',', u'.'));
}

TEST(RecalculoDevolucao, TaxesFollowTheRowsCst)
{
    struct Caso
    {
        const char *nome;
        const char *u, *v;
        Celulas antes;  // over PIS and COFINS CST 49 and no IPI rate
        Celulas depois; // over the unit value and the emptied PIS, COFINS and zeroed IPI; the rest as it was
    };
    // PIS and COFINS are charged on the value less ICMS and FECP: 100 − 18 − 2 = 80 gives 1,32 and
    // 6,08, and 50 − 3 = 47 gives 0,78 and 3,57.
    const Celulas pis01 = {{41, "01"}, {43, "1,65"}, {45, "01"}, {47, "7,6"}};
    // Takes base by value, so pis01 stays unchanged; on a shared column mais wins.
    const auto com = [](Celulas base, const Celulas &mais)
    {
        for (const auto &[k, v] : mais)
            base[k] = v;
        return base;
    };
    // CST 20: the base falls to 66,67 and the ICMS to 12; the missing 6 divided by 0,82 gives 7,32
    // of relief. CST 51: 300 over 30 received units is 10 each, so 10 units make 100, and 18 less
    // 33,33 % is 12. CST 10: 140 over 100 means a margin of 40 %, and 140 × 18 % − 18 = 7,2.
    const Caso casos[] = {
        {"00 com FECP e PIS 01", "1", "100", com(pis01, {{7, "00"}, {14, "18"}, {18, "2"}}),
         {{40, "100"}, {13, "100"}, {16, "18"}, {19, "2"}, {42, "80"}, {44, "1,32"}, {46, "80"}, {48, "6,08"}}},
        {"20 desoneração antes da base reduzida", "1", "100", {{7, "20"}, {14, "18"}, {15, "33,33"}},
         {{40, "100"}, {17, "7,32"}, {13, "66,67"}, {16, "12"}}},
        {"40 a 20 % fixos", "4", "100", {{7, "40"}, {14, "7"}}, {{40, "25"}, {17, "25"}}},
        {"40 de um centavo", "1", "0,01", {{7, "40"}}, {{40, "0,01"}, {17, "0,01"}}},
        {"51 diferido", "10", "100", {{7, "51"}, {14, "18"}, {62, "33,33"}, {64, "30"}, {65, "300"}},
         {{40, "10"}, {13, "100"}, {16, "12"}}},
        {"10 sem margem: a margem das bases recebidas", "1", "100",
         {{7, "10"}, {14, "18"}, {22, "18"}, {25, "7,2"}, {65, "100"}, {66, "140"}},
         {{40, "100"}, {13, "100"}, {16, "18"}, {21, "140"}, {25, "7,2"}, {19, "0"}, {27, "0"}}},
        {"60 só valor unitário, PIS, COFINS e IPI", "2", "50", com(pis01, {{7, "60"}, {16, "3"}, {55, "10"}}),
         {{40, "25"}, {42, "47"}, {44, "0,78"}, {46, "47"}, {48, "3,57"}, {54, "50"}, {56, "5"}}},
        {"CSOSN: só o valor unitário", "2", "50", com(pis01, {{7, "102"}, {42, "9"}}), {{40, "25"}}},
        {"PIS 04 esvazia base e valor", "1", "10", {{7, "41"}, {41, "04"}, {42, "10"}, {44, "1"}, {45, "06"}},
         {{40, "10"}}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        QStringList l = linha(com({{41, "49"}, {45, "49"}}, c.antes));
        QStringList esperada = l;
        // A CSOSN has three digits, a CST two. at() throws if column 7 is missing, so each case
        // must set it.
        const bool csosn = c.antes.at(7).size() == 3;
        // The general resets come first and the case's own results after, or they would be wiped.
        if (!csosn)
            for (const auto &[coluna, texto] : Celulas{{42, ""}, {44, ""}, {46, ""}, {48, ""}, {54, "0"}, {56, "0"}})
                esperada[coluna] = texto;
        for (const auto &[coluna, texto] : c.depois)
            esperada[coluna] = texto;
        ASSERT_TRUE(devolucao::RecalculaImpostos(m(c.u), m(c.v), l));
        // Comparing the whole row also catches a change in a column that should stay as it was.
        for (int i = 0; i < 67; ++i)
            EXPECT_EQ(l[i], esperada[i]) << "coluna " << i;
    }
}

TEST(RecalculoDevolucao, ZeroDivisorsLeaveWhatCannotBeComputed)
{
    // No units: nothing changes and the caller refuses the row.
    QStringList l = linha({{7, "00"}, {14, "18"}, {5, "10"}});
    const QStringList antes = l;
    EXPECT_FALSE(devolucao::RecalculaImpostos(Money(), m("10"), l));
    EXPECT_EQ(l, antes);

    // Deferral without received units: the ICMS stays as received.
    l = linha({{7, "51"}, {13, "30"}, {14, "18"}, {16, "5,4"}, {64, "0"}, {65, "300"}});
    ASSERT_TRUE(devolucao::RecalculaImpostos(m("10"), m("100"), l));
    EXPECT_EQ(l[13] + u'|' + l[16], QStringLiteral("30|5,4"));

    // Substitution without a received base: no margin derived, the ST base is the base.
    l = linha({{7, "10"}, {14, "18"}, {22, "18"}, {25, "7"}, {65, "0"}, {66, "140"}});
    ASSERT_TRUE(devolucao::RecalculaImpostos(m("1"), m("100"), l));
    EXPECT_EQ(l[21] + u'|' + l[25], QStringLiteral("100|0"));

    // Rates adding up to 100 %: the received relief stays.
    l = linha({{7, "20"}, {14, "98"}, {18, "2"}, {15, "10"}, {17, "4,5"}});
    ASSERT_TRUE(devolucao::RecalculaImpostos(m("1"), m("100"), l));
    EXPECT_EQ(l[17], QStringLiteral("4,5"));
}

// 2 × 6 = 12 units at 1,2345 make 14,814, rounded to 14,81. The unit value is then 14,81 / 12 =
// 1,2342, taken from the rounded total and not copied from the cost.
TEST(RecalculoDevolucao, RowUnitsAndValueFromPackingQuantityAndCost)
{
    QStringList l = linha({{1, "PRODUTO"}, {2, "2"}, {3, "6"}, {7, "60"}, {63, "1,2345"}, {41, "49"}, {45, "49"}});
    ASSERT_TRUE(devolucao::RecalculaLinha(l));
    EXPECT_EQ(l[4] + u'|' + l[5] + u'|' + l[40], QStringLiteral("12|14,81|1,2342"));

    // Zero packs make zero units, so the row is refused and left untouched.
    l[3] = QStringLiteral("0");
    const QStringList antes = l;
    EXPECT_FALSE(devolucao::RecalculaLinha(l));
    EXPECT_EQ(l, antes);
}
} // namespace
