/*
 * Runs the check digit, random key and MD5 functions of TFuncGerais against fixed tables. State
 * registrations get the widest cover: a valid number must come back masked, and a refused one
 * comes back as std::nullopt. Some states also show a message when the length is wrong, so the
 * registration tests hold a ScriptedDialogs object and read from it what was shown. The object has
 * to exist before the call it observes.
 */
#include "core/FuncoesGerais.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QSet>
#include <gtest/gtest.h>

namespace
{
using F = TFuncGerais;

TEST(CheckDigits, Gtin)
{
    struct Case
    {
        const char *body, *digit;
    };
    // Weights 3 and 1 alternate from the left. For 0789100010010 the sum is 7 + 24 + 9 + 3 + 3 + 1
    // = 47, and 3 more reach 50. Without the leading zero every weight shifts: the sum is 61 and
    // the digit 9. An empty body sums to 0 and gives "0", whereas a letter gives an empty text.
    const Case cases[] = {
        {"0789100010010", "3"},  // 7891000100103 as GTIN-14 body
        {"789100010010", "9"},   // twelve digits: the first weighs 3, not the EAN-13 digit
        {"0400638133393", "1"},  // 4006381333931
        {"0003600029145", "2"},  // UPC-A 036000291452
        {"1001234567890", "2"},  // GTIN-14 10012345678902
        {"0000000000000", "0"},
        {"", "0"},
        {"78910001001X", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(F::Dv_Ean(QString::fromLatin1(c.body)), QString::fromLatin1(c.digit)) << c.body;
}

TEST(CheckDigits, AccessKey)
{
    struct Case
    {
        const char *key, *digit;
    };
    // Only the first 43 digits count. The first three rows are one key with 5, nothing and 9 in
    // the 44th place, and all of them give 5. The letters NFe in front are passed over, and an
    // empty key gives "0".
    const Case cases[] = {
        {"52060433009911002506550120000007800267301615", "5"},
        {"5206043300991100250655012000000780026730161", "5"},
        {"52060433009911002506550120000007800267301619", "5"},
        {"NFe52060433009911002506550120000007800267301615", "5"},
        {"3508059999909091027055001000000001518005127", "3"},
        {"3519041234567800019055001000000123112345678", "4"},
        {"", "0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(F::Dv_NFe(QString::fromLatin1(c.key)), QString::fromLatin1(c.digit)) << c.key;
    // Fewer than 43 digits are zero-filled on the left.
    EXPECT_EQ(F::Dv_NFe(QStringLiteral("123")), F::Dv_NFe(QStringLiteral("0000000000000000000000000000000000000000123")));
}

// One valid registration: number holds the digits with the check digits included, and masked is
// the exact text calculaDvInscricao must return. For AL 240000048 the weights 9 down to 2 give 2 x
// 9 + 4 x 8 + 4 x 2 = 58; the remainder by 11 is 3, and 11 - 3 = 8 is the last digit.
struct Registration
{
    const char *uf, *number, *masked;
};

// Published examples of each state and numbers built from the rules, with the remainder cases that matter
// (AP ranges, GO special bases, RO and SC remainders, BA modulus choice and leading zeros).
const Registration ValidRegistrations[] = {
        {"AC", "0100482300112", "01.004.823/001-12"},
        {"AC", "0123456789001", "01.234.567/890-01"},
        {"AL", "240000048", "240000048"},
        {"AL", "240123409", "240123409"},
        {"AP", "030123459", "030123459"},
        {"AP", "030001230", "030001230"},
        {"AP", "030170071", "030170071"},
        {"AP", "030000020", "030000020"},
        {"AM", "999999990", "99.999.999-0"},
        {"BA", "12345663", "123456-63"},
        {"BA", "61234557", "612345-57"},
        {"BA", "100000306", "1000003-06"},
        {"BA", "062345699", "0623456-99"},
        {"BA", "123456748", "1234567-48"},
        {"BA", "01234550", "012345-50"},
        {"CE", "060000015", "06000001-5"},
        {"DF", "0730000100109", "07300001001-09"},
        {"DF", "0712345600108", "07123456001-08"},
        {"ES", "999999990", "99999999-0"},
        {"GO", "109876547", "10.987.654-7"},
        {"GO", "101031051", "10.103.105-1"},
        {"GO", "100000070", "10.000.007-0"},
        {"GO", "110944020", "11.094.402-0"},
        {"GO", "110944021", "11.094.402-1"},
        {"MA", "120000385", "12000038-5"},
        {"MT", "00130000019", "0013000001-9"},
        {"MS", "283115947", "28311594-7"},
        {"MS", "281234507", "28123450-7"},
        {"MG", "0623079040081", "062.307.904/0081"},
        {"PA", "159999995", "15-999999-5"},
        {"PB", "060000015", "06000001-5"},
        {"PR", "1234567850", "12345678-50"},
        {"PE", "032141840", "0321418-40"},
        {"PE", "123456797", "1234567-97"},
        {"PI", "012345679", "01234567-9"},
        {"RJ", "99999993", "99.999.99-3"},
        {"RN", "200400401", "20.040.040-1"},
        {"RN", "2000400400", "20.0.040.040-0"},
        {"RS", "2243658792", "224/3658792"},
        {"RO", "101625213", "101.62521-3"},
        {"RO", "00000000625213", "0000000062521-3"},
        {"RO", "100000001", "100.00000-1"},
        {"RR", "240066281", "24006628-1"},
        {"SC", "251040852", "251.040.852"},
        {"SC", "100000010", "100.000.010"},
        {"SP", "110042490114", "110.042.490.114"},
        {"SE", "271234563", "27123456-3"},
        {"TO", "29010227836", "2901022783-6"},
};

TEST(CheckDigits, StateRegistrationsOfEveryState)
{
    // Records messages for the whole loop, so the final check proves that neither the valid
    // numbers nor the altered ones caused one. A wrong check digit is refused silently; only a
    // wrong length speaks.
    ui::ScriptedDialogs dialogs;
    QSet<QString> states;
    for (const auto &r : ValidRegistrations)
    {
        const QString uf = QString::fromLatin1(r.uf);
        const QString number = QString::fromLatin1(r.number);
        states << uf;
        EXPECT_EQ(F::calculaDvInscricao(number, uf), QString::fromLatin1(r.masked)) << r.uf << " " << r.number;
        EXPECT_EQ(F::calculaDvInscricao(number, uf.toLower()), QString::fromLatin1(r.masked)) << r.number;
        if (number.startsWith(QLatin1String("1109440")) && uf == u"GO")
            continue;  // that base takes either digit
        QString wrong = number;
        // Moves the last digit up by one, with 9 wrapping to 0, so 240000048 becomes 240000049.
        // The length stays right, which leaves the check digit as the only ground for refusal.
        wrong.back() = QChar(u'0' + (wrong.back().digitValue() + 1) % 10);
        EXPECT_EQ(F::calculaDvInscricao(wrong, uf), std::nullopt) << r.uf << " " << wrong.toStdString();
    }
    // Counts distinct abbreviations, the 26 states and the Federal District. Dropping the only row
    // of a state fails here instead of quietly narrowing the test.
    EXPECT_EQ(states.size(), 27);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST(CheckDigits, StateRegistrationNormalisation)
{
    ui::ScriptedDialogs dialogs;
    struct Case
    {
        const char *number, *uf, *expected; // null: refused
    };
    // The number is fitted to the length of its state before the digits are checked: for MT,
    // 130000019 becomes 00130000019. Punctuation does not matter, and an unknown or empty state is
    // refused without a message. Nine zeros pass for AM because a sum of 0 gives the check digit
    // 0.
    const Case cases[] = {
        {"110.042.490.114", "SP", "110.042.490.114"},
        {"0110042490114", "SP", "110.042.490.114"}, // longer: reduced to its significant digits
        {"110042490115", "SP", nullptr},
        {"1100424901140", "SP", nullptr},    // thirteen significant digits
        {"130000019", "MT", "0013000001-9"}, // shorter: zero-filled
        {"06000001-5", "CE", "06000001-5"},
        {"224/3658792", "RS", "224/3658792"},
        {"ISENTO", "SP", nullptr},
        {"", "SP", nullptr},
        {"110042490114", "XX", nullptr},
        {"110042490114", "", nullptr},
        {"0062345699", "BA", "0623456-99"},  // ten characters, nine significant digits
        {"309876508", "GO", "30.987.650-8"}, // check digits only: no state prefix is required
        {"000000000", "AM", "00.000.000-0"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(F::calculaDvInscricao(QString::fromUtf8(c.number), QString::fromLatin1(c.uf)),
                  c.expected ? std::optional(QString::fromUtf8(c.expected)) : std::nullopt)
            << c.number << " " << c.uf;
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST(CheckDigits, StateRegistrationLengthMessages)
{
    struct Case
    {
        const char *number, *uf, *message;
    };
    // These three states accept two lengths each, and the message names both. The texts are
    // compared in full, so the missing full stop in the RO message is part of what is expected.
    const Case cases[] = {
        {"1234567", "BA", "Informar a inscrição do estado da Bahia com 8 ou 9 dígitos."},
        {"1234567890", "BA", "Informar a inscrição do estado da Bahia com 8 ou 9 dígitos."},
        {"", "BA", "Informar a inscrição do estado da Bahia com 8 ou 9 dígitos."},
        {"12345678", "RN", "Informar a inscrição do estado do Rio Grande do Norte com 9 ou 10 dígitos."},
        {"1234567890", "RO", "Informe a inscrição do estado de Rondônia com 9 ou 14 dígitos"},
    };
    for (const auto &c : cases)
    {
        // Each case gets its own recorder, so messages() holds just the text of this one call.
        // With a shared one the list would grow from case to case and the comparison with a single
        // entry would fail.
        ui::ScriptedDialogs dialogs;
        EXPECT_EQ(F::calculaDvInscricao(QString::fromLatin1(c.number), QString::fromLatin1(c.uf)), std::nullopt);
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.message)}) << c.number << " " << c.uf;
    }
    ui::ScriptedDialogs dialogs;
    // The third argument turns the message off. The length is still refused, so a caller that
    // passes false has to act on the nullopt itself.
    EXPECT_EQ(F::calculaDvInscricao(QStringLiteral("1234567"), QStringLiteral("BA"), false), std::nullopt);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST(CheckDigits, RandomKey)
{
    static const QString Alphabet =
        QStringLiteral("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const QString a = F::GeraChaveAleatoria(8);
    const QString b = F::GeraChaveAleatoria(8);
    ASSERT_EQ(a.size(), 8);
    for (QChar c : a + b)
        EXPECT_TRUE(Alphabet.contains(c)) << QString(c).toStdString();
    // Eight places with 62 characters each allow about 2.2 x 10^14 keys, so with an even draw two
    // equal keys in a row are no realistic accident but a sign of a generator that repeats itself.
    EXPECT_NE(a, b);
    EXPECT_EQ(F::GeraChaveAleatoria(0), QString());
    // A negative length counts as 0 and must not reach a loop or an allocation as a size.
    EXPECT_EQ(F::GeraChaveAleatoria(-3), QString());
    EXPECT_EQ(F::GeraChaveAleatoria(500).size(), 500);
}

TEST(CheckDigits, Md5)
{
    struct Case
    {
        const char *text, *digest;
    };
    // The lengths matter as well as the texts: MD5 works on blocks of 64 bytes and appends at
    // least 9 bytes, so the texts of 62 and 80 characters need a second block while the shorter
    // ones fit in one.
    const Case rfc1321[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const auto &c : rfc1321)
        EXPECT_EQ(F::MD5_ENC(QString::fromLatin1(c.text)), QString::fromLatin1(c.digest)) << c.text;

    // Characters outside ASCII are hashed as "?", so texts that differ only in such letters share
    // one digest. The emoji takes two UTF-16 units but must give a single "?". Changing the
    // encoding would change the digest of every text with accents.
    EXPECT_EQ(F::MD5_ENC(QStringLiteral("á")), F::MD5_ENC(QStringLiteral("?")));
    EXPECT_EQ(F::MD5_ENC(QStringLiteral("sen\u00e7a")), F::MD5_ENC(QStringLiteral("sen?a")));
    EXPECT_EQ(F::MD5_ENC(QString::fromUtf8("a\U0001F600b")), F::MD5_ENC(QStringLiteral("a?b")));
}
}
