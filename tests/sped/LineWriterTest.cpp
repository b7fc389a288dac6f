/*
 * Exercises the writer of delimited SPED lines, from a single field to the bytes of the file.
 * Fields are first formatted one by one from a table of cases, then under several locales, and a
 * sweep of doubles is compared with a slower reference rule. Further tests follow a line through
 * Add into the Conteudo buffer and on through WriteBuffer to a file or an attached output,
 * including errors, reset and reload. The last ones cover the field tables' text path and the
 * reading of dates. Messages are observed through the OnError hook, which a test must set before
 * the call that reports.
 */
#include "platform/sys/DecimalDigits.h"
#include "sped/txt/DOVaSped.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryDir>
#include <clocale>
#include <gtest/gtest.h>
#include <cmath>
#include <random>
#include "support/TestFiles.h"

namespace
{
using testfiles::readBytes;

// A writer set as both file components set their blocks.
struct Writer : TDOVaTXTClass
{
    // These three settings shape nearly all expected texts below. A case that needs another mask
    // changes its own writer, and "#" in place of "#0.00" turns 12.3 into 1230, with the decimals
    // implied.
    Writer()
    {
        Delimitador = QStringLiteral("|");
        CurMascara = QStringLiteral("#0.00");
        TrimString = true;
    }
};

// One formatter call with its expected text. The cases pin down two rounding rules that must not
// be merged: LFill with a mask sends ties to the even digit, so 0.025 gives 0,02, while DFill
// rounds halves away from zero and gives 0,03. DFill judges the binary value, so 2.675, stored
// slightly below the half, gives 2,67. Money::fromRaw counts ten-thousandths: raw 15 is 0.0015 and
// becomes 0,002 at three decimals.
struct Case
{
    const char *name;
    // Receives the writer by reference so that a case can change its settings before formatting.
    std::function<QString(Writer &)> format;
    const char *expected;
};

// clang-format off
const Case kCases[] = {
    {"text cut to size", [](Writer &w) { return w.LFill(QStringLiteral("ABCDEF"), 3); }, "|ABC"},
    {"text left-filled", [](Writer &w) { return w.LFill(QStringLiteral("7"), 3); }, "|007"},
    {"empty text", [](Writer &w) { return w.LFill(QString()); }, "|"},
    {"empty text filled", [](Writer &w) { return w.LFill(QString(), 5); }, "|00000"},
    {"empty text allowed", [](Writer &w) { return w.LFill(QString(), 5, true); }, "|"},
    {"text trimmed", [](Writer &w) { return w.LFill(QStringLiteral("  a b  ")); }, "|a b"},
    {"blanks only", [](Writer &w) { return w.LFill(QStringLiteral("   ")); }, "|"},
    {"blanks only filled", [](Writer &w) { return w.LFill(QStringLiteral("   "), 3); }, "|000"},
    {"accents kept", [](Writer &w) { return w.LFill(QStringLiteral("AÇÚCAR")); }, "|AÇÚCAR"},
    {"integer empty allowed", [](Writer &w) { return w.LFill(0, 0, true); }, "|"},
    {"integer zero", [](Writer &w) { return w.LFill(0); }, "|0"},
    {"integer filled", [](Writer &w) { return w.LFill(5, 7); }, "|0000005"},
    {"negative integer filled", [](Writer &w) { return w.LFill(-5, 3); }, "|0-5"},
    {"integer cut", [](Writer &w) { return w.LFill(123456, 3); }, "|123"},
    {"money mask", [](Writer &w) { return w.LFill(1234.5, 0); }, "|1234,50"},
    {"mask ties to even down", [](Writer &w) { return w.LFill(0.025, 0); }, "|0,02"},
    {"mask ties to even up", [](Writer &w) { return w.LFill(0.015, 0); }, "|0,02"},
    {"mask negative", [](Writer &w) { return w.LFill(-0.5, 0); }, "|-0,50"},
    {"mask zero allowed", [](Writer &w) { return w.LFill(0.0, 0, 2, true); }, "|"},
    {"mask zero", [](Writer &w) { return w.LFill(0.0, 0); }, "|0,00"},
    {"mask no thousands", [](Writer &w) { return w.LFill(1234567.891, 0); }, "|1234567,89"},
    {"money value", [](Writer &w) { return w.LFill(Money::fromRaw(123456789), 0); }, "|12345,68"},
    {"negative rounding to zero", [](Writer &w) { return w.LFill(-0.001, 0); }, "|0,00"},
    {"own mask", [](Writer &w) { return w.LFill(1.5, 0, 2, false, u'0', QStringLiteral("#0.000")); }, "|1,500"},
    {"own mask beyond four decimals", [](Writer &w) { return w.LFill(Money::fromRaw(12345), 0, 2, false, u'0', QStringLiteral("#0.00000")); }, "|1,23450"},
    {"implied decimals", [](Writer &w) { w.CurMascara = QStringLiteral("#"); return w.LFill(12.3, 0, 2); }, "|1230"},
    {"implied decimals filled", [](Writer &w) { w.CurMascara = QStringLiteral("#"); return w.LFill(12.3, 6, 2); }, "|001230"},
    {"implied decimals rounding to zero", [](Writer &w) { w.CurMascara = QStringLiteral("#"); return w.LFill(0.004, 0, 2, true); }, "|"},
    {"dfill", [](Writer &w) { return w.DFill(1.5, 2); }, "|1,50"},
    {"dfill half away", [](Writer &w) { return w.DFill(2.5, 0); }, "|3"},
    {"dfill 0.025", [](Writer &w) { return w.DFill(0.025, 2); }, "|0,03"},
    {"dfill six decimals", [](Writer &w) { return w.DFill(0.1234567, 6); }, "|0,123457"},
    {"dfill zero allowed", [](Writer &w) { return w.DFill(0.0, 2, true); }, "|"},
    {"dfill negative", [](Writer &w) { return w.DFill(-1234.5678, 3); }, "|-1234,568"},
    {"dfill money", [](Writer &w) { return w.DFill(Money::fromRaw(15), 3); }, "|0,002"},
    {"dfill large", [](Writer &w) { return w.DFill(98765432.1, 2); }, "|98765432,10"},
    {"dfill binary just below a half", [](Writer &w) { return w.DFill(2.675, 2); }, "|2,67"},
    {"dfill exact half", [](Writer &w) { return w.DFill(0.125, 2); }, "|0,13"},
    {"dfill negative exact half", [](Writer &w) { return w.DFill(-0.125, 2); }, "|-0,13"},
    {"dfill beyond exact integers", [](Writer &w) { return w.DFill(123456789012345.67, 2); }, "|123456789012345,67"},
    {"mask four decimals", [](Writer &w) { return w.LFill(Money::fromRaw(-16500), 0, 2, false, u'0', QStringLiteral("#0.0000")); }, "|-1,6500"},
    {"mask thousands", [](Writer &w) { return w.LFill(Money::fromRaw(12345678900), 0, 2, false, u'0', QStringLiteral("#,##0.00")); }, "|1.234.567,89"},
    {"vdfill null", [](Writer &w) { return w.VDFill(QVariant(), 2); }, "|"},
    {"vdfill zero written", [](Writer &w) { return w.VDFill(QVariant(0.0), 2); }, "|0,00"},
    {"vdfill money", [](Writer &w) { return w.VDFill(QVariant::fromValue(Money(18)), 4); }, "|18,0000"},
    {"vlfill null", [](Writer &w) { return w.VLFill(QVariant()); }, "|"},
    {"vlfill number", [](Writer &w) { return w.VLFill(QVariant(18)); }, "|18,00"},
    {"date", [](Writer &w) { return w.LFill(QDate(2024, 1, 31)); }, "|31012024"},
    {"zero date allowed", [](Writer &w) { return w.LFill(QDate()); }, "|"},
    {"zero date not allowed", [](Writer &w) { return w.LFill(QDate(), QStringLiteral("ddmmyyyy"), false); }, "|30121899"},
    {"rfill", [](Writer &w) { return w.RFill(QStringLiteral("AB"), 4); }, "|AB  "},
    {"rfill question marks", [](Writer &w) { return w.RFill(QStringLiteral("A B"), 5, u'?'); }, "|A?B??"},
    {"delimiter removed when asked", [](Writer &w) { w.SetReplaceDelimitador(true); return w.LFill(QStringLiteral("A|B")); }, "|AB"},
    {"delimiter never written", [](Writer &w) { return w.LFill(QStringLiteral("A|B")); }, "|A B"},
    {"line breaks never written", [](Writer &w) { return w.LFill(QStringLiteral("Rua 1\r\nFundos\nB\rC")); }, "|Rua 1 Fundos B C"},
    {"trailing line break trimmed", [](Writer &w) { return w.LFill(QStringLiteral("ABC\r\n")); }, "|ABC"},
    {"delimiter in right-filled text", [](Writer &w) { return w.RFill(QStringLiteral("A|B"), 4); }, "|A B "},
    // widths count the file's characters: an emoji is one "?", a letter the file lacks its folded form
    {"emoji cut as one character", [](Writer &w) { return w.LFill(QStringLiteral("🎂AB"), 2); }, "|?A"},
    {"emoji filled as one character", [](Writer &w) { return w.RFill(QStringLiteral("🎂"), 3); }, "|?  "},
    {"folded before cut", [](Writer &w) { return w.RFill(QStringLiteral("Łódź\t€"), 6); }, "|Lódz €"},
};
// clang-format on

class Formatters : public ::testing::TestWithParam<Case>
{
};

TEST_P(Formatters, WriteTheFieldByteExact)
{
    // A new writer for each case keeps a changed mask or delimiter setting from reaching the next
    // one.
    Writer w;
    EXPECT_EQ(GetParam().format(w), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(LineWriter, Formatters, ::testing::ValuesIn(kCases),
                         [](const auto &info) {
                             // Test names in GoogleTest may hold only letters, digits and
                             // underscores, so "dfill 0.025" becomes "dfill_0_025". They must also
                             // be unique, so two case names may not differ in blanks or
                             // punctuation alone.
                             QString n = QString::fromLatin1(info.param.name);
                             n.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QStringLiteral("_"));
                             return n.toStdString();
                         });

// The process locale plays no part: a Brazilian or a C locale gives the same bytes.
TEST(LineWriter, FormatsAlikeUnderEveryLocale)
{
    // Keeps the default locale of Qt, which is shared by the whole process and would otherwise
    // leak into later tests.
    const QLocale saved;
    QStringList results;
    for (const char *name : {"C", "pt_BR", "en_US", "de_DE"})
    {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        // Qt's default and the C library's locale are separate settings, so both are changed.
        // Where the system lacks the named locale, setlocale leaves the current one in place and
        // the pass still covers Qt's side.
        std::setlocale(LC_ALL, (QString::fromLatin1(name) + QStringLiteral(".UTF-8")).toLatin1().constData());
        Writer w;
        // Joins a masked double, a DFill, a Money, a variant and a date, so that each formatting
        // path runs under each locale. Raw -5000 is -0.5 and must read -0,50 throughout.
        results << w.LFill(1234.5, 0) + w.DFill(0.1234567, 6) + w.LFill(Money::fromRaw(-5000), 0) +
                       w.VLFill(QVariant(2.5)) + w.LFill(QDate(2024, 2, 29));
    }
    QLocale::setDefault(saved);
    std::setlocale(LC_ALL, "C");
    for (const QString &r : results)
        EXPECT_EQ(r, QStringLiteral("|1234,50|0,123457|-0,50|2,50|29022024"));
}

// The type of the variant decides, not its content: a string holding "18" is refused although it
// could be converted.
TEST(LineWriter, VariantThatIsNotANumberStopsTheWriting)
{
    Writer w;
    try
    {
        w.VLFill(QVariant(QStringLiteral("18")));
        // Reached only when nothing was thrown, so a silent acceptance fails the test.
        FAIL();
    }
    catch (const EDOVaTXTClassErro &e)
    {
        EXPECT_EQ(e.message(), QStringLiteral("Parâmetro \"Value\" não possui um valor numérico."));
    }
}

TEST(LineWriter, ReplacedTextIsNotedAndReported)
{
    Writer w;
    QStringList reported;
    w.OnError = [&](const QString &m) { reported << m; };
    EXPECT_EQ(w.LFill(QStringLiteral("CAFE|500G")), QStringLiteral("|CAFE 500G"));
    EXPECT_EQ(w.LFill(QStringLiteral("sem ajuste")), QStringLiteral("|sem ajuste"));
    // Stops the test if the note is missing, because the next check reads element 0. The size of 1
    // also shows that the second, unchanged text left no note.
    ASSERT_EQ(w.AjustesTexto.size(), 1);
    EXPECT_EQ(w.AjustesTexto[0],
              QStringLiteral("Texto com delimitador ou quebra de linha ajustado: \"CAFE|500G\" gravado como \"CAFE 500G\"."));
    EXPECT_EQ(reported, w.AjustesTexto);
}

// Add returns the index of the stored line, or -1 when an empty or blank text is skipped. The
// second stored line gets index 1, so skipped texts use up no position. Passing false leaves out
// the closing delimiter.
TEST(LineWriter, AddClosesLinesAndSkipsEmptyOnes)
{
    Writer w;
    EXPECT_EQ(w.Add(QStringLiteral("|0190|UN|Unidade")), 0);
    EXPECT_EQ(w.Add(QString()), -1);
    EXPECT_EQ(w.Add(QStringLiteral("   ")), -1);
    EXPECT_EQ(w.Add(QStringLiteral("|0190|KG|Quilo"), false), 1);
    EXPECT_EQ(w.Conteudo, QStringList({"|0190|UN|Unidade|", "|0190|KG|Quilo"}));
}

TEST(LineWriter, BufferFlushesAtItsSizeAndAppendsInWindows1252WithCrLf)
{
    QTemporaryDir dir;
    Writer w;
    w.SetNomeArquivo(dir.filePath(QStringLiteral("f.txt")));
    // With a limit of two lines, the first Add must not touch the disk, and the second writes both
    // lines and empties the buffer.
    w.SetLinhasBuffer(2);
    w.Add(QStringLiteral("|0190|UN|Unidade"));
    EXPECT_FALSE(QFile::exists(w.NomeArquivo()));
    w.Add(QStringLiteral("|0200|1|AÇÚCAR €"));
    EXPECT_TRUE(w.Conteudo.isEmpty());
    w.Add(QStringLiteral("|0200|2|中"));
    // The third line is below the limit and would stay in memory without this call. It has to be
    // appended to the two lines already in the file, not replace them.
    w.WriteBuffer();
    // The literal is split after \xda because the C and A that follow are hex digits and would be
    // taken into the escape. In Windows-1252 the euro sign is byte 80 hex; a character without a
    // code there becomes "?".
    EXPECT_EQ(readBytes(w.NomeArquivo()),
              QByteArray("|0190|UN|Unidade|\r\n|0200|1|A\xc7\xda" "CAR \x80|\r\n|0200|2|?|\r\n"));
}

TEST(LineWriter, UnbufferedWriterKeepsItsLinesAfterAFlush)
{
    QTemporaryDir dir;
    Writer w;
    w.SetNomeArquivo(dir.filePath(QStringLiteral("f.txt")));
    // Flushing with no lines still creates the file, with no content.
    w.WriteBuffer();
    EXPECT_TRUE(QFile::exists(w.NomeArquivo()));
    EXPECT_EQ(readBytes(w.NomeArquivo()), QByteArray());
    w.Add(QStringLiteral("|9999|1"));
    w.WriteBuffer();
    // Without a buffer limit the lines stay in Conteudo after being written, so code that needs an
    // empty list must clear it.
    EXPECT_EQ(w.Conteudo.size(), 1);
    // A negative limit is stored as 0.
    w.SetLinhasBuffer(-3);
    EXPECT_EQ(w.LinhasBuffer(), 0);
}

TEST(LineWriter, FileErrorsRaiseAndKeepTheBuffer)
{
    Writer w;
    w.Add(QStringLiteral("|0000"));
    try
    {
        w.WriteBuffer();
        FAIL();
    }
    catch (const EDOVaTXTClassErro &e)
    {
        EXPECT_EQ(e.message(), QStringLiteral("\"NomeArquivo\" não especificado"));
    }
    try
    {
        w.LoadFromFile();
        FAIL();
    }
    catch (const EDOVaTXTClassErro &e)
    {
        EXPECT_EQ(e.message(), QStringLiteral("\"Nome do Arquivo\" não especificado"));
    }
    // The name is now set but its folder does not exist, so the failure comes from the file
    // itself. The line must survive both failed flushes, or its data would be lost before the
    // caller could correct the path.
    w.SetNomeArquivo(QStringLiteral("/nonexistent-folder/f.txt"));
    EXPECT_THROW(w.WriteBuffer(), EDOVaTXTClassErro);
    EXPECT_EQ(w.Conteudo, QStringList{"|0000|"});
}

TEST(LineWriter, ResetDeletesTheFileAndLoadReadsItBack)
{
    QTemporaryDir dir;
    Writer w;
    w.SetNomeArquivo(dir.filePath(QStringLiteral("f.txt")));
    w.Add(QStringLiteral("|0150|Açaí"));
    w.WriteBuffer();
    // The unbuffered writer still holds the line after the flush. Clearing it makes sure that what
    // is compared below came from the file, accents included.
    w.Conteudo.clear();
    w.LoadFromFile();
    EXPECT_EQ(w.Conteudo, QStringList{"|0150|Açaí|"});
    w.Reset();
    EXPECT_TRUE(w.Conteudo.isEmpty());
    EXPECT_FALSE(QFile::exists(w.NomeArquivo()));
}

TEST(LineWriter, ChecksGoToTheHookOnly)
{
    Writer w;
    w.Check(true, QStringLiteral("nunca"));
    // A failed check with no hook set is dropped without an exception, so checking never
    // interrupts the writing.
    w.Check(false, QStringLiteral("sem gancho"));
    QStringList got;
    w.OnError = [&](const QString &m) { got << m; };
    // The arguments replace the %s marks from left to right.
    w.Check(false, QStringLiteral("(0-0000) O CNPJ \"%s\" de %s"), {QStringLiteral("1"), QStringLiteral("X")});
    EXPECT_EQ(got, QStringList{"(0-0000) O CNPJ \"1\" de X"});
}

TEST(LineWriter, FlushesGoToTheAttachedOutput)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("f.txt"));
    QSaveFile out(path);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    Writer w;
    w.SetNomeArquivo(path);
    w.setOutput(&out);
    w.Add(QStringLiteral("|0001|0"));
    w.WriteBuffer();
    // QSaveFile writes to a temporary file and puts it under the final name at commit. A file at
    // the path now would mean that the writer had opened it by name and passed over the attached
    // output.
    EXPECT_FALSE(QFile::exists(path));
    ASSERT_TRUE(out.commit());
    EXPECT_EQ(readBytes(path), QByteArray("|0001|0|\r\n"));
}

TEST(BlockBase, ClearingEmptiesTheBuffer)
{
    TDOVaSPED b;
    b.Add(QStringLiteral("x"));
    b.LimpaRegistros();
    EXPECT_TRUE(b.Conteudo.isEmpty());
}

// The digits of a double: its first 18 significant digits rounded half away from zero at the decimals asked. The
// writer takes a shortcut away from halves; a sweep of values, many of them at or next to a half, must agree with
// the digit-by-digit rule.
QString referencia(double v, int d)
{
    // Takes 18 significant digits, then rounds them in place at d decimals. The steps below read
    // the rounded digits, so their order matters.
    decimal::Digits digits = decimal::digitsOf(v, 18);
    decimal::roundHalfUp(digits, d);
    // A value below one may have no integer digits, and the field still needs a "0" before the
    // comma.
    const QString inteira = digits.intDigits.isEmpty() ? QStringLiteral("0") : digits.intDigits;
    const QString texto = d > 0 ? inteira + u',' + digits.fracDigits : inteira;
    // The sign is decided after rounding: -0.001 at two decimals is written 0,00, without a minus.
    return (digits.negative && !decimal::isZero(digits) ? QStringLiteral("|-") : QStringLiteral("|")) + texto;
}

TEST(LineWriter, DecimalsAgreeWithTheDigitByDigitRule)
{
    Writer w;
    // The fixed seed gives the same values again in each run of a build, so a failure can be
    // repeated.
    std::mt19937_64 rng(20241031);
    std::uniform_int_distribution<int> decimais(0, 6), escala(0, 12);
    for (int i = 0; i < 20000; ++i)
    {
        const int d = decimais(rng);
        // The exponent runs from -3 to 9, so magnitudes go from 0.001 up to a thousand million.
        const double mag = std::pow(10.0, escala(rng) - 3);
        double v = std::uniform_real_distribution<double>(-mag, mag)(rng);
        // With d = 2, a value of 2.678 gives floor(267.8) + 0.5 = 267.5, hence 2.675. It is then
        // moved to the next double, upwards when i % 4 is 1 and downwards when it is 3.
        if (i % 2)  // at, or one step beside, a half of the last decimal
            v = std::nextafter((std::floor(v * std::pow(10.0, d)) + 0.5) / std::pow(10.0, d), i % 4 == 1 ? 1e300 : -1e300);
        // One value in eight goes back to the half itself, or the double nearest to it. Even
        // values of i keep their random number, which covers the writer's shortcut away from
        // halves.
        if (i % 8 == 3)
            v = (std::floor(v * std::pow(10.0, d)) + 0.5) / std::pow(10.0, d);
        ASSERT_EQ(w.DFill(v, d), referencia(v, d)) << v << " " << d;
    }
}

// The field tables' text path: one pass for plain text, the careful path for the rest, same bytes either way.
struct Texto
{
    QString a, b;
};

TEST(LineWriter, TableTextFieldsKeepTheFormattersRules)
{
    using T = sped::Campo<Texto>;
    // A has no size limit. B has a layout size of 5 but is written at width 4: "7" is filled to
    // 0007 and "ABCDE" is cut to ABCD. An empty B stays empty instead of becoming zeros.
    const T campos[] = {T::txt("A", "C - - OC", &Texto::a), T::txt("B", "C 005 - OC", &Texto::b, 4)};
    const std::pair<Texto, const char *> casos[] = {
        {{QStringLiteral("AÇÚCAR"), QStringLiteral("7")}, "|X|A\xc7\xda" "CAR|0007|"},
        {{QStringLiteral("  a b  "), QStringLiteral(" 12 ")}, "|X|a b|0012|"},
        {{QStringLiteral("A|B"), QStringLiteral("1\r\n2")}, "|X|A B|01 2|"},
        {{QStringLiteral("€ 中"), QStringLiteral("ABCDE")}, "|X|\x80 ?|ABCD|"},
        {{QStringLiteral("   "), QString()}, "|X|||"},
        {{QStringLiteral("x"), QStringLiteral("ABCDEFG")}, "|X|x|ABCD|"},
        {{QStringLiteral("BOLO 🎂🎂 Łódź\t1ª"), QStringLiteral("🎂🎂🎂🎂🎂")}, "|X|BOLO ?? L\xf3" "dz 1\xaa|????|"},
    };
    for (const auto &[valor, esperado] : casos)
    {
        Writer w;
        QStringList achados;
        w.OnError = [&achados](const QString &m) { achados << m; };
        // Builds the line inside the writer; AddLinha then closes it and moves it to Conteudo,
        // where it is kept as file bytes with its line end.
        sped::montaLinha<Texto>(w, "X", valor, campos);
        w.AddLinha();
        EXPECT_EQ(QByteArray(w.Conteudo.bytes(), qsizetype(w.Conteudo.tamanho())), QByteArray(esperado) + "\r\n")
            << esperado;
        // Seven characters exceed the layout's 5, so the cut is reported. The message gives the
        // layout size, although the field is written with 4 characters.
        if (valor.b == u"ABCDEFG")
        {
            EXPECT_EQ(achados, QStringList{"(X-X) O campo B \"ABCDEFG\" excede o tamanho de 5 caracteres do leiaute e foi "
                                           "cortado!"});
        }
    }
}
}

// The document dates read by hand give what the date parser gives, valid or not.
TEST(LineWriter, DocumentDatesReadAsTheParserReadsThem)
{
    // Covers leap days (2024 and 2000 have one, 2025 and 1900 do not), days and months out of
    // range, year zero, seven and nine characters, and a letter or sign among the digits.
    const char *const textos[] = {"10042025", "01012026", "31122025", "29022024", "29022025", "31042025",  "00012025",
                                  "01002025", "01132025", "01010000", "01010001", "1042025",  "100420250", "1O042025",
                                  "10-42025", "",         "99999999", "28021900", "29021900", "29022000"};
    for (const char *t : textos)
    {
        SCOPED_TRACE(t);
        const QString s = QString::fromLatin1(t);
        // Qt's parser supplies the expected answer, so no verdict is listed by hand and the two
        // readers cannot drift apart unnoticed.
        const QDate esperada = QDate::fromString(s, QStringLiteral("ddMMyyyy"));
        EXPECT_EQ(sped::dataDeTexto(s), esperada);
        EXPECT_EQ(sped::dataDeTexto(s).isValid(), esperada.isValid());
    }
    // A fixed date that does not depend on the parser: if both readers refused everything, the
    // loop above would still pass. It also confirms that the day comes before the month.
    EXPECT_EQ(sped::dataDeTexto(QStringLiteral("10042025")), QDate(2025, 4, 10));
}
