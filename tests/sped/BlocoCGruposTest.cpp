/*
 * Checks the text lines that block C writes for consumer sales, fiscal printers, utility bills and
 * electronic coupons, field by field. A test builds a tree of records with the block's New
 * methods, which hang a child on the last parent created, then writes the tree and compares the
 * lines, the messages reported, the counters and the closing C990 total. Writing empties the lists
 * but keeps the counters, so anything read from the lists has to be read before it. The tests on
 * the fixture drive the block alone, linked to a block 0 that supplies layout version, state and
 * profile; the BlocoCGruposArquivo tests save a whole file through TDOVaSPEDFiscal.
 */
#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/efd/DOVaEFDBloco_C_Class.h"

#include "sped/efd/DOVaSpedFiscal.h"
#include "support/TestFiles.h"
#include "EfdBlocoTeste.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace efd;

// Block C after the C100 group: consumer sales on paper, fiscal printers, utility bills and electronic coupons.
namespace
{
// Declared ahead of the fixture because conta(), defined inside the class body, calls both fillers
// before their definitions.
void fillConta(TRegistroC500 &r);
void fillTotal(TRegistroC590 &r);

// Shared ground of the block tests. Googletest builds a fresh object for each test, so records,
// counters, hooks and reported messages do not carry over from one test to the next; within one
// test they do, which is why the looping tests reset them by hand.
class BlocoCGrupos : public ::testing::Test
{
protected:
    // Leaves a block C with data, no records below C001, and a neutral setting: January 2024,
    // layout vlVersao116, state RJ, profile C. Tests that need another period, version, state or
    // profile call LimpaRegistros, create C001 again and call start() with their own values.
    void SetUp() override
    {
        // Links block C to the block 0 that holds the file's settings, and routes the messages of
        // the checks into reported, where the tests compare their text and order.
        testsped::ligaBloco(c, b0, reported);
        // Profile C: no profile check of these groups applies.
        start(QDate(2024, 1, 1), vlVersao116, QStringLiteral("RJ"), pfPerfilC);
        // With imComDados the opening line comes out as "|C001|0|", the first line expected by the
        // tests that compare a whole block.
        c.RegistroC001New()->IND_MOV = imComDados;
    }

    // Sets the four things the writers branch on: the period decides number widths and the Bahia
    // rule, the version the fields and records present, the state the Bahia rule, and the profile
    // which groups are reported. It must run before write().
    void start(const QDate &dtIni, TDOVaVersaoLeiauteSPEDFiscal versao, const QString &uf, TDOVaIndPerfil perfil)
    {
        // The period belongs to block C itself, while version, state and profile go into record
        // 0000 of block 0.
        testsped::mesDoBloco(c, dtIni);
        TRegistro0000 *r = b0.Registro0000New();
        r->COD_VER = versao;
        r->UF = uf;
        r->IND_PERFIL = perfil;
    }

    // Writes what is pending in the block and returns just those lines. A second call in the same
    // test returns the records added since the first and no second C001, as
    // PortionsCountInTheClosingLine relies on.
    QStringList write()
    {
        // Drops the lines of an earlier call, so positions such as lines[2] count from this write;
        // the counters are not touched.
        c.Conteudo.clear();
        // One call writes the whole tree, since the groups hang below C001. C990 is not part of
        // it: a test that wants the closing line calls WriteRegistroC990 afterwards and reads the
        // last line.
        c.WriteRegistroC001();
        return c.Conteudo.toStringList();
    }

    // Compares the block's per-register counters with the given pairs. They add up over several
    // writes, so two bills written in two calls give 2 for "C500", and a register that was filled
    // but not written is expected as 0.
    void expectCounts(std::initializer_list<std::pair<const char *, int>> counts)
    {
        testsped::confereContadores(c, counts);
    }

    // A printer with one reduction, its identification filled.
    void ecf()
    {
        TRegistroC400 *r = c.RegistroC400New();
        r->COD_MOD = QStringLiteral("2D");
        r->ECF_MOD = QStringLiteral("ECF-IF");
        r->ECF_FAB = QStringLiteral("BE0001");
        r->ECF_CX = QStringLiteral("1");
        c.RegistroC405New()->DT_DOC = QDate(2024, 1, 3);
    }

    // A bill as the SPED generation fills it: electricity (model "06"), commercial class, one analytic total.
    TRegistroC500 *conta()
    {
        // The pointer lets a test change single fields after filling. Use it before write(), which
        // takes the record out of its list.
        TRegistroC500 *r = c.RegistroC500New();
        fillConta(*r);
        fillTotal(*c.RegistroC590New());
        return r;
    }

    // Declared before c so that it is destroyed after it, block C being linked to this block.
    TBloco_0 b0;
    TBloco_C c;
    // Messages in the order they were raised. write() does not clear it, so a test with several
    // cases calls clear() between them.
    QStringList reported;
};

// Leaves ENER_INJET, FIN_DOCe, IND_DEST and OUTRAS_DED untouched, so a caller may set those before
// or after this call. A field assigned here, such as COD_MOD, must be changed afterwards or the
// change is lost.
void fillConta(TRegistroC500 &r)
{
    r.IND_OPER = tpEntradaAquisicao;
    r.IND_EMIT = edTerceiros;
    r.COD_PART = QStringLiteral("F1");
    r.COD_MOD = QStringLiteral("06");
    r.COD_SIT = sdRegular;
    r.COD_CONS = QStringLiteral("01");
    r.NUM_DOC = QStringLiteral("123");
    r.DT_DOC = QDate(2024, 1, 10);
    r.DT_E_S = QDate(2024, 1, 12);
    r.VL_DOC = Money::fromDouble(250.4);
    r.VL_FORN = Money::fromDouble(250.4);
    r.VL_BC_ICMS = Money::fromDouble(250.4);
    // The tax agrees with the base at 18%: 250.40 x 0.18 = 45.072, rounded to 45.07. fillTotal
    // repeats the same base, rate and tax, so bill and total match.
    r.VL_ICMS = Money::fromDouble(45.07);
    r.TP_LIGACAO = tlTrifasico;
    r.COD_GRUPO_TENSAO = gtB3;
}

// Gives the single analytic total of the bill the same amounts as fillConta. Money(18) takes whole
// units and is written "18,00"; amounts with cents go through Money::fromDouble.
void fillTotal(TRegistroC590 &r)
{
    r.CST_ICMS = QStringLiteral("000");
    r.CFOP = QStringLiteral("1253");
    r.ALIQ_ICMS = Money(18);
    r.VL_OPR = Money::fromDouble(250.4);
    r.VL_BC_ICMS = Money::fromDouble(250.4);
    r.VL_ICMS = Money::fromDouble(45.07);
}

using testsped::mensagemDe;

// Builds one full branch of each of the two consumer-sale groups, the daily summary (C300) and the
// single note (C350), and compares the complete block. Creation order matters, because a New
// method picks the last parent at the time of the call.
TEST_F(BlocoCGrupos, ConsumerSaleSummaryAndNotes)
{
    TRegistroC300 *resumo = c.RegistroC300New();
    resumo->COD_MOD = QStringLiteral("2");
    resumo->SER = QStringLiteral("1");
    resumo->NUM_DOC_INI = QStringLiteral("1");
    resumo->NUM_DOC_FIN = QStringLiteral("50");
    resumo->DT_DOC = QDate(2024, 1, 5);
    resumo->VL_DOC = Money(100);
    // A child of the C300 above, as is the C320 that follows; C321 then goes below that C320 and
    // C330 below that C321, giving four nested levels.
    c.RegistroC310New()->NUM_DOC_CANC = QStringLiteral("7");
    TRegistroC320 *analitico = c.RegistroC320New();
    analitico->CST_ICMS = QStringLiteral("000");
    analitico->CFOP = QStringLiteral("5102");
    analitico->ALIQ_ICMS = Money(18);
    analitico->VL_OPR = Money(100);
    analitico->VL_BC_ICMS = Money(100);
    analitico->VL_ICMS = Money(18);
    TRegistroC321 *item = c.RegistroC321New();
    item->COD_ITEM = QStringLiteral("000123");
    item->QTD = 2.5;
    item->UNID = QStringLiteral("UN");
    item->VL_ITEM = Money(100);
    item->VL_BC_ICMS = Money(100);
    item->VL_ICMS = Money(18);
    TRegistroC330 *st = c.RegistroC330New();
    st->COD_MOT_REST_COMPL = QStringLiteral("SP100");
    st->QUANT_CONV = 2.5;
    st->UNID = QStringLiteral("UN");
    st->VL_UNIT_CONV = 40.123456;
    // Assigned although the unit-value fields after it are not: the line shows "1,500000" here and
    // empty fields behind it, which separates a filled variant from one left alone.
    st->VL_UNIT_ICMS_ST_CONV_REST = 1.5;

    // Opens the second group. The C300 branch is closed by this only in the sense that C370 and
    // C390 look for a C350; both groups stay in their own lists under C001.
    TRegistroC350 *nota = c.RegistroC350New();
    nota->SER = QStringLiteral("1");
    nota->NUM_DOC = QStringLiteral("123");
    nota->DT_DOC = QDate(2024, 1, 6);
    nota->CNPJ_CPF = QStringLiteral("12345678909");
    nota->VL_MERC = Money(30);
    nota->VL_DOC = Money(30);
    TRegistroC370 *i370 = c.RegistroC370New();
    // A short number is filled with zeros on the left to the field's width: "7" is written "007",
    // just as the summary's model "2" becomes "02".
    i370->NUM_ITEM = QStringLiteral("7");
    i370->COD_ITEM = QStringLiteral("000124");
    i370->QTD = 3;
    i370->UNID = QStringLiteral("KG");
    i370->VL_ITEM = Money(30);
    TRegistroC380 *r380 = c.RegistroC380New();
    r380->COD_MOT_REST_COMPL = QStringLiteral("SP100");
    r380->QUANT_CONV = 3;
    r380->UNID = QStringLiteral("KG");
    r380->VL_UNIT_CONV = 10;
    r380->CST_ICMS = QStringLiteral("060");
    r380->CFOP = QStringLiteral("5405");
    // A child of the note, not of its item, so it is written after the item and the item's C380.
    TRegistroC390 *r390 = c.RegistroC390New();
    r390->CST_ICMS = QStringLiteral("060");
    r390->CFOP = QStringLiteral("5405");
    r390->VL_OPR = Money(30);

    const QStringList expected = {
        "|C001|0|",
        "|C300|02|1||1|50|05012024|100,00|0,00|0,00||",
        "|C310|7|",
        "|C320|000|5102|18,00|100,00|100,00|18,00|0,00||",
        "|C321|000123|2,500|UN|100,00|0,00|100,00|18,00|0,00|0,00|",
        // Quantity and unit values with the layout's six decimals; an unassigned variant is an empty field.
        "|C330|SP100|2,500000|UN|40,123456|0,000000|0,000000|0,000000|0,000000|0,000000|1,500000||||",
        "|C350|1||123|06012024|12345678909|30,00|30,00|0,00|0,00|0,00||",
        "|C370|007|000124|3,000|KG|30,00|0,00|",
        "|C380|SP100|3,000000|KG|10,000000|0,000000|0,000000|0,000000|0,000000|0,000000|||||060|5405|",
        "|C390|060|5405|0,00|30,00|0,00|0,00|0,00||",
    };
    // Comparing the whole list checks order, number of lines and field contents at once; an
    // additional or missing line fails here too.
    EXPECT_EQ(write(), expected);
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    expectCounts({{"C300", 1}, {"C310", 1}, {"C320", 1}, {"C321", 1}, {"C330", 1}, {"C350", 1}, {"C370", 1},
                  {"C380", 1}, {"C390", 1}});
    // Writing consumes the records: both lists are empty, while the C001 that holds them is still
    // there to be asked.
    EXPECT_EQ(c.RegistroC001()->RegistroC300.Count(), 0);
    EXPECT_EQ(c.RegistroC001()->RegistroC350.Count(), 0);
    c.WriteRegistroC990();
    // C990 counts itself: ten lines above plus its own make 11.
    EXPECT_EQ(c.Conteudo.toStringList().last(), QStringLiteral("|C990|11|"));
}

// Fills a printer with its reduction, totals, items and coupons, plus one monthly item record, and
// compares the whole block. It covers the deepest chains of this group and the zero-filled
// numbers.
TEST_F(BlocoCGrupos, FiscalPrinterTree)
{
    // C425 looks its item up in record 0200; without this entry a message would be reported and
    // the isEmpty check below would fail. The item 000124 used further down in C470 has no entry
    // and is not reported.
    b0.Registro0200New()->COD_ITEM = QStringLiteral("000123");
    TRegistroC400 *ecf = c.RegistroC400New();
    ecf->COD_MOD = QStringLiteral("2D");
    ecf->ECF_MOD = QStringLiteral("ECF-IF");
    ecf->ECF_FAB = QStringLiteral("BE0001");
    ecf->ECF_CX = QStringLiteral("1");
    TRegistroC405 *z = c.RegistroC405New();
    z->DT_DOC = QDate(2024, 1, 2);
    // The three counters have different widths: 1 is written "001", 15 "000015" and 1234
    // "000001234", the last one in nine digits because the period is after September 2013.
    z->CRO = 1;
    z->CRZ = 15;
    z->NUM_COO_FIN = 1234;
    z->GT_FIN = Money(1000);
    z->VL_BRT = Money(200);
    TRegistroC410 *pis = c.RegistroC410New();
    pis->VL_PIS = Money::fromDouble(1.65);
    pis->VL_COFINS = Money::fromDouble(7.6);
    TRegistroC420 *tot = c.RegistroC420New();
    tot->COD_TOT_PAR = QStringLiteral("01T1800");
    tot->VLR_ACUM_TOT = Money(150);
    tot->NR_TOT = 3;
    TRegistroC425 *resumo = c.RegistroC425New();
    resumo->COD_ITEM = QStringLiteral("000123");
    resumo->QTD = 1.5;
    resumo->UNID = QStringLiteral("UN");
    resumo->VL_ITEM = Money(150);
    TRegistroC430 *r430 = c.RegistroC430New();
    r430->COD_MOT_REST_COMPL = QStringLiteral("SP100");
    r430->QUANT_CONV = 1.5;
    r430->UNID = QStringLiteral("UN");
    r430->VL_UNIT_CONV = 100;
    r430->CST_ICMS = QStringLiteral("060");
    r430->CFOP = QStringLiteral("5405");
    // Hangs on the reduction, beside C410 and C420, and is written after the branch of the totals.
    TRegistroC460 *cupom = c.RegistroC460New();
    cupom->COD_MOD = QStringLiteral("2D");
    cupom->NUM_DOC = QStringLiteral("55");
    cupom->DT_DOC = QDate(2024, 1, 2);
    cupom->VL_DOC = Money(200);
    TRegistroC465 *r465 = c.RegistroC465New();
    r465->CHV_CFE = QStringLiteral("35240111444777000161590009000010000012345670");
    r465->NUM_CCF = QStringLiteral("12");
    TRegistroC470 *a = c.registroC470New();
    a->COD_ITEM = QStringLiteral("000123");
    a->QTD = 1;
    a->UNID = QStringLiteral("UN");
    a->VL_ITEM = Money(150);
    a->CST_ICMS = QStringLiteral("000");
    a->CFOP = QStringLiteral("5102");
    a->ALIQ_ICMS = Money(18);
    // Has to be created before the second C470: it attaches to the last item, and the expected
    // lines show it between items 000123 and 000124.
    TRegistroC480 *r480 = c.registroC480New();
    r480->COD_MOT_REST_COMPL = QStringLiteral("SP100");
    r480->QUANT_CONV = 1;
    r480->UNID = QStringLiteral("UN");
    r480->VL_UNIT_CONV = 150;
    r480->CST_ICMS = QStringLiteral("060");
    r480->CFOP = QStringLiteral("5405");
    TRegistroC470 *b = c.registroC470New();
    b->COD_ITEM = QStringLiteral("000124");
    b->QTD = 2;
    b->UNID = QStringLiteral("KG");
    b->VL_ITEM = Money(50);
    b->CST_ICMS = QStringLiteral("060");
    b->CFOP = QStringLiteral("5405");
    // Belongs to the reduction rather than to the coupon, so it follows the last C470. Its tax
    // fits its base: 150 x 18% = 27.
    TRegistroC490 *r490 = c.RegistroC490New();
    r490->CST_ICMS = QStringLiteral("000");
    r490->CFOP = QStringLiteral("5102");
    r490->ALIQ_ICMS = Money(18);
    r490->VL_OPR = Money(150);
    r490->VL_BC_ICMS = Money(150);
    r490->VL_ICMS = Money(27);
    // Hangs directly on C001, outside the printer's tree, and is written after the printers.
    TRegistroC495 *mes = c.RegistroC495New();
    mes->ALIQ_ICMS = Money(18);
    mes->COD_ITEM = QStringLiteral("000123");
    mes->QTD = 4;
    mes->UNID = QStringLiteral("UN");
    mes->VL_ITEM = Money(600);
    // Searches the printers by ECF_FAB and respects case, as the lower-case lookup shows. Both
    // lookups must come before write(), which empties the list.
    EXPECT_TRUE(c.RegistroC001()->RegistroC400.LocalizaRegistro(QStringLiteral("BE0001")));
    EXPECT_FALSE(c.RegistroC001()->RegistroC400.LocalizaRegistro(QStringLiteral("be0001")));

    const QStringList expected = {
        "|C001|0|",
        "|C400|2D|ECF-IF|BE0001|1|",
        "|C405|02012024|001|000015|000001234|1000,00|200,00|",
        "|C410|1,65|7,60|",
        "|C420|01T1800|150,00|03||",
        "|C425|000123|1,500|UN|150,00|0,00|0,00|",
        "|C430|SP100|1,500000|UN|100,000000|0,000000|0,000000|0,000000|0,000000|0,000000|||||060|5405|",
        // Zero PIS and COFINS of a coupon are empty fields.
        "|C460|2D|00|000000055|02012024|200,00|||||",
        "|C465|35240111444777000161590009000010000012345670|12|",
        "|C470|000123|1,000|0,000|UN|150,00|000|5102|18,00|0,00|0,00|",
        "|C480|SP100|1,000000|UN|150,000000|0,000000|0,000000|0,000000|0,000000|0,000000|||||060|5405|",
        "|C470|000124|2,000|0,000|KG|50,00|060|5405|0,00|0,00|0,00|",
        "|C490|000|5102|18,00|150,00|150,00|27,00||",
        "|C495|18,00|000123|4,000|0,000|UN|600,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
    };
    // The same amount fields are treated differently by register: C410 writes its PIS and COFINS
    // as "1,65" and "7,60", and the C460 line ends in empty fields where nothing was filled.
    EXPECT_EQ(write(), expected);
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    expectCounts({{"C400", 1}, {"C405", 1}, {"C410", 1}, {"C420", 1}, {"C425", 1}, {"C430", 1}, {"C460", 1},
                  {"C465", 1}, {"C470", 2}, {"C480", 1}, {"C490", 1}, {"C495", 1}});
    // Printers and monthly items are separate lists under C001, and both are emptied by the write.
    EXPECT_EQ(c.RegistroC001()->RegistroC400.Count(), 0);
    EXPECT_EQ(c.RegistroC001()->RegistroC495.Count(), 0);
}

// The reduction's last coupon number and the coupon's number have six digits before October 2013, nine from it.
TEST_F(BlocoCGrupos, PrinterNumberWidthsFollowThePeriod)
{
    // The first day of the period on either side of the change: 1234 is "001234" in September 2013
    // and "000001234" in October, with the coupon's 55 padded in the same way.
    const std::tuple<QDate, const char *, const char *> cases[] = {
        {QDate(2013, 9, 1), "001234", "000055"},
        {QDate(2013, 10, 1), "000001234", "000000055"},
    };
    for (const auto &[inicio, coo, numero] : cases)
    {
        c.LimpaRegistros();
        c.RegistroC001New()->IND_MOV = imComDados;
        // The date drives the widths here; layout, state and profile are the same in both cases,
        // so a difference can come from the period alone.
        start(inicio, vlVersao106, QStringLiteral("RJ"), pfPerfilC);
        c.RegistroC400New()->COD_MOD = QStringLiteral("2D");
        TRegistroC405 *z = c.RegistroC405New();
        z->DT_DOC = inicio;
        z->NUM_COO_FIN = 1234;
        TRegistroC460 *cupom = c.RegistroC460New();
        cupom->COD_MOD = QStringLiteral("2D");
        cupom->NUM_DOC = QStringLiteral("55");
        const QStringList lines = write();
        // C001, C400, C405 and C460. ASSERT ends the test on any other size, which keeps lines[2]
        // and lines[3] within bounds.
        ASSERT_EQ(lines.size(), 4);
        // A line begins with the delimiter, so section 0 is empty, section 1 the register name and
        // section 5 the fourth field after it, NUM_COO_FIN. In the C460 line NUM_DOC is section 4.
        EXPECT_EQ(lines[2].section(u'|', 5, 5), QLatin1String(coo)) << lines[2].toStdString();
        EXPECT_EQ(lines[3].section(u'|', 4, 4), QLatin1String(numero)) << lines[3].toStdString();
    }
}

// Profile checks go to OnError once per non-empty list, before its items, which are written all the same.
TEST_F(BlocoCGrupos, ProfileMessagesOncePerList)
{
    // Starts again so that profile A applies from the first record; SetUp had prepared profile C,
    // for which these groups raise nothing.
    c.LimpaRegistros();
    c.RegistroC001New()->IND_MOV = imComDados;
    start(QDate(2024, 1, 1), vlVersao116, QStringLiteral("RJ"), pfPerfilA);
    // Two summaries in one list, to show that the profile message is raised for the list and not
    // for each record.
    for (const char *ini : {"1", "51"})
    {
        TRegistroC300 *r = c.RegistroC300New();
        r->COD_MOD = QStringLiteral("02");
        r->SER = QStringLiteral("1");
        r->NUM_DOC_INI = QLatin1String(ini);
        r->NUM_DOC_FIN = QLatin1String(ini);
        r->DT_DOC = QDate(2024, 1, 3);
    }
    // Attaches to the second summary, the last one created, so a single C320 list is non-empty and
    // a single C320 message is expected.
    TRegistroC320 *a = c.RegistroC320New();
    a->CST_ICMS = QStringLiteral("000");
    a->CFOP = QStringLiteral("5102");
    ecf();
    c.RegistroC420New()->COD_TOT_PAR = QStringLiteral("F1");
    // Neither item exists in record 0200. The result is one profile message for the list followed
    // by one item message per record, X1 before X2.
    for (const char *item : {"X1", "X2"})
    {
        TRegistroC425 *r = c.RegistroC425New();
        r->COD_ITEM = QLatin1String(item);
        r->UNID = QStringLiteral("UN");
    }
    const QStringList lines = write();
    // A reported record is still written: the messages do not filter anything out.
    EXPECT_EQ(lines.filter(QStringLiteral("|C300|")).size(), 2);
    EXPECT_EQ(lines.filter(QStringLiteral("|C425|")).size(), 2);
    // Order matters as well as text: messages come up while the tree is being written, so a parent
    // list's message precedes that of its children.
    EXPECT_EQ(reported,
              QStringList({
                  "O RegistroC300, não deve ser gerado em movimentações de saída, no PerfilA, conforme ATO COTEPE 09/08",
                  "O RegistroC320, não deve ser gerado em movimentações de saída, no PerfilA, conforme ATO COTEPE 09/08",
                  "O RegistroC425, não é obrigatório no PerfilA.",
                  "(C-C425) ITENS: O código do item \"X1\" não existe no registro 0200!",
                  "(C-C425) ITENS: O código do item \"X2\" não existe no registro 0200!",
              }));

    // Profile B: the single notes and the coupons are the ones reported.
    reported.clear();
    c.LimpaRegistros();
    c.RegistroC001New()->IND_MOV = imComDados;
    start(QDate(2024, 1, 1), vlVersao116, QStringLiteral("RJ"), pfPerfilB);
    for (int i = 0; i < 2; ++i)
    {
        TRegistroC350 *n = c.RegistroC350New();
        n->NUM_DOC = QString::number(i + 1);
        n->DT_DOC = QDate(2024, 1, 3);
    }
    // A child of the second note, so it is one list and one message, next to the single message
    // for the two notes.
    TRegistroC390 *t = c.RegistroC390New();
    t->CST_ICMS = QStringLiteral("000");
    t->CFOP = QStringLiteral("5102");
    ecf();
    for (const char *num : {"1", "2"})
    {
        TRegistroC460 *cupom = c.RegistroC460New();
        cupom->COD_MOD = QStringLiteral("2D");
        cupom->NUM_DOC = QLatin1String(num);
    }
    // Goes to the second coupon. The first has no items, and its empty list raises no message.
    TRegistroC470 *i = c.registroC470New();
    i->COD_ITEM = QStringLiteral("000123");
    i->UNID = QStringLiteral("UN");
    i->CST_ICMS = QStringLiteral("000");
    i->CFOP = QStringLiteral("5102");
    write();
    EXPECT_EQ(reported,
              QStringList({
                  "O RegistroC350, não deve ser gerado em movimentações de saída, no PerfilB, conforme ATO COTEPE 09/08",
                  "O RegistroC390, não deve ser gerado em movimentações de saída, no PerfilB, conforme ATO COTEPE 09/08",
                  "O RegistroC460, não deve ser gerado em movimentações de saída, no PerfilB, conforme ATO COTEPE 09/08",
                  "O RegistroC470, não deve ser gerado em movimentações de saída, no PerfilB, conforme ATO COTEPE 09/08",
              }));
}

// Bahia asks for C425 from 2014 on: one message for the whole C495 list.
TEST_F(BlocoCGrupos, BahiaMessageOnceForTheMonthlyItems)
{
    // Each of the first two cases misses one condition, the state or the date; only Bahia from 1
    // January 2014 meets both and expects a message.
    const std::tuple<const char *, QDate, int> cases[] = {
        {"SP", QDate(2014, 1, 1), 0},
        {"BA", QDate(2013, 12, 1), 0},
        {"BA", QDate(2014, 1, 1), 1},
    };
    for (const auto &[uf, inicio, mensagens] : cases)
    {
        // Messages pile up over the cases, so without this the count of a later case would include
        // earlier ones.
        reported.clear();
        c.LimpaRegistros();
        c.RegistroC001New()->IND_MOV = imComDados;
        start(inicio, vlVersao107, QLatin1String(uf), pfPerfilC);
        for (const char *item : {"000123", "000124"})
        {
            TRegistroC495 *r = c.RegistroC495New();
            r->COD_ITEM = QLatin1String(item);
            r->UNID = QStringLiteral("UN");
        }
        // Both records are written whether or not the message is raised.
        EXPECT_EQ(write().filter(QStringLiteral("|C495|")).size(), 2) << uf;
        // Two records and still one message in the Bahia case; a check made per record would give
        // 2.
        EXPECT_EQ(reported.size(), mensagens) << uf;
        for (const QString &m : reported)
            EXPECT_EQ(m, QStringLiteral("A partir de 01/01/2014, os contribuintes situados na Bahia obrigados a este "
                                        "registro devem apresentar o registro C425."));
    }
}

// Hooks of the coupons: a write hook changes a C460 line; the before and after hooks of C465 and C470 add lines
// counted nowhere, also for a coupon without items.
TEST_F(BlocoCGrupos, CouponHooks)
{
    // The printer and its reduction are needed as parents of the coupon; together with C001 they
    // take the first three lines, skipped below by mid(3).
    ecf();
    TRegistroC460 *cupom = c.RegistroC460New();
    cupom->COD_MOD = QStringLiteral("2D");
    cupom->NUM_DOC = QStringLiteral("9");
    TRegistroC470 *i = c.registroC470New();
    i->COD_ITEM = QStringLiteral("000123");
    i->UNID = QStringLiteral("UN");
    i->CST_ICMS = QStringLiteral("000");
    i->CFOP = QStringLiteral("5102");
    // The writer closes every line with the delimiter, hook lines included.
    c.OnWriteRegistroC460 = [](QString &l) { l = l.section(u'|', 0, 4); };
    // The before hook belongs to the list of items and fires ahead of its first line. It starts
    // from nothing useful here and simply sets its own text.
    c.OnBeforeWriteRegistroC470 = [](QString &l) { l = QStringLiteral("|ANTES"); };
    // Fires although this coupon has no C465 at all, and comes before the C470 hook because C465
    // precedes C470 in the block.
    c.OnAfterWriteRegistroC465 = [](QString &l) { l = QStringLiteral("|DEPOIS"); };
    // Receives the line without its closing delimiter, so adding "|X" and letting the writer close
    // it gives one more field, "|X|".
    c.OnWriteRegistroC470 = [](QString &l) { l += QStringLiteral("|X"); };
    const QStringList lines = write();
    EXPECT_EQ(lines.mid(3), QStringList({"|C460|2D|00|000000009|", "|DEPOIS|", "|ANTES|",
                                         "|C470|000123|0,000|0,000|UN|0,00|000|5102|0,00|0,00|0,00|X|"}));
    // Counts C001, C400, C405, C460, C470 and C990 itself: 6. The two lines added by the before
    // and after hooks are left out.
    c.WriteRegistroC990();
    EXPECT_EQ(c.Conteudo.toStringList().last(), QStringLiteral("|C990|6|"));
}

// Missing parents: the consumer-sale summary names its missing parent; the other groups fail with the list's index
// error. Only the last C300 counts.
TEST_F(BlocoCGrupos, MissingParents)
{
    // Each entry pairs a call that has no parent to attach to with its expected message. The -1 is
    // the index of the last element of an empty list. The calls run in a block that holds nothing
    // but C001, so this loop has to come before any record is created.
    const std::pair<std::function<void()>, const char *> semC300[] = {
        {[&] { c.RegistroC310New(); }, "O registro C310 deve ser filho do registro C300, e não existe nenhum C300 pai!"},
        {[&] { c.RegistroC320New(); }, "O registro C320 deve ser filho do registro C300, e não existe nenhum C300 pai!"},
        {[&] { c.RegistroC321New(); },
         "O registro C321 deve ser filho de um registro C320 filho de um registro C300, e não existe nenhum C300 pai!"},
        {[&] { c.RegistroC330New(); },
         "O registro C330 deve ser filho de um registro C321 filho de um registro C320 filho de um registro C300, e "
         "não existe nenhum C300 pai!"},
        {[&] { c.RegistroC370New(); }, "Índice da lista fora dos limites (-1)"},
        {[&] { c.RegistroC405New(); }, "Índice da lista fora dos limites (-1)"},
        {[&] { c.RegistroC510New(); }, "Índice da lista fora dos limites (-1)"},
        {[&] { c.RegistroC601New(); }, "Índice da lista fora dos limites (-1)"},
        {[&] { c.registroC791New(); }, "Índice da lista fora dos limites (-1)"},
        {[&] { c.RegistroC810New(); }, "Índice da lista fora dos limites (-1)"},
        {[&] { c.RegistroC897New(); }, "Índice da lista fora dos limites (-1)"},
    };
    for (const auto &[create, message] : semC300)
        EXPECT_EQ(mensagemDe(create), QString::fromUtf8(message));

    // Builds a complete branch and then a second, bare C300. From here on a child has to look at
    // the second one, even though the first could take it.
    c.RegistroC300New();
    c.RegistroC320New();
    c.RegistroC321New();
    c.RegistroC300New();
    // The text differs from the one in the table above because a C300 now exists and the missing
    // level is C320.
    EXPECT_EQ(mensagemDe([&] { c.RegistroC321New(); }),
              QStringLiteral("O registro C321 deve ser filho do registro C320, e não existe nenhum C320 pai!"));
    EXPECT_EQ(mensagemDe([&] { c.RegistroC330New(); }),
              QStringLiteral("O registro C330 deve ser filho do registro C321 filho de um registro C320, e não existe "
                             "nenhum C320 pai!"));
    // Supplies the C320 level for the last C300, which moves the complaint of C330 one level down,
    // to C321.
    c.RegistroC320New();
    EXPECT_EQ(mensagemDe([&] { c.RegistroC330New(); }),
              QStringLiteral("O registro C330 deve ser filho do registro C321, e não existe nenhum C321 pai!"));
    // The refused calls left no trace: the first branch keeps its one C321 and the second has
    // none.
    EXPECT_EQ(c.RegistroC001()->RegistroC300.Items(0)->RegistroC320.Items(0)->RegistroC321.Count(), 1);
    EXPECT_EQ(c.RegistroC001()->RegistroC300.Last()->RegistroC320.Last()->RegistroC321.Count(), 0);
}

// Compares every field of the bill as conta() fills it, in the 39-field form of layout
// vlVersao116, together with its analytic total.
TEST_F(BlocoCGrupos, UtilityBillWithItsTotal)
{
    conta();
    // The enumerations turn into their codes: tlTrifasico is "3" and gtB3 is "12". The two empty
    // fields before them are PIS and COFINS, left blank when not filled, unlike the other amounts,
    // which are written "0,00".
    const QStringList expected = {
        "|C001|0|",
        "|C500|0|1|F1|06|00|||01|000000123|10012024|12012024|250,40|0,00|250,40|0,00|0,00|0,00|250,40|45,07|0,00|0,00|"
        "|||3|12||||||||||||||",
        "|C590|000|1253|18,00|250,40|250,40|45,07|0,00|0,00|0,00||",
    };
    EXPECT_EQ(write(), expected);
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    expectCounts({{"C500", 1}, {"C590", 1}, {"C510", 0}});
    EXPECT_EQ(c.RegistroC001()->RegistroC500.Count(), 0);
    // Read before C990 is written, so it holds C001, C500 and C590; writing C990 would add one for
    // itself.
    EXPECT_EQ(c.RegistroC990()->QTD_LIN_C, 3);
}

// The bill's line by layout version: 26 fields before "014", 32 for "014" and "015", 39 from "016".
TEST_F(BlocoCGrupos, UtilityBillFieldsByLayoutVersion)
{
    // The cases sit on both sides of each change: vlVersao112 is the last with 26 fields,
    // vlVersao113 and vlVersao114 have 32, and vlVersao115 is the first with 39.
    const std::pair<TDOVaVersaoLeiauteSPEDFiscal, int> cases[] = {
        {vlVersao112, 26}, {vlVersao113, 32}, {vlVersao114, 32}, {vlVersao115, 39}, {vlVersao116, 39}};
    for (const auto &[versao, campos] : cases)
    {
        c.LimpaRegistros();
        c.RegistroC001New()->IND_MOV = imComDados;
        start(QDate(2024, 1, 1), versao, QStringLiteral("RJ"), pfPerfilC);
        // Set on every version, but visible only in the longest line. fillConta does not assign
        // it, so the value survives the call that follows.
        c.RegistroC500New()->ENER_INJET = 12.5;
        fillConta(*c.RegistroC001()->RegistroC500.Last());
        // value(0) returns an empty string if no bill was written, so the count below fails with a
        // message instead of reading out of bounds.
        const QString line = write().filter(QStringLiteral("|C500|")).value(0);
        // A line of n fields after the register name has n + 2 delimiters: one in front, one after
        // the name and one after each field. 41 delimiters therefore mean 39 fields.
        EXPECT_EQ(line.count(u'|') - 2, campos) << CodVerToStr(versao).toStdString() << " " << line.toStdString();
        if (campos == 39)
        {
            // ENER_INJET is the last field but one, with two decimals; OUTRAS_DED behind it is
            // unassigned and thus empty.
            EXPECT_TRUE(line.endsWith(QStringLiteral("|12,50||"))) << line.toStdString();
        }
    }
}

// Fields of the bill that depend on the model and the operation.
TEST_F(BlocoCGrupos, UtilityBillValues)
{
    // One changed bill and the one field to look at. fill runs after the standard values are in
    // place, so a case states just what differs from them.
    struct Case
    {
        const char *nome;
        std::function<void(TRegistroC500 &)> fill;
        int pos;  // REG is 1
        const char *valor;
    };
    // Long numbers lose their tail: "1234567890" is written "123456789". FIN_DOCe shows up for
    // model 66 and not for 06, IND_DEST for an outgoing bill and not for an incoming one, so these
    // fields are tested in both directions.
    const Case cases[] = {
        {"NUM_DOC", [](TRegistroC500 &r) { r.NUM_DOC = QStringLiteral("123"); }, 10, "000000123"},
        {"NUM_DOC longo", [](TRegistroC500 &r) { r.NUM_DOC = QStringLiteral("1234567890"); }, 10, "123456789"},
        {"VL_PIS zero", [](TRegistroC500 &) {}, 24, ""},
        {"VL_DOC zero", [](TRegistroC500 &r) { r.VL_DOC = Money(); }, 13, "0,00"},
        {"TP_LIGACAO nenhum", [](TRegistroC500 &r) { r.TP_LIGACAO = tlNenhum; }, 26, ""},
        {"FIN_DOCe 66",
         [](TRegistroC500 &r) {
             r.COD_MOD = QStringLiteral("66");
             r.FIN_DOCe = fedcNormal;
         },
         29, "1"},
        {"FIN_DOCe 06", [](TRegistroC500 &r) { r.FIN_DOCe = fedcNormal; }, 29, ""},
        {"IND_DEST saída",
         [](TRegistroC500 &r) {
             r.IND_OPER = tpSaidaPrestacao;
             r.IND_DEST = iedaNaoContribuinte;
         },
         31, "9"},
        {"IND_DEST entrada", [](TRegistroC500 &r) { r.IND_DEST = iedaNaoContribuinte; }, 31, ""},
        {"OUTRAS_DED", [](TRegistroC500 &r) { r.OUTRAS_DED = 3; }, 40, "3,00"},
    };
    for (const Case &k : cases)
    {
        c.LimpaRegistros();
        c.RegistroC001New()->IND_MOV = imComDados;
        k.fill(*conta());
        const QString line = write().value(1);
        EXPECT_EQ(line.section(u'|', k.pos, k.pos), QLatin1String(k.valor)) << k.nome << " " << line.toStdString();
    }
}

// A model or consumption class outside the tables is reported and the bill written all the same.
TEST_F(BlocoCGrupos, UtilityBillChecks)
{
    // Each bill breaks one rule only: the first has an unknown model with a valid class, the
    // second model 06 with class 99, outside 01 to 08. That is why two messages are expected, in
    // the order of the bills.
    conta()->COD_MOD = QStringLiteral("55");
    conta()->COD_CONS = QStringLiteral("99");
    EXPECT_EQ(write().filter(QStringLiteral("|C500|")).size(), 2);
    EXPECT_EQ(reported,
              QStringList({
                  "Registro C500 : O código do modelo \"55\" não está na lista de valores válidos \"[06, 28, 29, 66]\" !",
                  "Registro C500 : Se o modelo for 06 (energia elétrica) ou 28 (gás canalizado), os valores válidos são "
                  "\"[01, 02, 03, 04, 05, 06, 07, 08]\". Se o modelo for 29 (água canalizada), o valor deve constar da "
                  "Tabela 4.4.2 do Ato COTEPE/ICMS nº 09, de 18 de abril de 2008. !",
              }));
}

// The bill's items: the "before" hook's line goes ahead of them and is counted nowhere; profile B is reported once.
TEST_F(BlocoCGrupos, UtilityBillItemsAndTheirHooks)
{
    c.LimpaRegistros();
    c.RegistroC001New()->IND_MOV = imComDados;
    start(QDate(2024, 1, 1), vlVersao116, QStringLiteral("RJ"), pfPerfilB);
    conta();
    // Both items hang on the bill of conta(). Short codes are used on purpose: "1" is written
    // "001", class "101" becomes "0101" and CST "0" becomes "000".
    for (const char *num : {"1", "2"})
    {
        TRegistroC510 *i = c.RegistroC510New();
        i->NUM_ITEM = QLatin1String(num);
        i->COD_ITEM = QStringLiteral("0601");
        i->COD_CLASS = QStringLiteral("101");
        i->QTD = 412.5;
        i->UNID = QStringLiteral("KWH");
        i->VL_ITEM = Money(125);
        i->CST_ICMS = QStringLiteral("0");
        i->CFOP = QStringLiteral("1253");
        i->IND_REC = trTerceiro;
    }
    // Fires once for the list, not once per item: the expected lines show it ahead of item 001 and
    // nothing between the items.
    c.OnBeforeWriteRegistroC510 = [](QString &l) { l = QStringLiteral("|ANTES"); };
    const QStringList lines = write();
    // Skips C001 and C500 and takes three lines; the C590 that follows the items is not compared
    // here.
    EXPECT_EQ(lines.mid(2, 3), QStringList({"|ANTES|",
                                            "|C510|001|0601|0101|412,500|KWH|125,00|0,00|000|1253|0,00|0,00|0,00|0,00|"
                                            "0,00|0,00|1||0,00|0,00||",
                                            "|C510|002|0601|0101|412,500|KWH|125,00|0,00|000|1253|0,00|0,00|0,00|0,00|"
                                            "0,00|0,00|1||0,00|0,00||"}));
    EXPECT_EQ(reported, QStringList({"O RegistroC510, não deve ser gerado em movimentações de entrada nem saída, no "
                                     "PerfilB , conforme ATO COTEPE 09/08"}));
    EXPECT_EQ(c.RegistroC510Count, 2);
    // C001, C500, two C510, C590 and C990 give 6; the hook's line is the seventh written and is
    // not counted.
    c.WriteRegistroC990();
    EXPECT_EQ(c.Conteudo.toStringList().last(), QStringLiteral("|C990|6|"));
}

// Covers the consolidated sales (C600) and the digital file records (C700) with profile A, where
// the first group is reported and the second is not. It compares lines, messages and counters.
TEST_F(BlocoCGrupos, ConsolidatedUtilitySalesAndDigitalFiles)
{
    c.LimpaRegistros();
    c.RegistroC001New()->IND_MOV = imComDados;
    start(QDate(2024, 1, 1), vlVersao116, QStringLiteral("SP"), pfPerfilA);
    for (int dia : {1, 2})
    {
        TRegistroC600 *r = c.RegistroC600New();
        r->COD_MOD = QStringLiteral("06");
        // One character longer than the field. It is cut to "3550308" and reported for each of the
        // two records, since this check is made per record and not per list.
        r->COD_MUN = QStringLiteral("35503081");
        r->SER = QStringLiteral("1");
        r->COD_CONS = QStringLiteral("01");
        r->QTD_CONS = 120;
        r->DT_DOC = QDate(2024, 1, dia);
        r->VL_DOC = Money(9000);
        r->CONS = 54000;
        // Only the first day gets children, so the second C600 follows the first one's whole
        // branch in the output and has no lines below it.
        if (dia == 1)
        {
            c.RegistroC601New()->NUM_DOC_CANC = QStringLiteral("88");
            TRegistroC610 *i = c.RegistroC610New();
            i->COD_CLASS = QStringLiteral("0101");
            i->COD_ITEM = QStringLiteral("0601");
            i->QTD = 1.234;
            i->UNID = QStringLiteral("KWH");
            i->VL_ITEM = Money(9000);
            i->CST_ICMS = QStringLiteral("000");
            i->CFOP = QStringLiteral("5258");
            TRegistroC690 *t = c.RegistroC690New();
            t->CST_ICMS = QStringLiteral("000");
            t->CFOP = QStringLiteral("5258");
            t->VL_OPR = Money(9000);
            t->VL_RED_BC = Money(1);
            t->COD_OBS = QStringLiteral("OBS1");
        }
    }
    TRegistroC700 *arq = c.RegistroC700New();
    arq->COD_MOD = QStringLiteral("06");
    // Filled with zeros on the left even though it is a letter: "U" becomes "000U", and the order
    // numbers 1 and 950 take nine digits.
    arq->SER = QStringLiteral("U");
    arq->NRO_ORD_INI = 1;
    arq->NRO_ORD_FIN = 950;
    arq->DT_DOC_INI = QDate(2024, 1, 1);
    arq->DT_DOC_FIN = QDate(2024, 1, 31);
    arq->CHV_COD_DIG = QStringLiteral("0123456789ABCDEF0123456789ABCDEF");
    TRegistroC790 *t790 = c.RegistroC790New();
    t790->CST_ICMS = QStringLiteral("010");
    t790->CFOP = QStringLiteral("5258");
    t790->VL_RED_BC = Money(2);
    // Attaches to the last C790 of the last C700, so both must exist by now; otherwise the call
    // fails with the list's index error.
    TRegistroC791 *uf = c.registroC791New();
    uf->UF = QStringLiteral("MG");
    uf->VL_ICMS_ST = Money(3);

    const QStringList expected = {
        "|C001|0|",
        "|C600|06|3550308|0001||01|120|0|01012024|9000,00|0,00|54000|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
        "0,00|",
        "|C601|88|",
        // The consolidated quantity keeps its three decimals.
        "|C610|0101|0601|1,234|KWH|9000,00|0,00|000|5258|0,00|0,00|0,00|0,00|0,00|0,00|0,00||",
        "|C690|000|5258|0,00|9000,00|0,00|0,00|1,00|0,00|0,00|OBS1|",
        "|C600|06|3550308|0001||01|120|0|02012024|9000,00|0,00|54000|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
        "0,00|",
        "|C700|06|000U|000000001|000000950|01012024|31012024||0123456789ABCDEF0123456789ABCDEF|",
        "|C790|010|5258|0,00|0,00|0,00|0,00|0,00|0,00|2,00||",
        "|C791|MG|0,00|3,00|",
    };
    EXPECT_EQ(write(), expected);
    // The sequence follows the writing: profile message of the C600 list, the cut code of the
    // first record, the messages of its three child lists, then the cut code of the second record.
    EXPECT_EQ(reported,
              QStringList({
                  "O RegistroC600, não deve ser gerado em movimentações de entrada nem saída, no PerfilA , conforme ATO "
                  "COTEPE 09/08",
                  "(C-C600) O campo COD_MUN \"35503081\" excede o tamanho de 7 caracteres do leiaute e foi cortado!",
                  "O RegistroC601, não deve ser gerado em movimentações de entrada nem saída, no PerfilA , conforme ATO "
                  "COTEPE 09/08",
                  "O RegistroC610, não deve ser gerado em movimentações de entrada nem saída, no PerfilA , conforme ATO "
                  "COTEPE 09/08",
                  "O RegistroC690, não deve ser gerado em movimentações de entrada nem saída, no PerfilA , conforme ATO "
                  "COTEPE 09/08",
                  "(C-C600) O campo COD_MUN \"35503081\" excede o tamanho de 7 caracteres do leiaute e foi cortado!",
              }));
    expectCounts({{"C600", 2}, {"C601", 1}, {"C610", 1}, {"C690", 1}, {"C700", 1}, {"C790", 1}, {"C791", 1}});
    EXPECT_EQ(c.RegistroC001()->RegistroC600.Count(), 0);
    EXPECT_EQ(c.RegistroC001()->RegistroC700.Count(), 0);
}

// A variant that is not a number or a code outside its table stops the file: nothing is left in the folder.
TEST(BlocoCGruposArquivo, InvalidValuesDiscardTheFile)
{
    // Each entry spoils one field of an otherwise complete bill. The two enumeration values are
    // converted, and fail, even though fillConta makes an incoming bill of model 06, for which
    // both fields would come out empty.
    const std::pair<std::function<void(TRegistroC500 &)>, const char *> cases[] = {
        {[](TRegistroC500 &r) { r.OUTRAS_DED = QStringLiteral("dez"); },
         "Parâmetro \"Value\" não possui um valor numérico."},
        {[](TRegistroC500 &r) { r.FIN_DOCe = TDOVaFinalidadeEmissaoDocumentoEletronico(7); },
         "TDOVaFinalidadeEmissaoDocumentoEletronico com valor inválido."},
        {[](TRegistroC500 &r) { r.IND_DEST = TDOVaIndicadorDestinatarioAcessante(5); },
         "TDOVaIndicadorDestinatarioAcessante com valor inválido."},
    };
    for (const auto &[fill, message] : cases)
    {
        // A new folder per case, so a file left by one case cannot influence the check of the
        // next; it is removed at the end of the loop body.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        TDOVaSPEDFiscal sped;
        sped.SetPath(dir.path());
        sped.SetArquivo(QStringLiteral("contas.txt"));
        sped.SetDT_INI(QDate(2024, 1, 1));
        sped.SetDT_FIN(QDate(2024, 1, 31));
        // The spoiled fields must be part of the layout for their values to be converted, and this
        // version writes the full 39 fields.
        sped.Bloco_0().Registro0000New()->COD_VER = vlVersao116;
        sped.Bloco_C().RegistroC001New()->IND_MOV = imComDados;
        TRegistroC500 *r = sped.Bloco_C().RegistroC500New();
        // Standard values first, the invalid one after.
        fillConta(*r);
        fill(*r);
        // Stays empty if nothing is thrown, so a save that succeeds fails the comparison below.
        QString got;
        try
        {
            sped.SaveFileTXT();
        }
        catch (const EDOVaSpedException &e)
        {
            got = e.message();
        }
        EXPECT_EQ(got, QString::fromUtf8(message));
        // Checks the folder rather than one name, so a leftover under any file name is noticed as
        // well.
        EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty()) << message;
    }
}

// Written in two portions: one C001, each portion the bills added since, C990 counting the lines of both.
TEST_F(BlocoCGrupos, PortionsCountInTheClosingLine)
{
    conta();
    // C001, C500 and C590.
    EXPECT_EQ(write().size(), 3);
    // The first bill left the list when it was written, so this one is alone in the second
    // portion.
    conta();
    TRegistroC495 *r = c.RegistroC495New();
    r->COD_ITEM = QStringLiteral("000123");
    r->UNID = QStringLiteral("UN");
    QStringList regs;
    for (const QString &l : write())
        regs << l.section(u'|', 1, 1);
    // The C495 was created after the bill but comes first: lines follow the block's register
    // order, not the order of creation. There is no C001, which went out with the first portion.
    EXPECT_EQ(regs, QStringList({"C495", "C500", "C590"}));
    // The counters cover both portions although the lines returned by write() cover the last one.
    expectCounts({{"C500", 2}, {"C590", 2}, {"C495", 1}});
    c.WriteRegistroC990();
    // Three lines in each portion plus C990 itself: 7.
    EXPECT_EQ(c.Conteudo.toStringList().last(), QStringLiteral("|C990|7|"));
}

// Electronic coupons and the day's summary per SAT equipment: one C815 per item; C880 only when filled, counted
// on its own; the observations from layout "017".
class BlocoCCupons : public BlocoCGrupos
{
protected:
    // Three coupons, complete, cancelled and zeroed, and one daily summary with two items. The
    // children of the first coupon must be created before the second coupon, because they attach
    // to the last C800.
    void fill()
    {
        const QString chave = QStringLiteral("35240111444777000161590009000010001231234562");
        TRegistroC800 *cupom = c.RegistroC800New();
        cupom->COD_MOD = QStringLiteral("59");
        cupom->NUM_CFE = QStringLiteral("123");
        cupom->DT_DOC = QDate(2024, 1, 5);
        cupom->VL_CFE = Money::fromDouble(25.9);
        // Plain numbers rather than Money, so an unfilled value can be told from a zero: the third
        // coupon leaves both alone and they are written as empty fields.
        cupom->VL_PIS = 0.43;
        cupom->VL_COFINS = 1.97;
        cupom->NR_SAT = QStringLiteral("900001");
        cupom->CHV_CFE = chave;
        cupom->VL_MERC = Money::fromDouble(25.9);
        cupom->VL_ICMS = Money::fromDouble(4.66);
        TRegistroC810 *item = c.RegistroC810New();
        item->NUM_ITEM = QStringLiteral("1");
        item->COD_ITEM = QStringLiteral("000123");
        item->QTD = 1.5;
        item->UNID = QStringLiteral("KG");
        item->VL_ITEM = Money::fromDouble(25.9);
        item->CST_ICMS = QStringLiteral("060");
        item->CFOP = QStringLiteral("5405");
        // Part of the item itself and not created with a New method, so an item has exactly one
        // C815.
        item->RegistroC815.COD_MOT_REST_COMPL = QStringLiteral("SP100");
        item->RegistroC815.QUANT_CONV = 1.5;
        item->RegistroC815.UNID = QStringLiteral("KG");
        // Rounded to six decimals on the line: 17.2666666 is written "17,266667".
        item->RegistroC815.VL_UNIT_CONV = 17.2666666;
        item->RegistroC815.VL_UNIT_ICMS_OP_CONV = 3.1;
        TRegistroC850 *total = c.RegistroC850New();
        total->CST_ICMS = QStringLiteral("060");
        total->CFOP = QStringLiteral("5405");
        total->VL_OPR = Money::fromDouble(25.9);
        // Written from layout "017" on, as is the C857 below; for vlVersao115 both are filled and
        // then left out.
        c.RegistroC855New()->COD_OBS = QStringLiteral("OBS1");
        c.RegistroC857New()->COD_AJ = QStringLiteral("SP10090001");
        // Cancelled: its PIS and COFINS are cleared, its zero values and date are empty fields.
        TRegistroC800 *cancelado = c.RegistroC800New();
        cancelado->COD_MOD = QStringLiteral("59");
        cancelado->COD_SIT = sdCancelado;
        cancelado->NUM_CFE = QStringLiteral("124");
        cancelado->VL_PIS = 0.5;
        cancelado->VL_COFINS = 2;
        cancelado->NR_SAT = QStringLiteral("900001");
        cancelado->CHV_CFE = chave;
        // Regular with zero values and no date.
        TRegistroC800 *zerado = c.RegistroC800New();
        zerado->COD_MOD = QStringLiteral("59");
        zerado->NUM_CFE = QStringLiteral("125");
        zerado->NR_SAT = QStringLiteral("900001");
        zerado->CHV_CFE = chave;

        TRegistroC860 *dia = c.RegistroC860New();
        dia->COD_MOD = QStringLiteral("59");
        dia->NR_SAT = QStringLiteral("900001");
        dia->DT_DOC = QDate(2024, 1, 5);
        dia->DOC_INI = QStringLiteral("000100");
        dia->DOC_FIN = QStringLiteral("000180");
        // Added straight to the list of the summary instead of through a method of the block.
        TRegistroC870 *a = dia->RegistroC870.New();
        a->COD_ITEM = QStringLiteral("000123");
        a->QTD = 10.125;
        a->UNID = QStringLiteral("KG");
        a->CST_ICMS = QStringLiteral("060");
        a->CFOP = QStringLiteral("5405");
        // Filling the embedded record is what makes its line appear. Its quantity has six
        // decimals, while 17.2666 is written "17,267" with three.
        a->RegistroC880.COD_MOT_REST_COMPL = QStringLiteral("SP100");
        a->RegistroC880.QUANT_CONV = 10.125;
        a->RegistroC880.UNID = QStringLiteral("KG");
        a->RegistroC880.VL_UNIT_CONV = 17.2666;
        a->RegistroC880.VL_UNIT_ICMS_ST_CONV_REST = 0.5;
        // Leaves its C880 empty, so no C880 line may follow this item.
        TRegistroC870 *b = dia->RegistroC870.New();
        b->COD_ITEM = QStringLiteral("000124");
        b->QTD = 2;
        b->UNID = QStringLiteral("UN");
        b->CST_ICMS = QStringLiteral("000");
        b->CFOP = QStringLiteral("5102");
        // Attaches to the last C860 and is written after both items, whichever C870 was created
        // last.
        TRegistroC890 *t = c.RegistroC890New();
        t->CST_ICMS = QStringLiteral("060");
        t->CFOP = QStringLiteral("5405");
        t->VL_OPR = Money(100);
        c.RegistroC895New()->COD_OBS = QStringLiteral("OBS2");
        c.RegistroC897New()->COD_AJ = QStringLiteral("SP10090002");
    }
};

// Writes the records of fill() in layout vlVersao116 and compares the whole block, including how
// the three coupons treat zero amounts and missing dates.
TEST_F(BlocoCCupons, CouponsAndDailySummary)
{
    fill();
    // The regular coupon without a date is expected with "30121899", the zero day of Delphi dates,
    // while the cancelled one has an empty field. NR_SAT is padded to nine digits in C800 and kept
    // as given in C860.
    const QStringList expected = {
        "|C001|0|",
        "|C800|59|00|000123|05012024|25,90|0,43|1,97||000900001|35240111444777000161590009000010001231234562|0,00|"
        "25,90|0,00|4,66|||",
        "|C810|1|000123|1,50000|KG|25,90|060|5405|",
        "|C815|SP100|1,500000|KG|17,266667||3,100000||||||||",
        "|C850|060|5405|0,00|25,90|0,00|0,00||",
        "|C855|OBS1||",
        "|C857|SP10090001|||0,00|0,00|0,00|0,00|",
        "|C800|59|02|000124||||||000900001|35240111444777000161590009000010001231234562|||||||",
        "|C800|59|00|000125|30121899|0,00||||000900001|35240111444777000161590009000010001231234562|0,00|0,00|0,00|"
        "0,00|||",
        "|C860|59|900001|05012024|000100|000180|",
        "|C870|000123|10,12500|KG|060|5405|",
        // The unit values of C880 carry the three decimals of its layout.
        "|C880|SP100|10,125000|KG|17,267||||||0,500||||",
        "|C870|000124|2,00000|UN|000|5102|",
        "|C890|060|5405|0,00|100,00|0,00|0,00||",
        "|C895|OBS2||",
        "|C897|SP10090002|||0,00|0,00|0,00|0,00|",
    };
    EXPECT_EQ(write(), expected);
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    // C870 counts 2 and C880 just 1, as only the first item filled it.
    expectCounts({{"C800", 3}, {"C810", 1}, {"C815", 1}, {"C850", 1}, {"C855", 1}, {"C857", 1}, {"C860", 1},
                  {"C870", 2}, {"C880", 1}, {"C890", 1}, {"C895", 1}, {"C897", 1}});
    EXPECT_EQ(c.RegistroC001()->RegistroC800.Count(), 0);
    EXPECT_EQ(c.RegistroC001()->RegistroC860.Count(), 0);
    c.WriteRegistroC990();
    // Sixteen lines above plus C990.
    EXPECT_EQ(c.Conteudo.toStringList().last(), QStringLiteral("|C990|17|"));
}

// Uses the same records as the test above with vlVersao115, one version earlier, and expects the
// four observation registers to vanish from both the lines and the counters.
TEST_F(BlocoCCupons, ObservationsOnlyFromLayout017)
{
    // Must precede fill(): called after it, this would throw away the records the test is about.
    c.LimpaRegistros();
    c.RegistroC001New()->IND_MOV = imComDados;
    start(QDate(2022, 1, 1), vlVersao115, QStringLiteral("SP"), pfPerfilC);
    fill();
    QStringList regs;
    for (const QString &l : write())
        regs << l.section(u'|', 1, 1);
    EXPECT_EQ(regs, QStringList({"C001", "C800", "C810", "C815", "C850", "C800", "C800", "C860", "C870", "C880",
                                 "C870", "C890"}));
    // Records that exist in the tree but are not written stay at zero, so the totals agree with
    // the lines.
    expectCounts({{"C855", 0}, {"C857", 0}, {"C895", 0}, {"C897", 0}});
}

// The pairs of block 9: C815's takes C810's count, C880's counts the C880 lines written.
TEST(BlocoCGruposArquivo, CouponPairsAndClosingCount)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TDOVaSPEDFiscal sped;
    sped.SetPath(dir.path());
    sped.SetArquivo(QStringLiteral("cupons.txt"));
    sped.SetDT_INI(QDate(2024, 1, 1));
    sped.SetDT_FIN(QDate(2024, 1, 31));
    // Block 9 is produced by the save, so this test goes through the complete file object rather
    // than the fixture.
    sped.Bloco_0().Registro0000New()->COD_VER = vlVersao116;
    TBloco_C &c = sped.Bloco_C();
    c.RegistroC001New()->IND_MOV = imComDados;
    c.RegistroC800New()->COD_MOD = QStringLiteral("59");
    c.RegistroC810New()->NUM_ITEM = QStringLiteral("1");
    c.RegistroC810New()->NUM_ITEM = QStringLiteral("2");
    c.RegistroC860New()->COD_MOD = QStringLiteral("59");
    c.RegistroC001()->RegistroC860.Last()->RegistroC870.New()->COD_ITEM = QStringLiteral("000123");
    // Filling just the unit is enough for the record to count as filled, so this item gets a C880
    // and the one before it does not.
    c.RegistroC001()->RegistroC860.Last()->RegistroC870.New()->RegistroC880.UNID = QStringLiteral("UN");
    sped.SaveFileTXT();
    QFile f(dir.path() + QStringLiteral("/cupons.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Each line ends in CR LF; skipping empty parts drops the piece after the last line end.
    const QStringList lines = QString::fromLatin1(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The anchor keeps the 9900 lines out: they name C registers too, but start with "|9900".
    QStringList blocoC = lines.filter(QRegularExpression(QStringLiteral("^\\|C")));
    QStringList regs;
    for (const QString &l : blocoC)
        regs << l.section(u'|', 1, 1);
    EXPECT_EQ(regs, QStringList({"C001", "C800", "C810", "C815", "C810", "C815", "C860", "C870", "C870", "C880",
                                 "C990"}));
    EXPECT_EQ(blocoC.last(), QStringLiteral("|C990|11|"));
    // Two C815 for two items, but one C880 for two C870, which tells the two ways of counting
    // apart.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\|9900\\|C8"))),
              QStringList({"|9900|C800|1|", "|9900|C810|2|", "|9900|C815|2|", "|9900|C860|1|", "|9900|C870|2|",
                           "|9900|C880|1|"}));
}

// A month of a store with one electricity bill as the SPED generation fills it (model "06", class "01", one
// analytic total): block C of four lines, written whole with block 9's pairs.
TEST(BlocoCGruposArquivo, UtilityBillMonthIsByteExact)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TDOVaSPEDFiscal sped;
    QStringList reported;
    // Sets up the January 2024 file in the temporary folder and collects its messages in reported,
    // which has to stay empty.
    testsped::abreJaneiro2024(sped, dir.path(), reported);

    TBloco_C &c = sped.Bloco_C();
    c.RegistroC001New()->IND_MOV = imComDados;
    TRegistroC500 *conta = c.RegistroC500New();
    // The strings are the codes as they stand in the file, turned into enumerations; the fixture's
    // fillConta assigns the enumerations directly.
    conta->IND_OPER = StrToIndOper(QStringLiteral("0"));
    conta->IND_EMIT = StrToIndEmit(QStringLiteral("1"));
    conta->COD_PART = QStringLiteral("F7");
    conta->COD_MOD = QStringLiteral("06");
    conta->COD_SIT = StrToCodSit(QStringLiteral("00"));
    conta->SER = QStringLiteral("U");
    conta->COD_CONS = QStringLiteral("01");
    conta->NUM_DOC = QStringLiteral("784512");
    conta->DT_DOC = QDate(2024, 1, 15);
    conta->DT_E_S = QDate(2024, 1, 18);
    conta->VL_DOC = Money::fromDouble(1832.47);
    conta->VL_FORN = Money::fromDouble(1832.47);
    conta->VL_BC_ICMS = Money::fromDouble(1832.47);
    // Again 18% of the base: 1832.47 x 0.18 = 329.8446, rounded to 329.84.
    conta->VL_ICMS = Money::fromDouble(329.84);
    TRegistroC590 *total = c.RegistroC590New();
    total->CST_ICMS = QStringLiteral("000");
    total->CFOP = QStringLiteral("1253");
    total->ALIQ_ICMS = Money(18);
    total->VL_OPR = Money::fromDouble(1832.47);
    total->VL_BC_ICMS = Money::fromDouble(1832.47);
    total->VL_ICMS = Money::fromDouble(329.84);

    sped.SaveFileTXT();
    // Path and name are joined without a separator between them, so the path as the object returns
    // it has to end in one.
    const QByteArray written = testfiles::readBytes(sped.Path() + sped.Arquivo());
    // Compares bytes and not decoded text, so encoding and line ends count too. The expected file
    // is looked up below the folder named by VELQUOR_FIXTURES, which must be set when the test
    // runs.
    EXPECT_EQ(written, testfiles::readBytes(qEnvironmentVariable("VELQUOR_FIXTURES") +
                                            QStringLiteral("/sped/efd_bloco_c_contas.txt")));
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}
}
