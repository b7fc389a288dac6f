/*
 * Tests three helpers for reading notes: dataDoc turns yymmdd text into ddMMyyyy, inteiroDoCodigo
 * turns a code into an int, and umDe looks a code up in a list. The date test checks each table
 * row against a literal and against a second reading made with QDate. Both readings give a refusal
 * as its message text, so one string comparison covers valid dates and errors alike.
 */
#include "sped/execucao/comum/ConversaoCst.h"
#include "sped/execucao/comum/LeituraNotas.h"
#include "sped/execucao/comum/dados/LeituraSped.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace sped::geracao;

namespace
{
// The date as the read took it through QDate's own parsing: what dataDoc must still give.
QString dataPeloQDate(const QString &yymmdd)
{
    // The fixed "20" puts each year in 2000 to 2099, so "991231" is 31/12/2099.
    const QDate d = QDate::fromString(QStringLiteral("20") + yymmdd.trimmed(), QStringLiteral("yyyyMMdd"));
    if (yymmdd.trimmed().size() != 6 || !d.isValid())
        return QStringLiteral("Data inválida no campo emissao: '") + yymmdd + u'\'';
    // Blanks around the date are trimmed before parsing, while the refusal above quotes the text
    // untrimmed.
    return d.toString(QStringLiteral("ddMMyyyy"));
}

QString dataLida(const QString &yymmdd)
{
    // Only LeituraInvalida becomes text; another exception type would escape and fail the test.
    try
    {
        return dataDoc(yymmdd, QStringLiteral("emissao"));
    }
    catch (const LeituraInvalida &e)
    {
        return QString::fromUtf8(e.what());
    }
}

TEST(LeituraNotas, DocumentDate)
{
    struct Caso
    {
        const char *lido, *data;
    };
    // "+60315" and "2603 5" have six characters, so a length check alone would let them through.
    const Caso casos[] = {
        {"260315", "15032026"},
        {"000101", "01012000"},
        {"991231", "31122099"},
        {"240229", "29022024"},
        {" 260315 ", "15032026"},
        {"\t260315", "15032026"},
        {"250229", "Data inválida no campo emissao: '250229'"},
        {"251399", "Data inválida no campo emissao: '251399'"},
        {"260431", "Data inválida no campo emissao: '260431'"},
        {"260001", "Data inválida no campo emissao: '260001'"},
        {"260100", "Data inválida no campo emissao: '260100'"},
        {"2603 5", "Data inválida no campo emissao: '2603 5'"},
        {"26031a", "Data inválida no campo emissao: '26031a'"},
        {"+60315", "Data inválida no campo emissao: '+60315'"},
        {"-60315", "Data inválida no campo emissao: '-60315'"},
        {"2603150", "Data inválida no campo emissao: '2603150'"},
        {"26031", "Data inválida no campo emissao: '26031'"},
        {"", "Data inválida no campo emissao: ''"},
        {"      ", "Data inválida no campo emissao: '      '"},
        {"26-3-5", "Data inválida no campo emissao: '26-3-5'"},
    };
    for (const Caso &c : casos)
    {
        const QString lido = QString::fromUtf8(c.lido);
        EXPECT_EQ(dataLida(lido), QString::fromUtf8(c.data)) << c.lido;
        EXPECT_EQ(dataLida(lido), dataPeloQDate(lido)) << c.lido;
    }
    // non-ASCII digits are no date's digits
    const QString arabe = QString::fromUtf16(u"\u0662\u0666\u0660\u0663\u0661\u0665");
    EXPECT_EQ(dataLida(arabe), dataPeloQDate(arabe));
    // every day of a leap and a common year, and the days just past each month's end
    for (const QString &ano : {QStringLiteral("24"), QStringLiteral("25")})
        for (int mes = 0; mes <= 13; ++mes)
            for (int dia = 0; dia <= 32; ++dia)
            {
                // Zero padding keeps six characters: year 24, month 2, day 30 gives "240230",
                // which both readings must refuse.
                const QString lido = ano + QString::number(mes).rightJustified(2, u'0') +
                                     QString::number(dia).rightJustified(2, u'0');
                EXPECT_EQ(dataLida(lido), dataPeloQDate(lido)) << qPrintable(lido);
            }
}

TEST(LeituraNotas, CodeAsNumber)
{
    struct Caso
    {
        const char *codigo;
        int numero;
    };
    // Outer blanks, a sign and leading zeros are accepted: ten characters, "0000000012", still
    // give 12.
    const Caso casos[] = {{"07", 7},  {"7", 7},   {"50", 50}, {" 07 ", 7},        {"+7", 7},
                          {"-1", -1}, {"000", 0}, {"123456789", 123456789}, {"0000000012", 12}};
    for (const Caso &c : casos)
        EXPECT_EQ(inteiroDoCodigo(QString::fromUtf8(c.codigo)), c.numero) << c.codigo;
}
TEST(LeituraNotas, OneOfTheCodes)
{
    EXPECT_TRUE(umDe(u"28", {u"06", u"28", u"29"}));
    EXPECT_TRUE(umDe(QStringLiteral("2949"), {u"1949", u"2949"}));
    // The match is on the whole code: "2" begins "28" and "280" extends it, yet neither counts.
    // Nor is the code trimmed, so "06 " differs from "06".
    EXPECT_FALSE(umDe(u"2", {u"06", u"28", u"29"}));
    EXPECT_FALSE(umDe(u"280", {u"06", u"28", u"29"}));
    EXPECT_FALSE(umDe(u"", {u"06", u"28"}));
    EXPECT_FALSE(umDe(u"06 ", {u"06", u"28"}));
    EXPECT_FALSE(umDe(QString(), {u"06"}));
}
} // namespace
