/*
 * Pins down the text that blocks B and G of a SPED EFD file produce, then compares the field
 * tables of blocks B, G and K with a list of the layout's fields. The block tests build a tree of
 * records through the New calls, parent before child, and compare the lines from write() and the
 * counters; start() sets period, layout and state where a test needs its own. The file tests save
 * through TDOVaSPEDFiscal into a temporary directory and read the bytes back, which brings in
 * block 9's totals. The layout constants run one behind the layout codes: vlVersao113 is "014" and
 * vlVersao117 is "018".
 */
#include "EfdBlocoTeste.h"
#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/efd/DOVaEFDBloco_B_Class.h"
#include "sped/efd/DOVaEFDBloco_G_Class.h"
#include "sped/efd/DOVaEFDBloco_K_Class.h"
#include "sped/efd/DOVaSpedFiscal.h"
#include "support/TestFiles.h"

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace efd;

// Blocks B (ISS) and G (CIAP), and the official layout of blocks B, G and K.
namespace
{
// Fields of a line, REG included.
int camposDaLinha(const QString &line)
{
    // Each field is closed by a bar and the line opens with one more, so the bars exceed the
    // fields by one: "|G990|7|" has three bars and two fields.
    return int(line.count(u'|')) - 1;
}

using EfdBlocoB = testsped::EfdBloco<TBloco_B>;
using EfdBlocoG = testsped::EfdBloco<TBloco_G>;

// Fills one B020 with two B025 and one B030 with one B035. The order of the calls matters, because
// a child goes under the parent opened last. Expected lines in several tests depend on these
// values, the full DF output and the block 9 pairs among them.
void documentoDF(TBloco_B &b)
{
    b.RegistroB001New()->IND_MOV = imComDados;
    TRegistroB020 *d = b.RegistroB020New();
    d->IND_OPER = tpSaidaPrestacao;
    d->COD_MOD = QStringLiteral("03");
    d->SER = QStringLiteral("1");
    d->NUM_DOC = QStringLiteral("123");
    d->DT_DOC = QDate(2024, 1, 10);
    d->COD_MUN_SERV = QStringLiteral("5300108");
    d->VL_CONT = Money(1000);
    d->VL_BC_ISS = Money(1000);
    d->VL_ISS = Money(50);
    // The two services add up to the document: 600 + 400 = 1000 and, at 5%, 30 + 20 = 50, the
    // VL_ISS above. Dividing by 20 takes that 5% in integers, so a new value should be a multiple
    // of 20 or the cents are lost.
    for (auto [valor, servico] : {std::pair{600, "0107"}, std::pair{400, "0108"}})
    {
        TRegistroB025 *s = b.RegistroB025New();
        s->VL_CONT_P = Money(valor);
        s->VL_BC_ISS_P = Money(valor);
        s->ALIQ_ISS = Money(5);
        s->VL_ISS_P = Money(valor / 20);
        s->COD_SERV = QLatin1String(servico);
    }
    TRegistroB030 *c = b.RegistroB030New();
    c->COD_MOD = QStringLiteral("3A");
    c->NUM_DOC_INI = QStringLiteral("1");
    c->NUM_DOC_FIN = QStringLiteral("50");
    c->DT_DOC = QDate(2024, 1, 31);
    c->QTD_CANC = Money(2);
    // Only the service code is set, so the expected B035 line shows five amounts left at zero and
    // still written as 0,00.
    b.RegistroB035New()->COD_SERV = QStringLiteral("0107");
}

// Federal District: the documents and their services, B030's zero values written as numbers; the document lists
// are emptied once written.
TEST_F(EfdBlocoB, FederalDistrictDocuments)
{
    documentoDF(b);
    // B990 counts itself and B001: B001, B020, two B025, B030, B035 and B990 make 7. The fields
    // not set in documentoDF show their defaults here, such as COD_SIT as 00 and an empty CHV_NFE.
    EXPECT_EQ(write(), QStringList({
                           "|B001|0|",
                           "|B020|1|0||03|00|1|123||10012024|5300108|1000,00|0,00|0,00|0,00|0,00|1000,00|0,00|0,00|"
                           "50,00||",
                           "|B025|600,00|600,00|5,00|30,00|0,00|0107|",
                           "|B025|400,00|400,00|5,00|20,00|0,00|0108|",
                           "|B030|3A||1|50|31012024|2|0,00|0,00|0,00|0,00||",
                           "|B035|0,00|0,00|0,00|0,00|0,00|0107|",
                           "|B990|7|",
                       }));
    // The counters must outlive the records: they still hold 1 and 2 here while the lists checked
    // below are already empty.
    EXPECT_EQ(b.RegistroB020Count, 1);
    EXPECT_EQ(b.RegistroB025Count, 2);
    EXPECT_EQ(b.Contador(QStringLiteral("B030")), 1);
    EXPECT_EQ(b.Contador(QStringLiteral("B035")), 1);
    EXPECT_EQ(b.RegistroB001()->RegistroB020.Count(), 0);
    EXPECT_EQ(b.RegistroB001()->RegistroB030.Count(), 0);
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();

    // A further pass writes no second B001.
    b.RegistroB020New()->NUM_DOC = QStringLiteral("124");
    // Calls the opening pass directly, without write(), so that the second document is added to
    // what the first pass left behind.
    b.WriteAbertura();
    EXPECT_EQ(b.Conteudo.toStringList().filter(QStringLiteral("|B001|")).size(), 1);
    // The counter adds up over the passes, one B020 from each, and does not restart at 1.
    EXPECT_EQ(b.RegistroB020Count, 2);
}

// Another state: B001 keeps the IND_MOV it was written with, nothing else is written, and the block has no data
// from then on.
TEST_F(EfdBlocoB, OtherStateWritesB001Alone)
{
    // The records are the same as in the Federal District test; the state SP is what keeps them
    // out of the output.
    start(QDate(2024, 1, 1), vlVersao117, QStringLiteral("SP"));
    documentoDF(b);
    EXPECT_EQ(write(), QStringList({"|B001|0|", "|B990|2|"}));
    // The line was written with 0 while the flag was still imComDados; the flag changes only
    // afterwards. Moving that change ahead of the writing would turn the line into "|B001|1|".
    EXPECT_EQ(b.RegistroB001()->IND_MOV, imSemDados);
    EXPECT_EQ(b.RegistroB020Count, 0);
    // The skipped document stays in its list, unlike in the Federal District test, where writing
    // empties it. Its counter stays at 0 because no line came out.
    EXPECT_EQ(b.RegistroB001()->RegistroB020.Count(), 1);
}

// One record each of the remaining block B registers, with few fields set, so that the expected
// lines also show defaults and masks. CTA_COSIF "123" is filled to eight digits as 00000123 and
// COD_SERV "101" to four as 0101, while quantities held as Money, such as QTD_OCOR, come out
// without decimals.
TEST_F(EfdBlocoB, OtherRegistersLines)
{
    b.RegistroB001New()->IND_MOV = imComDados;
    TRegistroB350 *f = b.RegistroB350New();
    f->COD_CTD = QStringLiteral("7.1.7");
    f->CTA_ISS = QStringLiteral("RENDAS DE TARIFAS");
    f->CTA_COSIF = QStringLiteral("123");
    f->QTD_OCOR = Money(3);
    f->COD_SERV = QStringLiteral("101");
    f->VL_CONT = Money(100);
    f->VL_BC_ISS = Money(100);
    f->ALIQ_ISS = Money(5);
    f->VL_ISS = Money(5);
    TRegistroB420 *t = b.RegistroB420New();
    t->VL_CONT = Money(100);
    t->COD_SERV = QStringLiteral("0107");
    TRegistroB440 *rt = b.RegistroB440New();
    rt->IND_OPER = tpSaidaPrestacao;
    rt->COD_PART = QStringLiteral("C1");
    rt->VL_ISS_RT = Money::fromDouble(2.5);
    TRegistroB460 *d = b.RegistroB460New();
    d->IND_DED = tidOutros;
    d->VL_DED = Money(10);
    d->IND_PROC = tipOutros;
    d->COD_INF_OBS = QStringLiteral("OBS1");
    d->IND_OBR = tioISSSubstituto;
    // Sets only the last of the fourteen amounts, so the expected line has thirteen zeros before
    // 1,00 and a field lost or added in between would show.
    b.RegistroB470New()->VL_ISS_REC_UNI = Money(1);
    TRegistroB500 *u = b.RegistroB500New();
    u->VL_REC = Money(5000);
    u->QTD_PROF = Money(2);
    u->VL_OR = Money(300);
    // Must follow RegistroB500New: without a B500 this call fails with the index error tested
    // below.
    TRegistroB510 *p = b.RegistroB510New();
    p->IND_PROF = QStringLiteral("0");
    p->IND_ESC = QStringLiteral("0");
    p->IND_SOC = QStringLiteral("0");
    p->CPF = QStringLiteral("52998224725");
    p->NOME = QStringLiteral("ANA");
    EXPECT_EQ(write(), QStringList({
                           "|B001|0|",
                           "|B350|7.1.7|RENDAS DE TARIFAS|00000123|3|0101|100,00|100,00|5,00|5,00||",
                           "|B420|100,00|0,00|0,00|0,00|0,00|0107|",
                           "|B440|1|C1|0,00|0,00|2,50|",
                           "|B460|9|10,00||9||OBS1|1|",
                           "|B470|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|1,00|",
                           "|B500|5000,00|2|300,00|",
                           "|B510|0|0|0|52998224725|ANA|",
                           "|B990|9|",
                       }));
    for (const char *reg : {"B350", "B420", "B440", "B460", "B470", "B500", "B510"})
        EXPECT_EQ(b.Contador(QLatin1String(reg)), 1) << reg;
}

TEST_F(EfdBlocoB, ChildrenWithoutParentFailWithTheIndexError)
{
    // Each lambda has a type of its own, so std::function gives them one common type for the list.
    // The parents lacking here are B020, B030 and B500. The -1 in the message fits the index of
    // the last item of an empty list, count minus one.
    for (const std::function<void()> &create :
         std::initializer_list<std::function<void()>>{[&] { b.RegistroB025New(); }, [&] { b.RegistroB035New(); },
                                                      [&] { b.RegistroB510New(); }})
        EXPECT_EQ(testsped::mensagemDe(create), QStringLiteral("Índice da lista fora dos limites (-1)"));
}

// G110 and G125 in their "003" and "004+" forms, G126 from "004", G130 and G140 by "014".
TEST_F(EfdBlocoG, FieldCountsByLayout)
{
    struct Case
    {
        TDOVaVersaoLeiauteSPEDFiscal versao;
        QMap<QString, int> campos; // a register without a line is absent
    };
    // The counts include REG, so G110 with 10 has nine fields after it. The rows sit on both sides
    // of each change: "003" to "004" shortens G110 and G125 and brings in G126, and "013" to "014"
    // lengthens G130 and G140.
    const Case cases[] = {
        {vlVersao102, {{"G110", 12}, {"G125", 11}, {"G130", 8}, {"G140", 3}}},
        {vlVersao103, {{"G110", 10}, {"G125", 10}, {"G126", 9}, {"G130", 8}, {"G140", 3}}},
        {vlVersao112, {{"G110", 10}, {"G125", 10}, {"G126", 9}, {"G130", 8}, {"G140", 3}}},
        {vlVersao113, {{"G110", 10}, {"G125", 10}, {"G126", 9}, {"G130", 9}, {"G140", 9}}},
    };
    for (const Case &c : cases)
    {
        // The line total and the G126 counter below are compared with this case alone, so records
        // and counts of the case before must be gone first.
        b.LimpaRegistros();
        start(QDate(2024, 1, 1), c.versao, QStringLiteral("RJ"));
        b.RegistroG001New()->IND_MOV = imComDados;
        b.RegistroG110New();
        b.RegistroG125New();
        // Created under every layout, "003" included. There the call still succeeds, but the
        // record must give neither a line nor a count.
        b.RegistroG126New();
        b.RegistroG130New();
        b.RegistroG140New();
        QMap<QString, int> vistos;
        const QStringList lines = write();
        // Leaves out the first line, G001, and the last, G990. Section 1 is the register name
        // because section 0 is the empty text before the leading bar.
        for (const QString &l : lines.mid(1, lines.size() - 2))
            vistos[l.section(u'|', 1, 1)] = camposDaLinha(l);
        // Comparing whole maps also fails on a register that is written but not expected, or
        // expected but not written, besides a wrong field count.
        EXPECT_EQ(vistos, c.campos) << c.versao;
        // One line for each register in the map plus G001 and G990: 4 + 2 = 6 under "003", 5 + 2 =
        // 7 under the others.
        EXPECT_EQ(b.RegistroG990()->QTD_LIN_G, c.campos.size() + 2);
        EXPECT_EQ(b.RegistroG126Count, c.campos.contains(QStringLiteral("G126")) ? 1 : 0);
    }
}

TEST_F(EfdBlocoG, LinesUnderLayout014)
{
    start(QDate(2024, 1, 1), vlVersao113, QStringLiteral("RJ"));
    b.RegistroG001New()->IND_MOV = imComDados;
    TRegistroG110 *p = b.RegistroG110New();
    p->DT_INI = QDate(2024, 1, 1);
    p->DT_FIN = QDate(2024, 1, 31);
    p->SALDO_IN_ICMS = Money(480);
    p->SOM_PARC = Money(10);
    p->VL_TRIB_EXP = Money(500);
    p->VL_TOTAL = Money(1000);
    p->IND_PER_SAI = 0.5;
    p->ICMS_APROP = Money(5);
    TRegistroG125 *m = b.RegistroG125New();
    m->COD_IND_BEM = QStringLiteral("BEM1");
    m->DT_MOV = QDate(2024, 1, 5);
    m->TIPO_MOV = mbcIM;
    m->VL_IMOB_ICMS_OP = Money(480);
    m->NUM_PARC = 7;
    m->VL_PARC_PASS = Money(10);
    // G126 and G130 are both children of the G125 above, and G140 below belongs to the G130, so
    // the calls follow the order in which the lines are expected.
    TRegistroG126 *o = b.RegistroG126New();
    o->DT_INI = QDate(2023, 12, 1);
    o->DT_FIN = QDate(2023, 12, 31);
    o->NUM_PARC = 6;
    // Nine decimals on purpose: the field is written with eight, and the expected 0,12345679 shows
    // that the value is rounded and not cut.
    o->IND_PER_SAI = 0.123456789;
    TRegistroG130 *d = b.RegistroG130New();
    d->IND_EMIT = edTerceiros;
    d->COD_PART = QStringLiteral("F1");
    d->COD_MOD = QStringLiteral("55");
    d->SERIE = QStringLiteral("1");
    d->NUM_DOC = QStringLiteral("321");
    d->CHV_NFE_CTE = QStringLiteral("33240111222333000181550010000003211301951482");
    d->DT_DOC = QDate(2024, 1, 4);
    TRegistroG140 *i = b.RegistroG140New();
    i->NUM_ITEM = QStringLiteral("1");
    i->COD_ITEM = QStringLiteral("BEM1");
    i->QTDE = 1;
    i->UNID = QStringLiteral("UN");
    i->VL_ICMS_OP_APLICADO = 480;
    // The masks to keep are visible here: NUM_PARC 7 becomes 007, NUM_ITEM "1" becomes 001, and
    // IND_PER_SAI has eight decimals where the amounts have two.
    EXPECT_EQ(write(), QStringList({
                           "|G001|0|",
                           "|G110|01012024|31012024|480,00|10,00|500,00|1000,00|0,50000000|5,00|0,00|",
                           "|G125|BEM1|05012024|IM|480,00|0,00|0,00|0,00|007|10,00|",
                           "|G126|01122023|31122023|006|0,00|0,00|0,00|0,12345679|0,00|",
                           "|G130|1|F1|55|1|321|33240111222333000181550010000003211301951482|04012024||",
                           "|G140|001|BEM1|1,00|UN|480,00|0,00|0,00|0,00|",
                           "|G990|7|",
                       }));
    // The asset item is not among block 0's items: reported, written all the same.
    EXPECT_EQ(reported, QStringList{"(G-G140) ITENS: O código do item \"BEM1\" não existe no registro 0200!"});

    // The message about BEM1 would still be in the list and make the last check fail. With the
    // item now in 0200, a new pass must add none.
    reported.clear();
    b0.Registro0200New()->COD_ITEM = QStringLiteral("BEM1");
    b.Conteudo.clear();
    b.WriteAbertura();
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// Layouts "001" and "002" have no G110 or G125 line: nothing of the tree is written and nothing counted, so the
// block's count equals its lines.
TEST_F(EfdBlocoG, NothingUnderTheFirstLayouts)
{
    for (TDOVaVersaoLeiauteSPEDFiscal versao : {vlVersao100, vlVersao101})
    {
        b.LimpaRegistros();
        start(QDate(2011, 1, 1), versao, QStringLiteral("RJ"));
        b.RegistroG001New()->IND_MOV = imComDados;
        // Building the tree raises no error under these layouts; only the writing leaves it out.
        // G126 is not created, yet its counter is checked with the others.
        b.RegistroG110New();
        b.RegistroG125New();
        b.RegistroG130New();
        b.RegistroG140New();
        EXPECT_EQ(write(), QStringList({"|G001|0|", "|G990|2|"})) << versao;
        for (const char *reg : {"G110", "G125", "G126", "G130", "G140"})
            EXPECT_EQ(b.Contador(QLatin1String(reg)), 0) << reg;
    }
}

// Adds one level of the tree at a time. A missing direct parent gives a message that names it; if
// a level further up is missing as well, the search for the parent already stops with the index
// error. G140 shows both: index error until a G125 exists, then the message about G130.
TEST_F(EfdBlocoG, MissingParents)
{
    // The messages hold accented letters, hence fromUtf8 in the comparisons below; reading them as
    // Latin-1 would spoil the text.
    const char *const indice = "Índice da lista fora dos limites (-1)";
    const std::pair<std::function<void()>, const char *> semG110[] = {
        {[&] { b.RegistroG125New(); },
         "O registro G125 deve ser filho do registro G110, e não existe nenhum G110 pai!"},
        {[&] { b.RegistroG126New(); }, indice},
        {[&] { b.RegistroG130New(); }, indice},
        {[&] { b.RegistroG140New(); }, indice},
    };
    for (const auto &[create, message] : semG110)
        EXPECT_EQ(testsped::mensagemDe(create), QString::fromUtf8(message));
    b.RegistroG110New();
    const std::pair<std::function<void()>, const char *> semG125[] = {
        {[&] { b.RegistroG126New(); },
         "O registro G126 deve ser filho do registro G125, e não existe nenhum G125 pai!"},
        {[&] { b.RegistroG130New(); },
         "O registro G130 deve ser filho do registro G125, e não existe nenhum G125 pai!"},
        {[&] { b.RegistroG140New(); }, indice},
    };
    for (const auto &[create, message] : semG125)
        EXPECT_EQ(testsped::mensagemDe(create), QString::fromUtf8(message));
    b.RegistroG125New();
    EXPECT_EQ(testsped::mensagemDe([&] { b.RegistroG140New(); }),
              QStringLiteral("O registro G140 deve ser filho do registro G130, e não existe nenhum G130 pai!"));
    // The failed calls must leave nothing behind, so no G130 was created on the way to refusing
    // the G140.
    EXPECT_EQ(b.RegistroG001()->RegistroG110.Last()->RegistroG125.Last()->RegistroG130.Count(), 0);
}

// The whole file: blocks B and G without data at the period starts where each enters the file.
TEST(EfdArquivoBG, EmptyBlocksAtTheirFirstPeriods)
{
    struct Case
    {
        QDate ini;
        TDOVaVersaoLeiauteSPEDFiscal versao;
        const char *blocos; // the blocks between 0 and 9 in the file
        // With n letters in blocos, pares is 2n + 7: two per block, three for block 0 and four for
        // block 9. linhas9 adds 9001, 9990 and 9999, giving 2n + 10, and total adds the 2n + 3
        // lines before block 9. For "CDEGHK1", n = 7 gives 21, 24 and 41.
        int pares, linhas9, total;
    };
    // The rows come in pairs, the last month without the block and the first with it: B enters in
    // January 2019, G in January 2011.
    const Case cases[] = {
        {QDate(2018, 12, 1), vlVersao111, "CDEGHK1", 21, 24, 41},
        {QDate(2019, 1, 1), vlVersao112, "BCDEGHK1", 23, 26, 45},
        {QDate(2010, 12, 1), vlVersao102, "CDEH1", 17, 20, 33},
        {QDate(2011, 1, 1), vlVersao103, "CDEGH1", 19, 22, 37},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Case &c : cases)
    {
        TDOVaSPEDFiscal sped;
        QStringList reported;
        testsped::abreJaneiro2024(sped, dir.path(), reported);
        // The last day of the starting month, so each file covers one whole month: 2018-12-01
        // gives 2018-12-31.
        const QDate fin(c.ini.year(), c.ini.month(), c.ini.daysInMonth());
        sped.SetDT_INI(c.ini);
        sped.SetDT_FIN(fin);
        TRegistro0000 *r = sped.Bloco_0().Registro0000New();
        r->COD_VER = c.versao;
        r->UF = QStringLiteral("DF");
        r->IE = QStringLiteral("0747435800163");
        r->COD_MUN = 5300108;
        // Both openings are set in every case, also where the period leaves the block out, so its
        // absence from the file comes from the period and layout and not from a missing record.
        sped.Bloco_B().RegistroB001New()->IND_MOV = imSemDados;
        sped.Bloco_G().RegistroG001New()->IND_MOV = imSemDados;
        sped.SaveFileTXT();

        QStringList esperado = {QStringLiteral("|0000|%1|0|%2|%3|MERCADO VELQUOR LTDA|11222333000181||DF|"
                                               "0747435800163|5300108|||A|1|")
                                    .arg(CodVerToStr(c.versao), c.ini.toString(QStringLiteral("ddMMyyyy")),
                                         fin.toString(QStringLiteral("ddMMyyyy"))),
                                QStringLiteral("|0001|1|"), QStringLiteral("|0990|3|")};
        QStringList pares = {QStringLiteral("|9900|0000|1|"), QStringLiteral("|9900|0001|1|"),
                             QStringLiteral("|9900|0990|1|")};
        // Builds the block's lines and their block 9 pairs side by side: the letter G gives
        // "|G001|1|" and "|G990|2|", and one 9900 line for each. Both lists must keep the order of
        // the file, as the comparison is line by line.
        for (const char *l = c.blocos; *l; ++l)
        {
            const QString bloco{QLatin1Char(*l)};
            esperado << QStringLiteral("|%1|1|").arg(bloco + QLatin1String("001"))
                     << QStringLiteral("|%1|2|").arg(bloco + QLatin1String("990"));
            pares << QStringLiteral("|9900|%1|1|").arg(bloco + QLatin1String("001"))
                  << QStringLiteral("|9900|%1|1|").arg(bloco + QLatin1String("990"));
        }
        // Block 9 counts its own registers too, so the 9900 line for 9900 includes itself in its
        // number.
        esperado << QStringLiteral("|9001|0|") << pares << QStringLiteral("|9900|9001|1|")
                 << QStringLiteral("|9900|9900|%1|").arg(c.pares) << QStringLiteral("|9900|9990|1|")
                 << QStringLiteral("|9900|9999|1|") << QStringLiteral("|9990|%1|").arg(c.linhas9)
                 << QStringLiteral("|9999|%1|").arg(c.total);
        QString bytes = QString::fromLatin1(testfiles::readBytes(sped.Path() + sped.Arquivo()));
        EXPECT_TRUE(bytes.endsWith(QStringLiteral("\r\n")));
        // Without dropping the final line break, split would return an extra empty string and the
        // lists would differ in length.
        bytes.chop(2);
        EXPECT_EQ(bytes.split(QStringLiteral("\r\n")), esperado) << c.ini.toString(Qt::ISODate).toStdString();
    }
}

// A Federal District file with documents: block B and its block 9 pairs in the layout's order.
TEST(EfdArquivoBG, FederalDistrictBlockBAndItsPairs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TDOVaSPEDFiscal sped;
    sped.SetPath(dir.path());
    sped.SetArquivo(QStringLiteral("SpedFiscal.Txt"));
    sped.SetDT_INI(QDate(2024, 1, 1));
    sped.SetDT_FIN(QDate(2024, 1, 31));
    sped.Bloco_0().Registro0000New()->COD_VER = vlVersao117;
    // Registro0000New is called once per field, so the test relies on the second call reaching the
    // record that already holds COD_VER.
    sped.Bloco_0().Registro0000New()->UF = QStringLiteral("DF");
    documentoDF(sped.Bloco_B());
    sped.SaveFileTXT();
    const QStringList lines =
        QString::fromLatin1(testfiles::readBytes(sped.Path() + sped.Arquivo())).split(QStringLiteral("\r\n"));
    const int b001 = int(lines.indexOf(QStringLiteral("|B001|0|")));
    // indexOf gives -1 when the line is absent; stopping here keeps the offset below from pointing
    // at an unrelated line.
    ASSERT_GE(b001, 0);
    // Five lines lie between B001 and B990: B020, two B025, B030 and B035. The closing line is
    // therefore six after the opening.
    EXPECT_EQ(lines.mid(b001 + 6, 1), QStringList{"|B990|7|"});
    const int par = int(lines.indexOf(QStringLiteral("|9900|B001|1|")));
    EXPECT_EQ(lines.mid(par, 6), QStringList({"|9900|B001|1|", "|9900|B020|1|", "|9900|B025|2|", "|9900|B030|1|",
                                              "|9900|B035|1|", "|9900|B990|1|"}));

    // Another state: B001 as it was set, and only the pairs of B001 and B990.
    sped.SetDT_INI(QDate(2024, 1, 1));
    // The same object saves a second time, with period, state and documents given again. Pairs for
    // B020 to B035 must not carry over from the first save.
    sped.SetDT_FIN(QDate(2024, 1, 31));
    sped.Bloco_0().Registro0000New()->UF = QStringLiteral("SP");
    documentoDF(sped.Bloco_B());
    sped.SaveFileTXT();
    const QStringList sp =
        QString::fromLatin1(testfiles::readBytes(sped.Path() + sped.Arquivo())).split(QStringLiteral("\r\n"));
    // The optional group lets one pattern catch both the block's own lines, "|B001|0|", and its
    // pairs, "|9900|B001|1|".
    EXPECT_EQ(sp.filter(QRegularExpression(QStringLiteral("^\\|(9900\\|)?B"))),
              QStringList({"|B001|0|", "|B990|2|", "|9900|B001|1|", "|9900|B990|1|"}));
}

// The fields of every register of blocks B, G and K after REG, as the official layout (Guia Prático EFD ICMS/IPI
// 3.1.8) lists them, in order; the register's own name where the layout's differs is written in its place.
const QMap<QString, QString> kOficialBGK = {
    {"B020", "IND_OPER IND_EMIT COD_PART COD_MOD COD_SIT SER NUM_DOC CHV_NFE DT_DOC COD_MUN_SERV VL_CONT VL_MAT_TERC "
             "VL_SUB VL_ISNT_ISS VL_DED_BC VL_BC_ISS VL_BC_ISS_RT VL_ISS_RT VL_ISS COD_INF_OBS"},
    {"B025", "VL_CONT_P VL_BC_ISS_P ALIQ_ISS VL_ISS_P VL_ISNT_ISS_P COD_SERV"},
    {"B030", "COD_MOD SER NUM_DOC_INI NUM_DOC_FIN DT_DOC QTD_CANC VL_CONT VL_ISNT_ISS VL_BC_ISS VL_ISS COD_INF_OBS"},
    {"B035", "VL_CONT_P VL_BC_ISS_P ALIQ_ISS VL_ISS_P VL_ISNT_ISS_P COD_SERV"},
    {"B350", "COD_CTD CTA_ISS CTA_COSIF QTD_OCOR COD_SERV VL_CONT VL_BC_ISS ALIQ_ISS VL_ISS COD_INF_OBS"},
    {"B420", "VL_CONT VL_BC_ISS ALIQ_ISS VL_ISNT_ISS VL_ISS COD_SERV"},
    {"B440", "IND_OPER COD_PART VL_CONT_RT VL_BC_ISS_RT VL_ISS_RT"},
    {"B460", "IND_DED VL_DED NUM_PROC IND_PROC PROC COD_INF_OBS IND_OBR"},
    {"B470", "VL_CONT VL_MAT_TERC VL_MAT_PROP VL_SUB VL_ISNT VL_DED_BC VL_BC_ISS VL_BC_ISS_RT VL_ISS VL_ISS_RT VL_DED "
             "VL_ISS_REC VL_ISS_ST VL_ISS_REC_UNI"},
    {"B500", "VL_REC QTD_PROF VL_OR"},
    {"B510", "IND_PROF IND_ESC IND_SOC CPF NOME"},
    {"G110", "DT_INI DT_FIN SALDO_IN_ICMS SOM_PARC VL_TRIB_EXP VL_TOTAL IND_PER_SAI ICMS_APROP SOM_ICMS_OC"},
    {"G125", "COD_IND_BEM DT_MOV TIPO_MOV VL_IMOB_ICMS_OP VL_IMOB_ICMS_ST VL_IMOB_ICMS_FRT VL_IMOB_ICMS_DIF NUM_PARC "
             "VL_PARC_PASS"},
    {"G126", "DT_INI DT_FIM NUM_PARC VL_PARC_PASS VL_TRIB_OC VL_TOTAL IND_PER_SAI VL_PARC_APROP"},
    {"G130", "IND_EMIT COD_PART COD_MOD SERIE NUM_DOC CHV_NFE_CTE DT_DOC NUM_DA"},
    {"G140", "NUM_ITEM COD_ITEM QTDE UNID VL_ICMS_OP_APLICADO VL_ICMS_ST_APLICADO VL_ICMS_FRT_APLICADO "
             "VL_ICMS_DIF_APLICADO"},
    {"K010", "IND_TP_LEIAUTE"},
    {"K100", "DT_INI DT_FIN"},
    {"K200", "DT_EST COD_ITEM QTD IND_EST COD_PART"},
    {"K210", "DT_INI_OS DT_FIN_OS COD_DOC_OS COD_ITEM_ORI QTD_ORI"},
    {"K215", "COD_ITEM_DES QTD_DES"},
    {"K220", "DT_MOV COD_ITEM_ORI COD_ITEM_DEST QTD_ORI QTD_DEST"},
    {"K230", "DT_INI_OP DT_FIN_OP COD_DOC_OP COD_ITEM QTD_ENC"},
    {"K235", "DT_SAIDA COD_ITEM QTD COD_INS_SUBST"},
    {"K250", "DT_PROD COD_ITEM QTD"},
    {"K255", "DT_CONS COD_ITEM QTD COD_INS_SUBST"},
    {"K260", "COD_OP_OS COD_ITEM DT_SAIDA QTD_SAIDA DT_RET QTD_RET"},
    {"K265", "COD_ITEM QTD_CONS QTD_RET"},
    {"K270", "DT_INI_AP DT_FIN_AP COD_OP_OS COD_ITEM QTD_COR_POS QTD_COR_NEG ORIGEM"},
    {"K275", "COD_ITEM QTD_COR_POS QTD_COR_NEG COD_INS_SUBST"},
    {"K280", "DT_EST COD_ITEM QTD_COR_POS QTD_COR_NEG IND_EST COD_PART"},
    {"K290", "DT_INI_OP DT_FIN_OP COD_DOC_OP"},
    {"K291", "COD_ITEM QTD"},
    {"K292", "COD_ITEM QTD"},
    {"K300", "DT_PROD"},
    {"K301", "COD_ITEM QTD"},
    {"K302", "COD_ITEM QTD"},
};

// Every table of blocks B, G and K writes the official fields in order for a 2024 file of layout "018"; a written
// number carries the layout's decimals (G140's QTDE keeps the money mask's two of its five). Block K's quantities
// before "013" keep their three decimals and the same names.
TEST(EfdLayout, BlocksBGAndKFollowTheOfficialLayout)
{
    // The tables are joined in the order B, G, K. The last check compares that order with the
    // sorted keys of the map, so another order here would fail.
    std::vector<sped::Tabela> tabelas = TBloco_B::Tabelas();
    for (auto *mais : {&TBloco_G::Tabelas, &TBloco_K::Tabelas})
        for (const sped::Tabela &t : mais())
            tabelas.push_back(t);
    for (const sped::Contexto &contexto :
         {sped::Contexto{vlVersao117, QDate(2024, 1, 1)}, sped::Contexto{vlVersao111, QDate(2018, 1, 1)}})
    {
        QStringList vistos;
        for (const sped::Tabela &t : tabelas)
        {
            const QString reg = QLatin1String(t.reg);
            // Noted before the skip below, so that block G's registers count in the final check
            // under both contexts.
            vistos << reg;
            // Before "014" G130 and G140 are shorter: compared under "018" only.
            if (contexto.versao < vlVersao113 && reg.startsWith(u'G'))
                continue;
            QStringList nomes;
            for (const sped::Formato *f : t.campos)
            {
                // A field can have formats for different periods or layouts, and only those open
                // in this context are taken. Two open at once would put the name in the list twice
                // and fail the comparison.
                if (!f->gate.aberto(contexto))
                    continue;
                nomes << QLatin1String(f->nome);
                // Names the field in failure messages and is also the key for the G140 QTDE
                // exception, so its form, register, space, field, must stay the same.
                const std::string campo = (reg + u' ' + QLatin1String(f->nome)).toStdString();
                if (f->forma == sped::Forma::Dec)
                {
                    // A negative number of decimals in the layout counts as none.
                    EXPECT_EQ(f->decimais, std::max<int>(f->leiaute.dec, 0)) << campo;
                }
                if (f->forma == sped::Forma::Num && campo != "G140 QTDE")
                {
                    EXPECT_TRUE(f->leiaute.tipo == 'N' && f->leiaute.dec == 2) << campo;
                }
                // A field with no size of its own is not held to the layout's width.
                if (f->size > 0)
                {
                    EXPECT_EQ(f->size, f->leiaute.tam) << campo;
                }
            }
            // value() returns an empty text for a register that is not in the map, so a table with
            // open fields and no entry there fails here as well.
            EXPECT_EQ(nomes.join(u' '), kOficialBGK.value(reg)) << reg.toStdString() << " " << contexto.versao;
        }
        // QMap returns its keys sorted, so this catches a missing, extra, repeated or misplaced
        // table. A register added to one of the three blocks needs its entry in the map too.
        EXPECT_EQ(vistos, kOficialBGK.keys());
    }
}
} // namespace
