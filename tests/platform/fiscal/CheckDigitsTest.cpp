/*
 * Checks the fiscal number rules against fixed tables of inputs and expected answers: the modulus
 * 11 digit, then the CNPJ and CPF rules, the removal of punctuation, the GTIN digit and the match
 * of an issuer inside an access key. Most tests loop over a local table and stream the input into
 * the failure message, so a failing row names itself. The validators expect bare text, while the
 * access key check also takes a punctuated document.
 */
#include "platform/fiscal/CheckDigits.h"
#include "platform/fiscal/Documentos.h"

#include <gtest/gtest.h>

namespace
{
struct BoolCase
{
    const char *text;
    bool expected;
};

TEST(CheckDigits, Modulo11)
{
    struct Case
    {
        const char *body;
        int minWeight, maxWeight, digit;
    };
    // Weights start at minWeight on the last character, rise by one to the left and return to
    // minWeight after maxWeight. For 112223330001 with 2 to 9 the sum is 102, the remainder by 11
    // is 3 and the digit is 11 - 3 = 8. Remainder 1 would give 10, which is no digit, so it gives
    // 0 like remainder 0.
    const Case cases[] = {
        {"112223330001", 2, 9, 8},  // first digit of CNPJ 11.222.333/0001-81
        {"1122233300018", 2, 9, 1}, // second digit
        {"12ABC34501DE", 2, 9, 3},  // letters count as their code minus 48
        {"529982247", 2, 11, 2},    // CPF 529.982.247-25
        {"5299822472", 2, 11, 5},
        {"5206043300991100250655012000000780026730161", 2, 9, 5}, // access key of the NF-e manual
        {"3519041234567800019555001000000123110000009", 2, 9, 0}, // remainder 0
        {"3519041234567800019555001000000123110000004", 2, 9, 0}, // remainder 1
        {"", 2, 9, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fiscal::digitoModulo11(QString::fromLatin1(c.body), c.minWeight, c.maxWeight), c.digit) << c.body;
}

TEST(CheckDigits, Cnpj)
{
    // The last two places must be digits and letters must be capitals: lower case, punctuation and
    // other lengths are refused, not repaired.
    const BoolCase cases[] = {
        {"11222333000181", true},  {"33000167000101", true},   {"00000000000191", true},      {"12ABC34501DE35", true},
        {"AB1CD2EF3GH490", true},  {"11222333000182", false},  {"12ABC34501DE36", false},     {"12abc34501de35", false},
        {"00000000000000", false}, {"11111111111111", false},  {"1122233300018A", false},     {"12ABC34501DE3A", false},
        {"1122233300018", false},  {"112223330001811", false}, {"11.222.333/0001-81", false}, {"", false},
        {"12_BC34501DE35", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fiscal::cnpjValido(QString::fromLatin1(c.text)), c.expected) << c.text;

    // The digits alone: a repeated character and any first twelve characters pass when the digits hold.
    const BoolCase digits[] = {
        {"00000000000000", true}, {"12ABC34501DE35", true},  {"12ABC34501DE36", false},
        {"1122233300018", false}, {"A1B2C3D4E5F600", false},
    };
    // Fourteen zeros sum to 0, so both digits come out as 0 and hold; cnpjValido therefore has to
    // refuse a repeated character by a rule of its own.
    for (const auto &c : digits)
        EXPECT_EQ(fiscal::digitosCnpjConferem(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(CheckDigits, Cpf)
{
    // Repeated digits can hold here too: nine ones weighted 2 to 10 sum to 54, remainder 10, digit
    // 1, and the second digit is again 1. The refusal of 11111111111 does not come from the
    // digits.
    const BoolCase cases[] = {
        {"52998224725", true},   {"11144477735", true},  {"12345678909", true},     {"52998224724", false},
        {"52998224715", false},  {"11111111111", false}, {"00000000000", false},    {"5299822472", false},
        {"529982247250", false}, {"5299822472a", false}, {"529.982.247-25", false}, {"", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fiscal::cpfValido(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(CheckDigits, Punctuation)
{
    EXPECT_EQ(fiscal::semPontuacao(QStringLiteral("12.ABC.345/01DE-35")), QStringLiteral("12ABC34501DE35"));
    EXPECT_EQ(fiscal::semPontuacao(QStringLiteral(" 529 982 247-25 ")), QStringLiteral("52998224725"));
    // A tab and a comma stay, so text passed through here can still hold characters the validators
    // refuse.
    EXPECT_EQ(fiscal::semPontuacao(QStringLiteral("\t1,2")), QStringLiteral("\t1,2"));
}

TEST(CheckDigits, Gtin)
{
    struct Case
    {
        const char *body;
        int digit;
    };
    // Weights 3 and 1 alternate from the right, whatever the length. 9638507 gives
    // 21+0+15+8+9+6+27 = 86, and 4 more reach the next ten.
    const Case digits[] = {
        {"789100031550", 7},  // EAN-13 7891000315507: the last digit of the body weighs 3
        {"1789100031550", 4}, // GTIN-14
        {"9638507", 4},       // GTIN-8
        {"03600029145", 2},   // UPC-A
        {"000000000000", 0},  {"", 0},
    };
    for (const auto &c : digits)
        EXPECT_EQ(fiscal::digitoGtin(QString::fromLatin1(c.body)), c.digit) << c.body;

    // 789100031550 has a legal length of twelve, so it fails by its digit: the eleven before it
    // sum to 83 and ask for 7, not 0.
    const BoolCase codes[] = {
        {"7891000315507", true},  {"17891000315504", true},  {"96385074", true},       {"036000291452", true},
        {"7891000315508", false}, {"SEM GTIN", false},       {"9638507", false},       {"78910003155070", false},
        {"789100031550", false},  {" 7891000315507", false}, {"789100031550X", false}, {"", false},
    };
    for (const auto &c : codes)
        EXPECT_EQ(fiscal::gtinValido(QString::fromLatin1(c.text)), c.expected) << c.text;
}
// The issuer inside an access key is the partner whatever form the partner's key takes: a CPF's 11 digits or
// zero-padded to 14, punctuated or not; a CNPJ as it is.
TEST(CheckDigits, EmitenteDaChave)
{
    // The issuer takes 14 characters after the first six: here 000 and the CPF, in the next key
    // the whole CNPJ.
    const QString cpf = QStringLiteral("35250300052998224725559200000000911301949185");
    const QString cnpj = QStringLiteral("35250311222333000181550010000012341000000013");
    const struct
    {
        // A reference member is enough because brace initialisation of an aggregate keeps the
        // temporary from left(19) alive as long as casos. With a constructor in this struct it
        // would dangle. Those 19 characters end one short of the issuer's last digit.
        const QString &chave;
        const char *documento;
        bool esperado;
    } casos[] = {{cpf, "52998224725", true},        {cpf, "00052998224725", true}, {cpf, "529.982.247-25", true},
                 {cpf, "52998224726", false},       {cnpj, "11222333000181", true}, {cnpj, "11.222.333/0001-81", true},
                 {cnpj, "33444555000181", false},   {cnpj, "", false},              {cnpj.left(19), "11222333000181", false}};
    for (const auto &c : casos)
        EXPECT_EQ(fiscal::emitenteDaChave(c.chave, QString::fromLatin1(c.documento)), c.esperado)
            << c.chave.toStdString() << " " << c.documento;
}
} // namespace
