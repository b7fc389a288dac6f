#include "platform/fiscal/StateRegistration.h"

#include "platform/fiscal/CheckDigits.h"

#include <QString>
#include <gtest/gtest.h>

namespace
{
struct Registration
{
    const char *uf, *ie;
};

// The registrations the states publish as examples of their rules, as they print them.
const Registration Published[] = {
    {"AC", "01.004.823/001-12"},  {"AL", "240000048"},      {"AP", "030123459"},       {"AM", "99.999.999-0"},
    {"BA", "123456-63"},          {"BA", "612345-57"},      {"BA", "1000003-06"},      {"CE", "06000001-5"},
    {"DF", "07.300.001.001-09"},  {"ES", "999999990"},      {"GO", "10.987.654-7"},    {"MA", "12000038-5"},
    {"MT", "0013000001-9"},       {"MS", "283115947"},      {"MS", "28312345-1"},      {"MG", "062.307.904/0081"},
    {"PA", "15-999999-5"},        {"PB", "06000001-5"},     {"PR", "123.45678-50"},    {"PE", "0321418-40"},
    {"PE", "18.1.001.0000004-9"}, {"PI", "012345679"},      {"RJ", "99.999.99-3"},     {"RN", "20.040.040-1"},
    {"RN", "20.0.040.040-0"},     {"RS", "224/3658792"},    {"RO", "0000000062521-3"}, {"RO", "101.62521-3"},
    {"RR", "24006628-1"},         {"SC", "251.040.852"},    {"SP", "110.042.490.114"}, {"SP", "P-01100424.3/002"},
    {"SE", "27123456-3"},         {"TO", "29.01.022783-6"},
};

TEST(StateRegistration, PublishedExamplesHoldAndAChangedDigitDoesNot)
{
    for (const auto &r : Published)
    {
        const QString ie = fiscal::semPontuacao(QString::fromLatin1(r.ie));
        const QString uf = QString::fromLatin1(r.uf);
        EXPECT_TRUE(fiscal::inscricaoEstadualValida(ie, uf)) << r.uf << " " << r.ie;
        EXPECT_TRUE(fiscal::digitosInscricaoConferem(ie, uf)) << r.uf << " " << r.ie;
        QString wrong = ie;
        // the rural producer's check digit stands before its last three digits
        const qsizetype at = ie.startsWith(u'P') ? 9 : ie.size() - 1;
        wrong[at] = QChar(u'0' + (wrong[at].unicode() - u'0' + 1) % 10);
        EXPECT_FALSE(fiscal::inscricaoEstadualValida(wrong, uf)) << r.uf << " " << wrong.toStdString();
        EXPECT_FALSE(fiscal::digitosInscricaoConferem(wrong, uf)) << r.uf << " " << wrong.toStdString();
    }
}

TEST(StateRegistration, RemaindersAndSpecialBases)
{
    const Registration valid[] = {
        {"AP", "030001230"}, // base from 3000001 to 3017000: p = 5
        {"AP", "030170071"}, // from 3017001 to 3019022: p = 9, and 11 gives 1
        {"GO", "101031051"}, // remainder 1 inside 10103105..10119997 gives 1
        {"GO", "100000070"}, // remainder 1 outside it gives 0
        {"GO", "110944020"}, // this base takes either digit
        {"GO", "110944021"}, // this base takes either digit
        {"SC", "100000010"}, // remainder 0 or 1 gives 0
        {"RO", "100000001"}, // 11 gives 1
        {"BA", "062345699"}, // modulus 11 chosen by the second digit of nine
    };
    for (const auto &r : valid)
        EXPECT_TRUE(fiscal::inscricaoEstadualValida(QString::fromLatin1(r.ie), QString::fromLatin1(r.uf)))
            << r.uf << " " << r.ie;
}

// Numbers whose check digits hold but that the state never issues: the whole rule refuses them, the check
// digits alone do not.
TEST(StateRegistration, PrefixesAndKindsOnlyInTheWholeRule)
{
    const Registration cases[] = {
        {"AC", "0200482300194"}, {"DF", "0830000100172"}, {"AL", "241000009"}, // third digit not 0, 3, 5, 7 or 8
        {"AL", "340000007"},     {"AP", "040123405"},     {"AM", "000000000"}, // 11 - 0 is no digit
        {"GO", "309876508"},     {"MA", "130000302"},     {"MS", "293115907"},   {"PA", "169999904"},
        {"RN", "210400404"},     {"RR", "250066202"},     {"TO", "29042278306"}, // kind 04
    };
    for (const auto &c : cases)
    {
        const QString ie = QString::fromLatin1(c.ie);
        const QString uf = QString::fromLatin1(c.uf);
        EXPECT_TRUE(fiscal::digitosInscricaoConferem(ie, uf)) << c.uf << " " << c.ie;
        EXPECT_FALSE(fiscal::inscricaoEstadualValida(ie, uf)) << c.uf << " " << c.ie;
    }
}

TEST(StateRegistration, OtherFormsAndRefusals)
{
    struct Case
    {
        const char *uf, *ie;
        bool expected;
    };
    const Case cases[] = {
        {"MT", "130000019", true},        // shorter: zero-filled to eleven
        {"MT", "100130000019", false},    // longer than eleven
        {"TO", "290227836", true},        // nine digits, without the kind
        {"PE", "1810010000004", false},   // neither nine nor fourteen
        {"SP", "P01100424300", false},    // rural producer with eleven digits
        {"RJ", "P9999999", false},        // only São Paulo has the rural form
        {"SP", "110.042.490.114", false}, // punctuation is the caller's to remove
        {"SP", "ISENTO", false},          {"SP", "", false},
        {"sp", "110042490114", false},    {"XX", "110042490114", false},
        {"EX", "110042490114", false},    {"RJ", "110042490114", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(fiscal::inscricaoEstadualValida(QString::fromUtf8(c.ie), QString::fromLatin1(c.uf)), c.expected)
            << c.uf << " " << c.ie;
}
} // namespace
