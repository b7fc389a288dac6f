/*
 * Checks how block K of the SPED fiscal file is built, validated and written. The first fixture
 * works on the block alone: registers are hung in a tree through the New calls, a write turns the
 * tree into lines, and the tests compare those lines, the counters or the error raised. The second
 * fixture fills a whole file, saves it to a temporary folder and reads it back. In both, the
 * period and the layout must be set before the tree is filled, because the register dates derive
 * from the period and the layout decides what is written and checked.
 */
#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/efd/DOVaEFDBloco_K_Class.h"

#include "sped/efd/DOVaSpedFiscal.h"
#include "support/TestFiles.h"
#include "EfdBlocoTeste.h"

#include <QDir>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace efd;

// Block K: production and stock, its checks and its layout gates.
namespace
{
class EfdBlocoK : public testsped::EfdBloco<TBloco_K>
{
protected:
    // K001 with data and one K100 over the whole period.
    TRegistroK100 *periodo()
    {
        // Creating K001 again returns the one already there, so a later call can change IND_MOV
        // without losing the tree below it.
        k.RegistroK001New()->IND_MOV = imComDados;
        // This K100 becomes the last one, and the registers created afterwards hang under it, so
        // it has to exist before any of them.
        TRegistroK100 *p = k.RegistroK100New();
        p->DT_INI = k.DT_INI;
        p->DT_FIN = k.DT_FIN;
        return p;
    }

    // One register of every type, each valid, dated inside the period.
    void arvore()
    {
        // The dates come from the block's current period, so start() must run first. With January
        // 2018 the tree runs from 01012018 to 31012018.
        const QDate ini = k.DT_INI, fin = k.DT_FIN;
        periodo();
        TRegistroK200 *k200 = k.RegistroK200New();
        // K200 is accepted only on the last day of K100, so any other date here would stop every
        // write of this tree.
        k200->DT_EST = fin;
        k200->COD_ITEM = QStringLiteral("P1");
        k200->QTD = 12.5;
        // No order and no order dates: the K210 check passes when all three are empty, while
        // filling just one of them would raise an error.
        TRegistroK210 *k210 = k.RegistroK210New();
        k210->COD_ITEM_ORI = QStringLiteral("P2");
        k210->QTD_ORI = 2;
        // A child goes under the last register of its parent type, so each parent in this method
        // is created just before its children.
        TRegistroK215 *k215 = k.RegistroK215New();
        k215->COD_ITEM_DES = QStringLiteral("P3");
        k215->QTD_DES = 1.25;
        TRegistroK220 *k220 = k.RegistroK220New();
        // Four days after the first is the 5th, which gives 05012018 in the first layout case. The
        // date has to lie within K100.
        k220->DT_MOV = ini.addDays(4);
        k220->COD_ITEM_ORI = QStringLiteral("P1");
        k220->COD_ITEM_DEST = QStringLiteral("P4");
        k220->QTD = 3;
        k220->QTD_DEST = 3;
        TRegistroK230 *k230 = k.RegistroK230New();
        k230->DT_INI_OP = ini;
        k230->DT_FIN_OP = fin;
        k230->COD_DOC_OP = QStringLiteral("OP1");
        k230->COD_ITEM = QStringLiteral("P5");
        k230->QTD_ENC = 10;
        TRegistroK235 *k235 = k.RegistroK235New();
        // The issue date equals DT_INI_OP of the K230 above, the earliest day the K235 check
        // accepts.
        k235->DT_SAIDA = ini;
        k235->COD_ITEM = QStringLiteral("I1");
        k235->QTD = 4.5;
        TRegistroK250 *k250 = k.RegistroK250New();
        k250->DT_PROD = fin;
        k250->COD_ITEM = QStringLiteral("P6");
        k250->QTD = 7;
        TRegistroK255 *k255 = k.RegistroK255New();
        k255->DT_CONS = fin;
        k255->COD_ITEM = QStringLiteral("I2");
        k255->QTD = 0.5;
        TRegistroK260 *k260 = k.RegistroK260New();
        k260->COD_ITEM = QStringLiteral("P7");
        k260->DT_SAIDA = ini;
        k260->QTD_SAIDA = 1;
        TRegistroK265 *k265 = k.RegistroK265New();
        k265->COD_ITEM = QStringLiteral("I3");
        k265->QTD_CONS = 0.25;
        TRegistroK270 *k270 = k.RegistroK270New();
        k270->COD_ITEM = QStringLiteral("P5");
        k270->QTD_COR_NEG = 1.5;
        k270->ORIGEM = QStringLiteral("1");
        TRegistroK275 *k275 = k.RegistroK275New();
        k275->COD_ITEM = QStringLiteral("I1");
        // A negative correction is valid here and is written with its sign, as -2,000 or
        // -2,000000. The rule that a quantity must be above zero is tested on K291, K292, K301 and
        // K302.
        k275->QTD_COR_POS = -2;
        TRegistroK280 *k280 = k.RegistroK280New();
        // K280 corrects a stock from before the period, so its date must precede DT_INI of K100:
        // for January 2018 it becomes 31122017.
        k280->DT_EST = ini.addDays(-1);
        k280->COD_ITEM = QStringLiteral("P1");
        k280->QTD_COR_POS = 2;
        k280->IND_EST = estPropInformanteTerceiros;
        k280->COD_PART = QStringLiteral("F1");
        // Left without order and dates, which its check accepts; the line comes out as |K290||||
        // and serves as parent to the two registers below.
        k.RegistroK290New();
        TRegistroK291 *k291 = k.RegistroK291New();
        k291->COD_ITEM = QStringLiteral("P8");
        k291->QTD = 5;
        TRegistroK292 *k292 = k.RegistroK292New();
        k292->COD_ITEM = QStringLiteral("I4");
        k292->QTD = 6;
        // The date must be inside K100, and its last day is still accepted.
        k.RegistroK300New()->DT_PROD = fin;
        TRegistroK301 *k301 = k.RegistroK301New();
        k301->COD_ITEM = QStringLiteral("P9");
        k301->QTD = 8;
        TRegistroK302 *k302 = k.RegistroK302New();
        k302->COD_ITEM = QStringLiteral("I5");
        k302->QTD = 9;
    }

    // Another name for the block held by the base fixture, so write() and start() act on the same
    // registers the tests fill through it.
    TBloco_K &k = b;
};

TEST_F(EfdBlocoK, WithoutDataOnlyItsTwoLines)
{
    // The tree is built as if there were data, then the indicator is turned on the same K001, so
    // K100 and K200 exist in memory while the block declares itself empty.
    periodo();
    k.RegistroK001New()->IND_MOV = imSemDados;
    // This K200 has no stock date, which its check would refuse. That the write succeeds shows
    // that registers under an empty block are neither written nor checked.
    k.RegistroK200New()->QTD = 1;
    EXPECT_EQ(write(), QStringList({"|K001|1|", "|K990|2|"}));
    EXPECT_EQ(k.RegistroK100Count, 0);
    EXPECT_EQ(k.RegistroK200Count, 0);
}

// The checked parent is named; a missing level above it is the list's index error. Nothing is created.
TEST_F(EfdBlocoK, MissingParents)
{
    // The -1 is the last index of an empty list, 0 - 1: the search for the parent's own list fails
    // before the parent itself can be checked.
    const char *const indice = "Índice da lista fora dos limites (-1)";
    // These creations run before any K100 exists. K200 and K300 look directly for K100 and name
    // it, while K215 and K302 need a K100 just to reach the list of their parents.
    const std::pair<std::function<void()>, const char *> semK100[] = {
        {[&] { k.RegistroK200New(); },
         "O registro K200 deve ser filho do registro K100, e não existe nenhum K100 pai!"},
        {[&] { k.RegistroK300New(); },
         "O registro K300 deve ser filho do registro K100, e não existe nenhum K100 pai!"},
        {[&] { k.RegistroK215New(); }, indice},
        {[&] { k.RegistroK302New(); }, indice},
    };
    // mensagemDe returns an empty text when nothing is raised, so a creation that wrongly
    // succeeded would fail this comparison as well.
    for (const auto &[create, message] : semK100)
        EXPECT_EQ(testsped::mensagemDe(create), QString::fromUtf8(message));

    // From here on a K100 exists, so the creations that failed on the index now get as far as the
    // check that names the missing parent. This has to come after the first group.
    TRegistroK100 *p = periodo();
    const std::pair<std::function<void()>, const char *> semPai[] = {
        {[&] { k.RegistroK215New(); },
         "O registro K215 deve ser filho do registro K210, e não existe nenhum K210 pai!"},
        {[&] { k.RegistroK235New(); },
         "O registro K235 deve ser filho do registro K230, e não existe nenhum K230 pai!"},
        {[&] { k.RegistroK255New(); },
         "O registro K255 deve ser filho do registro K250, e não existe nenhum K250 pai!"},
        {[&] { k.RegistroK265New(); },
         "O registro K265 deve ser filho do registro K260, e não existe nenhum K260 pai!"},
        {[&] { k.RegistroK275New(); },
         "O registro K275 deve ser filho do registro K270, e não existe nenhum K270 pai!"},
        {[&] { k.RegistroK291New(); },
         "O registro K291 deve ser filho do registro K290, e não existe nenhum K290 pai!"},
        {[&] { k.RegistroK292New(); },
         "O registro K292 deve ser filho do registro K290, e não existe nenhum K290 pai!"},
        {[&] { k.RegistroK301New(); },
         "O registro K301 deve ser filho do registro K300, e não existe nenhum K300 pai!"},
        {[&] { k.RegistroK302New(); },
         "O registro K302 deve ser filho do registro K300, e não existe nenhum K300 pai!"},
    };
    for (const auto &[create, message] : semPai)
        EXPECT_EQ(testsped::mensagemDe(create), QString::fromUtf8(message));
    // A refused child must not bring its missing parent into being, so these lists are still empty
    // after all the failures.
    EXPECT_EQ(p->RegistroK210.Count() + p->RegistroK290.Count() + p->RegistroK300.Count(), 0);

    // Children land under the last parent; K001 and K010 are found, not created.
    k.RegistroK290New();
    // With two K290 in the list, the K292 created next must go to the second and leave the first
    // without children.
    TRegistroK290 *last = k.RegistroK290New();
    k.RegistroK292New();
    EXPECT_EQ(p->RegistroK290.Items(0)->RegistroK292.Count(), 0);
    EXPECT_EQ(last->RegistroK292.Count(), 1);
    // Pointers are compared, not contents: the New call must give back the very K001 that the tree
    // hangs from, and K010 is a member of it.
    EXPECT_EQ(k.RegistroK001New(), k.RegistroK001());
    EXPECT_EQ(k.RegistroK010New(), &k.RegistroK001()->RegistroK010);
}

// Every register's line, by layout: three decimals for quantities before "013", six from it; K200 and K280 keep
// three; K010 from "017"; K220's QTD_DEST from 2018.
TEST_F(EfdBlocoK, LinesOfEveryRegisterByLayout)
{
    struct Case
    {
        QDate ini;
        TDOVaVersaoLeiauteSPEDFiscal versao;
        QStringList lines;
    };
    // The number in the enumerator is one below the code written in the file: vlVersao115 gives
    // "016" and vlVersao116 gives "017". The first two cases cross layout and date on purpose: the
    // older layout in January 2018 has QTD_DEST, the newer one in December 2017 does not, so that
    // field follows the period and the decimals follow the layout.
    const Case cases[] = {
        {QDate(2018, 1, 1), vlVersao111,
         {"|K001|0|", "|K100|01012018|31012018|", "|K200|31012018|P1|12,500|0||",
          "|K210||||P2|2,000|", "|K215|P3|1,250|", "|K220|05012018|P1|P4|3,000|3,000|",
          "|K230|01012018|31012018|OP1|P5|10,000|", "|K235|01012018|I1|4,500||", "|K250|31012018|P6|7,000|",
          "|K255|31012018|I2|0,500||", "|K260||P7|01012018|1,000||0,000|", "|K265|I3|0,250|0,000|",
          "|K270||||P5||1,500|1|", "|K275|I1|-2,000|||", "|K280|31122017|P1|2,000||1|F1|", "|K290||||",
          "|K291|P8|5,000|", "|K292|I4|6,000|", "|K300|31012018|", "|K301|P9|8,000|", "|K302|I5|9,000|",
          "|K990|22|"}},
        {QDate(2017, 12, 1), vlVersao112,
         {"|K001|0|", "|K100|01122017|31122017|", "|K200|31122017|P1|12,500|0||",
          "|K210||||P2|2,000000|", "|K215|P3|1,250000|", "|K220|05122017|P1|P4|3,000000|",
          "|K230|01122017|31122017|OP1|P5|10,000000|", "|K235|01122017|I1|4,500000||",
          "|K250|31122017|P6|7,000000|", "|K255|31122017|I2|0,500000||",
          "|K260||P7|01122017|1,000000||0,000000|", "|K265|I3|0,250000|0,000000|",
          "|K270||||P5||1,500000|1|", "|K275|I1|-2,000000|||", "|K280|30112017|P1|2,000||1|F1|", "|K290||||",
          "|K291|P8|5,000000|", "|K292|I4|6,000000|", "|K300|31122017|", "|K301|P9|8,000000|",
          "|K302|I5|9,000000|", "|K990|22|"}},
        {QDate(2024, 1, 1), vlVersao119,
         {"|K001|0|", "|K010|1|", "|K100|01012024|31012024|", "|K200|31012024|P1|12,500|0||",
          "|K210||||P2|2,000000|", "|K215|P3|1,250000|", "|K220|05012024|P1|P4|3,000000|3,000000|",
          "|K230|01012024|31012024|OP1|P5|10,000000|", "|K235|01012024|I1|4,500000||",
          "|K250|31012024|P6|7,000000|", "|K255|31012024|I2|0,500000||",
          "|K260||P7|01012024|1,000000||0,000000|", "|K265|I3|0,250000|0,000000|",
          "|K270||||P5||1,500000|1|", "|K275|I1|-2,000000|||", "|K280|31122023|P1|2,000||1|F1|", "|K290||||",
          "|K291|P8|5,000000|", "|K292|I4|6,000000|", "|K300|31012024|", "|K301|P9|8,000000|",
          "|K302|I5|9,000000|", "|K990|23|"}},
    };
    for (const Case &c : cases)
    {
        // The block is reused by all cases, so the previous tree has to go first. Then start()
        // sets the period and layout that arvore() and the write depend on.
        k.LimpaRegistros();
        start(c.ini, c.versao);
        arvore();
        // A fresh K010 holds the simplified type, which would drop nine registers in the last
        // case. In the first two cases the layout has no K010 and the value has no effect.
        k.RegistroK010New()->IND_TIPO_LEIAUTE = itlCompleto;
        EXPECT_EQ(write(), c.lines) << c.versao;
        // The closing line counts itself: 22 lines without K010 and 23 with it.
        EXPECT_EQ(k.RegistroK990()->QTD_LIN_K, c.lines.size());
    }
    // Counted per type, K010 by none.
    EXPECT_EQ(k.RegistroK100Count, 1);
    // The count is 1 and not 3 after three cases, because clearing the registers also sets the
    // counters back to zero.
    EXPECT_EQ(k.Contador(QStringLiteral("K215")), 1);
    EXPECT_EQ(k.Contador(QStringLiteral("K302")), 1);
    EXPECT_EQ(k.Contador(QStringLiteral("K010")), 0);
    // Only K010 and K100 left empty required dates behind: none.
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// From "018" a layout type other than the complete one leaves out the registers the simplified layout spares,
// unchecked and uncounted.
TEST_F(EfdBlocoK, ReducedLayoutFrom018)
{
    // The nine registers that the reduced form omits. The full tree in layout "018" has 23 lines,
    // so 23 - 9 = 14 remain, the total expected at the end of the loop.
    const QStringList reduzidos = {"K210", "K215", "K235", "K255", "K260", "K265", "K275", "K292", "K302"};
    struct Case
    {
        TDOVaVersaoLeiauteSPEDFiscal versao;
        TDOVaIndTipoLeiaute tipo;
        bool reduzido;
    };
    // Reduction needs both conditions: layout "018" or later and a type other than the complete
    // one. The last two cases break one condition each.
    const Case cases[] = {
        {vlVersao117, itlSimplificado, true},
        {vlVersao117, itlRestritoSaldoEstoque, true},
        {vlVersao119, itlSimplificado, true},
        {vlVersao117, itlCompleto, false},
        {vlVersao116, itlSimplificado, false},
    };
    for (const Case &c : cases)
    {
        k.LimpaRegistros();
        start(QDate(2024, 1, 1), c.versao);
        arvore();
        k.RegistroK010New()->IND_TIPO_LEIAUTE = c.tipo;
        // A zero quantity the simplified layout never writes is never checked.
        k.RegistroK001()->RegistroK100.Last()->RegistroK290.Last()->RegistroK292.Last()->QTD = 0;
        // The block's own answer is compared first, so a wrong decision can be told apart from a
        // wrong list of lines.
        EXPECT_EQ(k.ValidacaoVersaoeLeiaute(), c.reduzido);
        QStringList regs;
        // Field 1 of a line is its register code, because field 0 is the empty text before the
        // first bar: |K001|0| gives K001. If the write raises, the loop never starts and the list
        // stays empty.
        const QString erro = testsped::mensagemDe([&] {
            for (const QString &l : write())
                regs << l.section(u'|', 1, 1);
        });
        // When the layout is not reduced, K292 is written and therefore checked, so the zero set
        // above must raise its error. There are then no lines to compare.
        if (!c.reduzido)
        {
            EXPECT_EQ(erro, QStringLiteral("Não é admitida quantidade negativa, valor deve ser maior que zero, "
                                           "informado em QTD do Registro K292"));
            continue;
        }
        EXPECT_EQ(erro, QString());
        EXPECT_EQ(regs, QStringList({"K001", "K010", "K100", "K200", "K220", "K230", "K250", "K270", "K280", "K290",
                                     "K291", "K300", "K301", "K990"}))
            << c.versao << " " << c.tipo;
        for (const QString &reg : reduzidos)
            EXPECT_EQ(k.Contador(reg), 0) << reg.toStdString();
        // A parent that stays in the reduced form is still counted, even though its child K235 is
        // left out.
        EXPECT_EQ(k.RegistroK230Count, 1);
        EXPECT_EQ(k.RegistroK990()->QTD_LIN_K, 14);
    }
}

// Each check stops the writing at the first offending register, before its line, with its text; those of K210 are
// the file's own error, the others the base one.
TEST_F(EfdBlocoK, ChecksStopAtTheFirstOffendingRegister)
{
    // The same period as the one start() and periodo() set inside the loop. The cases step a day
    // or so around these two dates, so they have to change together.
    const QDate ini(2024, 1, 1), fin(2024, 1, 31);
    // The name must begin with the four letters of the register code, because the loop takes the
    // offending register from it.
    struct Case
    {
        const char *nome;
        std::function<void(TBloco_K &)> fill;
        const char *message;  // "" when the register passes
        bool doArquivo = false;
    };
    // Builds the step that adds a K210. A null date stands for an empty field. The checks have an
    // order: a start on 1 February with an end on 31 January is also reversed, yet the expected
    // message is the one about K100's end.
    auto k210 = [](const QDate &di, const QDate &df, const char *os) {
        return [=](TBloco_K &b) {
            TRegistroK210 *r = b.RegistroK210New();
            r->DT_INI_OS = di;
            r->DT_FIN_OS = df;
            r->COD_DOC_OS = QLatin1String(os);
        };
    };
    // K230 and K290 share the order fields and their messages, so one generic setter serves both
    // types. The flag picks K290 when true.
    auto ordem = [](const QDate &di, const QDate &df, const char *op, bool conjunta) {
        return [=](TBloco_K &b) {
            auto set = [&](auto *r) {
                r->DT_INI_OP = di;
                r->DT_FIN_OP = df;
                r->COD_DOC_OP = QLatin1String(op);
            };
            if (conjunta)
                set(b.RegistroK290New());
            else
                set(b.RegistroK230New());
        };
    };
    // The parent is created first and must pass its own check, or the write would stop there: K290
    // may stay blank, while K300 is dated on the last day of K100.
    auto qtd = [](const char *reg, double q) {
        return [=](TBloco_K &b) {
            const QString r = QLatin1String(reg);
            if (r.startsWith(u"K29"))
                b.RegistroK290New();
            else
                b.RegistroK300New()->DT_PROD = QDate(2024, 1, 31);
            TRegistroKItemQtd *item = r == u"K291"   ? b.RegistroK291New()
                                      : r == u"K292" ? b.RegistroK292New()
                                      : r == u"K301" ? b.RegistroK301New()
                                                     : b.RegistroK302New();
            item->QTD = q;
        };
    };
    // The order starts on 10 January, so -1 dates the issue on the 9th, which is refused, and 0 on
    // the 10th, which passes. COD_DOC_OP is filled because a start date without an order code
    // would already fail at K230.
    auto insumo = [](int dias) {
        return [=](TBloco_K &b) {
            TRegistroK230 *op = b.RegistroK230New();
            op->DT_INI_OP = QDate(2024, 1, 10);
            op->COD_DOC_OP = QStringLiteral("OP1");
            b.RegistroK235New()->DT_SAIDA = QDate(2024, 1, 10).addDays(dias);
        };
    };
    const char *const foraK100 =
        "A data deve estar compreendida no período informado nos campos DT_INI e DT_FIN do Registro K100";
    const char *const ordemIni =
        "O campo DT_INI_OP será obrigatório conforme informação do campo COD_DOC_OP ou DT_FIN_OP";
    const char *const ordemCod =
        "O campo COD_DOC_OP será obrigatório conforme informação do campo DT_INI_OP ou DT_FIN_OP";
    // Limits are tried from both sides where they matter: K280 fails on 1 January and passes on 31
    // December 2023, and K300 passes on 31 January and fails on 1 February. An empty message marks
    // a case that must be written without error.
    const Case cases[] = {
        {"K100 starts before the file",
         [&](TBloco_K &b) { b.RegistroK001()->RegistroK100.Last()->DT_INI = ini.addDays(-1); },
         "A data inicial está fora do periodo do EFD!"},
        {"K100 ends after the file",
         [&](TBloco_K &b) { b.RegistroK001()->RegistroK100.Last()->DT_FIN = fin.addDays(1); },
         "A data final está fora do periodo do EFD!"},
        {"K200 a day early", [&](TBloco_K &b) { b.RegistroK200New()->DT_EST = fin.addDays(-1); },
         "A data do estoque deve ser igual à data final do período de apuração – campo DT_FIN do Registro K100"},
        {"K200 held by others, no participant",
         [&](TBloco_K &b) {
             TRegistroK200 *r = b.RegistroK200New();
             r->DT_EST = fin;
             r->IND_EST = estPropInformanteTerceiros;
             // Blanks do not count as a participant, so three spaces raise the same error as an
             // empty field.
             r->COD_PART = QStringLiteral("   ");
         },
         "O campo COD_PART será obrigatório conforme informação do campo IND_EST"},
        {"K200 of others, no participant",
         [&](TBloco_K &b) {
             TRegistroK200 *r = b.RegistroK200New();
             r->DT_EST = fin;
             r->IND_EST = estPropTerceirosInformante;
         },
         "O campo COD_PART será obrigatório conforme informação do campo IND_EST"},
        {"K200 own, no participant", [&](TBloco_K &b) { b.RegistroK200New()->DT_EST = fin; }, ""},
        {"K210 order without start", k210(QDate(), QDate(), "OS1"),
         "O campo DT_INI_OS será obrigatório quando informado o campo COD_DOC_OS ou DT_FIN_OS", true},
        {"K210 start without order", k210(ini, fin, ""),
         "O campo COD_DOC_OS será obrigatório quando informado o campo DT_INI_OS.", true},
        {"K210 start after K100", k210(fin.addDays(1), fin, "OS1"),
         "O campo DT_INI_OS deve ser menor ou igual a DT_FIN do registro K100.", true},
        {"K210 open order", k210(ini, QDate(), "OS1"),
         "O campo DT_FIN_OS deve estar compreendido no período de apuração do Registro K100", true},
        {"K210 order ends before it starts", k210(fin, ini.addDays(2), "OS1"),
         "O campo DT_INI_OS não pode ser maior do que o campo DT_FIN_OS", true},
        {"K210 without order or dates", k210(QDate(), QDate(), ""), ""},
        {"K220 outside K100", [&](TBloco_K &b) { b.RegistroK220New()->DT_MOV = fin.addDays(1); }, foraK100},
        {"K230 order without start", ordem(QDate(), fin, "OP1", false), ordemIni},
        {"K230 start without order", ordem(ini, QDate(), "", false), ordemCod},
        {"K230 nothing set", ordem(QDate(), QDate(), "", false), ""},
        {"K235 a day before its order", insumo(-1),
         "A data de saída deve ser igual ou posterior ao início da produção, informado em DT_INI_OP do "
         "Registro K230"},
        {"K235 on its order's start", insumo(0), ""},
        {"K250 outside K100", [&](TBloco_K &b) { b.RegistroK250New()->DT_PROD = ini.addDays(-1); }, foraK100},
        {"K260 leaves after K100", [&](TBloco_K &b) { b.RegistroK260New()->DT_SAIDA = fin.addDays(1); },
         "A data de saída deve ser menor ou igual a DT_FIN do Registro K100"},
        {"K280 on K100's start", [&](TBloco_K &b) { b.RegistroK280New()->DT_EST = ini; },
         "A data do estoque que está sendo corrigido deve ser anterior à data informada no campo DT_INI do "
         "Registro K100"},
        {"K280 the day before", [&](TBloco_K &b) { b.RegistroK280New()->DT_EST = ini.addDays(-1); }, ""},
        {"K290 order without start", ordem(QDate(), QDate(), "OP1", true), ordemIni},
        {"K290 end without order", ordem(ini, fin, "", true), ordemCod},
        {"K291 zero", qtd("K291", 0),
         "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K291"},
        {"K292 negative", qtd("K292", -1),
         "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K292"},
        {"K301 zero", qtd("K301", 0),
         "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K301"},
        {"K302 zero", qtd("K302", 0),
         "Não é admitida quantidade negativa, valor deve ser maior que zero, informado em QTD do Registro K302"},
        {"K300 a day after K100", [&](TBloco_K &b) { b.RegistroK300New()->DT_PROD = fin.addDays(1); }, foraK100},
        {"K300 on K100's end", [&](TBloco_K &b) { b.RegistroK300New()->DT_PROD = fin; }, ""},
    };
    for (const Case &c : cases)
    {
        k.LimpaRegistros();
        start(ini, vlVersao117);
        // The K100 has to be there before the case runs, since the steps change it or add
        // registers under it.
        periodo();
        // Without the complete type, layout "018" would skip K210, K235, K260, K292 and K302, and
        // their checks would never run.
        k.RegistroK010New()->IND_TIPO_LEIAUTE = itlCompleto;
        c.fill(k);
        k.Conteudo.clear();
        QString message, classe;
        try
        {
            k.WriteRegistroK001();
        }
        catch (const EDOVaSPEDFiscalException &e)
        {
            // The file's error is caught ahead of the base one; in the opposite order the base
            // handler would take both and the class could not be told apart.
            message = e.message();
            classe = QStringLiteral("arquivo");
        }
        catch (const EDOVaSpedException &e)
        {
            message = e.message();
            classe = QStringLiteral("base");
        }
        EXPECT_EQ(message, QString::fromUtf8(c.message)) << c.nome;
        // The comparison above has already settled whether an empty message was expected, so a
        // case that passes has nothing more to compare.
        if (message.isEmpty())
            continue;
        EXPECT_EQ(classe, c.doArquivo ? QStringLiteral("arquivo") : QStringLiteral("base")) << c.nome;
        // The lines before the offending register stay; nothing of it is written.
        const QStringList lines = k.Conteudo.toStringList();
        // Takes the register code from the name: "K235 a day before its order" gives K235.
        const QString reg = QString::fromLatin1(c.nome, 4);
        QStringList antes = {"|K001|0|", "|K010|1|", "|K100|01012024|31012024|"};
        // When K100 itself is at fault, its line is not written and the output ends at K010.
        if (reg == u"K100")
            antes.removeLast();
        // Just the beginning is compared, because a valid parent may follow these three lines,
        // such as the K230 written before a K235 that fails.
        EXPECT_EQ(lines.mid(0, antes.size()), antes) << c.nome;
        for (const QString &l : lines)
            EXPECT_FALSE(l.startsWith(u'|' + reg + u'|')) << c.nome;
    }
}

// After the registers are created anew, nothing of the last file is counted.
TEST_F(EfdBlocoK, ClearingResetsTreeAndCounters)
{
    arvore();
    // The complete type makes the write include K210 in layout "018", so its counter reaches 1 and
    // the zero after clearing means something.
    k.RegistroK010New()->IND_TIPO_LEIAUTE = itlCompleto;
    write();
    EXPECT_EQ(k.RegistroK210Count, 1);
    k.LimpaRegistros();
    EXPECT_EQ(k.RegistroK210Count, 0);
    EXPECT_EQ(k.RegistroK990()->QTD_LIN_K, 0);
    EXPECT_EQ(k.RegistroK001()->IND_MOV, imSemDados);
    // The layout type chosen earlier is lost with the registers, so a caller that wants the
    // complete form must set K010 again after each clearing.
    EXPECT_EQ(k.TipoLeiaute(), itlSimplificado);
    EXPECT_EQ(k.RegistroK001()->RegistroK100.Count(), 0);
    EXPECT_TRUE(k.Conteudo.toStringList().isEmpty());
}

// The whole file, as the SPED generation fills block K: one K100 over the period, one K200 per stocked item.
class EfdArquivoK : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so nothing is saved to a folder that
    // could not be created.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    void fill(const QDate &ini, TDOVaVersaoLeiauteSPEDFiscal versao)
    {
        // The last day follows the month and the year: February 2024 ends on the 29th.
        const QDate fin(ini.year(), ini.month(), ini.daysInMonth());
        testsped::abreJaneiro2024(sped, m_dir.path(), reported);
        // abreJaneiro2024 has just set January 2024 and layout "017", so the test's own period and
        // layout must come after it or they would be overwritten.
        sped.SetDT_INI(ini);
        sped.SetDT_FIN(fin);
        sped.Bloco_0().Registro0000New()->COD_VER = versao;
        TBloco_K &k = sped.Bloco_K();
        k.RegistroK001New()->IND_MOV = imComDados;
        TRegistroK100 *p = k.RegistroK100New();
        p->DT_INI = ini;
        p->DT_FIN = fin;
        // K010 is not set here, so it keeps the simplified type and comes out as |K010|0| from
        // layout "017" on. K200 is written in that form too.
        for (auto [item, qtd] : {std::pair{"P1", 12.5}, std::pair{"P2", 3.0}})
        {
            TRegistroK200 *e = k.RegistroK200New();
            e->DT_EST = fin;
            e->COD_ITEM = QLatin1String(item);
            e->QTD = qtd;
            e->IND_EST = estPropInformantePoder;
        }
    }

    QStringList lines() const { return testsped::linhasDoArquivo(sped); }

    // Declared before the file component and so destroyed after it: the folder outlives the object
    // that writes there.
    QTemporaryDir m_dir;
    TDOVaSPEDFiscal sped;
    QStringList reported;
};

// The blocks without data between 0 and 9, each its two lines, and their block 9 pairs.
QStringList vazios(const char *blocos, bool pares)
{
    QStringList out;
    for (const char *b = blocos; *b; ++b)
        for (const char *reg : {"001", "990"})
        {
            const QString code = QLatin1Char(*b) + QLatin1String(reg);
            // For "1" this gives |1001|1| and |1990|2|, or, as pairs, |9900|1001|1| and
            // |9900|1990|1|. The opening line carries 1 for no data and the closing one 2, its own
            // line included.
            out << (pares ? QStringLiteral("|9900|%1|1|").arg(code)
                          : QStringLiteral("|%1|%2|").arg(code, reg[0] == '0' ? "1" : "2"));
        }
    return out;
}

// Layout "016": K001, K100, two K200, K990 with 5; "017" adds K010 (counted by block 9, not by a counter).
TEST_F(EfdArquivoK, GenerationBlockKByteExact)
{
    const QString cabecalho = QStringLiteral("|0000|%1|0|%2|%3|MERCADO VELQUOR LTDA|11222333000181||RJ|99999993|"
                                             "3304557|||A|1|");
    // 016, January 2022.
    fill(QDate(2022, 1, 1), vlVersao115);
    sped.SaveFileTXT();
    // The totals add up as 3 lines of block 0, 12 of the six empty blocks, 5 of block K, 2 of
    // block 1 and 28 of block 9, which makes 50. The 25 lines of 9900 include those for 9001,
    // 9900, 9990 and 9999.
    QStringList esperado = {cabecalho.arg("016", "01012022", "31012022"), "|0001|1|", "|0990|3|"};
    esperado << vazios("BCDEGH", false) << "|K001|0|" << "|K100|01012022|31012022|" << "|K200|31012022|P1|12,500|0||"
             << "|K200|31012022|P2|3,000|0||" << "|K990|5|" << vazios("1", false) << "|9001|0|"
             << "|9900|0000|1|" << "|9900|0001|1|" << "|9900|0990|1|" << vazios("BCDEGH", true) << "|9900|K001|1|"
             << "|9900|K100|1|" << "|9900|K200|2|" << "|9900|K990|1|" << vazios("1", true) << "|9900|9001|1|"
             << "|9900|9900|25|" << "|9900|9990|1|" << "|9900|9999|1|" << "|9990|28|" << "|9999|50|";
    EXPECT_EQ(lines(), esperado);

    // 017, January 2023.
    fill(QDate(2023, 1, 1), vlVersao116);
    // The same component saves a second time. K200 must count 2 again and not 4, so the first save
    // leaves no registers behind.
    sped.SaveFileTXT();
    esperado = QStringList{cabecalho.arg("017", "01012023", "31012023"), "|0001|1|", "|0990|3|"};
    // K010 adds its own line and its 9900 line: block K goes from 5 to 6, the 9900 lines from 25
    // to 26, block 9 from 28 to 29 and the file from 50 to 52.
    esperado << vazios("BCDEGH", false) << "|K001|0|" << "|K010|0|" << "|K100|01012023|31012023|"
             << "|K200|31012023|P1|12,500|0||" << "|K200|31012023|P2|3,000|0||" << "|K990|6|" << vazios("1", false)
             << "|9001|0|" << "|9900|0000|1|" << "|9900|0001|1|" << "|9900|0990|1|" << vazios("BCDEGH", true)
             << "|9900|K001|1|" << "|9900|K010|1|" << "|9900|K100|1|" << "|9900|K200|2|" << "|9900|K990|1|"
             << vazios("1", true) << "|9900|9001|1|" << "|9900|9900|26|" << "|9900|9990|1|" << "|9900|9999|1|"
             << "|9990|29|" << "|9999|52|";
    EXPECT_EQ(lines(), esperado);
}

// A K check failing in the middle of the file reaches the caller; the file being written is discarded, the
// previous one stays, and the next file starts from fresh registers.
TEST_F(EfdArquivoK, FailedCheckLeavesThePreviousFile)
{
    fill(QDate(2024, 1, 1), vlVersao117);
    sped.SaveFileTXT();
    const QByteArray anterior = testfiles::readBytes(sped.Path() + sped.Arquivo());
    // Without this, two empty results would compare equal further down and the test would prove
    // nothing.
    ASSERT_FALSE(anterior.isEmpty());

    sped.SetLinhasBuffer(1);
    fill(QDate(2024, 2, 1), vlVersao117);
    // 2024 is a leap year, so the period ends on 29 February and the 28th is one day short. Only
    // the last K200 is wrong; the first one passes its check.
    sped.Bloco_K().RegistroK001()->RegistroK100.Last()->RegistroK200.Last()->DT_EST = QDate(2024, 2, 28);
    try
    {
        sped.SaveFileTXT();
        // Reached only if the save raises nothing; it ends the test there.
        FAIL();
    }
    catch (const EDOVaSpedException &e)
    {
        EXPECT_EQ(e.message(), QStringLiteral("A data do estoque deve ser igual à data final do período de apuração "
                                              "– campo DT_FIN do Registro K100"));
    }
    // fill() gives both months the same file name, so the failed save was aimed at this very file,
    // and its bytes must still be those of January.
    EXPECT_EQ(testfiles::readBytes(sped.Path() + sped.Arquivo()), anterior);
    // The folder holds that one file and nothing else, so a partly written file left under another
    // name would show up here.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{sped.Arquivo()});
    EXPECT_FALSE(sped.Inicializado());
    EXPECT_EQ(sped.Bloco_K().RegistroK001()->RegistroK100.Count(), 0);
    EXPECT_EQ(sped.Bloco_K().RegistroK200Count, 0);

    // Nothing of the failed file is counted in the next one.
    sped.SetLinhasBuffer(1000);
    // The failure emptied the registers, so the whole tree has to be filled again before the next
    // save.
    fill(QDate(2024, 2, 1), vlVersao117);
    sped.SaveFileTXT();
    EXPECT_TRUE(lines().contains(QStringLiteral("|9900|K200|2|")));
    // Six lines: K001, K010, K100, the two K200 and K990 itself. Registers left over from the
    // failed attempt would raise this number.
    EXPECT_TRUE(lines().contains(QStringLiteral("|K990|6|")));
}
}
