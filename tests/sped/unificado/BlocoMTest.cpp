// Block M of the unified file: lines grouped by register and key, values added up, and the credits set against
// the contribution again (what is left to pay in M205/M605, or the credit carried forward).

#include "sped/geracao/unificado/BlocoMUnificado.h"

#include <gtest/gtest.h>

namespace
{
using unificado::BlocoMUnificado;

// Feeds short Block M files as text through BlocoMUnificado and compares the lines and the PIS and
// COFINS balances that come back with literal expectations. The helper resoma opens a file, passes
// its lines in order, opens the next one at an empty text and then recalculates once, handing the
// outcome over as a Resultado. Regime 2 exercises the merging alone, while regime 1 also sets the
// credits against the contribution. The tests share no state, since resoma builds a fresh object
// per call.
struct Resultado
{
    // Kept in the order recalcula returns them, so a comparison checks the sequence as well as the
    // content.
    QStringList linhas;
    // Short text instead of money, so an expected balance is written 60 or 2,4, without trailing
    // zeros.
    QString saldoPis, saldoCofins;
};

// Files separated by an empty text.
Resultado resoma(const QStringList &entrada, const QString &regime = QStringLiteral("1"))
{
    // The first file is opened here, because an empty text in the list opens just the following
    // ones: one empty text gives two files, and an empty list gives one file without lines.
    BlocoMUnificado b;
    b.novoArquivo();
    for (const QString &l : entrada)
        if (l.isEmpty())
            b.novoArquivo();
        else
            b.JogaBlocoM(l);
    QStringList log;
    const auto r = b.recalcula(regime, log);
    // A non-fatal check inside the helper: even an empty block must log exactly this one line, so
    // an extra log entry shows up in whichever test made the call.
    EXPECT_EQ(log, QStringList{QStringLiteral("----> Recalculando Linhas por Bloco")});
    return {r.linhas, unificado::textoCurto(r.saldoPis), unificado::textoCurto(r.saldoCofins)};
}

TEST(BlocoMUnificado, NumbersAreReadAndWrittenInTheShortestForm)
{
    // Comma and point are both read as the decimal separator, and empty or unreadable text counts
    // as zero. Trailing zeros go (-3,250 becomes -3,25), but significant decimals stay, as in
    // 0,0001.
    const std::pair<const char *, const char *> casos[] = {
        {"1000,00", "1000"}, {"1500,50", "1500,5"}, {"", "0"}, {"0,0001", "0,0001"}, {"-3,250", "-3,25"},
        {"12.5", "12,5"}, {"abc", "0"}};
    for (const auto &[texto, curto] : casos)
        EXPECT_EQ(unificado::textoCurto(unificado::valorCampo(QString::fromLatin1(texto))), QString::fromLatin1(curto))
            << texto;
}

// Merged lines carry the layout's decimals, as the store files do (money two, rates four); two empty fields stay
// empty.
TEST(BlocoMUnificado, LinesOfOneKeyAreAddedUpAndOtherKeysKept)
{
    struct Caso
    {
        const char *nome;
        QStringList entrada;
        QStringList saida;
    };
    // Amounts add up and rates do not: 1000,00 + 500,50 gives 1500,50 while 1,6500 stays. Children
    // are keyed under their parent, so M410 401 remains 20,00 below M400 04 but becomes 300,00 +
    // 50,00 = 350,00 below 06. Output follows the key, not the arrival: M105 01/51 comes before
    // 13/50. The closing text of a merged M105 is the later line's, D instead of A.
    const Caso casos[] = {
        {"M100 of one kind of credit",
         {"|M100|101|0|1000,00|1,6500|||16,50|0,00|0,00|0,00|16,50|0|16,50|0,00|", "",
          "|M100|101|0|500,50|1,6500|||8,25|0,00|0,00|0,00|8,25|0|8,25|0,00|"},
         {"|M100|101|0|1500,50|1,6500|||24,75|0,00|0,00|0,00|24,75|0|24,75|0,00|"}},
        {"M100 of different kinds of credit stay apart, each with its own M105",
         {"|M100|101|0|100,00|1,6500|||1,65|0|0|0|1,65|0|1,65|0|", "|M105|01|50|100,00|0|100,00|100,00|||X|", "",
          "|M100|102|0|200,00|1,6500|||3,30|0|0|0|3,30|0|3,30|0|", "|M105|13|51|200,00|0|200,00|200,00|||Y|"},
         {"|M100|101|0|100,00|1,6500|||1,65|0,00|0,00|0,00|1,65|0|1,65|0,00|",
          "|M105|01|50|100,00|0,00|100,00|100,00|||X|",
          "|M100|102|0|200,00|1,6500|||3,30|0,00|0,00|0,00|3,30|0|3,30|0,00|",
          "|M105|13|51|200,00|0,00|200,00|200,00|||Y|"}},
        {"M105 by nature and CST",
         {"|M100|101|0|0|1,6500|||0|0|0|0|0|0|0|0|", "|M105|01|50|100,00|0|100,00|100,00|5|5|A|",
          "|M105|13|50|10,00|0|10,00|10,00|||B|", "|M105|01|51|7,00|0|7,00|7,00|||C|", "",
          "|M100|101|0|0|1,6500|||0|0|0|0|0|0|0|0|", "|M105|01|50|50,00|0|50,00|50,00|||D|"},
         {"|M100|101|0|0,00|1,6500|||0,00|0,00|0,00|0,00|0,00|0|0,00|0,00|",
          "|M105|01|50|150,00|0,00|150,00|150,00|||D|",
          "|M105|01|51|7,00|0,00|7,00|7,00|||C|", "|M105|13|50|10,00|0,00|10,00|10,00|||B|"}},
        {"M400 by CST, M410 by parent and nature of revenue",
         {"|M400|06|300,00|3.1||", "|M410|401|300,00|3.1||", "", "|M400|06|200,00|3.1||", "|M410|405|150,00|3.1||",
          "|M410|401|50,00|3.1||", "|M400|04|20,00|3.2||", "|M410|401|20,00|3.2||"},
         {"|M400|04|20,00|3.2||", "|M410|401|20,00|3.2||", "|M400|06|500,00|3.1||", "|M410|401|350,00|3.1||",
          "|M410|405|150,00|3.1||"}},
        {"adjustments kept line by line, openings and closings dropped",
         {"|M001|0|", "|M100|101|0|0|1,6500|||0|0|0|0|0|0|0|0|", "|M110|1|5,00|01|12|AJUSTE A|01032024|", "|M990|4|",
          "", "|M100|101|0|0|1,6500|||0|0|0|0|0|0|0|0|", "|M110|1|7,00|01|13|AJUSTE B|01032024|"},
         {"|M100|101|0|0,00|1,6500|||0,00|0,00|0,00|0,00|0,00|0|0,00|0,00|", "|M110|1|5,00|01|12|AJUSTE A|01032024|",
          "|M110|1|7,00|01|13|AJUSTE B|01032024|"}},
    };
    // Regime 2 keeps the credit recalculation out, so a difference here comes from the merging
    // itself.
    for (const Caso &c : casos)
        EXPECT_EQ(resoma(c.entrada, QStringLiteral("2")).linhas, c.saida) << c.nome;
}

TEST(BlocoMUnificado, ContributionLeftToPayUsesEveryCredit)
{
    // The file used 30,00 of a 40,00 credit. Using all of it leaves 100,00 - 40,00 = 60,00, which
    // must replace the 70,00 in both M200 and M205.
    const Resultado r = resoma({"|M100|101|0|2424,24|1,6500|||40,00|0|0|0|40,00|0|30,00|10,00|",
                                "|M200|100,00|30,00|0|70,00|0|0|70,00|0|0|0|0|70,00|", "|M205|12|810902|70,00|"});
    // The credit stays at the 40,00 read from the line: 2424,24 x 1,65% is 39,99996, which would
    // be cut to 39,99 if this path recomputed it from the base.
    EXPECT_EQ(r.linhas, QStringList({"|M100|101|0|2424,24|1,6500|||40,00|0,00|0,00|0,00|40,00|0|40,00|0,00|",
                                     "|M200|100,00|40,00|0,00|60,00|0,00|0,00|60,00|0,00|0,00|0,00|0,00|60,00|",
                                     "|M205|12|810902|60,00|"}));
    EXPECT_EQ(r.saldoPis, QStringLiteral("60"));
    EXPECT_EQ(r.saldoCofins, QStringLiteral("0"));
}

TEST(BlocoMUnificado, CreditsBeyondTheContributionAreCarriedForward)
{
    struct Caso
    {
        const char *base;
        const char *credito, *desconto, *saldo;
    };
    // 1234,56 x 1,65% is 20,37024: cut, not rounded, to two decimals.
    const Caso casos[] = {{"3000,00", "49,50", "30,00", "19,50"}, {"1234,56", "20,37", "30,00", "9,63"}};
    for (const Caso &c : casos)
    {
        // PIS has a 60,00 credit against 30,00 and COFINS 7,60 against 10,00, so one call runs
        // both outcomes and shows that neither tax disturbs the other.
        const Resultado r = resoma(
            {QStringLiteral("|M100|101|0|%1|1,6500|||60,00|0|0|0|60,00|0|30,00|30,00|").arg(QLatin1String(c.base)),
             "|M200|30,00|30,00|0|0|0|0|0|0|0|0|0|0|", "|M205|12|810902|0|",
             "|M500|101|0|100,00|7,6000|||7,60|0|0|0|7,60|0|7,60|0|", "|M600|10,00|7,60|0|2,40|0|0|2,40|0|0|0|0|2,40|",
             "|M605|08|217201|2,40|"});
        // With no PIS left to pay the M205 line disappears and the M100 indicator turns from 0 to
        // 1. COFINS keeps its M605, with 10,00 - 7,60 = 2,40.
        EXPECT_EQ(r.linhas, QStringList({QStringLiteral("|M100|101|0|%1|1,6500|||%2|0,00|0,00|0,00|%2|1|%3|%4|")
                                             .arg(QLatin1String(c.base), QLatin1String(c.credito),
                                                  QLatin1String(c.desconto), QLatin1String(c.saldo)),
                                         "|M200|30,00|30,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
                                         "|M500|101|0|100,00|7,6000|||7,60|0,00|0,00|0,00|7,60|0|7,60|0,00|",
                                         "|M600|10,00|7,60|0,00|2,40|0,00|0,00|2,40|0,00|0,00|0,00|0,00|2,40|",
                                         "|M605|08|217201|2,40|"}))
            << c.base;
        // 30,00 - 60,00: the balance uses the credit as read, not the recomputed 49,50 or 20,37,
        // so both bases expect the same figure. A negative balance means credit left over.
        EXPECT_EQ(r.saldoPis, QStringLiteral("-30"));
        EXPECT_EQ(r.saldoCofins, QStringLiteral("2,4"));
    }
}

TEST(BlocoMUnificado, CumulativeRegimeMergesWithoutRecomputingAndEmptyBlockDoesNotFail)
{
    const Resultado r = resoma({"|M200|0|0|0|0|0|0|0|10,00|0|0|10,00|10,00|", "|M400|06|5,00|||",
                                "|M410|401|5,00|||", "", "|M200|0|0|0|0|0|0|0|5,00|0|0|5,00|5,00|"},
                               QStringLiteral("2"));
    EXPECT_EQ(r.linhas, QStringList({"|M200|0,00|0,00|0,00|0,00|0,00|0,00|0,00|15,00|0,00|0,00|15,00|15,00|",
                                     "|M400|06|5,00|||", "|M410|401|5,00|||"}));
    // The merged M200 shows 10,00 + 5,00 = 15,00 to pay, yet the balance is zero because regime 2
    // skips the step that works it out.
    EXPECT_EQ(r.saldoPis, QStringLiteral("0"));
    // A value other than 1 and 2 is tried too, since a block without lines must come back empty
    // whatever the regime.
    for (const QString &regime : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("*")})
    {
        const Resultado vazio = resoma({}, regime);
        EXPECT_TRUE(vazio.linhas.isEmpty()) << regime.toStdString();
        EXPECT_EQ(vazio.saldoPis + u'|' + vazio.saldoCofins, QStringLiteral("0|0"));
    }
}
} // namespace
