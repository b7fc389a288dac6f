#include "platform/sys/XmlAttributeCap.h"

#include <gtest/gtest.h>
#include <random>

namespace
{
QByteArray element(int attributes)
{
    QByteArray e = "<e";
    for (int i = 0; i < attributes; ++i)
        e += " a" + QByteArray::number(i) + "='v'";
    return e + "/>";
}
} // namespace

TEST(XmlAttributeCap, CountsOnlyTheAttributesOfStartTags)
{
    const QByteArray three = "<e a=\"x=y\" b='p=q' c=\"\"/>";
    struct Case
    {
        QByteArray text;
        bool within;
    };
    const Case cases[] = {
        {"<r>" + three + "</r>", true},
        {"<r>" + three + three + "</r>", true},
        {"<r>" + element(3) + "</r>", true},
        {"<r>" + element(4) + "</r>", false},
        {"<r>a=b=c=d=e</r>", true},
        {"<r><!-- <e a=1 b=2 c=3 d=4> -- --></r>", true},
        {"<r><![CDATA[<e a=1 b=2 c=3 d=4>]]></r>", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\" x=\"y\"?><r/>", true},
        {"<!DOCTYPE r [<!ATTLIST e a CDATA #IMPLIED>]><r/>", true},
        {"<r><![CDATA[]]><!----><e a=1 b=2 c=3 d=4/></r>", false},
        {"<r a='>' b='>' c='>' d='>'/>", false},
        {"</r a=1 b=2 c=3 d=4>", true},
    };
    for (const Case &c : cases)
    {
        EXPECT_EQ(XmlAttributeCap::within(c.text, 3), c.within) << c.text.constData();
        // Fed a byte at a time the verdict is the same.
        XmlAttributeCap cap(3);
        for (char b : c.text)
            cap.feed(QByteArrayView(&b, 1));
        EXPECT_EQ(!cap.exceeded(), c.within) << c.text.constData();
    }
}

TEST(XmlAttributeCap, NamesTheLineOfTheElement)
{
    XmlAttributeCap cap;
    EXPECT_FALSE(cap.feed("<r>\n<ok a='1'/>\n" + element(5000) + "\n</r>"));
    EXPECT_EQ(cap.line(), 3);
    EXPECT_TRUE(XmlAttributeCap::within(element(XmlAttributeCap::DefaultMaximum)));
    EXPECT_FALSE(XmlAttributeCap::within(element(XmlAttributeCap::DefaultMaximum + 1)));
}

// Mutated texts, fed whole or in random pieces: the same verdict, and never a crash.
TEST(XmlAttributeCap, MutatedTextsGiveTheSameVerdictInAnyPieces)
{
    const QByteArray base = "<?xml version=\"1.0\"?><!-- c --><NFe xmlns=\"x\"><infNFe Id=\"NFe1\" versao=\"4.00\">"
                            "<![CDATA[<a b=1>]]><det nItem=\"1\"><prod a='=' b=\"'\"/></det></infNFe></NFe>";
    std::mt19937 gerador(127);
    int recusados = 0;
    for (int i = 0; i < 3000; ++i)
    {
        QByteArray m = base;
        for (int t = 1 + int(gerador() % 6); t > 0 && !m.isEmpty(); --t)
        {
            const int pos = int(gerador() % unsigned(m.size()));
            switch (gerador() % 3)
            {
            case 0: m[pos] = "<>='\"!?-[]/ a"[gerador() % 13]; break;
            case 1: m.remove(pos, 1 + int(gerador() % 8)); break;
            default: m.insert(pos, m.mid(int(gerador() % unsigned(m.size())), 1 + int(gerador() % 40))); break;
            }
        }
        const bool inteiro = XmlAttributeCap::within(m, 2);
        XmlAttributeCap pedacos(2);
        for (qsizetype p = 0; p < m.size();)
        {
            const qsizetype n = 1 + qsizetype(gerador() % 7);
            pedacos.feed(QByteArrayView(m).sliced(p, qMin(n, m.size() - p)));
            p += n;
        }
        EXPECT_EQ(!pedacos.exceeded(), inteiro) << m.constData();
        recusados += inteiro ? 0 : 1;
    }
    EXPECT_GT(recusados, 0);
}
