/*
 * Checks the building, splitting and validation of 44-character access keys, the validators of
 * codes and documents, the XML signature helpers, the municipality lookup and the local time of a
 * state. Expected values are mostly literals; where a check digit depends on a changed field, the
 * test computes it, so that just the intended fault remains. Tests that depend on the date fix the
 * clock first, which keeps their results the same in any year. The municipality tests use
 * temporary folders, because the table read from a folder is kept between calls and a file there
 * changes the answers.
 */
#include "nfe/DOVaDFeUtil.h"
#include "nfe/DOVaException.h"
#include "nfe/DOVaIBGE.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace DOVaDFeUtil;

namespace
{
// Gives the year and month field "1904" in the keys built below; the day and the hour do not
// appear in a key.
const QDateTime abril2019(QDate(2019, 4, 15), QTime(10, 0));

TEST(ChaveAcesso, BuildsTheFieldsInKeyOrderWithTheModulo11Digit)
{
    // Check digits worked out by hand from the weights 2..9 running right to left.
    EXPECT_EQ(GerarChaveAcesso(35, abril2019, QStringLiteral("12.345.678/0001-95"), 1, 123, 1, 42540505, 55),
              "35190412345678000195550010000001231425405057");
    // The extra argument 2 takes the position right after the issue type, which leaves seven
    // places for the code. The key therefore ends in 1, 2, 2345678 and the check digit 5, and the
    // leading 1 of 12345678 is lost.
    EXPECT_EQ(GerarChaveAcesso(35, abril2019, QStringLiteral("12345678000195"), 1, 123, 1, 12345678, 55, 2),
              "35190412345678000195550010000001231223456785");
    // Below -1 the code is 0.
    EXPECT_EQ(GerarChaveAcesso(35, abril2019, QStringLiteral("12345678000195"), 1, 123, 1, -3, 55).mid(35, 8),
              "00000000");
    // The alphanumeric CNPJ keeps its letters; an upper-case A counts 17.
    EXPECT_EQ(GerarChaveAcesso(35, QDateTime(QDate(2026, 1, 2), QTime()), QStringLiteral("12.ABC.345/01DE-35"), 1, 1,
                               1, 87654321, 55),
              "35260112ABC34501DE35550010000000011876543216");
    // A number longer than its field keeps its first digits.
    EXPECT_EQ(GerarChaveAcesso(35, abril2019, QStringLiteral("12345678000195"), 1, 1234567890, 1, 42540505, 55)
                  .mid(25, 9),
              "123456789");
}

TEST(ChaveAcesso, ZeroOrMinusOneAsksForAnAllowedRandomCode)
{
    // The code is random, so each request is repeated 50 times to make a forbidden value or a
    // wrong check digit likely to show up.
    for (const int code : {0, -1})
        for (int i = 0; i < 50; ++i)
        {
            const QString chave =
                GerarChaveAcesso(35, abril2019, QStringLiteral("12345678000195"), 1, 123, 1, code, 55);
            // Stops the test on a wrong length, because the fields read next are found by their
            // position.
            ASSERT_EQ(chave.size(), 44);
            // The code comes back as a number, so leading zeros are lost. The width 8 passed to
            // ValidarCodigoDFe below restores them for the comparison.
            const int cNF = ExtrairCodigoChaveAcesso(chave);
            EXPECT_TRUE(ValidarCodigoDFe(cNF, 123, 8)) << cNF;
            EXPECT_TRUE(ValidarChave(chave)) << chave.toStdString();
        }
    // The arguments are code, document number and width. A code equal to the document number is
    // refused, as are runs such as 12345678. The width decides what counts as a run: 9999999 is
    // refused with seven digits, but with eight it is 09999999 and passes.
    EXPECT_FALSE(ValidarCodigoDFe(123, 123, 8));
    EXPECT_FALSE(ValidarCodigoDFe(12345678, 1, 8));
    EXPECT_FALSE(ValidarCodigoDFe(1234567, 1, 8));  // 01234567
    EXPECT_FALSE(ValidarCodigoDFe(9999999, 1, 7));
    EXPECT_TRUE(ValidarCodigoDFe(9999999, 1, 8));
    EXPECT_TRUE(ValidarCodigoDFe(0, 1, 6));  // no table for other widths
    // With width 7 the largest number, 9999999, is itself a forbidden code, so a generated code
    // has to stay below it.
    for (int i = 0; i < 50; ++i)
        EXPECT_LT(GerarCodigoDFe(1, 7), 9999999);
}

TEST(ChaveAcesso, CheckDigitOfTheBody)
{
    // Bodies have 43 characters, not counting a prefix such as "NFe". For the example of the
    // manual the weighted sum is 644 = 58 * 11 + 6, so the digit is 11 - 6 = 5. Remainders 0 and 1
    // would give 11 and 10, which do not fit in one digit, and become 0.
    struct
    {
        const char *body;
        int digit;
    } cases[] = {
        {"3519041234567800019555001000000123112345678", 3},
        {"3519041234567800019555001000000123110000009", 0},  // remainder 0
        {"3519041234567800019555001000000123110000004", 0},  // remainder 1
        {"5206043300991100250655012000000780026730161", 5},  // example of the NF-e manual
        {"NFe5206043300991100250655012000000780026730161", 5},
        {"35260112abc34501de3555001000000001187654321", 6},  // letters count upper-cased here
    };
    for (const auto &c : cases)
    {
        // Starts at -1, which is no possible digit, so a call that did not write its result would
        // be noticed.
        int digit = -1;
        EXPECT_TRUE(GerarDigito(digit, QString::fromLatin1(c.body))) << c.body;
        EXPECT_EQ(digit, c.digit) << c.body;
    }
    int digit = -1;
    // A body of the wrong length gives false and sets the digit to 0 instead of leaving it alone.
    // As 0 is also a valid digit, the caller has to look at the result of the function.
    EXPECT_FALSE(GerarDigito(digit, QStringLiteral("351904")));
    EXPECT_EQ(digit, 0);
}

TEST(ChaveAcesso, ValidationChecksDigitStateMonthAndIssuer)
{
    EXPECT_TRUE(ValidarChave(QStringLiteral("NFe52060433009911002506550120000007800267301615")));
    // Series 890 lies outside the range reserved for a CPF, so the issuer of this key is checked
    // as a CNPJ.
    EXPECT_TRUE(ValidarChave(QStringLiteral("41180678393592000146558900000006041028190697")));
    EXPECT_TRUE(ValidarChave(QStringLiteral("35260112ABC34501DE35550010000000011876543216")));

    // Appends the right check digit to a changed body. Without it the keys below would already
    // fail on the digit, and the rules for month, state and issuer would not be tested.
    const auto withDigit = [](const QString &body) {
        int d = 0;
        GerarDigito(d, body);
        return body + QString::number(d);
    };
    EXPECT_FALSE(ValidarChave(QStringLiteral("52060433009911002506550120000007800267301614")));  // digit
    EXPECT_FALSE(ValidarChave(withDigit(QStringLiteral("5206133300991100250655012000000780026730161"))));  // month 13
    EXPECT_FALSE(ValidarChave(withDigit(QStringLiteral("1006043300991100250655012000000780026730161"))));  // state 10
    EXPECT_FALSE(ValidarChave(withDigit(QStringLiteral("5206043300991100250755012000000780026730161"))));  // CNPJ
    EXPECT_FALSE(ValidarChave(QStringLiteral("5206043300991100250655012000000780026730161")));  // 43 characters
    // Series 910 to 969 of a normal issue carries a CPF at positions 10 to 20.
    const QString cpfKey = withDigit(QStringLiteral("3519040001234567890955910000000123112345678"));
    // The CPF fills the 14 places of the issuer with three zeros in front, and the extraction
    // drops them again to return eleven digits.
    EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(cpfKey), "12345678909");
    EXPECT_TRUE(ValidarChave(cpfKey));
}

TEST(ChaveAcesso, FieldsTakenApart)
{
    const QString chave = QStringLiteral("NFe52060433009911002506550120000007800267301615");
    // The prefix goes whatever its letters are, and in the next line the space after "CTe" goes
    // with it.
    EXPECT_EQ(RemoverLiteralChave(chave), chave.mid(3));
    EXPECT_EQ(RemoverLiteralChave(QStringLiteral("CTe 52060433009911002506550120000007800267301615")), chave.mid(3));
    EXPECT_EQ(RemoverLiteralChave(QStringLiteral("N1F2e3")), "");
    EXPECT_EQ(ExtrairModeloChaveAcesso(chave), "55");
    EXPECT_EQ(ExtrairUFChaveAcesso(chave), 52);
    // The field holds "012"; the result is a number, so the leading zero is gone.
    EXPECT_EQ(ExtrairSerieChaveAcesso(chave), 12);
    EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(chave), 0);
    EXPECT_EQ(ExtrairCodigoChaveAcesso(chave), 26730161);
    EXPECT_EQ(ExtrairDigitoChaveAcesso(chave), 5);
    EXPECT_EQ(ExtrairCNPJCPFChaveAcesso(chave), "33009911002506");

    // Model 59 keeps a nine-digit serial number and a six-digit code, and has no issue type.
    const QString sat = QStringLiteral("35190412345678000195590001234560000011234563");
    // Behind model 59 this key reads 000123456, 000001, 123456 and the digit 3. Read with the
    // layout of the other models, the series would be 0 and the code would take in digits of the
    // number.
    EXPECT_EQ(ExtrairSerieChaveAcesso(sat), 123456);
    EXPECT_EQ(ExtrairTipoEmissaoChaveAcesso(sat), 0);
    EXPECT_EQ(ExtrairCodigoChaveAcesso(sat), 123456);
    // The digits before the check digit are 1 and 12345678, yet the code is 2345678. For this
    // model the digit after the issue type is kept apart, as in the key built with the extra
    // argument.
    EXPECT_EQ(ExtrairCodigoChaveAcesso(QStringLiteral("35190412345678000195990010000001231123456783")), 2345678);

    // The prefix is removed first and the groups of four are counted from the left, so the 45th
    // digit in the next check ends up in a group of its own.
    EXPECT_EQ(FormatarChaveAcesso(chave), "5206 0433 0099 1100 2506 5501 2000 0007 8002 6730 1615");
    EXPECT_EQ(FormatarChaveAcesso(chave.mid(3) + u'9').split(u' ').last(), "9");
    // The text is trimmed and filled with zeros to nine digits. A longer number keeps its first
    // nine, the same rule as for the number field of the key.
    EXPECT_EQ(FormatarNumeroDocumentoFiscal(QStringLiteral(" 123 ")), "000.000.123");
    EXPECT_EQ(FormatarNumeroDocumentoFiscal(QStringLiteral("1234567890")), "123.456.789");
}

TEST(Validadores, StatesCountriesMunicipalitiesAndServiceItems)
{
    EXPECT_TRUE(ValidarCodigoUF(35));
    EXPECT_TRUE(ValidarCodigoUF(91));
    EXPECT_FALSE(ValidarCodigoUF(10));
    // The abbreviation must match exactly. Neither case nor spaces are adjusted, so the caller has
    // to clean the text first.
    EXPECT_TRUE(ValidarUF(QStringLiteral("EX")));
    EXPECT_FALSE(ValidarUF(QStringLiteral("sp")));
    EXPECT_FALSE(ValidarUF(QStringLiteral(" SP")));
    EXPECT_FALSE(ValidarUF(QString()));

    // The result has three values: 1 for a listed code, 0 for a right digit on an unlisted code,
    // and -1 for a wrong digit. Compare it with 1, since -1 also counts as true in a condition.
    // For 1058 the sum is 1*4 + 0*3 + 5*2 = 14, the remainder is 3, and 11 - 3 = 8 is the last
    // digit.
    EXPECT_EQ(ValidarCodigoPais(1058), 1);
    EXPECT_EQ(ValidarCodigoPais(132), 1);
    EXPECT_EQ(ValidarCodigoPais(1007), 0);   // 1*4 + 0*3 + 0*2 = 4, 11 - 4 = 7
    EXPECT_EQ(ValidarCodigoPais(1006), -1);

    EXPECT_TRUE(ValidarMunicipio(9999999));
    // The digit uses weights 1 and 2 in turn and adds the digits of each product: 355030 gives 3 +
    // 1 + 5 + 0 + 3 + 0 = 12, and 20 - 12 = 8.
    EXPECT_TRUE(ValidarMunicipio(3550308));  // São Paulo
    EXPECT_TRUE(ValidarMunicipio(5300108));  // Brasília
    EXPECT_FALSE(ValidarMunicipio(3550307));
    // The same sum for 220191 is 19, which would give the digit 1. The code ending in 9 passes as
    // an exception to the rule, and 2201918 shows that the exception is not open to other digits.
    EXPECT_TRUE(ValidarMunicipio(2201919));
    EXPECT_FALSE(ValidarMunicipio(2201918));
    EXPECT_FALSE(ValidarMunicipio(3500000));
    EXPECT_FALSE(ValidarMunicipio(1000006));
    EXPECT_FALSE(ValidarMunicipio(355030));

    // The item is written as a number without its dot, so 101 means 1.01. The list has gaps, such
    // as 301 and 1707, so a plain range check would accept too much.
    EXPECT_TRUE(ValidarCListServ(101));
    EXPECT_TRUE(ValidarCListServ(1724));
    EXPECT_FALSE(ValidarCListServ(1707));
    EXPECT_FALSE(ValidarCListServ(301));
    EXPECT_TRUE(ValidarCListServ(4001));

    // The text is two digits of year and two of month. Any year will do, but the month has to lie
    // between 01 and 12.
    EXPECT_TRUE(ValidarAAMM(QStringLiteral("9912")));
    EXPECT_FALSE(ValidarAAMM(QStringLiteral("1913")));
    EXPECT_FALSE(ValidarAAMM(QStringLiteral("1900")));
    EXPECT_FALSE(ValidarAAMM(QStringLiteral("191")));

    // The second argument is the layout version, and it decides whether code 2 is accepted.
    EXPECT_TRUE(ValidarMod(1, 3.10));
    EXPECT_FALSE(ValidarMod(2, 3.10));
    EXPECT_TRUE(ValidarMod(2, 4.00));
    EXPECT_FALSE(ValidarMod(3, 4.00));
    EXPECT_TRUE(ValidarNumeros(QStringLiteral("0123")));
    EXPECT_FALSE(ValidarNumeros(QStringLiteral("12a")));
    EXPECT_FALSE(ValidarNumeros(QString()));
}

TEST(Validadores, RegistrationsOfForeignTrade)
{
    // two-digit years are taken near the current year: one year either side for a registration
    const relogio::Fixo fixo(QDate(2030, 12, 31));
    const QString yy = QStringLiteral("30");
    const QString longAgo = QStringLiteral("80");

    // An empty text and twelve zeros pass as special cases. Read as a year, "00" would be too far
    // from 2030.
    EXPECT_TRUE(ValidaRE(QString()));
    EXPECT_TRUE(ValidaRE(QStringLiteral("000000000000")));
    EXPECT_TRUE(ValidaRE(yy + QStringLiteral("1234567001")));
    for (const auto &[ano, valido] : {std::pair{"29", true}, std::pair{"31", true}, std::pair{"28", false}})
        EXPECT_EQ(ValidaRE(QString::fromLatin1(ano) + QStringLiteral("1234567001")), valido) << ano;
    // The last three digits are a sequence that starts at 001, so 000 is refused even with a good
    // year.
    EXPECT_FALSE(ValidaRE(yy + QStringLiteral("1234567000")));
    EXPECT_FALSE(ValidaRE(longAgo + QStringLiteral("1234567001")));
    EXPECT_FALSE(ValidaRE(yy + QStringLiteral("123456700")));

    // Computes the digit here so that the year can vary. For 30123456 the products from the right
    // are 12, 15, 16, 15, 12, 7, 0 and 27, with the sum 104; 104 % 11 = 5, and the digit is 11 - 5
    // = 6.
    const auto drawback = [](const QString &first8) {
        // modulo 11, weights 2..9 from the right, 0 for remainders 0 and 1
        int sum = 0;
        for (int i = 7, w = 2; i >= 0; --i, ++w)
            sum += (first8.at(i).unicode() - u'0') * w;
        const int r = sum % 11;
        return first8 + QString::number(r < 2 ? 0 : 11 - r);
    };
    const QString act = drawback(yy + QStringLiteral("123456"));
    EXPECT_TRUE(ValidaDrawback(act));
    EXPECT_TRUE(ValidaDrawback(QStringLiteral("20") + act));  // eleven digits: the first two drop
    EXPECT_TRUE(ValidaDrawback(act.left(4) + u'-' + act.mid(4)));
    EXPECT_FALSE(ValidaDrawback(drawback(longAgo + QStringLiteral("123456"))));
    // Raises the last digit by one, with 9 turning to 0, so exactly one digit is wrong.
    EXPECT_FALSE(ValidaDrawback(act.left(8) + QString::number((act.at(8).unicode() - u'0' + 1) % 10)));

    // RECOPI: weights 1..18 and 1..19 from the right.
    QString recopi = QStringLiteral("201012345678901234");
    // Two digits are appended one after the other, and the second also covers the first. The first
    // sum is 462 = 42 * 11, which gives 0. In the second round the weights move up by one, the sum
    // is 520 with remainder 3, and the digit is 8.
    for (int n = 18; n <= 19; ++n)
    {
        int sum = 0;
        for (int i = n - 1, w = 1; i >= 0; --i, ++w)
            sum += (recopi.at(i).unicode() - u'0') * w;
        const int r = sum % 11;
        recopi += QString::number(r < 2 ? 0 : 11 - r);
    }
    EXPECT_TRUE(ValidaRECOPI(recopi));
    EXPECT_FALSE(ValidaRECOPI(recopi.left(19) + QString::number((recopi.at(19).unicode() - u'0' + 1) % 10)));
    EXPECT_FALSE(ValidaRECOPI(recopi.left(19)));

    // Two letters in either case and four digits are required, six characters in all.
    EXPECT_TRUE(ValidaNVE(QStringLiteral("AA0001")));
    EXPECT_TRUE(ValidaNVE(QStringLiteral("bc1234")));
    EXPECT_FALSE(ValidaNVE(QStringLiteral("A10001")));
    EXPECT_FALSE(ValidaNVE(QStringLiteral("AA001")));
}

TEST(Validadores, SuframaInscription)
{
    // Weights 9..1 over all nine: 9 + 1 = 10, 11 - 10 = 1 holds; 9 + 5 = 14, 11 - 3 = 8 is not 5.
    EXPECT_TRUE(ValidarISUF(QStringLiteral("100000001")));
    EXPECT_FALSE(ValidarISUF(QStringLiteral("100000005")));
    EXPECT_FALSE(ValidarISUF(QStringLiteral("10000001")));  // fewer than nine digits
    // A letter among the first nine characters is an invalid inscription, not an error.
    EXPECT_FALSE(ValidarISUF(QStringLiteral("1000A00011")));
}

TEST(Validadores, DocumentsOfThePlatform)
{
    EXPECT_TRUE(ValidarCNPJ(QStringLiteral("12.ABC.345/01DE-35")));
    EXPECT_FALSE(ValidarCNPJ(QStringLiteral("12.ABC.345/01DE-36")));
    // Lower-case letters are refused here, although the check digit of an access key is computed
    // as if they were upper case.
    EXPECT_FALSE(ValidarCNPJ(QStringLiteral("12abc34501de35")));
    EXPECT_TRUE(ValidarCNPJ(QStringLiteral("33009911002506")));
    // Fourteen zeros satisfy the check digit sums, so they have to be refused by a rule of their
    // own. The same holds for eleven ones in a CPF: the sums 54 and 65 both leave 10, and 11 - 10
    // = 1 matches both digits.
    EXPECT_FALSE(ValidarCNPJ(QStringLiteral("00000000000000")));
    EXPECT_TRUE(ValidarCPF(QStringLiteral("123.456.789-09")));
    EXPECT_FALSE(ValidarCPF(QStringLiteral("11111111111")));
    // The length selects the rule, eleven digits for a CPF and fourteen for a CNPJ; ten digits fit
    // neither.
    EXPECT_TRUE(ValidarCNPJouCPF(QStringLiteral("12345678909")));
    EXPECT_TRUE(ValidarCNPJouCPF(QStringLiteral("33009911002506")));
    EXPECT_FALSE(ValidarCNPJouCPF(QStringLiteral("1234567890")));
    EXPECT_TRUE(ValidarIE(QStringLiteral("110.042.490.114"), QStringLiteral("SP")));

    // Covers the lengths 13, 14, 8 and 12. Weights 3 and 1 alternate from the right; here the sum
    // is 73, and 80 - 73 = 7 is the last digit.
    EXPECT_TRUE(ValidarGTIN(QStringLiteral("7891000315507")));
    EXPECT_TRUE(ValidarGTIN(QStringLiteral("17891000315504")));
    EXPECT_TRUE(ValidarGTIN(QStringLiteral("96385074")));
    EXPECT_TRUE(ValidarGTIN(QStringLiteral("036000291452")));
    EXPECT_FALSE(ValidarGTIN(QStringLiteral("7891000315508")));
    // The text used for goods without a code is not a valid GTIN, so a caller that permits it has
    // to test for it beforehand.
    EXPECT_FALSE(ValidarGTIN(QStringLiteral("SEM GTIN")));
    EXPECT_TRUE(ValidarPrefixoGTIN(QStringLiteral("7891000315507")));
    EXPECT_TRUE(ValidarPrefixoGTIN(QStringLiteral("9788535902778")));   // ISBN
    // The check digit is right, since 2 + 8 = 10, so the refusal comes from the prefix.
    EXPECT_FALSE(ValidarPrefixoGTIN(QStringLiteral("2000000000008")));  // in-store codes
    EXPECT_FALSE(ValidarPrefixoGTIN(QStringLiteral("9900000000003")));  // coupons
}

TEST(Textos, StreetNumberAdjustment)
{
    // With true, a number is trimmed and filled with zeros to three digits. A longer number or one
    // with a letter is just trimmed, and with false nothing is filled.
    EXPECT_EQ(ExecutarAjusteTagNro(true, QStringLiteral(" 7 ")), "007");
    EXPECT_EQ(ExecutarAjusteTagNro(true, QStringLiteral("12")), "012");
    EXPECT_EQ(ExecutarAjusteTagNro(true, QStringLiteral("1234")), "1234");
    EXPECT_EQ(ExecutarAjusteTagNro(true, QStringLiteral(" 7A ")), "7A");
    EXPECT_EQ(ExecutarAjusteTagNro(false, QStringLiteral(" 7 ")), "7");
}

TEST(Assinatura, EmptyTemplateAndReferenceIdentifier)
{
    // The text is compared in full because the template has to be exact, including the empty
    // elements that signing fills in later. The empty identifier gives URI="", which in an XML
    // signature refers to the whole document.
    EXPECT_EQ(SignatureElement(QString(), false, QString(), dgstSHA1, QString(), cmC14N_1_0),
              "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
              "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
              "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
              "<Reference URI=\"\"><Transforms>"
              "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
              "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms>"
              "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\" /><DigestValue></DigestValue>"
              "</Reference></SignedInfo><SignatureValue></SignatureValue><KeyInfo></KeyInfo></Signature>");
    // The identifier gets its "#" from the function. The two Id texts are inserted as they are, so
    // each has to bring its own leading space and quotes.
    const QString full = SignatureElement(QStringLiteral("NFe35"), true, QStringLiteral(" Id=\"S1\""), dgstSHA256,
                                          QStringLiteral(" Id=\"V1\""), cmC14N_EXCLUSIVE);
    EXPECT_TRUE(full.startsWith("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"S1\"><SignedInfo>"));
    EXPECT_TRUE(full.contains("<Reference URI=\"#NFe35\">"));
    EXPECT_TRUE(full.contains("xmldsig-more#rsa-sha256"));
    EXPECT_TRUE(full.contains("xmlenc#sha256"));
    EXPECT_TRUE(full.contains("<Transform Algorithm=\"http://www.w3.org/2001/10/xml-exc-c14n#\" />"));
    EXPECT_TRUE(full.contains("<SignatureValue Id=\"V1\"></SignatureValue>"));
    EXPECT_TRUE(full.endsWith("<KeyInfo><X509Data><X509Certificate></X509Certificate></X509Data></KeyInfo>"
                              "</Signature>"));

    const QString xml = QStringLiteral("<evento Id=\"X1\"><infEvento Id=\"ID110111\"/></evento>");
    // Without an element name the first Id in the text counts, which here belongs to the outer
    // element. Naming the element avoids signing the wrong one.
    EXPECT_EQ(EncontrarURI(xml), "X1");
    EXPECT_EQ(EncontrarURI(xml, QStringLiteral("infEvento")), "ID110111");
    EXPECT_EQ(EncontrarURI(xml, QStringLiteral("NFe")), "");
    EXPECT_EQ(EncontrarURI(QStringLiteral("<a b=\"1\"/>")), "");
    // A missing Id gives an empty text, but an Id with broken quotes raises. FAIL ends the test at
    // once if the call returns, so the second case would then not run.
    try
    {
        EncontrarURI(QStringLiteral("<infNFe Id=NFe1>"));
        FAIL();
    }
    catch (const RIREdEZiRuzoradir &e)
    {
        EXPECT_EQ(e.Message(), "Não encontrei inicio do URI: aspas inicial");
    }
    try
    {
        EncontrarURI(QStringLiteral("<infNFe Id=\"NFe1>"));
        FAIL();
    }
    catch (const RIREdEZiRuzoradir &e)
    {
        EXPECT_EQ(e.Message(), "Não encontrei inicio do URI: aspas final");
    }

    EXPECT_TRUE(XmlEstaAssinado(QStringLiteral("<NFe><SIGNATURE xmlns=\"x\"/></NFe>")));
    EXPECT_FALSE(XmlEstaAssinado(QStringLiteral("<NFe><infNFe/></NFe>")));
    // whatever the text, the answer of looking for the tag in the lowered text
    for (const char16_t *texto : {u"<NFe><Signature/>", u"<SiGnAtUrE", u"<signatur", u"<", u"", u"<<signature",
                                  u"<s\u0130gnature", u"<\u017Fignature", u"\u00C9<Signature>", u"<sig\u00C9nature",
                                  u"<sign<signature", u"< signature", u"<signaturE", u"<Signatur\u212A"})
    {
        const QString t = QString::fromUtf16(texto);
        // The expected value is computed by the plain method, so the function has to agree with it
        // even for odd letters. U+017F is already lower case and stays as it is under toLower,
        // while a comparison by case folding would treat it as an s and find a tag.
        EXPECT_EQ(XmlEstaAssinado(t), t.toLower().contains(QLatin1String("<signature"))) << t.toStdString();
    }
}

TEST(Assinatura, DocumentElementTakenOutOfALargerXml)
{
    const QString decl = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    const QString nfe = QStringLiteral("<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><infNFe/></NFe>");
    // The declaration is kept in front of the element that is cut out. This element has its own
    // xmlns, so the "ns" passed in is not used.
    EXPECT_EQ(ObterDFeXML(decl + QStringLiteral("<nfeProc>") + nfe + QStringLiteral("<protNFe/></nfeProc>"),
                          QStringLiteral("NFe"), QStringLiteral("ns")),
              decl + nfe);
    // NFeX is skipped because the whole name has to match. The lower-case element is found and
    // gets the requested spelling in both tags, together with the namespace it lacked.
    EXPECT_EQ(ObterDFeXML(QStringLiteral("<a><NFeX/><nfe><infNFe/></nfe></a>"), QStringLiteral("NFe"),
                          QStringLiteral("http://ns")),
              "<NFe xmlns=\"http://ns\"><infNFe/></NFe>");
    EXPECT_EQ(ObterDFeXML(QStringLiteral("<a><b/></a>"), QStringLiteral("NFe"), QStringLiteral("ns")), "");
}

TEST(Assinatura, HashOfTheTechnicalResponsibleCode)
{
    // The example of the technical note that introduced the CSRT.
    EXPECT_EQ(CalcularHashCSRT(QStringLiteral("G8063VRTNDMO886SFNK5LDUDEI24XJ22YIPO"),
                               QStringLiteral("41180678393592000146558900000006041028190697")),
              "aWv6LeEM4X6u4+qBI2OYZ8grigw=");
}

TEST(Municipios, NamesAndCodesFromTheOfficialList)
{
    // An empty folder has no table file, so the answers come from the built-in list and not from a
    // file that happens to lie around.
    QTemporaryDir empty;
    QString uf;
    EXPECT_EQ(ObterNomeMunicipio(3550308, uf, empty.path()), "São Paulo");
    EXPECT_EQ(uf, "SP");
    EXPECT_EQ(ObterNomeMunicipio(5300108, uf, empty.path()), "Brasília");
    EXPECT_EQ(uf, "DF");
    // The state is an output too: it held "DF" from the call before and has to be cleared when
    // nothing is found.
    EXPECT_EQ(ObterNomeMunicipio(1000000, uf, empty.path()), "");  // state code 10
    EXPECT_EQ(uf, "");
    EXPECT_EQ(ObterNomeMunicipio(3599999, uf, empty.path()), "");

    // Names are compared without accents and case. The state must fit as well, and 0 means that no
    // municipality was found.
    EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral("SAO PAULO"), QStringLiteral("SP"), empty.path()), 3550308);
    EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral("paulínia"), QStringLiteral("SP"), empty.path()), 3536505);
    EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral("Santa Rita"), QStringLiteral("PB"), empty.path()), 2513703);
    EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral("Rincão"), QStringLiteral("SC"), empty.path()), 4220000);
    EXPECT_EQ(ObterCodigoMunicipio(QStringLiteral("São Paulo"), QStringLiteral("RJ"), empty.path()), 0);
}

TEST(Municipios, CacheFileOfTheFolderAndItsErrors)
{
    QTemporaryDir dir;
    QFile cache(dir.filePath(QStringLiteral("DOVaIBGE.txt")));
    ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
    // Each line holds the code, the state and the name, separated by tabs. The invented name shows
    // that the file takes precedence over the built-in list.
    cache.write("3550308\tSP\tCidade de Teste\n");
    // Closing writes out the buffered text; before that, a reader might find the file empty.
    cache.close();
    QString uf;
    EXPECT_EQ(ObterNomeMunicipio(3550308, uf, dir.path()), "Cidade de Teste");

    ASSERT_TRUE(cache.open(QIODevice::WriteOnly));
    cache.write("not a table\n");
    cache.close();
    QTemporaryDir other;  // leave the folder and come back so the table is read again
    ObterNomeMunicipio(3550308, uf, other.path());
    // A file that cannot be read as a table gives an empty name, not the built-in "São Paulo".
    // With true as the last argument, the next call raises for the same file instead.
    EXPECT_EQ(ObterNomeMunicipio(3550308, uf, dir.path()), "");
    EXPECT_THROW(ObterNomeMunicipio(3550308, uf, dir.path(), true), RIREdEZiRuzoradir);
}

TEST(Horario, ZoneOfTheComponentState)
{
    // the same instant is still the old year in Manaus and already the new one at -02:00
    const QDateTime instante(QDate(2027, 1, 1), QTime(2, 30), Qt::UTC);
    const relogio::Fixo fixo(instante);
    // Four hours before 02:30 UTC is 22:30 of the day before, so the year changes with the zone. A
    // converter that just relabelled the offset would keep the wrong date.
    const QDateTime manaus = DataHoraTimeZoneModoDeteccao({tzPCN, QString()}, QStringLiteral("AM"));
    EXPECT_EQ(manaus.offsetFromUtc(), -4 * 3600);
    EXPECT_EQ(manaus.toString(Qt::ISODate), "2026-12-31T22:30:00-04:00");
    // The manual offset wins over the state: São Paulo would give -03:00 and still the old year.
    const QDateTime manual = DataHoraTimeZoneModoDeteccao({tzManual, QStringLiteral("-02:00")}, QStringLiteral("SP"));
    EXPECT_EQ(manual.offsetFromUtc(), -2 * 3600);
    EXPECT_EQ(manual.toString(Qt::ISODate), "2027-01-01T00:30:00-02:00");
    const QDateTime sistema = DataHoraTimeZoneModoDeteccao({tzSistema, QString()}, QStringLiteral("AM"));
    // QDateTime compares instants, so this would hold with any offset. The next check therefore
    // compares the offset itself with that of the machine, which makes the test independent of the
    // zone it runs in.
    EXPECT_EQ(sistema, instante);
    EXPECT_EQ(sistema.offsetFromUtc(), instante.toLocalTime().offsetFromUtc());
}
}
