/*
 * Checks the validators and masks for CNPJ, CPF, state registrations, plates, e-mail and IP
 * addresses, each with a table of texts and expected answers. Functions for the same document
 * differ on purpose in what they accept, such as punctuation, leading zeros or letters, so the
 * tables fix where one may replace another. All calls are independent of each other.
 */
#include "core/FuncoesGerais.h"

#include <gtest/gtest.h>

namespace
{
using F = TFuncGerais;

struct BoolCase
{
    const char *text;
    bool expected;
};

TEST(DocNumbers, Cnpj)
{
    // Punctuation is accepted, letters are not, and fourteen equal digits are refused. For
    // 112223330001 the weighted sum is 102 with remainder 3 by 11, so the first check digit is 8;
    // the second sum is 120 with remainder 10, which gives 1.
    const BoolCase cases[] = {
        {"11.222.333/0001-81", true},  {"11222333000181", true},   {"33000167000101", true},
        {"00000000000191", true},      {"11111111111111", false},  {"00000000000000", false},
        {"1122233300018", false},      {"112223330001811", false}, {"11222333000182", false},
        {"1122233300018A", false},     {"", false},                {"12ABC34501DE35", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(F::isCNPJ(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(DocNumbers, Cpf)
{
    // Unlike isCNPJ, this check refuses punctuation, so masked input has to go through
    // LimpaCnpjCpf first. A CPF filled with three zeros to fourteen places is still accepted.
    const BoolCase cases[] = {
        {"52998224725", true},     {"11144477735", true},  {"00052998224725", true},  {"529.982.247-25", false},
        {"52998224724", false},    {"11111111111", false}, {"5299822472", false},     {"5299822472a", false},
        {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(F::isCPF(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(DocNumbers, AlphanumericCnpj)
{
    // Letters count by their character code less 48, so A is 17. The sum for 12ABC34501DE is 459,
    // the remainder by 11 is 8 and the first check digit 3. Lower case counts as upper case, the
    // last two places must be digits, and fourteen zeros pass here although isCNPJ refuses them.
    const BoolCase digits[] = {
        {"12ABC34501DE35", true},     {"12.abc.345/01de-35", true}, {"AB1CD2EF3GH490", true},
        {"11222333000181", true},     {"12ABC34501DE36", false},    {"12ABC34501DE3", false},
        {"12ABC34501DE3A", false},    {"A1B2C3D4E5F600", false},    {"00000000000000", true},
    };
    for (const auto &c : digits)
        EXPECT_EQ(F::ValidarCnpjNovo(QString::fromUtf8(c.text)), c.expected) << c.text;

    // Only the shape matters here: each separator may be left out by itself, but blanks, a line
    // end or an accented letter are refused.
    const BoolCase shapes[] = {
        {"12.ABC.345/01DE-35", true}, {"12ABC34501DE35", true},  {"12abc34501de35", true},
        {"12.ABC.34501DE35", true},   {"12ABC34501DEAB", false}, {" 12ABC34501DE35", false},
        {"12ABC34501DE35\n", false},  {"12ABC34501DE3", false},  {"12ÁBC34501DE35", false},
        {"12_ABC34501DE35", false},
    };
    for (const auto &c : shapes)
        EXPECT_EQ(F::CnpjNovoRegex(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(DocNumbers, CleaningAndMasks)
{
    EXPECT_EQ(F::LimpaCnpjCpf(QStringLiteral("11.222.333/0001-81")), QStringLiteral("11222333000181"));
    EXPECT_EQ(F::LimpaCnpjCpf(QStringLiteral("529.982.247-25")), QStringLiteral("52998224725"));
    EXPECT_EQ(F::mascaraCNPJ(QStringLiteral("191")), QStringLiteral("00.000.000/0001-91"));
    EXPECT_EQ(F::mascaraCNPJ(QStringLiteral("11222333000181")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(F::mascaraCNPJ(QStringLiteral("1122233300018199")), QStringLiteral("11.222.333/0001-81"));
    EXPECT_EQ(F::mascaraCPF(QStringLiteral("52998224725")), QStringLiteral("529.982.247-25"));
    // mascaraCPF does not fill up with zeros as mascaraCNPJ does: with four digits the places stay
    // empty and the separators remain.
    EXPECT_EQ(F::mascaraCPF(QStringLiteral("5299")), QStringLiteral("529.9.-"));
}

TEST(DocNumbers, RegistrationMask)
{
    struct Case
    {
        const char *number, *uf, *expected;
    };
    const Case cases[] = {
        {"110042490114", "sp", "110.042.490.114"},
        {"24000000", "AL", "024000000"},
        {"1234567", "BA", ""},
        {"01234567", "BA", ""},  // seven significant digits
        {"12345663", "BA", "123456-63"},
        {"100000306", "BA", "1000003-06"},
        {"0623079040081", "MG", "062.307.904/0081"},
        {"200400401", "RN", "20.040.040-1"},
        {"2000400400", "RN", "20.0.040.040-0"},
        {"101625213", "RO", "101.62521-3"},
        {"271234563", "SE", "27123456-3"},
        {"0271234563", "SE", "27123456-3"},
        {"2243658792", "RS", "224/3658792"},
        {"99999993", "RJ", "99.999.99-3"},
        {"0100482300112", "AC", "01.004.823/001-12"},
        {"12.345.678-9", "GO", "12.345.678-9"},
        {"1234567890123", "GO", "12.345.678-9"},  // longer than the mask: its first digits
        {"", "SP", "000.000.000.000"},
        {"110042490114", "XX", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(F::mascaraInscricao(QString::fromUtf8(c.number), QString::fromUtf8(c.uf)),
                  QString::fromUtf8(c.expected))
            << c.number << " " << c.uf;

    EXPECT_EQ(F::AcertaInscricao(QStringLiteral("0012"), 9), QStringLiteral("000000012"));
    // Eleven significant digits do not fit into nine places; the answer is then the fixed text
    // 999999, shorter than the width asked for. Leading zeros do not count, so the next number
    // still fits.
    EXPECT_EQ(F::AcertaInscricao(QStringLiteral("12345678901"), 9), QStringLiteral("999999"));
    EXPECT_EQ(F::AcertaInscricao(QStringLiteral("00123456789"), 9), QStringLiteral("123456789"));
    EXPECT_EQ(F::AcertaInscricao(QStringLiteral("ISENTO"), 3), QStringLiteral("000"));
}

TEST(DocNumbers, PlateEmailAndAddress)
{
    // Accepts three letters followed by either four digits or digit, letter, two digits, in either
    // case. The hyphen and a trailing line end are refused, so the plate has to come in bare.
    const BoolCase plates[] = {
        {"abc1d23", true},  {"ABC1234", true},   {"ABC-1234", false}, {"AB1234", false},
        {"ABC12345", false}, {"1BC1234", false}, {"ABC1D2E", false},  {"ABC1234\n", false},
    };
    for (const auto &c : plates)
        EXPECT_EQ(F::ValidarPlaca(QString::fromUtf8(c.text)), c.expected) << c.text;

    const BoolCase emails[] = {
        {"a@bc.com", true},  {"a@b.com", false},   {"@bc.com", false},  {"abc.com", false},
        {"a@", false},       {" a@bc.com ", true}, {"a@bccom", false},  {"nome@empresa.com.br", true},
    };
    for (const auto &c : emails)
        EXPECT_EQ(F::ValidarEMail(QString::fromUtf8(c.text)), c.expected) << c.text;

    // Parts are judged by value and not by length: thirteen places with twelve leading zeros are
    // still 1, while 256 is too large.
    const BoolCase addresses[] = {
        {"192.168.0.10", true}, {"192.168.0.256", false}, {"192.168.0", false}, {"192.168.0.a", false},
        {"1.2.3.4.5", false},   {"10..0.1", true},        {"1.2.3.4", true},    {"0000000000001.2.3.4", true},
        {"1.2.3.99999", false}, {"...", false},
    };
    for (const auto &c : addresses)
        EXPECT_EQ(F::ChecaIP(QString::fromUtf8(c.text)), c.expected) << c.text;
}
}
