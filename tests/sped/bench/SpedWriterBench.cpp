// The field-table writer against a minimal hand-written writer of the same bytes (std::string appends and write),
// on document item lines of 37 fields. Built with the tests, run by hand (Release build):
//   bench_sped_writer [lines] [rounds]        both writers in turn, A B A B ..., and the ratio of each pair
//   bench_sped_writer [lines] 1 tabela|manual  one writer only (for instruction counts under callgrind)
// It checks that both files are byte-identical before it prints a ratio. Times are the thread's processor time; the
// ratio of each pair and their median are printed.

#include "sped/txt/DOVaSped.h"
#include "support/Bench.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <unistd.h>
#include <vector>

namespace
{
// The fields of a document item line, as a C170 holds them.
struct Item
{
    // The order of these members does not decide the output: kItem orders the table writer's
    // fields and Manual::linha the hand-written one's.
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
    // These quantities and the rates per unit are left at zero by itens(), so they go out as empty
    // fields.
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
    C::inteiro("NUM_ITEM", "N 003 - O", &Item::NUM_ITEM, 3),
    C::txt("COD_ITEM", "C 060 - O", &Item::COD_ITEM),
    C::txt("DESCR_COMPL", "C - - OC", &Item::DESCR_COMPL),
    C::dec("QTD", "N - 05 O", &Item::QTD, 5),
    C::txt("UNID", "C 006 - O", &Item::UNID),
    C::num("VL_ITEM", "N - 02 O", &Item::VL_ITEM),
    C::num("VL_DESC", "N - 02 OC", &Item::VL_DESC, true),
    C::inteiro("IND_MOV", "C 001* - O", &Item::IND_MOV),
    C::txt("CST_ICMS", "N 003* - O", &Item::CST_ICMS, 3),
    C::txt("CFOP", "N 004* - O", &Item::CFOP, 4),
    C::txt("COD_NAT", "C 010 - OC", &Item::COD_NAT),
    C::num("VL_BC_ICMS", "N - 02 OC", &Item::VL_BC_ICMS, true),
    C::num("ALIQ_ICMS", "N 006 02 OC", &Item::ALIQ_ICMS, true),
    C::num("VL_ICMS", "N - 02 OC", &Item::VL_ICMS, true),
    C::num("VL_BC_ICMS_ST", "N - 02 OC", &Item::VL_BC_ICMS_ST, true),
    C::num("ALIQ_ST", "N - 02 OC", &Item::ALIQ_ST, true),
    C::num("VL_ICMS_ST", "N - 02 OC", &Item::VL_ICMS_ST, true),
    C::txt("IND_APUR", "C 001* - OC", &Item::IND_APUR),
    C::txt("CST_IPI", "C 002* - OC", &Item::CST_IPI),
    C::txt("COD_ENQ", "C 003* - OC", &Item::COD_ENQ),
    C::num("VL_BC_IPI", "N - 02 OC", &Item::VL_BC_IPI, true),
    C::num("ALIQ_IPI", "N 006 02 OC", &Item::ALIQ_IPI, true),
    C::num("VL_IPI", "N - 02 OC", &Item::VL_IPI, true),
    C::txt("CST_PIS", "N 002* - OC", &Item::CST_PIS, 2),
    C::num("VL_BC_PIS", "N - 02 OC", &Item::VL_BC_PIS, true),
    C::num("ALIQ_PIS", "N 008 04 OC", &Item::ALIQ_PIS_PERC, true, "#0.0000"),
    C::dec("QUANT_BC_PIS", "N - 03 OC", &Item::QUANT_BC_PIS, 3, true),
    C::dec("ALIQ_PIS_R", "N - 04 OC", &Item::ALIQ_PIS_R, 4, true),
    C::num("VL_PIS", "N - 02 OC", &Item::VL_PIS, true),
    C::txt("CST_COFINS", "N 002* - OC", &Item::CST_COFINS, 2),
    C::num("VL_BC_COFINS", "N - 02 OC", &Item::VL_BC_COFINS, true),
    C::num("ALIQ_COFINS", "N 008 04 OC", &Item::ALIQ_COFINS_PERC, true, "#0.0000"),
    C::dec("QUANT_BC_COFINS", "N - 03 OC", &Item::QUANT_BC_COFINS, 3, true),
    C::dec("ALIQ_COFINS_R", "N - 04 OC", &Item::ALIQ_COFINS_R, 4, true),
    C::num("VL_COFINS", "N - 02 OC", &Item::VL_COFINS, true),
    C::txt("COD_CTA", "C - - OC", &Item::COD_CTA),
    C::num("VL_ABAT_NT", "N - 02 OC", &Item::VL_ABAT_NT, true),
};
// clang-format on

constexpr int kItens = 990;
// Both writers get this same figure, so that neither gains by writing in larger blocks.
constexpr int kLinhasBuffer = 2000;

// Builds the items once, before timing starts, so that the cost of making strings and multiplying
// amounts stays out of the ratios. Members not set here stay empty or zero and exercise the
// empty-field path of both writers.
std::vector<Item> itens()
{
    std::vector<Item> out(kItens);
    for (int i = 0; i < kItens; ++i)
    {
        Item &it = out[size_t(i)];
        it.NUM_ITEM = i + 1;
        it.COD_ITEM = QString::number(100000 + i);
        // The accented letters lie below 0x100, so Manual::texto writes each as one byte and not
        // as a question mark.
        it.DESCR_COMPL = QStringLiteral("AÇÚCAR CRISTAL 5KG");
        it.UNID = QStringLiteral("UN");
        it.CST_ICMS = QStringLiteral("000");
        it.CFOP = QStringLiteral("1102");
        it.IND_APUR = QStringLiteral("0");
        it.CST_PIS = it.CST_COFINS = QStringLiteral("50");
        it.ALIQ_ICMS = Money(18);
        // Raw units are ten-thousandths: 16500 is 1.65 and goes out as 1,6500.
        it.ALIQ_PIS_PERC = Money::fromRaw(16500);
        it.ALIQ_COFINS_PERC = Money::fromRaw(76000);
        it.QTD = 1.5 + i % 7;
        // The step of 37 varies the last two raw digits, so rounding to two decimals meets every
        // case. Item 0 holds 123456 and gives 12,35; i = 62 holds 125750, a tie that goes up to
        // 12,58; i = 162 holds 129450, a tie that stays at 12,94.
        it.VL_ITEM = it.VL_BC_ICMS = it.VL_BC_PIS = it.VL_BC_COFINS = Money::fromRaw(123456 + 37 * i);
        it.VL_ICMS = it.VL_ITEM * it.ALIQ_ICMS / Money(100);
        it.VL_PIS = it.VL_ITEM * it.ALIQ_PIS_PERC / Money(100);
        it.VL_COFINS = it.VL_ITEM * it.ALIQ_COFINS_PERC / Money(100);
    }
    return out;
}

// Discards what it is given: formatting alone.
class Nulo : public QIODevice
{
protected:
    qint64 readData(char *, qint64) override { return -1; }
    // Claims the whole length as written, so the caller sees a successful write and does not
    // retry.
    qint64 writeData(const char *, qint64 len) override { return len; }
};

// Runs the table writer over the data and answers how many findings it reported. The items repeat
// after kItens lines, so the line count can be far larger than the data held in memory.
int tabela(const std::vector<Item> &data, int lines, QIODevice *out)
{
    TDOVaSPED w;
    w.Delimitador = QStringLiteral("|");
    w.CurMascara = QStringLiteral("#0.00");
    w.TrimString = true;
    w.SetLinhasBuffer(kLinhasBuffer);
    w.SetNomeArquivo(QStringLiteral("bench"));
    w.setOutput(out);
    int findings = 0;
    // Findings are only counted, and the caller stops on a nonzero count, because a run that
    // reports errors would not be timing plain formatting.
    w.OnError = [&findings](const QString &) { ++findings; };
    for (int i = 0; i < lines; ++i)
    {
        sped::montaLinha<Item>(w, "C170", data[size_t(i % kItens)], kItem);
        w.AddLinha();
    }
    w.WriteBuffer();
    return findings;
}

// The hand-written writer: what one would write for this one register without any table.
struct Manual
{
    std::string buf;
    // A negative descriptor means no file: flush then only empties the buffer, which leaves
    // formatting alone to be timed.
    int fd = -1;

    void texto(const QString &s)
    {
        // Each field brings its leading delimiter, so an empty field still holds its place; linha
        // adds the closing one.
        buf += '|';
        // Text is written as it stands, neither trimmed nor searched for the delimiter, so the
        // data must hold no '|'.
        for (QChar c : s)
            buf += c.unicode() < 0x100 ? char(c.unicode()) : '?';
    }
    void inteiro(long v, int fill = 0)
    {
        buf += '|';
        char b[24];
        const auto r = std::to_chars(b, b + sizeof b, v);
        // Pads on the left with zeros up to the width: 7 with fill 3 gives 007. A longer number is
        // not cut.
        if (r.ptr - b < fill)
            buf.append(size_t(fill - (r.ptr - b)), '0');
        buf.append(b, r.ptr);
    }
    // Money with two decimals, ties to even; with four, as held. Empty when zero.
    void money(Money m, int dec, bool nulo)
    {
        buf += '|';
        // Tested after the delimiter is written, so a zero amount leaves an empty field. With nulo
        // false, zero goes out as 0,00.
        if (nulo && m.isZero())
            return;
        int64_t a = m.raw() < 0 ? -m.raw() : m.raw();
        if (dec == 2)
        {
            // Drops from ten-thousandths to hundredths: 123456 splits into 1234 and 56, and
            // becomes 1235. On a remainder of exactly 50 only an odd quotient goes up.
            int64_t q = a / 100, rem = a % 100;
            if (rem > 50 || (rem == 50 && (q & 1)))
                ++q;
            a = q;
        }
        const int64_t scale = dec == 2 ? 100 : 10000;
        // The sign is decided after rounding: a raw -30 rounds to zero and goes out as 0,00
        // without a minus.
        if (m.raw() < 0 && a != 0)
            buf += '-';
        char b[24];
        buf.append(b, std::to_chars(b, b + sizeof b, a / scale).ptr);
        buf += ',';
        const int64_t f = a % scale;
        // Holds four digits, of which the last dec are taken: a fraction of 35 with two decimals
        // is 0035 here and adds 35.
        char d[4] = {char('0' + f / 1000 % 10), char('0' + f / 100 % 10), char('0' + f / 10 % 10), char('0' + f % 10)};
        buf.append(d + 4 - dec, size_t(dec));
    }
    void decimal(double v, int dec, bool nulo)
    {
        buf += '|';
        if (nulo && v == 0)
            return;
        char b[64];
        char *e = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, dec).ptr;
        // std::to_chars writes a point whatever the locale, so 1.5 with five decimals becomes
        // 1.50000 and then 1,50000.
        std::replace(b, e, '.', ',');
        buf.append(b, e);
    }
    void flush()
    {
        // A short write counts as a failure too: it would leave a truncated file behind a
        // good-looking time.
        if (fd >= 0 && ::write(fd, buf.data(), buf.size()) != ssize_t(buf.size()))
            std::abort();
        buf.clear();
    }

    // Must list the fields in the order and with the decimals of kItem; a change to one needs the
    // same change in the other. The first item begins |C170|001|100000|AÇÚCAR CRISTAL
    // 5KG|1,50000|UN|12,35||0|000|1102|. The byte comparison in main catches a mismatch only where
    // the data shows it: two swapped fields that are both empty give the same bytes.
    void linha(const Item &it)
    {
        buf += "|C170";
        inteiro(it.NUM_ITEM, 3);
        texto(it.COD_ITEM);
        texto(it.DESCR_COMPL);
        decimal(it.QTD, 5, false);
        texto(it.UNID);
        money(it.VL_ITEM, 2, false);
        money(it.VL_DESC, 2, true);
        inteiro(it.IND_MOV);
        texto(it.CST_ICMS);
        texto(it.CFOP);
        texto(it.COD_NAT);
        money(it.VL_BC_ICMS, 2, true);
        money(it.ALIQ_ICMS, 2, true);
        money(it.VL_ICMS, 2, true);
        money(it.VL_BC_ICMS_ST, 2, true);
        money(it.ALIQ_ST, 2, true);
        money(it.VL_ICMS_ST, 2, true);
        texto(it.IND_APUR);
        texto(it.CST_IPI);
        texto(it.COD_ENQ);
        money(it.VL_BC_IPI, 2, true);
        money(it.ALIQ_IPI, 2, true);
        money(it.VL_IPI, 2, true);
        texto(it.CST_PIS);
        money(it.VL_BC_PIS, 2, true);
        // Four decimals, to match the #0.0000 mask that kItem gives the two percentage rates; the
        // other amounts use two.
        money(it.ALIQ_PIS_PERC, 4, true);
        decimal(it.QUANT_BC_PIS, 3, true);
        decimal(it.ALIQ_PIS_R, 4, true);
        money(it.VL_PIS, 2, true);
        texto(it.CST_COFINS);
        money(it.VL_BC_COFINS, 2, true);
        money(it.ALIQ_COFINS_PERC, 4, true);
        decimal(it.QUANT_BC_COFINS, 3, true);
        decimal(it.ALIQ_COFINS_R, 4, true);
        money(it.VL_COFINS, 2, true);
        texto(it.COD_CTA);
        money(it.VL_ABAT_NT, 2, true);
        // Closes the last field as well as the line.
        buf += "|\r\n";
    }
};

void manual(const std::vector<Item> &data, int lines, int fd)
{
    Manual m;
    m.fd = fd;
    for (int i = 0; i < lines; ++i)
    {
        m.linha(data[size_t(i % kItens)]);
        if ((i + 1) % kLinhasBuffer == 0)
            m.flush();
    }
    // Writes what the loop left over: with 2,500 lines it flushed at 2,000 and 500 remain. When
    // nothing remains, the write of zero bytes returns zero and passes the check.
    m.flush();
}

// Processor time of this thread: what the writer itself spends, less disturbed by other work on the machine.
double agora()
{
    timespec ts{};
    // Time spent waiting for the disk does not count, but the system's work inside write does.
    // Only the calling thread is measured, so work moved to another thread would vanish from the
    // figures.
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec / 1e9;
}

double segundos(const std::function<void()> &f)
{
    const double t = agora();
    f();
    return agora() - t;
}

// Takes a copy because it sorts. The list must not be empty; main ensures at least one round. An
// even count averages the middle two.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

QByteArray hash(const QString &path)
{
    QFile f(path);
    QCryptographicHash h(QCryptographicHash::Sha256);
    // A file that cannot be opened or read gives an empty array in place of a digest.
    return f.open(QIODevice::ReadOnly) && h.addData(&f) ? h.result().toHex() : QByteArray();
}
}

int main(int argc, char **argv)
{
    // The short mode fixes both counts and ignores the first two arguments.
    const int lines = bench::curto() ? 20000 : argc > 1 ? std::atoi(argv[1]) : 1000000;
    // At least one round, since the first sets the speeds printed at the end and the medians need
    // a value.
    const int rounds = bench::curto() ? 1 : argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
    const char *only = argc > 3 ? argv[3] : nullptr;
    const std::vector<Item> data = itens();
    QTemporaryDir dir;
    const QString pathA = dir.filePath(QStringLiteral("tabela.txt"));
    const QString pathB = dir.filePath(QStringLiteral("manual.txt"));

    auto runTabela = [&](bool file) {
        int findings = 0;
        if (file)
        {
            QFile f(pathA);
            // Unbuffered, so that QFile adds no copy of its own and the table writer's blocks go
            // to the system much as the manual writer's do.
            if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
                std::abort();
            findings = tabela(data, lines, &f);
        }
        else
        {
            Nulo n;
            n.open(QIODevice::WriteOnly);
            findings = tabela(data, lines, &n);
        }
        if (findings != 0)
        {
            std::fprintf(stderr, "the table writer reported %d findings\n", findings);
            std::exit(2);
        }
    };
    auto runManual = [&](bool file) {
        QFile f(pathB);
        if (file && !f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        // The manual writer uses the descriptor directly and bypasses QFile, which only opens and
        // closes the file.
        manual(data, lines, file ? f.handle() : -1);
    };

    if (only)
    {
        // Any word other than tabela selects the manual writer. This mode makes one pass and
        // compares no bytes.
        const bool isTabela = std::strcmp(only, "tabela") == 0;
        const double s = segundos([&] { isTabela ? runTabela(true) : runManual(true); });
        std::printf("%s: %d lines in %.3f s\n", only, lines, s);
        return 0;
    }

    std::vector<double> file, fmt;
    double a1 = 0, b1 = 0;
    for (int r = 0; r < rounds; ++r)
    {
        // A B, then B A: a drift of the machine's speed within a round weighs on both alike.
        const double a = segundos([&] { runTabela(true); });
        const double b = segundos([&] { runManual(true); });
        // Formatting alone: runManual passes no descriptor and runTabela, next, writes to Nulo.
        const double bf = segundos([&] { runManual(false); });
        const double af = segundos([&] { runTabela(false); });
        if (r == 0)
        {
            a1 = a;
            b1 = b;
            // Checked in the first round only, as later rounds write the same data again. Sizes
            // come first, so files of different length are not hashed.
            if (QFileInfo(pathA).size() != QFileInfo(pathB).size() || hash(pathA) != hash(pathB))
            {
                std::fprintf(stderr, "the two writers wrote different bytes\n");
                return 1;
            }
        }
        // Ratios are taken within a round, so a slow spell of the machine touches both terms.
        // Above 1 the table writer is the slower one.
        file.push_back(a / b);
        fmt.push_back(af / bf);
        std::printf("round %d: file %.3f s / %.3f s = %.2f; formatting %.3f s / %.3f s = %.2f\n", r + 1, a, b, a / b,
                    af, bf, af / bf);
    }
    std::printf("%d lines of 37 fields, %.1f MB, identical bytes; table writer %.0f lines/s, hand-written %.0f "
                "lines/s (first round)\n",
                lines, QFileInfo(pathA).size() / 1e6, lines / a1, lines / b1);
    std::printf("median ratio table/hand-written: %.2f with the file, %.2f formatting alone\n", mediana(file),
                mediana(fmt));
    return 0;
}
