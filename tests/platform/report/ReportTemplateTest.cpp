/*
 * Feeds small templates, built in memory, to the report engine and checks what it refuses, what it
 * prints and where it puts it. A test loads a template, gives the report its variables, datasets
 * or callbacks, prepares it, and then reads the prepared items or the error text. Faults in the
 * template must show when it is loaded, while faults in the data appear only in prepare(), with
 * the name of the object concerned. Wrong templates and expressions are tables of cases run by one
 * parameterised test each; layout, barcodes and paper sizes have tests of their own.
 */
#include "ReportTestSupport.h"
#include "platform/db/DbQuery.h"
#include "platform/report/Barcode.h"
#include "platform/report/Report.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace reporttest;

namespace
{
// Builds a template with a single text object in a title band, so it needs no dataset. The text is
// escaped for XML here and callers write plain quotation marks; attributes go in as they are.
QByteArray memoTemplate(const QString &text, const QString &attributes = {})
{
    // Both strings go into one arg() call, which fills the two places at once. In separate calls,
    // a "%1" or "%2" inside the text would be taken for a place to fill.
    return pageTemplate(QStringLiteral("<TfrxReportTitle Name=\"Titulo\" Height=\"30\">"
                                       "<TfrxMemoView Name=\"Memo1\" Left=\"0\" Top=\"0\" Width=\"300\" Height=\"20\" "
                                       "%2 Text=\"%1\"/></TfrxReportTitle>")
                            .arg(text.toHtmlEscaped(), attributes));
}

// Texts of the prepared pages, page by page, in layout order.
QStringList preparedTexts(const report::Report &r)
{
    QStringList out;
    for (const auto &page : r.prepared().pages)
        for (const auto &it : page.items)
            if (it.kind == report::PreparedItem::Kind::Text)
                out << r.prepared().shownText(it);
    return out;
}

// A data band with the product in Memo1 and, in place of %1, the text under test in Memo2. The
// text is inserted unescaped, unlike in memoTemplate, so quotation marks must be passed as &#34;.
const QString OneRowBand =
    QStringLiteral("<TfrxMasterData Name=\"MasterData1\" Top=\"40\" Height=\"20\" DataSetName=\"frxDBDataset1\">"
                   "<TfrxMemoView Name=\"Memo1\" Left=\"0\" Top=\"0\" Width=\"200\" Height=\"20\" "
                   "Text=\"[frxDBDataset1.&#34;produto&#34;]\"/>"
                   "<TfrxMemoView Name=\"Memo2\" Left=\"200\" Top=\"0\" Width=\"200\" Height=\"20\" Text=\"%1\"/>"
                   "</TfrxMasterData>");
} // namespace

struct BadTemplateCase
{
    // Becomes part of the test name, so it takes letters and digits only and may not repeat.
    const char *label;
    QByteArray xml;
    QString error; // part of the reason given
};

class BadTemplate : public ::testing::TestWithParam<BadTemplateCase>
{
};

// A refused template must leave a report that is not loaded and cannot be prepared, so a caller
// that misses the first false is stopped by the second. Only part of the message is compared.
TEST_P(BadTemplate, IsRefusedWithItsReason)
{
    report::Report r;
    EXPECT_FALSE(r.loadFromText(GetParam().xml));
    EXPECT_TRUE(r.errorString().contains(GetParam().error)) << r.errorString().toStdString();
    EXPECT_FALSE(r.isLoaded());
    EXPECT_FALSE(r.prepare());
}

INSTANTIATE_TEST_SUITE_P(
    Templates, BadTemplate,
    ::testing::Values(
        BadTemplateCase{"NotXml", "isto não é xml", QStringLiteral("O arquivo não é um modelo de relatório")},
        BadTemplateCase{"OtherRoot", "<html><body/></html>", QStringLiteral("O arquivo não é um modelo de relatório")},
        BadTemplateCase{"Truncated", "<TfrxReport>\n<TfrxReportPage Name=\"P\">",
                        QStringLiteral("XML mal formado na linha 2, coluna 25.")},
        BadTemplateCase{"NoPage", "<TfrxReport><TfrxDataPage Name=\"Data\"/></TfrxReport>",
                        QStringLiteral("O modelo não tem página de relatório.")},
        BadTemplateCase{"EntityDeclaration", "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x \"aaaa\">]><TfrxReport/>",
                        QStringLiteral("Declarações DTD não são aceitas no modelo.")},
        BadTemplateCase{"ManyAttributes",
                        "<TfrxReport>\n<TfrxReportPage" + QByteArray(" a=\"1\"").repeated(20000) + "/></TfrxReport>",
                        QStringLiteral("Elemento com mais de 64 atributos no modelo (linha 2).")},
        BadTemplateCase{"UnknownBand", pageTemplate(QStringLiteral("<TfrxColumnFooter Name=\"C1\"/>")),
                        QStringLiteral("Banda não suportada: TfrxColumnFooter")},
        BadTemplateCase{"UnknownObject",
                        pageTemplate(QStringLiteral("<TfrxReportTitle Name=\"T\"><TfrxRichView Name=\"Rich1\"/>"
                                                    "</TfrxReportTitle>")),
                        QStringLiteral("Objeto não suportado: TfrxRichView Rich1")},
        BadTemplateCase{"OpenExpression", memoTemplate(QStringLiteral("Total [SUM(<frxDBDataset1.\"v\">)")),
                        QStringLiteral("Expressão sem \"]\"")},
        BadTemplateCase{"UnknownFunction", memoTemplate(QStringLiteral("[ExecutaScript('rm')]")),
                        QStringLiteral("Função desconhecida \"ExecutaScript\"")},
        BadTemplateCase{"DanglingOperator", memoTemplate(QStringLiteral("[1 +]")), QStringLiteral("Fim inesperado")},
        BadTemplateCase{"DeepNesting",
                        memoTemplate(QStringLiteral("[") + QString(5000, u'(') + QStringLiteral("1") +
                                     QString(5000, u')') + QStringLiteral("]")),
                        QStringLiteral("Expressão aninhada demais")},
        BadTemplateCase{"ChildBandsInACycle",
                        pageTemplate(QStringLiteral("<TfrxChild Name=\"C1\" Child=\"C2\"/>"
                                                    "<TfrxChild Name=\"C2\" Child=\"C1\"/>")),
                        QStringLiteral("Bandas filhas em ciclo a partir de C1.")},
        BadTemplateCase{"NegativeBandHeight",
                        pageTemplate(QStringLiteral("<TfrxReportTitle Name=\"T\" Height=\"-5\"/>")),
                        QStringLiteral("Altura negativa na banda T.")},
        BadTemplateCase{"RepeatedName",
                        pageTemplate(QStringLiteral("<TfrxReportTitle Name=\"T\"><TfrxMemoView Name=\"Memo1\"/>"
                                                    "<TfrxMemoView Name=\"memo1\"/></TfrxReportTitle>")),
                        QStringLiteral("Nome repetido no modelo: memo1")},
        BadTemplateCase{"DataBandWithoutDataset",
                        pageTemplate(QStringLiteral("<TfrxMasterData Name=\"MasterData1\" Height=\"20\"/>")),
                        QStringLiteral("Banda de dados MasterData1 sem conjunto de dados (DataSetName).")},
        BadTemplateCase{"GroupWithoutCondition",
                        pageTemplate(QStringLiteral("<TfrxGroupHeader Name=\"GroupHeader1\" Height=\"20\"/>")),
                        QStringLiteral("Cabeçalho de grupo GroupHeader1 sem condição.")},
        BadTemplateCase{"SumOverUnknownBand", memoTemplate(QStringLiteral("[SUM(<frxDBDataset1.\"v\">,MasterData9)]")),
                        QStringLiteral("Objeto Memo1: banda de dados MasterData9 não encontrada.")},
        BadTemplateCase{"PictureOutsideProgramFolder",
                        pageTemplate(QStringLiteral("<TfrxReportTitle Name=\"T\"><TfrxPictureView Name=\"Logo\" "
                                                    "FileLink=\"../../etc/passwd\"/></TfrxReportTitle>")),
                        QStringLiteral("Imagem fora da pasta do programa: ../../etc/passwd")},
        BadTemplateCase{"UnknownBarcode",
                        pageTemplate(QStringLiteral("<TfrxReportTitle Name=\"T\"><TfrxBarCodeView Name=\"B\" "
                                                    "BarType=\"bcCodeMSI\"/></TfrxReportTitle>")),
                        QStringLiteral("Tipo de código de barras não suportado: bcCodeMSI")},
        BadTemplateCase{"TooLarge", QByteArray(report::MaxTemplateBytes + 1, ' '),
                        QStringLiteral("Modelo de relatório grande demais.")}),
    [](const auto &info) { return std::string(info.param.label); });

TEST(ReportTemplate, UnknownFieldDatasetOrVariableIsAClearErrorAndNoPages)
{
    // The texts are well formed, so loading succeeds and the fault shows only when the expression
    // meets the data. The last case multiplies a product name, and its message quotes the values
    // of the first row.
    struct Case
    {
        QString memo2;
        QString error;
    } cases[] = {
        {QStringLiteral("[frxDBDataset1.&#34;xyz&#34;]"),
         QStringLiteral("Objeto Memo2: Campo desconhecido: frxDBDataset1.\"xyz\".")},
        {QStringLiteral("[Outro.&#34;produto&#34;]"),
         QStringLiteral("Objeto Memo2: Conjunto de dados desconhecido: Outro.")},
        {QStringLiteral("[NomeQueNinguemDefiniu]"),
         QStringLiteral("Objeto Memo2: Variável desconhecida: NomeQueNinguemDefiniu.")},
        {QStringLiteral("[frxDBDataset1.&#34;produto&#34; * 2]"),
         QStringLiteral("Objeto Memo2: Valor não numérico na expressão: 'Arroz 5kg' * '2'.")},
    };
    for (const Case &c : cases)
    {
        report::Report r;
        ASSERT_TRUE(r.loadFromText(pageTemplate(OneRowBand.arg(c.memo2)))) << r.errorString().toStdString();
        const auto rows = salesRows();
        r.addDataset(rows.get());
        EXPECT_FALSE(r.prepare());
        EXPECT_EQ(r.errorString(), c.error);
        // A failed run may leave no partial pages, even though Memo1, placed before the faulty
        // Memo2, prints without trouble.
        EXPECT_EQ(r.pageCount(), 0);
    }
}

TEST(ReportTemplate, QueryDatasetThatIsNotOpenIsReported)
{
    // Never opened, so the dataset is known to the report by name but has no records to give.
    db::DbQuery closed;
    report::QueryDataset ds(QStringLiteral("frxDBDataset1"), &closed);
    report::Report r;
    ASSERT_TRUE(r.loadFromText(pageTemplate(OneRowBand.arg(QString()))));
    r.addDataset(&ds);
    EXPECT_FALSE(r.prepare());
    // The band is named and not a memo: the dataset is looked at when the band begins, before its
    // objects are evaluated.
    EXPECT_EQ(r.errorString(),
              QStringLiteral("Objeto MasterData1: O conjunto de dados frxDBDataset1 não está aberto."));
}

// One text and what must be printed for it. The values a and b become the report variables A and
// b, and an unused one stays an invalid QVariant.
struct ExprCase
{
    const char *label;
    QString text;
    QString attributes;
    QVariant a;
    QVariant b;
    QString expected;
};

class Expressions : public ::testing::TestWithParam<ExprCase>
{
};

TEST_P(Expressions, ShowAsTheWindowsDo)
{
    const ExprCase &c = GetParam();
    report::Report r;
    ASSERT_TRUE(r.loadFromText(memoTemplate(c.text, c.attributes))) << r.errorString().toStdString();
    r.setVariable(QStringLiteral("A"), c.a);
    r.setVariable(QStringLiteral("b"), c.b);
    ASSERT_TRUE(r.prepare()) << r.errorString().toStdString();
    // Compared as a whole list, so the single memo must give exactly one text item.
    EXPECT_EQ(preparedTexts(r), QStringList{c.expected});
}

// Takes the pattern in place of %1. A pattern may have percent signs of its own, such as %2.2n,
// because arg() does not look again at what it has inserted.
const QString Numeric = QStringLiteral("DisplayFormat.Kind=\"fkNumeric\" DisplayFormat.FormatStr=\"%1\"");
const QString DateFmt = QStringLiteral("DisplayFormat.Kind=\"fkDateTime\" DisplayFormat.FormatStr=\"%1\"");

// Raw money counts ten-thousandths: 12345000 is 1234,5, and 1234567891 is 123456,7891, printed as
// 123.456,79. MoneyStaysExact takes 0,1 * 3 - 0,3, which in binary floating point leaves a tiny
// remainder and not 0. In Condition, A is 2 and b is 'y', so both sides of the "and" hold. The
// boolean format lists the false text first. A null value prints nothing, but the characters
// around the brackets stay.
INSTANTIATE_TEST_SUITE_P(
    Report, Expressions,
    ::testing::Values(
        ExprCase{"MoneyPattern",
                 QStringLiteral("[A]"),
                 Numeric.arg(QStringLiteral("#,##0.00")),
                 QVariant::fromValue(Money::fromRaw(12345000)),
                 {},
                 QStringLiteral("1.234,50")},
        ExprCase{"PrintfThousands",
                 QStringLiteral("R$ [A]"),
                 Numeric.arg(QStringLiteral("%2.2n")),
                 QVariant::fromValue(Money::fromRaw(1234567891)),
                 {},
                 QStringLiteral("R$ 123.456,79")},
        ExprCase{"PrintfFixed",
                 QStringLiteral("[A]"),
                 Numeric.arg(QStringLiteral("%2.3f")),
                 QVariant::fromValue(Money::fromRaw(12345000)),
                 {},
                 QStringLiteral("1234,500")},
        ExprCase{"BrazilianTextFromAWindow",
                 QStringLiteral("[A]"),
                 Numeric.arg(QStringLiteral("#,##0.00")),
                 QStringLiteral("1.234,5"),
                 {},
                 QStringLiteral("1.234,50")},
        ExprCase{"TextThatIsNoNumber",
                 QStringLiteral("[A]"),
                 Numeric.arg(QStringLiteral("#,##0.00")),
                 QStringLiteral("n/d"),
                 {},
                 QStringLiteral("n/d")},
        ExprCase{"NoFormat", QStringLiteral("[A] / [b]"), QString(), QVariant::fromValue(Money::fromRaw(12345000)),
                 QVariant(2.5), QStringLiteral("1234,5 / 2,5")},
        ExprCase{"MoneyStaysExact", QStringLiteral("[A * 3 - b]"), QString(), QVariant::fromValue(Money::fromRaw(1000)),
                 QVariant::fromValue(Money::fromRaw(3000)), QStringLiteral("0")},
        ExprCase{"Date",
                 QStringLiteral("Emissão: [A]"),
                 DateFmt.arg(QStringLiteral("dd/mm/yyyy")),
                 QDate(2024, 3, 5),
                 {},
                 QStringLiteral("Emissão: 05/03/2024")},
        ExprCase{"DateAndTime",
                 QStringLiteral("[A]"),
                 DateFmt.arg(QStringLiteral("dd/mm/yyyy hh:mm")),
                 QDateTime(QDate(2024, 3, 5), QTime(14, 7)),
                 {},
                 QStringLiteral("05/03/2024 14:07")},
        ExprCase{"DateWithoutFormat",
                 QStringLiteral("[A]"),
                 QString(),
                 QDate(2024, 12, 31),
                 {},
                 QStringLiteral("31/12/2024")},
        ExprCase{"TextJoin", QStringLiteral("[A + ' un.']"), QString(), 2, {}, QStringLiteral("2 un.")},
        ExprCase{"QuoteInsideText", QStringLiteral("['D''Ávila']"), QString(), {}, {}, QStringLiteral("D'Ávila")},
        ExprCase{"Condition", QStringLiteral("[IIF((A > 1) and not (b = 'x'), 'maior', 'menor')]"), QString(), 2,
                 QStringLiteral("y"), QStringLiteral("maior")},
        ExprCase{"Boolean",
                 QStringLiteral("[A]"),
                 QStringLiteral("DisplayFormat.Kind=\"fkBoolean\" "
                                "DisplayFormat.FormatStr=\"Não,Sim\""),
                 true,
                 {},
                 QStringLiteral("Sim")},
        ExprCase{"LiteralOnly", QStringLiteral("[A] é [b]"), QStringLiteral("AllowExpressions=\"False\""), 1, 2,
                 QStringLiteral("[A] é [b]")},
        ExprCase{"NullShowsNothing",
                 QStringLiteral("<[A]>"),
                 Numeric.arg(QStringLiteral("#,##0.00")),
                 QVariant(),
                 {},
                 QStringLiteral("<>")}),
    [](const auto &info) { return std::string(info.param.label); });

// "A / 0" is correct syntax, so the template loads; the error comes only when prepare() evaluates
// it.
TEST(ReportTemplate, DivisionByZeroIsAnError)
{
    report::Report r;
    ASSERT_TRUE(r.loadFromText(memoTemplate(QStringLiteral("[A / 0]"))));
    r.setVariable(QStringLiteral("A"), 10);
    EXPECT_FALSE(r.prepare());
    EXPECT_EQ(r.errorString(), QStringLiteral("Objeto Memo1: Divisão por zero."));
}

TEST(ReportTemplate, WindowValuesAreAskedInLayoutOrderForEveryRecord)
{
    // A window that hands each record's fields one after the other relies on this order.
    const QByteArray xml = pageTemplate(QStringLiteral(
        "<TfrxMasterData Name=\"MasterData1\" Height=\"20\" DataSetName=\"frxUserDataSet1\">"
        "<TfrxMemoView Name=\"M1\" Left=\"0\" Width=\"100\" Height=\"20\" Text=\"[element1]\"/>"
        "<TfrxMemoView Name=\"M2\" Left=\"100\" Width=\"100\" Height=\"20\" Text=\"[element2]\"/>"
        "<TfrxMemoView Name=\"M3\" Left=\"200\" Width=\"100\" Height=\"20\" Text=\"[frxUserDataSet1.&#34;cor&#34;]\"/>"
        "</TfrxMasterData>"));
    report::Report r;
    ASSERT_TRUE(r.loadFromText(xml)) << r.errorString().toStdString();
    report::UserDataset ds(QStringLiteral("frxUserDataSet1"));
    // Two records, numbered from 0 by RecNo().
    ds.setRecordCount(2);
    QStringList asked;
    // Answers only names that begin with "element" and returns no value for others. Each question
    // is noted with the record current at that moment, which shows the order as well as the count.
    r.onGetValue = [&](const QString &name) -> std::optional<QVariant>
    {
        if (!name.startsWith(QLatin1String("element")))
            return std::nullopt;
        asked << QStringLiteral("%1@%2").arg(name).arg(ds.RecNo());
        return QStringLiteral("%1-%2").arg(name).arg(ds.RecNo());
    };
    // The dataset has its own callback for its fields, so "cor" is noted here and not in the
    // report's callback. Both write to the same list, which makes their order comparable.
    ds.onGetValue = [&](const QString &field)
    {
        asked << QStringLiteral("%1@%2").arg(field).arg(ds.RecNo());
        return QVariant(ds.RecNo() == 0 ? QStringLiteral("azul") : QStringLiteral("verde"));
    };
    r.addDataset(&ds);
    ASSERT_TRUE(r.prepare()) << r.errorString().toStdString();
    // Equality of the whole list also means that each value is asked for once per record. A second
    // evaluation, say to measure the text first, would put a callback that hands out values one by
    // one out of step.
    EXPECT_EQ(asked, (QStringList{"element1@0", "element2@0", "cor@0", "element1@1", "element2@1", "cor@1"}));
    EXPECT_EQ(preparedTexts(r), (QStringList{"element1-0", "element2-0", "azul", "element1-1", "element2-1", "verde"}));
}

TEST(ReportTemplate, WindowHidesObjectsByNameAndBeforePrintSeesEveryObject)
{
    report::Report r;
    ASSERT_TRUE(r.loadFromText(pageTemplate(OneRowBand.arg(QStringLiteral("[frxDBDataset1.&#34;valor&#34;]")))));
    const auto rows = salesRows();
    r.addDataset(rows.get());
    // Names are found without regard to case: "memo2" finds Memo2.
    ASSERT_NE(r.findObject(QStringLiteral("memo2")), nullptr);
    EXPECT_EQ(r.findObject(QStringLiteral("Memo9")), nullptr);
    r.findObject(QStringLiteral("Memo2"))->setVisible(false);
    QStringList seen;
    // Runs while rows stands on the record being laid out, so its "loja" is the store of that
    // record. Visibility is set both ways each time, so a product hidden for store 02 does not
    // affect the next record.
    r.onBeforePrint = [&](report::ReportComponent &c)
    {
        seen << c.name();
        // Hides the products of store 02 only, as a window's before-print handler does.
        if (c.name() == QLatin1String("Memo1"))
            c.setVisible(rows->value(QStringLiteral("loja")).toString() != QLatin1String("02"));
    };
    ASSERT_TRUE(r.prepare()) << r.errorString().toStdString();
    // The product of store 02 is missing because of the handler, and the values in Memo2 because
    // that object was hidden before preparing.
    EXPECT_EQ(preparedTexts(r), (QStringList{"Arroz 5kg", "Feijão 1kg"}));
    EXPECT_EQ(seen.count(QStringLiteral("MasterData1")), 3);
    // A hidden object is still passed to the handler, once for each of the three records, so a
    // handler can show it again.
    EXPECT_EQ(seen.count(QStringLiteral("Memo2")), 3);
}

// Three records fill two columns. The second column begins at 180 + 20 = 200, so its text is at
// 200 + 4 = 204; the third record goes back to the first column one band lower, at 100 + 4 = 104.
// The page margins are 0, so these are the template's own numbers.
TEST(ReportTemplate, LabelColumnsFillAcrossThenDown)
{
    const QByteArray xml = pageTemplate(
        QStringLiteral("<TfrxMasterData Name=\"Etiqueta\" Height=\"100\" Columns=\"2\" ColumnWidth=\"180\" "
                       "ColumnGap=\"20\" DataSetName=\"frxDBDataset1\">"
                       "<TfrxMemoView Name=\"Desc\" Left=\"4\" Top=\"4\" Width=\"170\" Height=\"20\" "
                       "Text=\"[frxDBDataset1.&#34;produto&#34;]\"/></TfrxMasterData>"),
        QStringLiteral("LeftMargin=\"0\" TopMargin=\"0\""));
    report::Report r;
    ASSERT_TRUE(r.loadFromText(xml)) << r.errorString().toStdString();
    const auto rows = salesRows();
    r.addDataset(rows.get());
    ASSERT_TRUE(r.prepare()) << r.errorString().toStdString();
    const auto &items = r.prepared().pages.at(0).items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].rect.topLeft(), QPointF(4, 4));
    EXPECT_EQ(items[1].rect.topLeft(), QPointF(204, 4));
    EXPECT_EQ(items[2].rect.topLeft(), QPointF(4, 104));
}

TEST(ReportTemplate, StretchedBandGrowsWithItsTextAndPushesTheNextBand)
{
    const QString longText(400, u'x');
    // arg() fills the three %1 places together, which gives 90 words in a column 200 px wide: far
    // more than the 20 px of the band can hold.
    const QByteArray xml = pageTemplate(
        QStringLiteral(
            "<TfrxReportTitle Name=\"T\" Height=\"20\" Stretched=\"True\">"
            "<TfrxMemoView Name=\"Obs\" Width=\"200\" Height=\"20\" StretchMode=\"smActualHeight\" Text=\"%1 %1 %1\"/>"
            "</TfrxReportTitle><TfrxReportSummary Name=\"S\" Top=\"50\" Height=\"20\">"
            "<TfrxMemoView Name=\"Fim\" Width=\"200\" Height=\"20\" Text=\"fim\"/></TfrxReportSummary>")
            .arg(QStringLiteral("palavra ").repeated(30)));
    report::Report r;
    ASSERT_TRUE(r.loadFromText(xml)) << r.errorString().toStdString();
    ASSERT_TRUE(r.prepare()) << r.errorString().toStdString();
    const auto &items = r.prepared().pages.at(0).items;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_GT(items[0].rect.height(), 100);
    // The summary follows the real end of the title band. Its Top of 50 in the template only
    // places it in the design.
    EXPECT_DOUBLE_EQ(items[1].rect.top(), items[0].rect.bottom());
}

TEST(ReportTemplate, PreparingWithoutClearingAddsPagesAndMarginsCanBeChanged)
{
    report::Report r;
    ASSERT_TRUE(r.loadFromText(memoTemplate(QStringLiteral("nota"))));
    ASSERT_TRUE(r.prepare());
    const double left = r.prepared().pages[0].items[0].rect.left();
    // The base template has a margin of 10 mm, and the object's own Left is 0.
    EXPECT_NEAR(left, 10 * report::PixelsPerMm, 0.001);
    // Changes the loaded template and not the pages already prepared, so only the next run uses 8
    // mm.
    r.templatePage(0)->marginsMm.setLeft(8);
    // With false, the earlier page is kept and the new one goes after it. The plain call further
    // down clears first, which brings the count back to 1.
    ASSERT_TRUE(r.prepare(false));
    ASSERT_EQ(r.pageCount(), 2);
    EXPECT_NEAR(r.prepared().pages[1].items[0].rect.left(), 8 * report::PixelsPerMm, 0.001);
    ASSERT_TRUE(r.prepare());
    EXPECT_EQ(r.pageCount(), 1);
}

TEST(ReportTemplate, BarcodesDrawBarsAndABadCodeShowsItsText)
{
    // The two codes get their content in different ways: Expression is evaluated as it stands,
    // while Text needs brackets around the variable. Zero margins make page pixels equal template
    // positions.
    const QByteArray xml = pageTemplate(
        QStringLiteral(
            "<TfrxReportTitle Name=\"T\" Height=\"120\">"
            "<TfrxBarCodeView Name=\"Ean\" Left=\"0\" Top=\"0\" Width=\"200\" Height=\"60\" BarType=\"bcCodeEAN13\" "
            "Expression=\"A\"/>"
            "<TfrxBarCodeView Name=\"Ruim\" Left=\"300\" Top=\"0\" Width=\"200\" Height=\"60\" BarType=\"bcCodeEAN13\" "
            "Text=\"[b]\"/></TfrxReportTitle>"),
        QStringLiteral("LeftMargin=\"0\" TopMargin=\"0\""));
    report::Report r;
    ASSERT_TRUE(r.loadFromText(xml)) << r.errorString().toStdString();
    // Twelve digits are enough for EAN-13, whose thirteenth is a check digit worked out from the
    // others.
    r.setVariable(QStringLiteral("A"), QStringLiteral("789123456789"));
    r.setVariable(QStringLiteral("b"), QStringLiteral("ABC"));
    ASSERT_TRUE(r.prepare()) << r.errorString().toStdString();
    const auto &items = r.prepared().pages.at(0).items;
    ASSERT_EQ(items.size(), 2u);
    ASSERT_TRUE(items[0].barcode);
    EXPECT_FALSE(items[0].barcode->isEmpty());
    // Letters cannot be an EAN-13. The item is still there, with an empty symbol and its text
    // kept, and prepare() does not fail because of it.
    EXPECT_TRUE(items[1].barcode->isEmpty());
    EXPECT_EQ(items[1].text, QStringLiteral("ABC"));

    const QImage page = r.prepared().pageImage(0, 1.0);
    int dark = 0;
    // Walks along one row of pixels, 20 px down, through the 200 px of the good symbol. More than
    // 40 dark ones means real bars and not just a frame or a caption.
    for (int x = 0; x < 200; ++x)
        dark += qGray(page.pixel(x, 20)) < 100 ? 1 : 0;
    EXPECT_GT(dark, 40); // bars across the symbol

    const QImage qr = report::barcodeImage(
        report::BarcodeType::QrCode, QStringLiteral("https://nfe.fazenda.sp.gov.br/qrcode?p=3524"), QSize(120, 120));
    ASSERT_FALSE(qr.isNull());
    // Less than twice 255 means that the centre and the point near the corner are not both white.
    EXPECT_LT(qGray(qr.pixel(60, 60)) + qGray(qr.pixel(10, 10)), 2 * 255);
}

TEST(ReportTemplate, PaperSizesAreTakenAsOrientedUnlessTheOrientationSaysOtherwise)
{
    // The orientation swaps width and height only when they contradict it: 210 x 297 as landscape
    // becomes 297 x 210, while 297 x 210 stays. Without an orientation, a label of 105 x 35 keeps
    // its sizes as written.
    struct Case
    {
        QString attributes;
        QSizeF expected;
    } cases[] = {
        {QStringLiteral("PaperWidth=\"105\" PaperHeight=\"35\""), QSizeF(105, 35)},
        {QStringLiteral("PaperWidth=\"210\" PaperHeight=\"297\" Orientation=\"poLandscape\""), QSizeF(297, 210)},
        {QStringLiteral("PaperWidth=\"297\" PaperHeight=\"210\" Orientation=\"poLandscape\""), QSizeF(297, 210)},
        {QStringLiteral("PaperWidth=\"297\" PaperHeight=\"210\" Orientation=\"poPortrait\""), QSizeF(210, 297)},
    };
    for (const Case &c : cases)
    {
        report::Report r;
        // Written out here because the attributes under test belong to the page element. The page
        // has no bands, and preparing it must still give one page to measure.
        const QByteArray xml =
            QStringLiteral("<TfrxReport><TfrxReportPage Name=\"P\" %1/></TfrxReport>").arg(c.attributes).toUtf8();
        ASSERT_TRUE(r.loadFromText(xml)) << r.errorString().toStdString();
        ASSERT_TRUE(r.prepare());
        EXPECT_EQ(r.prepared().pages.at(0).sizeMm, c.expected) << c.attributes.toStdString();
    }
}

TEST(ReportTemplate, ADestroyedDatasetOrAFailingCallbackIsAnErrorNotACrash)
{
    report::Report r;
    ASSERT_TRUE(r.loadFromText(pageTemplate(OneRowBand.arg(QStringLiteral("[element1]")))));
    {
        // The block ends the dataset's life while the report still has it registered by pointer.
        auto gone = salesRows();
        r.addDataset(gone.get());
    }
    // The report has to notice the destruction by itself, as nothing here unregisters the dataset.
    // Preparing then reports it as unknown.
    EXPECT_EQ(r.dataset(QStringLiteral("frxDBDataset1")), nullptr);
    EXPECT_FALSE(r.prepare());
    EXPECT_EQ(r.errorString(), QStringLiteral("Objeto MasterData1: Conjunto de dados desconhecido: frxDBDataset1."));

    const auto rows = salesRows();
    // Registered under the same name as the destroyed one, so the band has its data again and the
    // next failure can come only from the callback.
    r.addDataset(rows.get());
    // prepare() must catch the exception, put the name of the object being evaluated before its
    // text, and return false with no pages. Memo1 asks for a field and passes, so the error
    // belongs to Memo2.
    r.onGetValue = [](const QString &) -> std::optional<QVariant> { throw std::runtime_error("falha na janela"); };
    EXPECT_FALSE(r.prepare());
    EXPECT_EQ(r.errorString(), QStringLiteral("Objeto Memo2: falha na janela"));
    EXPECT_EQ(r.pageCount(), 0);
}
