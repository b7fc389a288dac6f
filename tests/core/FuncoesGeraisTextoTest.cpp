#include "core/FuncoesGerais.h"
#include "core/ValoresTeste.h"

#include <gtest/gtest.h>

namespace
{
using F = TFuncGerais;

using testcore::m;

struct TextCase
{
    const char16_t *in;
    const char16_t *out;
};

template <std::size_t N> void expectEach(QString (*fn)(const QString &), const TextCase (&cases)[N])
{
    for (const auto &c : cases)
        EXPECT_EQ(fn(QString::fromUtf16(c.in)), QString::fromUtf16(c.out)) << QString::fromUtf16(c.in).toStdString();
}

TEST(FuncoesGeraisTexto, SoNumerosTKeepsDigitsOnly)
{
    const TextCase cases[] = {
        {u"", u"0"},        {u"  ", u"0"},     {u"abc", u"0"}, {u"12.345.679/0001-30", u"12345679000130"},
        {u"0012", u"0012"}, {u" 7 8 ", u"78"}, {u"١٢", u"0"}, // only ASCII digits count
    };
    expectEach(F::So_NumerosT, cases);
}

TEST(FuncoesGeraisTexto, SoNumerosvMakesTheLastDotTheDecimalComma)
{
    const TextCase cases[] = {
        {u"1.234,56", u"1234,56"},
        {u"1234.56", u"1234,56"},
        {u"12.345.678", u"12345,678"},
        {u"1,234.56", u"1,234,56"},
        {u"R$ -12,50", u"-12,50"},
        {u"--5", u"-5"},
        {u"5-", u"5-"},
        {u"abc", u"0"},
        {u"", u"0"},
        {u"  ", u"0"},
        {u"-", u"-"},
    };
    expectEach(F::So_Numerosv, cases);
}

TEST(FuncoesGeraisTexto, TrocaCaracterTurnsBlankIntoZeroFirst)
{
    EXPECT_EQ(F::TrocaCaracter(QString(), QStringLiteral(","), QStringLiteral(".")), QStringLiteral("0"));
    EXPECT_EQ(F::TrocaCaracter(QStringLiteral("   "), QStringLiteral("0"), QStringLiteral("x")), QStringLiteral("x"));
    EXPECT_EQ(F::TrocaCaracter(QStringLiteral("1,5"), QStringLiteral(","), QStringLiteral(".")), QStringLiteral("1.5"));
    EXPECT_EQ(F::TrocaCaracter(QStringLiteral("aAa"), QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("bAb"));
    EXPECT_EQ(F::TrocaCaracter(QStringLiteral("abc"), QString(), QStringLiteral("x")), QStringLiteral("abc"));
}

TEST(FuncoesGeraisTexto, PaddingSideWidthAndLimits)
{
    struct Case
    {
        QString (*fn)(const QString &, int);
        const char *in;
        int width;
        QString out;
    };
    const Case cases[] = {
        {F::ZeroEsquerda, "7", 3, QStringLiteral("007")},
        {F::ZeroEsquerda, "1234", 3, QStringLiteral("1234")},
        {F::ZeroEsquerda, "7", 60, QString(53, u'0') + u'7'},
        {F::completaZerosEsquerda, "7", 60, QString(59, u'0') + u'7'},
        {F::completaZerosEsquerda, "", 2, QStringLiteral("00")},
        {F::BrancosEsquerda, "ab", 4, QStringLiteral("  ab")},
        {F::BrancosEsquerda, "a", 60, QString(54, u' ') + u'a'},
        {F::BrancosEsquerda, "abc", 2, QStringLiteral("abc")},
        {F::CompletaBrancosDireita, "abcdef", 3, QStringLiteral("abc")},
        {F::CompletaBrancosDireita, "ab", 4, QStringLiteral("ab  ")},
        {F::CompletaBrancosDireita, "ab", 0, QString()},
        {F::CompletaBrancosDireita, "ab", -1, QString()},
        {F::CompletaPontosDireita, "Total", 8, QStringLiteral("Total...")},
        {F::CompletaPontosDireita, "Total", 2, QStringLiteral("To")},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.fn(QString::fromLatin1(c.in), c.width), c.out) << c.in << " " << c.width;
}

TEST(FuncoesGeraisTexto, RemoveAcentoUsesTheBestFitAsciiMapping)
{
    const TextCase cases[] = {
        {u"ção", u"cao"},
        {u"ÁÉÍÓÚ áéíóú ÂÊÔ âêô ÃÕ ãõ À à Ü ü Ç ç Ñ ñ", u"AEIOU aeiou AEO aeo AO ao A a U u C c N n"},
        {u"São Paulo – “Centro” ‘A’", u"Sao Paulo - \"Centro\" 'A'"},
        {u"Ø Æ Œ ł Đ", u"O A O l D"},
        {u"ＡＢ１", u"AB1"},           // full-width forms
        {u"c\u0327a\u0303o", u"cao"},  // decomposed letters fit like composed ones
        {u"€ 5 ß ½ 中", u"? 5 ? ? ?"}, // no fit
        {u"😀x", u"?x"},                // one "?" per character, not per UTF-16 unit
        {u"a\tb|1", u"a\tb|1"},
    };
    expectEach(F::RemoveAcento, cases);
}

TEST(FuncoesGeraisTexto, SmallTextTests)
{
    EXPECT_EQ(F::contaCharEspecifico(QStringLiteral(" a|B|b "), u'b'), 2);
    EXPECT_EQ(F::contaCharEspecifico(QStringLiteral("|a|b|c|"), u'|'), 4);
    EXPECT_EQ(F::contaCharEspecifico(QStringLiteral("Éé"), u'é'), 1); // case ignored for a-z only
    EXPECT_EQ(F::contaCharEspecifico(QStringLiteral("  "), u' '), 0); // trimmed first

    EXPECT_TRUE(F::ExisteSubstring(QString(), QString()));
    EXPECT_TRUE(F::ExisteSubstring(QString(), QStringLiteral("abc")));
    EXPECT_FALSE(F::ExisteSubstring(QStringLiteral("a"), QString()));
    EXPECT_TRUE(F::ExisteSubstring(QStringLiteral("bc"), QStringLiteral("abc")));
    EXPECT_FALSE(F::ExisteSubstring(QStringLiteral("B"), QStringLiteral("abc")));

    EXPECT_EQ(F::RetornaBranco(QString()), QStringLiteral(" "));
    EXPECT_EQ(F::RetornaBranco(QStringLiteral("   ")), QStringLiteral(" "));
    EXPECT_EQ(F::RetornaBranco(QStringLiteral(" x ")), QStringLiteral(" x "));

    EXPECT_EQ(F::NaoNulo(QStringLiteral("  "), QStringLiteral("A")), QStringLiteral(" "));
    EXPECT_EQ(F::NaoNulo(QStringLiteral("  "), QStringLiteral("N")), QStringLiteral("0"));
    EXPECT_EQ(F::NaoNulo(QString(), QString()), QStringLiteral("0"));
    EXPECT_EQ(F::NaoNulo(QStringLiteral(" 5"), QStringLiteral("N")), QStringLiteral(" 5"));

    EXPECT_TRUE(F::IntToBool(-1));
    EXPECT_FALSE(F::IntToBool(0));
    EXPECT_EQ(F::BoolToInt(true), 1);
    EXPECT_EQ(F::BoolToInt(false), 0);
}

TEST(FuncoesGeraisTexto, RetornaIntFraShowsDecimalsOnlyWhenNeeded)
{
    EXPECT_EQ(F::Retorna_IntFra(Money(3)), QStringLiteral("3"));
    EXPECT_EQ(F::Retorna_IntFra(m("1234.5")), QStringLiteral("1.234,500"));
    EXPECT_EQ(F::Retorna_IntFra(m("1234567")), QStringLiteral("1.234.567"));
    EXPECT_EQ(F::Retorna_IntFra(m("-2.25")), QStringLiteral("-2,250"));
    EXPECT_EQ(F::Retorna_IntFra(m("0.0005")), QStringLiteral("0,001"));
}

TEST(FuncoesGeraisTexto, ArredondaRoundsHalfAwayFromZero)
{
    struct Case
    {
        const char *value;
        int decimals;
        const char *expected;
    };
    const Case cases[] = {
        {"2.345", 2, "2.35"},
        {"2.344", 2, "2.34"},
        {"1.2345", 3, "1.235"},
        {"2.5", 0, "2.5"},
        {"1.2345", 4, "1.2345"},
        {"1.2345", 6, "1.2345"},
        {"0", 2, "0"},
        {"9.995", 2, "10"},
        {"0.05", 1, "0.1"},
        {"1.2345", -1, "1.2345"},
        // negative values mirror the positive ones
        {"-2.345", 2, "-2.35"},
        {"-2.346", 2, "-2.35"},
        {"-2.344", 2, "-2.34"},
        {"-0.0049", 2, "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(F::Arredonda(m(c.value), c.decimals), m(c.expected)) << c.value << " to " << c.decimals;
}

TEST(FuncoesGeraisTexto, RecalculaIndiceIsTheRoundedPercentageOfTheBase)
{
    EXPECT_EQ(F::RecalculaIndice(m("999"), m("10"), m("23.45")), m("2.35")); // 2.345
    EXPECT_EQ(F::RecalculaIndice(Money(), m("12.5"), m("3.99")), m("0.50")); // 0.49875
    EXPECT_EQ(F::RecalculaIndice(Money(), m("-10"), m("23.45")), m("-2.35"));
}

TEST(FuncoesGeraisTexto, ArraysSortByCharacterCodeAndDeleteByShifting)
{
    QStringList a = {QStringLiteral("b"),  QStringLiteral("B"), QStringLiteral("a"),
                     QStringLiteral("10"), QStringLiteral("9"), QStringLiteral("á")};
    F::SortArray(a);
    EXPECT_EQ(a, QStringList({"10", "9", "B", "a", "b", "á"}));

    QStringList v = {"a", "b", "c", "d"};
    EXPECT_EQ(F::VetorDeleteLinha(1, v), 0);
    EXPECT_EQ(v, QStringList({"a", "c", "d", "d"})); // same length, the last element doubled
    EXPECT_EQ(F::VetorDeleteLinha(4, v), 0);         // the element count itself: nothing moves
    EXPECT_EQ(v, QStringList({"a", "c", "d", "d"}));
    EXPECT_EQ(F::VetorDeleteLinha(-1, v), -1);
    EXPECT_EQ(F::VetorDeleteLinha(5, v), -1);
    EXPECT_EQ(v, QStringList({"a", "c", "d", "d"}));
}
} // namespace
