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
        {"<r><![CDATA[]]><!----><e a=1 b=2 c=3 d=4/></r>", false},
        {"<r><!-- a -- b --></r>", true},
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
        EXPECT_EQ(!cap.refused(), c.within) << c.text.constData();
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
    const char *const pedacosDeMarcacao[] = {"<!DOCTYPE r SYSTEM \"[\">", "<!DOCTYPE", "\"[\"", "<?", "?>", "<!--",
                                             "-->", "]]>", "\x01", "\xED\xA0\x80", " encoding=\"UTF-7\"", "\xFF\xFE"};
    std::mt19937 gerador(127);
    int recusados = 0, doctypes = 0;
    for (int i = 0; i < 3000; ++i)
    {
        QByteArray m = base;
        for (int t = 1 + int(gerador() % 6); t > 0 && !m.isEmpty(); --t)
        {
            const int pos = int(gerador() % unsigned(m.size()));
            switch (gerador() % 4)
            {
            case 0: m[pos] = "<>='\"!?-[]/ a"[gerador() % 13]; break;
            case 1: m.remove(pos, 1 + int(gerador() % 8)); break;
            case 2: m.insert(pos, pedacosDeMarcacao[gerador() % std::size(pedacosDeMarcacao)]); break;
            default: m.insert(pos, m.mid(int(gerador() % unsigned(m.size())), 1 + int(gerador() % 40))); break;
            }
        }
        for (const auto decodificacao : {XmlAttributeCap::Decoding::Utf8, XmlAttributeCap::Decoding::Declared})
        {
            XmlAttributeCap inteiro(2, decodificacao);
            inteiro.feed(m);
            XmlAttributeCap pedacos(2, decodificacao);
            for (qsizetype p = 0; p < m.size();)
            {
                const qsizetype n = 1 + qsizetype(gerador() % 7);
                pedacos.feed(QByteArrayView(m).sliced(p, qMin(n, m.size() - p)));
                p += n;
            }
            EXPECT_EQ(pedacos.refusal(), inteiro.refusal()) << m.constData();
            EXPECT_EQ(pedacos.message(), inteiro.message()) << m.constData();
            recusados += inteiro.refused() ? 1 : 0;
            doctypes += inteiro.refusal() == XmlAttributeCap::Refusal::Doctype ? 1 : 0;
        }
    }
    EXPECT_GT(recusados, 0);
    EXPECT_GT(doctypes, 0);
}

namespace
{
QByteArray four(const char *quote = "'")
{
    QByteArray e;
    for (const char *nome : {" a=", " b=", " c=", " d="})
        e += nome + QByteArray(quote) + "1" + quote;
    return e;
}
} // namespace

// Each text hides an element of four attributes where a scan that lost track of the parser would not count them:
// behind a document type declaration (a '[' in a quoted literal once left the scan in the declaration), where the
// parser goes on after an error the scan took for a value, section or instruction going on, or behind what ends a
// comment, section or instruction for one parser and not for another.
TEST(XmlAttributeCap, NoElementHidesFromTheCount)
{
    using R = XmlAttributeCap::Refusal;
    struct Case
    {
        QByteArray text;
        R refusal;
        qsizetype line;
    };
    const Case cases[] = {
        {"<!DOCTYPE r SYSTEM \"[\">\n<r" + four() + "/>", R::Doctype, 1},
        {"<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY e \"]>\">]><r" + four() + "/>", R::Doctype, 2},
        {"<r>\n<!DOCTYPE r>", R::Doctype, 2},
        {"<r><y v=\"<x" + four() + "/></r>", R::Attributes, 1},
        {"<r><? <x" + four() + "/>?></r>", R::Attributes, 1},
        {"<r><q></q z<x" + four() + "/></r>", R::Attributes, 1},
        {"<r><![CDAT<x" + four() + "/></r>", R::Attributes, 1},
        {"<?xml version=\"1.0\" v=\"><x" + four() + "/>?>", R::Attributes, 1},
        {"<?xm-\n<r>l <!-- ?>\n<r><x" + four() + "/></r>", R::Attributes, 3},
        {"<r><!-- \x01\n<x" + four() + "/> --></r>", R::Character, 1},
        {"<r><![CDATA[ \x0b <x" + four() + "/> ]]></r>", R::Character, 1},
        {"<r><?pi \xED\xA0\x80 <x" + four() + "/> ?></r>", R::Character, 1},
        {"<r><!-- \xEF\xBF\xBF <x" + four() + "/> --></r>", R::Character, 1},
        {"<r>\n<?\xC3\x89 <!-- ?><x" + four() + "/> --></r>", R::Markup, 2},
        {"<r><?" + QByteArray(1001, 'p') + " <x" + four() + "/>?></r>", R::Markup, 1},
        {"<r><!--" + QByteArray(2 * 1024 * 1024, ' ') + "<x" + four() + "/>--></r>", R::Markup, 1},
        {"<r><!-- c --->-><!--><x" + four() + "/></r>", R::Markup, 1},
    };
    for (const Case &c : cases)
    {
        XmlAttributeCap cap(3);
        EXPECT_FALSE(cap.feed(c.text)) << c.text.left(80).constData();
        EXPECT_EQ(cap.refusal(), c.refusal) << c.text.left(80).constData();
        EXPECT_EQ(cap.line(), c.line) << c.text.left(80).constData();
    }
    // the same bytes read as a single-byte code page are letters
    EXPECT_EQ(XmlAttributeCap::refusalOf("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r><!-- \xED\xA0\x80 --></r>",
                                         XmlAttributeCap::Decoding::Declared),
              QString());
    EXPECT_EQ(XmlAttributeCap::refusalOf("<r><?pi ok?><?xml-stylesheet href=\"a\"?><!-- a -- b --><![CDATA[]]]]></r>"),
              QString());
}

// A parser that decodes by the document's own mark or declaration sees what the bytes show only in encodings whose
// markup characters are single ASCII bytes; a parser held to UTF-8 ignores both.
TEST(XmlAttributeCap, OnlyEncodingsTheScanCanFollow)
{
    using D = XmlAttributeCap::Decoding;
    const QByteArray utf7 = "<?xml version=\"1.0\" encoding=\"UTF-7\"?><r a+AD0AIg-1+ACI- b+AD0AIg-1+ACI-/>";
    QByteArray utf16 = "\xFF\xFE";
    for (char c : QByteArray("<r a=\"1\"/>"))
        utf16 += QByteArray(1, c) + '\0';
    const std::pair<QByteArray, QString> recusados[] = {
        {utf7, QStringLiteral("XML com codificação de caracteres UTF-7 não é aceito.")},
        {"<?xml version='1.0' encoding = 'ISO-2022-JP'?><r/>",
         QStringLiteral("XML com codificação de caracteres ISO-2022-JP não é aceito.")},
        {utf16, QStringLiteral("XML com codificação de caracteres UTF-16 ou UTF-32 não é aceito.")},
        {QByteArray("<\0r\0/\0>\0", 8), QStringLiteral("XML com codificação de caracteres UTF-16 ou UTF-32 não é aceito.")},
        {"\x4C\x6F\xA7\x94\x40\xA5\x85\x99", QStringLiteral("XML com codificação de caracteres EBCDIC não é aceito.")},
    };
    for (const auto &[texto, mensagem] : recusados)
    {
        EXPECT_EQ(XmlAttributeCap::refusalOf(texto, D::Declared), mensagem) << texto.constData();
        // held to UTF-8 a NUL is only a character no XML holds
        XmlAttributeCap utf8(D::Utf8);
        utf8.feed(texto);
        EXPECT_NE(utf8.refusal(), XmlAttributeCap::Refusal::Encoding) << texto.constData();
    }
    for (const char *aceito : {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>", "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><r/>",
                               "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>\xE9</r>",
                               "<?xml version=\"1.0\" encoding='windows-1252' standalone=\"yes\"?><r/>",
                               "<?xml version=\"1.0\"?><r/>", "<r/>"})
        EXPECT_EQ(XmlAttributeCap::refusalOf(aceito, D::Declared), QString()) << aceito;
    // only the declaration that opens the document names its encoding
    EXPECT_EQ(XmlAttributeCap::refusalOf(" <?xml version=\"1.0\" encoding=\"UTF-7\"?><r/>", D::Declared), QString());
}

// The encoding is the declaration's own, read where libxml2 reads it (right after the version, or where a broken
// version stopped it): "encoding" elsewhere, or a second one, leaves the UTF-8 checks on.
TEST(XmlAttributeCap, TheEncodingIsTheDeclarationsOwn)
{
    using D = XmlAttributeCap::Decoding;
    const QByteArray corpo = "<r><!-- \xED\xA0\x80 --></r>";
    const QString utf8 = XmlAttributeCap::refusalOf("<?xml version=\"1.0\"?>" + corpo, D::Declared);
    ASSERT_FALSE(utf8.isEmpty());
    const std::pair<const char *, bool> casos[] = {
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>", true},
        {"<?xml version=\"1.0\"encoding=\"ISO-8859-1\"?>", true},
        {"<?xml encoding=\"ISO-8859-1\"?>", true},
        {"<?xml version = '1.0' encoding = 'latin1' ?>", true},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\" encoding=\"ISO-8859-1\"?>", false},
        {"<?xml version=\"1.0\" standalone=\"no\" encoding=\"ISO-8859-1\"?>", false},
        {"<?xml version=\"1.0\" x=\"encoding='ISO-8859-1'\"?>", false},
        {"<?xml version=\"abc\" encoding=\"ISO-8859-1\"?>", false},
        {"<?xml version=\"1.0\" encoding=\"ISO-8859-1 \"?>", false},
        {"<?xml versio encoding=\"ISO-8859-1\"?>", false},
    };
    for (const auto &[declaracao, umByte] : casos)
        EXPECT_EQ(XmlAttributeCap::refusalOf(declaracao + corpo, D::Declared), umByte ? QString() : utf8) << declaracao;
    // a name no parser can read is still refused wherever the parser takes it
    EXPECT_EQ(XmlAttributeCap::refusalOf("<?xml encoding=\"UTF-7\"?><r/>", D::Declared),
              QStringLiteral("XML com codificação de caracteres UTF-7 não é aceito."));
}

TEST(XmlAttributeCap, RefusalTexts)
{
    EXPECT_EQ(XmlAttributeCap::refusalOf("<r>\n\x02</r>"),
              QStringLiteral("XML com caractere não permitido (linha 2) não é aceito."));
    EXPECT_EQ(XmlAttributeCap::refusalOf("<r><?\xC3\xA9?></r>"),
              QStringLiteral("XML com comentário, seção CDATA ou instrução de processamento fora do padrão (linha 1) "
                             "não é aceito."));
    EXPECT_EQ(XmlAttributeCap::refusalOf("<r>\n\n" + element(65) + "</r>"),
              QStringLiteral("XML com mais de 64 atributos em um elemento (linha 3) não é aceito."));
    EXPECT_EQ(XmlAttributeCap::refusalOf("<!DOCTYPE r><r/>"),
              QStringLiteral("XML com declaração de tipo de documento (DOCTYPE) não é aceito."));
    EXPECT_EQ(XmlAttributeCap::refusalOf("<r>" + element(64) + "<!-- <!DOCTYPE --></r>"), QString());
}
