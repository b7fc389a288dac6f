/*
 * Measures how fast item lines of a C170 are built and written to disk. One Item record is
 * refilled in a loop, montaLinha turns it into a line by way of the kItem field table, and the
 * writer sends the lines to a temporary file. The clock covers the arithmetic, the formatting, the
 * last buffer write and the commit, but not the setup. The speed is printed and not checked
 * against a limit.
 */
#include "sped/txt/DOVaSped.h"
#include "sped/txt/SpedFields.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// The fields of a document item line, as a C170 holds them.
struct Item
{
    // The plain numbers carry initial values because int and double members are otherwise
    // indeterminate in a local Item, and the benchmark leaves some of them untouched, such as
    // IND_MOV and QUANT_BC_PIS.
    int NUM_ITEM = 0;
    QString COD_ITEM, DESCR_COMPL;
    double QTD = 0;
    QString UNID;
    Money VL_ITEM, VL_DESC;
    int IND_MOV = 0;
    QString CST_ICMS, CFOP, COD_NAT;
    Money VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    QString IND_APUR, CST_IPI, COD_ENQ;
    Money VL_BC_IPI, ALIQ_IPI, VL_IPI;
    QString CST_PIS;
    Money VL_BC_PIS, ALIQ_PIS_PERC;
    double QUANT_BC_PIS = 0, ALIQ_PIS_R = 0;
    Money VL_PIS;
    QString CST_COFINS;
    Money VL_BC_COFINS, ALIQ_COFINS_PERC;
    double QUANT_BC_COFINS = 0, ALIQ_COFINS_R = 0;
    Money VL_COFINS;
    QString COD_CTA;
    Money VL_ABAT_NT;
};

using C = sped::Campo<Item>;
// clang-format off
const C kItem[] = {
    C::inteiro("NUM_ITEM", &Item::NUM_ITEM, 3), C::txt("COD_ITEM", &Item::COD_ITEM),
    C::txt("DESCR_COMPL", &Item::DESCR_COMPL), C::dec("QTD", &Item::QTD, 5), C::txt("UNID", &Item::UNID),
    C::num("VL_ITEM", &Item::VL_ITEM), C::num("VL_DESC", &Item::VL_DESC, true),
    C::inteiro("IND_MOV", &Item::IND_MOV), C::txt("CST_ICMS", &Item::CST_ICMS, 3),
    C::txt("CFOP", &Item::CFOP, 4), C::txt("COD_NAT", &Item::COD_NAT), C::num("VL_BC_ICMS", &Item::VL_BC_ICMS, true),
    C::num("ALIQ_ICMS", &Item::ALIQ_ICMS, true), C::num("VL_ICMS", &Item::VL_ICMS, true),
    C::num("VL_BC_ICMS_ST", &Item::VL_BC_ICMS_ST, true), C::num("ALIQ_ST", &Item::ALIQ_ST, true),
    C::num("VL_ICMS_ST", &Item::VL_ICMS_ST, true), C::txt("IND_APUR", &Item::IND_APUR),
    C::txt("CST_IPI", &Item::CST_IPI), C::txt("COD_ENQ", &Item::COD_ENQ), C::num("VL_BC_IPI", &Item::VL_BC_IPI, true),
    C::num("ALIQ_IPI", &Item::ALIQ_IPI, true), C::num("VL_IPI", &Item::VL_IPI, true),
    C::txt("CST_PIS", &Item::CST_PIS, 2), C::num("VL_BC_PIS", &Item::VL_BC_PIS, true),
    C::num("ALIQ_PIS_PERC", &Item::ALIQ_PIS_PERC, true, "#0.0000"), C::dec("QUANT_BC_PIS", &Item::QUANT_BC_PIS, 3, true),
    C::dec("ALIQ_PIS_R", &Item::ALIQ_PIS_R, 4, true), C::num("VL_PIS", &Item::VL_PIS, true),
    C::txt("CST_COFINS", &Item::CST_COFINS, 2), C::num("VL_BC_COFINS", &Item::VL_BC_COFINS, true),
    C::num("ALIQ_COFINS_PERC", &Item::ALIQ_COFINS_PERC, true, "#0.0000"),
    C::dec("QUANT_BC_COFINS", &Item::QUANT_BC_COFINS, 3, true), C::dec("ALIQ_COFINS_R", &Item::ALIQ_COFINS_R, 4, true),
    C::num("VL_COFINS", &Item::VL_COFINS, true), C::txt("COD_CTA", &Item::COD_CTA),
    C::num("VL_ABAT_NT", &Item::VL_ABAT_NT, true),
};
// clang-format on

// Not a timed test: run with --gtest_also_run_disabled_tests --gtest_filter='*Benchmark*' to measure.
TEST(SpedBenchmark, DISABLED_LinesPerSecond)
{
    // An unset or non-numeric variable reads as 0, so it falls back to one million lines, as a
    // negative one does.
    const int lines = qEnvironmentVariableIntValue("SPED_BENCH_LINES") > 0
                          ? qEnvironmentVariableIntValue("SPED_BENCH_LINES")
                          : 1000000;
    // Destruction runs in reverse order: the writer goes first, then the file it points to, then
    // the folder that holds it.
    QTemporaryDir dir;
    QSaveFile out(dir.filePath(QStringLiteral("bench.txt")));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    TDOVaSPED w;
    w.Delimitador = QStringLiteral("|");
    w.CurMascara = QStringLiteral("#0.00");
    w.TrimString = true;
    w.SetLinhasBuffer(2000);
    w.SetNomeArquivo(out.fileName());
    w.setOutput(&out);
    Item it;
    it.COD_ITEM = QStringLiteral("000123");
    it.DESCR_COMPL = QStringLiteral("AÇÚCAR CRISTAL 5KG");
    it.UNID = QStringLiteral("UN");
    it.CST_ICMS = QStringLiteral("000");
    it.CFOP = QStringLiteral("1102");
    it.IND_APUR = QStringLiteral("0");
    it.CST_PIS = it.CST_COFINS = QStringLiteral("50");
    it.ALIQ_ICMS = Money(18);
    it.ALIQ_PIS_PERC = Money::fromRaw(16500);
    it.ALIQ_COFINS_PERC = Money::fromRaw(76000);
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < lines; ++i)
    {
        // Runs from 1 to 990 and starts again, so the number keeps within three digits: i = 989
        // gives 990, i = 990 gives 1.
        it.NUM_ITEM = i % 990 + 1;
        it.QTD = 1.5 + i % 7;
        // The amount changes with i, so no two lines in a row format the same value.
        it.VL_ITEM = it.VL_BC_ICMS = it.VL_BC_PIS = it.VL_BC_COFINS = Money::fromRaw(123456 + i);
        it.VL_ICMS = it.VL_ITEM * it.ALIQ_ICMS / Money(100);
        it.VL_PIS = it.VL_ITEM * it.ALIQ_PIS_PERC / Money(100);
        it.VL_COFINS = it.VL_ITEM * it.ALIQ_COFINS_PERC / Money(100);
        w.Add(sped::montaLinha<Item>(w, "C170", it, kItem));
    }
    // Must come before the commit, after which the QSaveFile accepts no more data.
    w.WriteBuffer();
    // Only the commit puts the file under its final name, which the size in the printed result is
    // read from.
    ASSERT_TRUE(out.commit());
    const double secs = t.nsecsElapsed() / 1e9;
    std::printf("%d lines in %.2f s: %.0f lines/s, %.1f MB\n", lines, secs, lines / secs,
                QFileInfo(out.fileName()).size() / 1e6);
}
}
