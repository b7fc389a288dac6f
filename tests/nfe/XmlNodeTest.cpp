/*
 * Checks XML writing and reading through exact strings and values. On the writing side, typed
 * values go through a writer's node builders, the resulting element is serialised by xml(), and
 * problems are read from the writer's ListaDeAlertas. On the reading side, text is parsed into a
 * TDOVaXmlDocument, whose nodes go to the content and signature readers. Alerts pile up on a
 * writer, so tests create their own and the order of calls within one test matters. Broad input
 * ranges are tables run by parameterised tests; the later tests cover text filtering, parser
 * limits and file encodings.
 */
#include "nfe/model/pcnSignature.h"
#include "nfe/xml/DOVaXmlReader.h"
#include "nfe/xml/DOVaXmlWriter.h"
#include "platform/sys/Money.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>
#include <limits>

namespace
{
// Supplies only the two overrides a writer needs here. The tests call the node builders directly,
// so GerarXml reports success without building anything, and CreateOptions hands out default
// options that a test then adjusts through Opcoes().
class TestWriter : public TDOVaXmlWriter
{
public:
    bool GerarXml() override { return true; }

protected:
    std::unique_ptr<TDOVaXmlWriterOptions> CreateOptions() override
    {
        return std::make_unique<TDOVaXmlWriterOptions>();
    }
};

// A null node becomes "(none)", so a test can tell an element that was left out from one that was
// written empty, which gives "<t></t>".
QString xml(const TDOVaXmlNode &node)
{
    return node ? TDOVaXmlDocument::toString(node) : QStringLiteral("(none)");
}

// Wraps a Money in the variant, so the decimal cases also cover that type and not just doubles and
// text. The parse result is dereferenced directly, so pass only literals that Money can parse.
QVariant money(const char *text)
{
    return QVariant::fromValue(*Money::fromString(QString::fromLatin1(text)));
}

// One row of the AddNode table. The last two fields have defaults, so only the rows about decimal
// formatting need to set them.
struct AddNodeCase
{
    const char *name;
    TDOVaTipoCampo tipo;
    // Lengths are counted on the text after conversion. For ocorrencias, 1 makes the element
    // required, 0 lets it be dropped when the value is empty or zero, and -1 suppresses it even
    // when there is a value.
    short min, max, ocorrencias;
    QVariant valor;
    const char *expected; // serialised element, "(none)" when no element
    const char *alerta;   // the MSG part of the one alert, "" when none
    QChar decimalChar = u'.';
    bool suprimir = false;
};

// One character over the limit of 60 used in the table. It must stay defined above addNodeCases,
// because objects in one source file are initialised in order and the table copies it.
const QString longText(61, u'x');

// Rows worth tracing: a text one character under the minimum passes ("a" for 2), while two under
// raises an alert ("abc" for 5). An alert never stops the element from being written. It quotes
// the value as given, not as written: 123.0 becomes "123.00", six characters against a maximum of
// 4, yet the alert shows [123]. Likewise "€55" grows to "EUR55" and is reported as [€55]. Midnight
// and 1899-12-30 count as empty for optional fields. SuprimirDecimais drops the decimals only when
// they are zero, so 12.5 still gives "12.50".
const AddNodeCase addNodeCases[] = {
    {"requiredEmptyText", tcStr, 1, 60, 1, QString(), "<t></t>", "Nenhum valor informado"},
    {"optionalEmptyText", tcStr, 1, 60, 0, QString(), "(none)", ""},
    {"textTrimmed", tcStr, 1, 60, 1, QStringLiteral("  abc "), "<t>abc</t>", ""},
    {"textTooLong", tcStr, 1, 60, 1, longText, "<t>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx</t>",
     "Tamanho maior que o máximo permitido [xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx]"},
    {"oneCharBelowMin", tcStr, 2, 60, 1, QStringLiteral("a"), "<t>a</t>", ""},
    {"threeCharsBelowMin", tcStr, 5, 60, 1, QStringLiteral("abc"), "<t>abc</t>",
     "Tamanho menor que o mínimo permitido [abc]"},
    {"strOrigKeepsBlanks", tcStrOrig, 0, 60, 1, QStringLiteral(" a "), "<t>a</t>", ""},
    {"numStrZeroFilled", tcNumStr, 3, 3, 1, QStringLiteral("5"), "<t>005</t>", ""},
    {"decimal", tcDe2, 1, 15, 1, 12.5, "<t>12.50</t>", ""},
    {"decimalComma", tcDe2, 1, 15, 1, 12.5, "<t>12,50</t>", "", u','},
    {"decimalSuppressed", tcDe2, 1, 15, 1, 12.0, "<t>12</t>", "", u'.', true},
    {"decimalSuppressedKeepsFraction", tcDe2, 1, 15, 1, 12.5, "<t>12.50</t>", "", u'.', true},
    {"optionalZeroDecimal", tcDe2, 1, 15, 0, 0.0, "(none)", ""},
    {"requiredZeroDecimal", tcDe2, 1, 15, 1, 0.0, "<t>0.00</t>", ""},
    {"moneyRoundsHalfAwayFromZero", tcDe2, 1, 15, 1, money("0.125"), "<t>0.13</t>", ""},
    {"moneyNegative", tcDe2, 1, 15, 1, money("-2.5"), "<t>-2.50</t>", ""},
    {"moneyTenPlaces", tcDe10, 1, 21, 1, money("1.2345"), "<t>1.2345000000</t>", ""},
    {"decimalFromText", tcDe3, 1, 15, 1, QStringLiteral("1,5"), "<t>1.500</t>", ""},
    {"decimalNotANumber", tcDe2, 1, 15, 1, QStringLiteral("abc"), "<t>0.00</t>", ""},
    {"decimalTooLong", tcDe2, 1, 4, 1, 123.0, "<t>123.00</t>", "Tamanho maior que o máximo permitido [123]"},
    {"intNotANumber", tcInt, 1, 9, 1, QStringLiteral("12a"), "<t>0</t>", ""},
    {"optionalIntNotANumber", tcInt, 1, 9, 0, QStringLiteral("12a"), "(none)", ""},
    {"intZeroFilled", tcInt, 3, 9, 1, 7, "<t>007</t>", ""},
    {"int64", tcInt64, 1, 15, 1, Q_INT64_C(123456789012), "<t>123456789012</t>", ""},
    {"espWithLetter", tcEsp, 1, 9, 1, QStringLiteral("12a"), "<t>12a</t>", "Conteúdo inválido"},
    {"optionalZeroDate", tcDat, 10, 10, 0, QDateTime(QDate(1899, 12, 30), QTime(10, 0)), "(none)", ""},
    {"requiredNullDate", tcDat, 10, 10, 1, QDateTime(), "<t></t>", "Nenhum valor informado"},
    {"date", tcDat, 10, 10, 1, QDate(2024, 2, 29), "<t>2024-02-29</t>", ""},
    {"dateCFe", tcDatCFe, 8, 8, 1, QDate(2024, 2, 29), "<t>20240229</t>", ""},
    {"dateDue", tcDatVcto, 10, 10, 1, QDate(2024, 2, 29), "<t>29/02/2024</t>", ""},
    {"dateTime", tcDatHor, 19, 19, 1, QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9)), "<t>2024-02-29T13:05:09</t>", ""},
    {"time", tcHor, 8, 8, 1, QTime(7, 5, 0), "<t>07:05:00</t>", ""},
    {"timeCFe", tcHorCFe, 6, 6, 1, QTime(7, 5, 0), "<t>070500</t>", ""},
    {"optionalMidnight", tcHor, 8, 8, 0, QTime(0, 0), "(none)", ""},
    {"boolean", tcBool, 4, 5, 1, true, "<t>true</t>", ""},
    {"kindWithoutContent", tcDe1, 1, 5, 0, 5.0, "<t></t>", ""},
    {"negativeOccurrence", tcStr, 1, 60, -1, QStringLiteral("x"), "(none)", ""},
    // texts are converted to the schema's characters before they are measured
    {"euroBecomesEur", tcStr, 1, 4, 1, QStringLiteral("€5"), "<t>EUR5</t>", ""},
    {"convertedTextMeasured", tcStr, 1, 4, 1, QStringLiteral("€55"), "<t>EUR55</t>",
     "Tamanho maior que o máximo permitido [€55]"},
    {"emojiIsOneQuestionMark", tcStr, 1, 60, 1, QStringLiteral("BOLO 🎂"), "<t>BOLO ?</t>", ""},
};

// GoogleTest finds this by argument-dependent lookup, so it has to sit in the same namespace as
// the struct. Without it, a failing row would be printed as raw bytes.
void PrintTo(const AddNodeCase &c, std::ostream *os)
{
    *os << c.name;
}

class AddNodeTest : public testing::TestWithParam<AddNodeCase>
{
};

// Runs one table row through AddNode with a fresh writer, then compares both the element and the
// complete alert list, so an unexpected extra alert fails the row too.
TEST_P(AddNodeTest, FormatsChecksAndAlerts)
{
    const AddNodeCase &c = GetParam();
    TestWriter w;
    // Both options must be set before AddNode, which formats the value during the call.
    w.Opcoes().DecimalChar = c.decimalChar;
    w.Opcoes().SuprimirDecimais = c.suprimir;
    // The identifier, tag and description carry blanks on purpose: the expected element is "<t>"
    // and the alert reads "ID:B04/t(D)", so all three have to be trimmed.
    const TDOVaXmlNode node = w.AddNode(c.tipo, QStringLiteral(" B04 "), QStringLiteral(" t "), c.min, c.max,
                                        c.ocorrencias, c.valor, QStringLiteral(" D "));
    EXPECT_EQ(xml(node), QString::fromUtf8(c.expected));
    // The table holds just the message. The prefix and the final full stop come from the alert
    // format and are added in the comparison, where %TAGNIVEL% is expected to remain unreplaced.
    const QString alerta = QString::fromUtf8(c.alerta);
    if (alerta.isEmpty())
        EXPECT_TRUE(w.ListaDeAlertas.isEmpty()) << w.ListaDeAlertas.join(u'\n').toStdString();
    else
        EXPECT_EQ(w.ListaDeAlertas, QStringList{QStringLiteral("TAG:%TAGNIVEL% ID:B04/t(D) - ") + alerta + u'.'});
}

// The row name becomes part of the test name, so it must be unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, AddNodeTest, testing::ValuesIn(addNodeCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AddNode, FiltersTextAndSetsTheAttribute)
{
    TestWriter w;
    const QString text = QStringLiteral("Ação  nº 5\r\nfim");
    // Four conversions in one value: accents are dropped, "º" becomes "o", the double blank
    // shrinks to one, and the CR LF pair turns into a single ";".
    EXPECT_EQ(xml(w.AddNode(tcStr, "B04", "natOp", 1, 60, 1, text)), "<natOp>Acao no 5;fim</natOp>");
    // With the filter argument false, the text is kept as it is. The carriage return has to appear
    // as "&#13;", because an XML parser would otherwise normalise CR LF to a plain LF and lose it.
    EXPECT_EQ(xml(w.AddNode(tcStr, "B04", "natOp", 1, 60, 1, text, QString(), false)),
              QStringLiteral("<natOp>Ação  nº 5&#13;\nfim</natOp>"));
    EXPECT_EQ(xml(w.AddNode(tcStr, "X", "x", 1, 60, 1, QStringLiteral("a < b & c"))), "<x>a &lt; b &amp; c</x>");
    // Text that already arrives as a CDATA section is written as one, so its inner markup is not
    // escaped, unlike the "<" and "&" in the case before.
    EXPECT_EQ(xml(w.AddNode(tcStr, "X", "x", 1, 60, 1, QStringLiteral("<![CDATA[<b>1</b>]]>"), QString(), false)),
              "<x><![CDATA[<b>1</b>]]></x>");
    // The attribute is passed as a single "name = value" text, which is split at the equals sign
    // with the blanks around both halves removed.
    EXPECT_EQ(xml(w.AddNode(tcStr, "X", "obsCont", 1, 60, 1, "v", QString(), true, QStringLiteral(" xCampo = Nome "))),
              "<obsCont xCampo=\"Nome\">v</obsCont>");
    // The prefix is read when a node is created, so it applies to nodes added from here on.
    w.PrefixoPadrao = QStringLiteral("nfe");
    EXPECT_EQ(xml(w.AddNode(tcStr, "X", "x", 1, 60, 1, "v")), "<nfe:x>v</nfe:x>");
}

// In this mode the checks still run, but the returned node is null. A null result therefore says
// nothing about whether the value was valid; the alert list does.
TEST(AddNode, OnlyValidatingRecordsAlertsWithoutElements)
{
    TestWriter w;
    w.Opcoes().SomenteValidar = true;
    EXPECT_TRUE(w.AddNode(tcStr, "B04", "natOp", 1, 60, 1, QString()).isNull());
    EXPECT_EQ(w.ListaDeAlertas.size(), 1);
}

TEST(AddNode, AlertTemplateReplacesOnlyItsFourPlaceholders)
{
    TestWriter w;
    // A message made only of blanks counts as no message and must not add an entry.
    w.wAlerta("ID1", "tag", "desc", "   ");
    EXPECT_TRUE(w.ListaDeAlertas.isEmpty());
    // %OUTRO% is not a known placeholder and has to come through literally. The default format
    // relies on the same rule for its %TAGNIVEL%.
    w.Opcoes().FormatoAlerta = QStringLiteral("%MSG%|%TAG%|%ID%|%DESCRICAO%|%OUTRO%");
    w.wAlerta("ID1", "tag", "  desc ", "falha");
    EXPECT_EQ(w.ListaDeAlertas, QStringList{"falha|tag|ID1|desc|%OUTRO%"});
}

// One row for the combined CNPJ/CPF builder. Only the number of alerts is compared, not their
// text.
struct CnpjCpfCase
{
    const char *value;
    bool obrigatorio, preencheZeros;
    const char *expected;
    int alertas;
};

void PrintTo(const CnpjCpfCase &c, std::ostream *os)
{
    *os << '"' << c.value << '"';
}

class AddNodeCNPJCPFTest : public testing::TestWithParam<CnpjCpfCase>
{
};

// The element is chosen by the length left after punctuation is removed. "123.456.789-09" has 14
// characters as typed, as many as a bare CNPJ, but its 11 digits make it a CPF.
TEST_P(AddNodeCNPJCPFTest, PicksTheElementByLength)
{
    const CnpjCpfCase &c = GetParam();
    TestWriter w;
    EXPECT_EQ(xml(w.AddNodeCNPJCPF("C02", "C02a", QString::fromLatin1(c.value), c.obrigatorio, c.preencheZeros)),
              QString::fromLatin1(c.expected));
    EXPECT_EQ(w.ListaDeAlertas.size(), c.alertas) << w.ListaDeAlertas.join(u'\n').toStdString();
}

// Up to 11 digits give a CPF and more give a CNPJ, and zero filling then pads to 11 or 14: ten
// digits become "02345678909" and thirteen become "01234567800019". An empty value is left out
// when optional, but when required it becomes a CNPJ of fourteen zeros with an alert. Without
// filling, the twelve digits stay as they are and raise two alerts.
INSTANTIATE_TEST_SUITE_P(
    Cases, AddNodeCNPJCPFTest,
    testing::Values(CnpjCpfCase{"123.456.789-09", true, true, "<CPF>12345678909</CPF>", 0},
                    CnpjCpfCase{"2345678909", true, true, "<CPF>02345678909</CPF>", 1},         // wrong check digits
                    CnpjCpfCase{"1234567800019", true, true, "<CNPJ>01234567800019</CNPJ>", 1}, // wrong check digits
                    CnpjCpfCase{"12.345.678/0001-95", true, true, "<CNPJ>12345678000195</CNPJ>", 0},
                    CnpjCpfCase{"", false, true, "(none)", 0},
                    CnpjCpfCase{"", true, true, "<CNPJ>00000000000000</CNPJ>", 1},
                    CnpjCpfCase{"123456780001", true, false, "<CNPJ>123456780001</CNPJ>", 2}));

// The three calls share one writer, so the list must still be empty after the first two for the
// final comparison to show exactly one alert.
TEST(AddNodeCNPJ, UpperCasesAlphanumericAndEmptiesForeignParties)
{
    TestWriter w;
    EXPECT_EQ(xml(w.AddNodeCNPJ("C02", QStringLiteral("12.abc.345/01de-35"), 1058, true)),
              "<CNPJ>12ABC34501DE35</CNPJ>");
    EXPECT_TRUE(w.ListaDeAlertas.isEmpty());
    // The number itself is valid, yet with 249 in place of 1058 the element is written empty, and
    // that emptiness raises no alert even though the element is required.
    EXPECT_EQ(xml(w.AddNodeCNPJ("C02", QStringLiteral("12345678000195"), 249, true)), "<CNPJ></CNPJ>");
    EXPECT_TRUE(w.ListaDeAlertas.isEmpty());
    // Wrong check digits are reported, but the number is still written unchanged.
    EXPECT_EQ(xml(w.AddNodeCNPJ("C02", QStringLiteral("12345678000100"), 1058, true)), "<CNPJ>12345678000100</CNPJ>");
    EXPECT_EQ(w.ListaDeAlertas, QStringList{"TAG:%TAGNIVEL% ID:C02/CNPJ(CNPJ(MF)) - Conteúdo inválido."});
}

// The values are short texts that are only copied and compared; no signature is computed or
// verified. They are repeated in signatureXml and in the expected text form, so all three must
// change together.
TSignature sampleSignature()
{
    TSignature s;
    s.URI = QStringLiteral("#NFe35240512345678000195550010000001231425405050");
    s.DigestValue = QStringLiteral("ZGln");
    s.SignatureValue = QStringLiteral("c2ln");
    s.X509Certificate = QStringLiteral("Y2VydA==");
    return s;
}

// Serves both as the expected output of the element form and as input for the reading test. Empty
// elements are spelled with separate start and end tags, as canonical XML writes them.
const char *const signatureXml =
    "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"><SignedInfo>"
    "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"></CanonicalizationMethod>"
    "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\"></SignatureMethod>"
    "<Reference URI=\"#NFe35240512345678000195550010000001231425405050\"><Transforms>"
    "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\"></Transform>"
    "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"></Transform></Transforms>"
    "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"></DigestMethod>"
    "<DigestValue>ZGln</DigestValue></Reference></SignedInfo><SignatureValue>c2ln</SignatureValue>"
    "<KeyInfo><X509Data><X509Certificate>Y2VydA==</X509Certificate></X509Data></KeyInfo></Signature>";

TEST(Signature, ElementHasTheXmlDsigLayoutWithoutSelfClosingTags)
{
    TestWriter w;
    EXPECT_EQ(xml(w.GerarSignature(sampleSignature())), QString::fromLatin1(signatureXml));
}

// The text form differs from the element form in its self-closing tags, and the comparison is
// exact down to the missing blank before "/>" in DigestMethod.
TEST(Signature, TextFormPutsTheIdentifiersIntoTheStartTags)
{
    TSignature s = sampleSignature();
    // The identifiers are complete attribute texts including the leading blank, because they are
    // placed directly inside the start tags.
    s.IdSignature = QStringLiteral(" Id=\"Ass1\"");
    s.IdSignatureValue = QStringLiteral(" Id=\"Val1\"");
    EXPECT_EQ(s.GerarXML(), SignatureGerarXML(s));
    EXPECT_EQ(SignatureGerarXML(s),
              "<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\" Id=\"Ass1\"><SignedInfo>"
              "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" />"
              "<SignatureMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#rsa-sha1\" />"
              "<Reference URI=\"#NFe35240512345678000195550010000001231425405050\"><Transforms>"
              "<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />"
              "<Transform Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\" /></Transforms>"
              "<DigestMethod Algorithm=\"http://www.w3.org/2000/09/xmldsig#sha1\"/>"
              "<DigestValue>ZGln</DigestValue></Reference></SignedInfo><SignatureValue Id=\"Val1\">c2ln"
              "</SignatureValue><KeyInfo><X509Data><X509Certificate>Y2VydA==</X509Certificate></X509Data>"
              "</KeyInfo></Signature>");
}

// Reading the text back yields the original values only if they were escaped when written. A raw
// quote in the URI would end the attribute early, and a raw end tag would leave DigestValue empty.
TEST(Signature, ValuesFromOutsideCannotBreakTheTextForm)
{
    TSignature s = sampleSignature();
    s.URI = QStringLiteral("#a\"><x/>");
    s.DigestValue = QStringLiteral("</DigestValue><evil/>");
    TDOVaXmlDocument doc;
    doc.parse(SignatureGerarXML(s));
    TSignature back;
    LerSignature(doc.root(), back);
    EXPECT_EQ(back.URI, s.URI);
    EXPECT_EQ(back.DigestValue, s.DigestValue);
}

TEST(Signature, ReadsBackWhatWasWrittenWhateverThePrefix)
{
    TDOVaXmlDocument doc;
    doc.parse(QString::fromLatin1(signatureXml));
    TSignature s;
    // LerSignature must not touch this field, so a value set beforehand has to survive the read.
    s.IdSignature = QStringLiteral("kept");
    LerSignature(doc.root(), s);
    const TSignature expected = sampleSignature();
    EXPECT_EQ(s.URI, expected.URI);
    EXPECT_EQ(s.DigestValue, expected.DigestValue);
    EXPECT_EQ(s.SignatureValue, expected.SignatureValue);
    EXPECT_EQ(s.X509Certificate, expected.X509Certificate);
    EXPECT_EQ(s.IdSignature, "kept");

    // Elements are matched by local name, so the "ds:" prefix makes no difference. Blanks around
    // the URI and the digest are trimmed, and with no KeyInfo present the certificate reads as
    // empty instead of failing.
    doc.parse(QStringLiteral("<ds:Signature xmlns:ds=\"http://www.w3.org/2000/09/xmldsig#\"><ds:SignedInfo>"
                             "<ds:Reference URI=\" #x \"><ds:DigestValue> d </ds:DigestValue></ds:Reference>"
                             "</ds:SignedInfo><ds:SignatureValue>v</ds:SignatureValue></ds:Signature>"));
    TSignature unsignedKey;
    LerSignature(doc.root(), unsignedKey);
    EXPECT_EQ(unsignedKey.URI, "#x");
    EXPECT_EQ(unsignedKey.DigestValue, "d");
    EXPECT_EQ(unsignedKey.SignatureValue, "v");
    EXPECT_EQ(unsignedKey.X509Certificate, "");
    LerSignature(TDOVaXmlNode(), unsignedKey); // no element: nothing happens
    EXPECT_EQ(unsignedKey.URI, "#x");
}

struct ReadCase
{
    const char *content; // nullptr: no element
    TDOVaTipoCampo tipo;
    QVariant expected;
};

// Streaming a null character pointer is undefined behaviour, so the row without an element needs
// its own text.
void PrintTo(const ReadCase &c, std::ostream *os)
{
    *os << (c.content ? c.content : "(no element)");
}

class ObterConteudoTagTest : public testing::TestWithParam<ReadCase>
{
};

TEST_P(ObterConteudoTagTest, ReadsByKind)
{
    const ReadCase &c = GetParam();
    TDOVaXmlDocument doc;
    // For a null content the document has no "v" child, so the lookup below passes a null node to
    // ObterConteudoTag.
    doc.parse(c.content ? QStringLiteral("<r><v>%1</v></r>").arg(QString::fromUtf8(c.content))
                        : QStringLiteral("<r/>"));
    const QVariant v = ObterConteudoTag(doc.root().child(QStringLiteral("v")), c.tipo);
    EXPECT_EQ(v, c.expected) << v.toString().toStdString();
}

// Integers keep only their digits, so "12a3" gives 123 and "-5" gives 5, while a value beyond the
// int range gives 0. In decimals the last separator marks the fraction: "1.234,5" is 1234.5 and
// "1.234.567" is 1234.567. Date-times keep the written clock time and drop offset and
// milliseconds, so 14:30 stays 14:30 under both -03:00 and +01:00. "202603" means the first of
// that month. The kind decides the order of day and month: "05/10/2024" as tcDatUSA is 10 May. For
// booleans only "true", in any case, is true.
INSTANTIATE_TEST_SUITE_P(
    Cases, ObterConteudoTagTest,
    testing::Values(ReadCase{" texto ", tcStr, QStringLiteral("texto")}, ReadCase{nullptr, tcStr, QString()},
                    ReadCase{"0012", tcInt, 12}, ReadCase{"12a3", tcInt, 123}, ReadCase{"-5", tcInt, 5},
                    ReadCase{"", tcInt, 0}, ReadCase{"99999999999", tcInt, 0},
                    ReadCase{"99999999999", tcInt64, Q_INT64_C(99999999999)}, ReadCase{"1.234,5", tcDe4, 1234.5},
                    ReadCase{"1.234,56", tcDe2, 1234.56}, ReadCase{"12.5", tcDe10, 12.5},
                    ReadCase{"1.234.567", tcDe2, 1234.567}, ReadCase{"abc", tcDe2, 0.0}, ReadCase{"", tcDe2, 0.0},
                    ReadCase{"-3,25", tcDe2, -3.25}, ReadCase{nullptr, tcDat, QDateTime()},
                    ReadCase{"2024-05-10", tcDat, QDateTime(QDate(2024, 5, 10), QTime(0, 0))},
                    ReadCase{"2024/05/10", tcDat, QDateTime(QDate(2024, 5, 10), QTime(0, 0))},
                    ReadCase{"2024-05-10T14:30:00-03:00", tcDatHor, QDateTime(QDate(2024, 5, 10), QTime(14, 30))},
                    ReadCase{"2024-05-10T14:30:00+01:00", tcDatHor, QDateTime(QDate(2024, 5, 10), QTime(14, 30))},
                    ReadCase{"2024-05-10 14:30:05.123Z", tcDatHor, QDateTime(QDate(2024, 5, 10), QTime(14, 30, 5))},
                    ReadCase{"20240510", tcDat, QDateTime(QDate(2024, 5, 10), QTime(0, 0))},
                    ReadCase{"202603", tcDat, QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
                    ReadCase{"0000-00-00", tcDat, QDateTime()},
                    ReadCase{"10/05/2024", tcDatVcto, QDateTime(QDate(2024, 5, 10), QTime(0, 0))},
                    ReadCase{"05/10/2024", tcDatUSA, QDateTime(QDate(2024, 5, 10), QTime(0, 0))},
                    ReadCase{"10052024", tcDatBol, QDateTime(QDate(2024, 5, 10), QTime(0, 0))},
                    ReadCase{"13:05:09", tcHor, QTime(13, 5, 9)}, ReadCase{"13:05:xx", tcHor, QTime(13, 5, 0)},
                    ReadCase{"130509", tcHorCFe, QTime(13, 5, 9)}, ReadCase{"", tcHor, QTime()},
                    ReadCase{"TRUE", tcBool, true}, ReadCase{"1", tcBool, false}, ReadCase{"", tcBool, false}));

// Unlike numbers, where unreadable text becomes 0, a date or time that is filled in but impossible
// raises an exception. Unreadable seconds are tolerated in the table above, but an unreadable hour
// is not.
TEST(ObterConteudoTag, ImpossibleDatesAndTimesRaise)
{
    TDOVaXmlDocument doc;
    // Deduction turns the literals into plain pointers, so all pairs have one type although the
    // texts differ in length, as the braced list requires.
    for (const auto &[content, tipo] :
         {std::pair{"2024-02-30", tcDat}, std::pair{"-01", tcDat}, std::pair{"abc", tcDatHor},
          std::pair{"2024-05-10T25:00:00", tcDatHor}, std::pair{"xx:05:00", tcHor}, std::pair{"31022024", tcDatBol}})
    {
        doc.parse(QStringLiteral("<v>%1</v>").arg(QLatin1String(content)));
        EXPECT_THROW(ObterConteudoTag(doc.root(), tipo), EDOVaException) << content;
    }
}

TEST(ObterConteudoTag, AttributesAndPersons)
{
    TDOVaXmlDocument doc;
    doc.parse(QStringLiteral("<p a=\" 1 \"><CNPJ> </CNPJ><CPF>123</CPF></p>"));
    // Attributes are trimmed like element text, and a missing attribute reads as empty instead of
    // raising.
    EXPECT_EQ(ObterConteudoTag(doc.root().attribute("a")), "1");
    EXPECT_EQ(ObterConteudoTag(doc.root().attribute("b")), "");
    // A CNPJ holding only blanks counts as empty, so the CPF is used. When both are filled, as in
    // the next document, the CNPJ wins.
    EXPECT_EQ(ObterConteudoTagCNPJCPF(doc.root()), "123");
    doc.parse(QStringLiteral("<p><CNPJ>1</CNPJ><CPF>2</CPF></p>"));
    EXPECT_EQ(ObterConteudoTagCNPJCPF(doc.root()), "1");
    EXPECT_EQ(ObterConteudoTagCNPJCPF(TDOVaXmlNode()), "");
}

TEST(TextoXml, FilterAndBoolean)
{
    // The first argument collapses repeated blanks. With the remaining arguments left at their
    // defaults, a CR LF pair is one line break and becomes one ";".
    EXPECT_EQ(FiltrarTextoXML(true, QStringLiteral("a  b\r\nc")), "a b;c");
    // A lone CR and a lone LF are each a line break too, and the last argument replaces the
    // default ";".
    EXPECT_EQ(FiltrarTextoXML(true, QStringLiteral(" a\rb\nc "), true, true, QStringLiteral("\n")), "a\nb\nc");
    EXPECT_EQ(FiltrarTextoXML(false, QStringLiteral("a    b"), false, false), "a    b");
    // One character may become several: "ß" gives "ss" and "€" gives "EUR". The tab becomes a
    // blank.
    EXPECT_EQ(FiltrarTextoXML(true, QStringLiteral("São João ª º ß\t€"), true, false), "Sao Joao a o ss EUR");
    EXPECT_EQ(FiltrarTextoXML(true, QStringLiteral("€5"), true, false), "EUR5");
    // without "Retirar Acentos": the schema's characters (" " to "ÿ"), nothing else
    EXPECT_EQ(FiltrarTextoXML(true, QStringLiteral("PÃO € 🎂 茶\t1ª"), false, false), "PÃO EUR ? ? 1ª");
    // U+0085 is treated as a control character and becomes a blank, not as a line break, which
    // would have given a second ";".
    EXPECT_EQ(FiltrarTextoXML(true, QStringLiteral("A\r\nB") + QChar(0x0085) + u'C', false, true), "A;B C");
    EXPECT_EQ(FiltrarTextoXML(true, QStringLiteral("Ação"), false, false), "Ação");
    // Only the word "true", in any case, normalises to "True". Everything else tested, including
    // "1", is "False".
    EXPECT_EQ(NormatizarBoolean("TRUE"), "True");
    EXPECT_EQ(NormatizarBoolean("1"), "False");
    // Named, decimal and hexadecimal forms are all decoded. An unknown name, the character number
    // 0 and a lone ampersand stay exactly as written.
    EXPECT_EQ(dovaxml::DecodificarEntidadesHtml(QStringLiteral("A &amp; B &eacute;&#233;&#xE9; &foo; &#0; &")),
              "A & B ééé &foo; &#0; &");
}

TEST(XmlDom, SerialisesWithoutDeclarationOrSelfClosingTags)
{
    TDOVaXmlDocument doc;
    TDOVaXmlNode root = doc.createElement("NFe", "http://www.portalfiscal.inf.br/nfe");
    // An element without content must come out as a start and end tag pair, the form also expected
    // for the signature.
    TDOVaXmlNode empty = doc.createElement("vazio");
    root.appendChild(empty);
    doc.setRoot(root);
    doc.createElement("solto"); // never attached: freed with the document
    EXPECT_EQ(doc.toString(), "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\"><vazio></vazio></NFe>");
}

TEST(XmlDom, RefusesMalformedTruncatedOversizedAndDoctypeInput)
{
    TDOVaXmlDocument doc;
    // Returns the exception's message, or an empty string when the text was accepted, so the same
    // helper serves both outcomes. All calls share one document, which lets the test check what a
    // failure leaves in it.
    const auto errorOf = [&doc](const QString &text, qsizetype max = TDOVaXmlDocument::DefaultMaxSize)
    {
        try
        {
            doc.parse(text, QStringLiteral("/tmp/nota.xml"), max);
        }
        catch (const EDOVaXmlException &e)
        {
            return e.Message();
        }
        return QString();
    };
    EXPECT_TRUE(errorOf("<NFe><infNFe></NFe>").startsWith("Arquivo /tmp/nota.xml: XML mal formado (linha 1): "));
    EXPECT_TRUE(errorOf("<NFe><infNFe Id=\"NFe1\"").startsWith("Arquivo /tmp/nota.xml: XML mal formado"));
    EXPECT_TRUE(errorOf("").contains("XML mal formado"));
    // The text is 5 + 5 + 6 = 16 bytes, and both the size and the limit must appear in the
    // message.
    EXPECT_EQ(errorOf("<NFe>12345</NFe>", 10), "Arquivo /tmp/nota.xml: XML com 16 bytes excede o limite de 10 bytes.");
    // The same refusal is expected whether the DOCTYPE defines nested entities, names an external
    // file or follows an XML declaration. Accepting one could make the parser expand text or read
    // local files.
    const QString doctype = QStringLiteral("Arquivo /tmp/nota.xml: XML com declaração de tipo de documento "
                                           "(DOCTYPE) não é aceito.");
    EXPECT_EQ(errorOf("<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]><r>&b;</r>"), doctype);
    EXPECT_EQ(errorOf("<!DOCTYPE r SYSTEM \"file:///etc/passwd\"><r>x</r>"), doctype);
    EXPECT_EQ(errorOf("<?xml version=\"1.0\"?>\n<!DOCTYPE r [<!ENTITY x SYSTEM \"/etc/hostname\">]><r>&x;</r>"),
              doctype);
    // A failed parse leaves an empty document behind.
    EXPECT_TRUE(doc.root().isNull());

    // The closing tag is left out and added in each call, so that one child can be cut from the
    // end later. The root counts as well: a million children make 1000001 elements, one too many.
    QString many = QStringLiteral("<r>");
    many += QStringLiteral("<a/>").repeated(1000000);
    EXPECT_EQ(errorOf(many + QStringLiteral("</r>")),
              "Arquivo /tmp/nota.xml: XML com mais de 1000000 elementos não é aceito.");
    // Removes the four characters of one "<a/>", leaving 999999 children plus the root, which is
    // exactly the permitted million.
    many.chop(4);
    EXPECT_EQ(errorOf(many + QStringLiteral("</r>")), "");
    EXPECT_EQ(doc.root().childNodes().size(), 999999);
}

// One element with thousands of attributes is refused before the parser, whose duplicate check compares every
// pair, sees it: the refusal costs less than parsing a harmless text of the same size.
TEST(XmlDom, RefusesAnElementWithTooManyAttributesInLinearTime)
{
    // The running number keeps the names distinct. Repeated names would make the text malformed,
    // and the error would then not be the one about the limit.
    const auto attributes = [](int count)
    {
        QByteArray a;
        for (int i = 0; i < count; ++i)
            a += " a" + QByteArray::number(i) + "=\"1\"";
        return a;
    };
    const int count = 20000;
    // The line break puts the overloaded element on the second line, which the expected message
    // names.
    const QByteArray hostile = "<NFe>\n<infNFe" + attributes(count) + "/>\n</NFe>";
    // Carries the same number of attributes, spread one per element, so neither limit is reached
    // and the parser does its full work.
    QByteArray harmless = "<NFe>\n";
    for (int i = 0; i < count; ++i)
        harmless += "<a" + QByteArray::number(i) + attributes(1) + "/>";
    harmless += "\n</NFe>";
    // Keeps the fastest of three runs, which filters out pauses caused by other processes. The
    // error text is handed back through the reference and stays empty if parsing succeeds.
    const auto timed = [](const QByteArray &text, QString &error)
    {
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 3; ++run)
        {
            QElapsedTimer t;
            t.start();
            try
            {
                TDOVaXmlDocument doc;
                doc.parse(text, QStringLiteral("nota.xml"));
            }
            catch (const EDOVaXmlException &e)
            {
                error = e.Message();
            }
            best = std::min(best, t.nsecsElapsed());
        }
        return best;
    };
    QString hostileError, harmlessError, edgeError;
    const qint64 refused = timed(hostile, hostileError);
    const qint64 parsed = timed(harmless, harmlessError);
    EXPECT_EQ(hostileError, "Arquivo nota.xml: XML com mais de 64 atributos em um elemento (linha 2) não é aceito.");
    EXPECT_EQ(harmlessError, "");
    // The factor of ten leaves room for timing noise. Comparing all pairs of 20000 attributes
    // would take about 200 million comparisons.
    EXPECT_LT(refused, 10 * parsed);
    // Exactly 64 attributes are still accepted, so the limit is inclusive.
    timed("<NFe><infNFe" + attributes(64) + "/></NFe>", edgeError);
    EXPECT_EQ(edgeError, "");
}

// The text is already decoded when it arrives as a QString, so its declaration no longer describes
// the bytes given to the parser. Obeying it would read the two UTF-8 bytes of "ç" as two separate
// characters.
TEST(XmlDom, ForcesUtf8WhateverTheDeclarationSays)
{
    TDOVaXmlDocument doc;
    doc.parse(QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>Ação</r>"));
    EXPECT_EQ(doc.root().textContent(), "Ação");
}

TEST(XmlReaderBase, LoadsFilesInTheirDeclaredCodePage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("latin1.xml");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Here the declaration does count: "ç" and "ã" are the single bytes E7 and E3, which are not
    // valid UTF-8 in this position.
    f.write("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r>A\xE7\xE3o</r>");
    // Closing flushes the data to disk before the reader opens the same path.
    f.close();

    // Shows the order a reader needs: CarregarArquivo takes in the content, then LerXml builds the
    // document from it through CarregarDocumento, and only after that does Document() hold the new
    // tree.
    struct Reader : TDOVaXmlReader
    {
        bool LerXml() override
        {
            CarregarDocumento();
            return true;
        }
    } reader;
    ASSERT_TRUE(reader.CarregarArquivo(path));
    reader.LerXml();
    EXPECT_EQ(reader.Document().root().textContent(), "Ação");

    QBuffer buffer;
    // This source has a UTF-8 byte order mark and no declaration. Using the same reader again also
    // checks that a second load replaces the first.
    buffer.setData("\xEF\xBB\xBF<r>\xC3\xA9</r>");
    buffer.open(QIODevice::ReadOnly);
    reader.CarregarArquivo(buffer);
    reader.LerXml();
    EXPECT_EQ(reader.Document().root().textContent(), "é");

    // A missing file raises an exception, so callers can't rely on the boolean result alone.
    EXPECT_THROW(reader.CarregarArquivo(dir.filePath("missing.xml")), EDOVaException);
}
} // namespace
