#include "core/FuncoesGerais.h"

#include <gtest/gtest.h>

namespace
{
using F = TFuncGerais;

struct FieldCase
{
    int number;
    const char *text;
    const char *campo;  // Le_Campo
    const char *campo2; // Le_Campo2
    const char *campo3; // Le_Campo3
};

TEST(FuncoesGeraisTripa, PackedTextReaders)
{
    const FieldCase cases[] = {
        {1, "|A|B|C|", "A", "A", "A|"},
        {2, "|A|B|C|", "B", "B", "B|"},
        {3, "|A|B|C|", "C", "C", "C|"},
        {4, "|A|B|C|", "", "", ""},
        {2, "|a| b |c|", " b ", "b", "b |"},
        {2, "|a||c|", "", "", "|"},
        {2, "|A|BC", "B", "B", "BC"}, // no closing bar: only Le_Campo3 reads the last value whole
        {1, "|A|BC", "A", "A", "A|"},
        {1, "xy|A|B|", "A", "A", "A|"}, // the part before the first bar is never a value
        {0, "xy|A|B|", "y", "y", "y|"},
        {0, "|A|B|", "", "", ""},
        {-1, "|A|B|", "", "", ""},
        {1, "", "", "", ""},
        {5, "|1|2|3|4|5|6|", "5", "5", "5|"},
    };
    for (const auto &c : cases)
    {
        const QString text = QString::fromLatin1(c.text);
        EXPECT_EQ(F::Le_Campo(c.number, text), QString::fromLatin1(c.campo)) << c.number << " " << c.text;
        EXPECT_EQ(F::Le_Campo2(c.number, text), QString::fromLatin1(c.campo2)) << c.number << " " << c.text;
        EXPECT_EQ(F::Le_Campo3(c.number, text), QString::fromLatin1(c.campo3)) << c.number << " " << c.text;
    }
}

TEST(FuncoesGeraisTripa, DelimitedReaders)
{
    struct Case
    {
        int number;
        const char *line;
        const char *delim; // nullptr: the ";" reader
        const char *expected;
    };
    const Case cases[] = {
        {0, "a;b;c;", nullptr, "a"}, {1, "a;b;c;", nullptr, "b"}, {2, "a;b;c;", nullptr, "c"},
        {2, "a;b;c", nullptr, ""},   {0, "abc", nullptr, ""},     {-3, "a;b", nullptr, "a"},
        {1, "a;;c;", nullptr, ""},   {0, ";x;", nullptr, ""},     {0, "789,5,", ",", "789"},
        {1, "789,5,", ",", "5"},     {1, "a::b::c::", "::", ""},  {0, "a::b", "::", "a"},
        {1, "a\tb\t", "\t", "b"},
    };
    for (const auto &c : cases)
    {
        const QString line = QString::fromLatin1(c.line);
        const QString got = c.delim ? F::Le_CampoDelimitado(c.number, line, QString::fromLatin1(c.delim))
                                    : F::Le_CampoCsv(c.number, line);
        EXPECT_EQ(got, QString::fromLatin1(c.expected)) << c.number << " " << c.line;
    }
}

TEST(FuncoesGeraisTripa, ParteTextoCutsBeforeTheFirstOccurrence)
{
    EXPECT_EQ(F::parteTexto(QStringLiteral("01-Matriz"), QStringLiteral("-")), QStringLiteral("01"));
    EXPECT_EQ(F::parteTexto(QStringLiteral("Matriz"), QStringLiteral("-")), QStringLiteral("Matriz"));
    EXPECT_EQ(F::parteTexto(QStringLiteral("a | b | c"), QStringLiteral(" | ")), QStringLiteral("a"));
    EXPECT_EQ(F::parteTexto(QStringLiteral("Matriz"), QString()), QString());
    EXPECT_EQ(F::parteTexto(QStringLiteral("aXbx"), QStringLiteral("x")), QStringLiteral("aXb"));
}

TEST(FuncoesGeraisTripa, RetornaCampoJsonReadsMemberValues)
{
    const QString answer =
        QStringLiteral(R"({"ncm":"2202","cest":"0300700","aliq":12,"red":18.50,"obs":"a, b","vazio":null,"txt":"NULL",)"
                       R"("ok":true,"sub":{"x":1},"ultimo":"fim"})");
    struct Case
    {
        const char *member;
        const char *expected;
    };
    const Case cases[] = {
        {R"("ncm":)", "2202"},        {R"("aliq":)", "12"}, {R"("red":)", "18.50"}, // numbers as written
        {R"("obs":)", "a, b"}, // a comma inside a quoted value is part of it
        {R"("vazio":)", "0"},         {R"("txt":)", "0"},   {R"("ok":)", "true"},
        {R"("ultimo":)", "fim"}, // the last member is read too
        {R"("falta":)", ""},          {R"("sub":)", ""},    {R"("x":)", "1"},
        {R"( "cest" : )", "0300700"}, {"ncm", "2202"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(F::RetornaCampoJson(QString::fromLatin1(c.member), answer), QString::fromLatin1(c.expected))
            << c.member;

    EXPECT_EQ(F::RetornaCampoJson(QStringLiteral("\"ncm\":"), QStringLiteral("{\"ncm\": \"2202\" , \"a\":1}")),
              QStringLiteral("2202"));
    EXPECT_EQ(F::RetornaCampoJson(QStringLiteral("\"ncm\":"), QStringLiteral("not json")), QString());
    EXPECT_EQ(F::RetornaCampoJson(QStringLiteral("\"ncm\":"), QString()), QString());
    // A member found before a fault in the rest of the answer is still read.
    EXPECT_EQ(F::RetornaCampoJson(QStringLiteral("\"ncm\":"), QStringLiteral("{\"ncm\":\"1\",garbage")),
              QStringLiteral("1"));
    EXPECT_EQ(F::RetornaCampoJson(QStringLiteral("\"nome\":"), QStringLiteral("{\"nome\":\"Jo\\u00e3o\"}")),
              QStringLiteral("João"));
}

TEST(FuncoesGeraisTripa, CampoTripaKeepsFieldsInPlace)
{
    const QString record = u'|' + F::campoTripa(QStringLiteral("A|B")) + u'|' + QStringLiteral("C|");
    EXPECT_EQ(F::Le_Campo(1, record), QStringLiteral("A B"));
    EXPECT_EQ(F::Le_Campo(2, record), QStringLiteral("C"));
}
} // namespace
