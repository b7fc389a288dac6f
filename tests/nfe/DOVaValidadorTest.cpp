#include "nfe/DOVaValidador.h"

#include <gtest/gtest.h>

namespace
{
struct IeCase
{
    const char *uf;
    const char *ie;
};

// The registrations the states publish as examples of their check-digit rules.
const IeCase validIe[] = {
    {"AC", "01.004.823/001-12"}, {"AL", "240000048"},       {"AP", "030123459"},       {"AM", "99.999.999-0"},
    {"BA", "123456-63"},         {"BA", "1000003-06"},      {"CE", "06000001-5"},      {"DF", "07.300.001.001-09"},
    {"ES", "999999990"},         {"GO", "10.987.654-7"},    {"MA", "12000038-5"},      {"MT", "0013000001-9"},
    {"MS", "283115947"},         {"MG", "062.307.904/0081"}, {"PA", "15-999999-5"},    {"PB", "06000001-5"},
    {"PR", "123.45678-50"},      {"PE", "0321418-40"},      {"PE", "18.1.001.0000004-9"}, {"PI", "012345679"},
    {"RJ", "99.999.99-3"},       {"RN", "20.040.040-1"},    {"RN", "20.0.040.040-0"},  {"RS", "224/3658792"},
    {"RO", "0000000062521-3"},   {"RO", "101.62521-3"},     {"RR", "24006628-1"},      {"SC", "251.040.852"},
    {"SP", "110.042.490.114"},   {"SP", "P-01100424.3/002"}, {"SE", "27123456-3"},     {"TO", "29.01.022783-6"},
};

TEST(DOVaValidador, AcceptsThePublishedStateRegistrationsAndRejectsAChangedDigit)
{
    for (const auto &c : validIe)
    {
        const QString ie = QString::fromLatin1(c.ie);
        EXPECT_TRUE(DOVaValidador::ValidarIE(ie, QLatin1String(c.uf))) << c.uf << " " << c.ie;
        QString wrong = ie;
        // the rural producer's check digit stands before its last three digits
        const int last = ie.startsWith(u'P') ? ie.indexOf(u'/') - 1 : wrong.size() - 1;
        wrong[last] = QChar(u'0' + (wrong[last].unicode() - u'0' + 1) % 10);
        EXPECT_FALSE(DOVaValidador::ValidarIE(wrong, QLatin1String(c.uf))) << c.uf << " " << c.ie;
    }
    EXPECT_TRUE(DOVaValidador::ValidarIE(QStringLiteral("isento"), QStringLiteral("SP")));
    EXPECT_FALSE(DOVaValidador::ValidarIE(QStringLiteral("110042490114"), QStringLiteral("RJ")));
    EXPECT_FALSE(DOVaValidador::ValidarIE(QStringLiteral("110042490114"), QStringLiteral("XX")));
    EXPECT_FALSE(DOVaValidador::ValidarIE(QString(), QStringLiteral("SP")));
}
}
