#include "EpcArquivoTeste.h"

#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using testepc::dinheiro;
using testepc::linesOf;
using testepc::linhas;

// Builds amounts from literals. The register fields take the values as given: the tests supply
// base, rate and tax separately, and the writer is not expected to work out one from the others.
Money m(double v)
{
    return Money::fromDouble(v);
}

// One writer serves a whole test, so a test that saves more than once also relies on a save
// leaving no registers behind for the next one.
class EpcBlocos1FMPI : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so nothing is written when
        // the temporary folder could not be created.
        ASSERT_TRUE(m_dir.isValid());
        sped.SetPath(m_dir.path());
        sped.SetArquivo(QStringLiteral("SpedPisCofins.Txt"));
        // Messages are collected instead of being thrown or shown. Saving goes on after one, which
        // lets a test check both the line written and the complaint about it.
        sped.SetOnError([this](const QString &msg) { reported << msg; });
        // Fixes the writer's current date so that results do not depend on the day of the run. It
        // lies after every period used in these tests, the latest being January 2025.
        sped.SetHoje([] { return QDate(2026, 12, 31); });
        periodo(2024, 3);
    }

    // Sets the period and the company of register 0000. It may be called again to move to another
    // month, as several tests do after SetUp has chosen March 2024. It puts COD_VER back to
    // vlVersao320, so a test wanting another layout must set it afterwards; IND_NAT_PJ is not
    // touched here.
    void periodo(int y, int mes)
    {
        sped.SetDT_INI(QDate(y, mes, 1));
        // The last day comes from the calendar, so the period covers one full month: March 2024
        // gives 1 to 31, and a February would end on 28 or 29 according to the year.
        sped.SetDT_FIN(QDate(y, mes, QDate(y, mes, 1).daysInMonth()));
        epc::TRegistro0000 *r = sped.Bloco_0().Registro0000New();
        r->COD_VER = epc::vlVersao320;
        r->NOME = QStringLiteral("MERCADO VELQUOR LTDA");
        r->CNPJ = QStringLiteral("11222333000181");
        r->UF = QStringLiteral("RJ");
        r->COD_MUN = 3304557;
        r->IND_ATIV = epc::indAtivComercio;
    }

    // Writes the file and reads it back from disk, so the tests see the finished output rather
    // than the registers in memory. Path() and Arquivo() are joined with no separator added, and
    // the result must name the file that SaveFileTXT has just written.
    QStringList salva()
    {
        sped.SaveFileTXT();
        return linesOf(sped.Path() + sped.Arquivo());
    }

    static QString message(const std::function<void()> &f) { return testepc::mensagem(f); }

    // A rent typed as a bill, as the generation writes it.
    void aluguel()
    {
        // F100 hangs under the last F010, so the establishment has to be created before the rent.
        // F001 marked with data opens the block.
        epc::TBloco_F &f = sped.Bloco_F();
        f.RegistroF001New()->IND_MOV = epc::imComDados;
        f.RegistroF010New()->CNPJ = QStringLiteral("11222333000181");
        epc::TRegistroF100 *r = f.RegistroF100New();
        r->IND_OPER = epc::indRepCustosDespesasEncargos;
        r->COD_PART = QStringLiteral("11444777000161");
        r->DT_OPER = QDate(2024, 3, 5);
        r->VL_OPER = m(2500);
        r->CST_PIS = epc::stpisOperCredExcRecTribMercInt;
        r->VL_BC_PIS = m(2500);
        r->ALIQ_PIS = m(1.65);
        // The taxes agree with base and rate: 2500 at 1.65% is 41.25, and 2500 at 7.6% is 190.
        // Both amounts return as the credits in apuracao(), so a change here should be carried
        // over there.
        r->VL_PIS = m(41.25);
        r->CST_COFINS = epc::stcofinsOperCredExcRecTribMercInt;
        r->VL_BC_COFINS = m(2500);
        r->ALIQ_COFINS = m(7.6);
        r->VL_COFINS = m(190);
        r->NAT_BC_CRED = epc::bccAluguelPredios;
        r->IND_ORIG_CRED = epc::opcMercadoInterno;
        r->COD_CTA = QStringLiteral("3.01");
        r->DESC_DOC_OPER = QStringLiteral("ALUGUEL MARCO");
    }

    // The month's assessment as the generation fills it: one credit, the contribution and a revenue at rate zero.
    void apuracao()
    {
        // The figures form one chain. For PIS, revenue of 10000 at 1.65% gives 165, less the
        // credit of 41.25 leaves 123.75 due; for COFINS, 760 less 190 leaves 570. The two halves
        // mirror each other, M100 to M410 and M500 to M810.
        epc::TBloco_M &b = sped.Bloco_M();
        b.RegistroM001New()->IND_MOV = epc::imComDados;
        epc::TRegistroM100 *c = b.RegistroM100New();
        c->COD_CRED = QStringLiteral("101");
        c->VL_BC_PIS = dinheiro(2500);
        c->ALIQ_PIS = 1.65;
        c->VL_CRED = c->VL_CRED_DISP = m(41.25);
        c->VL_CRED_DESC = dinheiro(41.25);
        // M105 goes under the M100 created just before it and explains its base, so both carry
        // 2500. Creating it ahead of M100 would raise the index error that MissingParents checks.
        epc::TRegistroM105 *cb = b.RegistroM105New();
        cb->NAT_BC_CRED = epc::bccAluguelPredios;
        cb->CST_PIS = epc::stpisOperCredExcRecTribMercInt;
        cb->VL_BC_PIS_TOT = cb->VL_BC_PIS_NC = cb->VL_BC_PIS = dinheiro(2500);
        epc::TRegistroM200 *t = b.RegistroM200New();
        t->VL_TOT_CONT_NC_PER = m(165);
        t->VL_TOT_CRED_DESC = m(41.25);
        t->VL_TOT_CONT_NC_DEV = t->VL_CONT_NC_REC = t->VL_TOT_CONT_REC = m(123.75);
        epc::TRegistroM205 *d = b.RegistroM205New();
        // Given short on purpose: "8" must come out as "08" and "6912" as "006912". The COFINS
        // twin below gets "08" and "585601", already at full width, to show that a complete code
        // passes unchanged.
        d->NUM_CAMPO = QStringLiteral("8");
        d->COD_REC = QStringLiteral("6912");
        d->VL_DEBITO = m(123.75);
        epc::TRegistroM210 *p = b.RegistroM210New();
        p->VL_REC_BRT = p->VL_BC_CONT = p->VL_BC_CONT_AJUS = m(10000);
        p->ALIQ_PIS = 1.65;
        p->VL_CONT_APUR = p->VL_CONT_PER = m(165);
        epc::TRegistroM400 *z = b.RegistroM400New();
        z->CST_PIS = epc::stpisAliquotaZero;
        z->VL_TOT_REC = m(500);
        z->COD_CTA = QStringLiteral("3.02");
        // M410 details the revenue of the M400 above it, so its 500 equals the parent's total. The
        // pair M800 and M810 repeats this for COFINS.
        epc::TRegistroM410 *n = b.RegistroM410New();
        n->NAT_REC = QStringLiteral("401");
        n->VL_REC = m(500);
        n->COD_CTA = QStringLiteral("3.02");

        epc::TRegistroM500 *cc = b.RegistroM500New();
        cc->COD_CRED = QStringLiteral("101");
        cc->VL_BC_COFINS = dinheiro(2500);
        cc->ALIQ_COFINS = 7.6;
        cc->VL_CRED = cc->VL_CRED_DISP = m(190);
        cc->VL_CRED_DESC = dinheiro(190);
        epc::TRegistroM505 *ccb = b.RegistroM505New();
        ccb->NAT_BC_CRED = epc::bccAluguelPredios;
        ccb->CST_COFINS = epc::stcofinsOperCredExcRecTribMercInt;
        ccb->VL_BC_COFINS_TOT = ccb->VL_BC_COFINS_NC = ccb->VL_BC_COFINS = dinheiro(2500);
        epc::TRegistroM600 *tc = b.RegistroM600New();
        tc->VL_TOT_CONT_NC_PER = m(760);
        tc->VL_TOT_CRED_DESC = m(190);
        tc->VL_TOT_CONT_NC_DEV = tc->VL_CONT_NC_REC = tc->VL_TOT_CONT_REC = m(570);
        epc::TRegistroM605 *dc = b.RegistroM605New();
        dc->NUM_CAMPO = QStringLiteral("08");
        dc->COD_REC = QStringLiteral("585601");
        dc->VL_DEBITO = m(570);
        epc::TRegistroM610 *pc = b.RegistroM610New();
        pc->VL_REC_BRT = pc->VL_BC_CONT = pc->VL_BC_CONT_AJUS = m(10000);
        pc->ALIQ_COFINS = 7.6;
        pc->VL_CONT_APUR = pc->VL_CONT_PER = m(760);
        epc::TRegistroM800 *zc = b.RegistroM800New();
        zc->CST_COFINS = epc::stcofinsAliquotaZero;
        zc->VL_TOT_REC = m(500);
        zc->COD_CTA = QStringLiteral("3.02");
        epc::TRegistroM810 *nc = b.RegistroM810New();
        nc->NAT_REC = QStringLiteral("401");
        nc->VL_REC = m(500);
        nc->COD_CTA = QStringLiteral("3.02");
    }

    // Members are destroyed in reverse order, so the folder, declared first, is removed only after
    // the writer is gone.
    QTemporaryDir m_dir;
    epc::TDOVaSPEDPisCofins sped;
    QStringList reported;
};

// Blocks F, M, P and 1 of the generation's month, with their block 9 pairs.
TEST_F(EpcBlocos1FMPI, BlocksOfTheGenerationsMonth)
{
    aluguel();
    apuracao();
    const QStringList lines = salva();
    EXPECT_EQ(linhas(lines, {"F", "9900|F"}),
              QStringList({"|F001|0|", "|F010|11222333000181|",
                           "|F100|0|11444777000161||05032024|2500,00|50|2500,0000|1,6500|41,25|50|2500,0000|7,6000|"
                           "190,00|05|0|3.01||ALUGUEL MARCO|",
                           "|F990|4|", "|9900|F001|1|", "|9900|F010|1|", "|9900|F100|1|", "|9900|F990|1|"}));
    // M100, M200 and the others come out in register order, with the PIS half before the COFINS
    // half. M990 counts 16 lines: the 14 detail registers plus M001 and M990 itself.
    const QStringList blocoM = linhas(lines, {"M"});
    EXPECT_EQ(blocoM,
              QStringList({"|M001|0|", "|M100|101|0|2500,00|1,6500|||41,25|0,00|0,00|0,00|41,25|0|41,25|0,00|",
                           "|M105|05|50|2500,00||2500,00|2500,00||||",
                           "|M200|165,00|41,25|0,00|123,75|0,00|0,00|123,75|0,00|0,00|0,00|0,00|123,75|",
                           "|M205|08|006912|123,75|",
                           "|M210|01|10000,00|10000,00|0,00|0,00|10000,00|1,6500|||165,00|0,00|0,00|||165,00|",
                           "|M400|06|500,00|3.02||", "|M410|401|500,00|3.02||",
                           "|M500|101|0|2500,00|7,6000|||190,00|0,00|0,00|0,00|190,00|0|190,00|0,00|",
                           "|M505|05|50|2500,00||2500,00|2500,00||||",
                           "|M600|760,00|190,00|0,00|570,00|0,00|0,00|570,00|0,00|0,00|0,00|0,00|570,00|",
                           "|M605|08|585601|570,00|",
                           "|M610|01|10000,00|10000,00|0,00|0,00|10000,00|7,6000|||760,00|0,00|0,00|||760,00|",
                           "|M800|06|500,00|3.02||", "|M810|401|500,00|3.02||", "|M990|16|"}));
    QStringList paresM;
    for (const char *reg : {"M001", "M100", "M105", "M200", "M205", "M210", "M400", "M410", "M500", "M505", "M600",
                            "M605", "M610", "M800", "M810", "M990"})
        paresM << QStringLiteral("|9900|%1|1|").arg(QLatin1String(reg));
    EXPECT_EQ(linhas(lines, {"9900|M"}), paresM);
    // The closing count is the sum of the block's counters and the two lines of the frame.
    int soma = 0;
    // The prefixes M1 to M8 leave out M001 and M990, whose pairs start with M0 and M9. The pairs
    // that remain add up to 14, and the two framing lines bring that to 16. The third section of a
    // pair such as "|9900|M100|1|" is its count, since the text before the first bar is section 0.
    for (const QString &l : linhas(lines, {"9900|M1", "9900|M2", "9900|M3", "9900|M4", "9900|M5", "9900|M6",
                                           "9900|M7", "9900|M8"}))
        soma += l.section(u'|', 3, 3).toInt();
    EXPECT_EQ(soma + 2, 16);
    // Blocks P and 1 were never filled, yet they still have to appear: an opening line with
    // indicator 1, a closing line with count 2, and a 9900 pair for each.
    EXPECT_EQ(linhas(lines, {"P", "9900|P"}),
              QStringList({"|P001|1|", "|P990|2|", "|9900|P001|1|", "|9900|P990|1|"}));
    EXPECT_EQ(linhas(lines, {"1", "9900|1"}),
              QStringList({"|1001|1|", "|1990|2|", "|9900|1001|1|", "|9900|1990|1|"}));
    // 9999 closes the file and counts every line, itself included, so its number must equal the
    // size of the list.
    EXPECT_EQ(lines.last(), QStringLiteral("|9999|%1|").arg(lines.size()));
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// From 2025 block P stands as in any year: without data its two lines and their pairs.
TEST_F(EpcBlocos1FMPI, BlockPFrom2025AsInAnyYear)
{
    periodo(2025, 1);
    const QStringList lines = salva();
    EXPECT_EQ(linhas(lines, {"P", "9900|P"}),
              QStringList({"|P001|1|", "|P990|2|", "|9900|P001|1|", "|9900|P990|1|"}));
    EXPECT_EQ(lines.last(), QStringLiteral("|9999|%1|").arg(lines.size()));
    // The count in 9990 covers block 9 as a whole: all the 9900 lines plus three more, namely
    // 9001, 9990 itself and 9999.
    EXPECT_TRUE(lines.contains(QStringLiteral("|9990|%1|").arg(linhas(lines, {"9900"}).size() + 3)));
}

// Block I with data from 2014 stands between F and M and counts in the total.
TEST_F(EpcBlocos1FMPI, BlockIBetweenFAndM)
{
    periodo(2014, 1);
    epc::TBloco_I &b = sped.Bloco_I();
    b.RegistroI001New()->IND_MOV = epc::imComDados;
    epc::TRegistroI010 *e = b.RegistroI010New();
    e->CNPJ = QStringLiteral("11222333000181");
    // Whole numbers are padded to the width of the field, so this 2 is expected as "02".
    e->IND_ATIV = 2;
    epc::TRegistroI100 *r = b.RegistroI100New();
    r->VL_REC = m(1000);
    r->CST_PIS_COFINS = epc::stpiscofinsOperTribuComAliqBasica;
    r->VL_BC_PIS = m(1000);
    r->ALIQ_PIS = m(0.65);
    r->VL_PIS = m(6.5);
    r->VL_BC_COFINS = m(1000);
    r->ALIQ_COFINS = m(4);
    r->VL_COFINS = m(40);
    const QStringList lines = salva();
    // Collects the first character after the opening bar, once per block and in order of
    // appearance. Blocks without data count too, because they keep their opening and closing
    // lines; block 1 follows P, and 9 ends the file.
    QStringList ordem;
    for (const QString &l : lines)
        if (!ordem.contains(l.mid(1, 1)))
            ordem << l.mid(1, 1);
    EXPECT_EQ(ordem.join(QString()), QStringLiteral("0ACDFIMP19"));
    EXPECT_EQ(linhas(lines, {"I", "9900|I"}),
              QStringList({"|I001|0|", "|I010|11222333000181|02||",
                           "|I100|1000,00|01|0,00|0,00|1000,00|0,6500|6,50|1000,00|4,0000|40,00||", "|I990|4|",
                           "|9900|I001|1|", "|9900|I010|1|", "|9900|I100|1|", "|9900|I990|1|"}));
    EXPECT_EQ(lines.last(), QStringLiteral("|9999|%1|").arg(lines.size()));
}

// Registers written only under a period, a regime, a layout, a kind of company or a value.
TEST_F(EpcBlocos1FMPI, Gates)
{
    // One row of the table: a period, a function that fills the writer, and the registers that
    // must be found in one block. Only the year and month of ini are used, and nome serves to
    // identify the row when a check fails.
    struct Caso
    {
        const char *nome;
        QDate ini;
        std::function<void(epc::TDOVaSPEDPisCofins &)> preenche;
        const char *bloco;
        const char *registros;  // the block's registers in file order, "M210:16" with the line's count of values
    };
    // F500 and its child F509 are written from 2012 on. In December 2011 both must vanish while
    // F560, created in the same way, stays, which shows that the gate belongs to F500 and not to
    // the block.
    const auto receitas = [](epc::TDOVaSPEDPisCofins &s)
    {
        s.Bloco_F().RegistroF001New()->IND_MOV = epc::imComDados;
        s.Bloco_F().RegistroF010New()->CNPJ = QStringLiteral("11222333000181");
        s.Bloco_F().RegistroF500New();
        s.Bloco_F().RegistroF509New()->NUM_PROC = QStringLiteral("1");
        s.Bloco_F().RegistroF560New();
    };
    // F205 is not requested here. It comes with the F200 by itself under the non-cumulative regime
    // and is left out under the cumulative one, whereas F210 is written under both.
    const auto imobiliaria = [](epc::TDOVaSPEDPisCofins &s, epc::TDOVaCodIncTrib regime)
    {
        s.Bloco_0().Registro0110New()->COD_INC_TRIB = regime;
        s.Bloco_F().RegistroF001New()->IND_MOV = epc::imComDados;
        s.Bloco_F().RegistroF010New()->CNPJ = QStringLiteral("11222333000181");
        s.Bloco_F().RegistroF200New();
        s.Bloco_F().RegistroF210New();
    };
    // Runs after periodo(), so the layout chosen here replaces vlVersao320. The second
    // Registro0000New() has to answer the same register as the first, or version and company kind
    // would end up apart. M211 and M611 are not created: the cooperative kind alone brings them
    // in.
    const auto contribuicao =
        [](epc::TDOVaSPEDPisCofins &s, epc::TDOVaVersaoLeiauteSPEDContribuicoes v, epc::TDOVaIndNatPJ nat)
    {
        s.Bloco_0().Registro0000New()->COD_VER = v;
        s.Bloco_0().Registro0000New()->IND_NAT_PJ = nat;
        s.Bloco_M().RegistroM001New()->IND_MOV = epc::imComDados;
        s.Bloco_M().RegistroM210New();
        s.Bloco_M().RegistroM610New();
    };
    // M350 depends on its value: 0.01 is enough to write it and -5 is not, so a check for merely
    // non-zero would fail here. M200 and M600 appear in both rows although nothing creates them.
    const auto folha = [](epc::TDOVaSPEDPisCofins &s, double valor)
    {
        s.Bloco_M().RegistroM001New()->IND_MOV = epc::imComDados;
        s.Bloco_M().RegistroM350New()->VL_TOT_FOL = m(valor);
    };
    // 1102 and 1502 are not requested either. The CST of the parent decides: 56 brings them in, 57
    // does not. The same value goes to 1101 and 1501 so that the PIS and COFINS halves are tested
    // together.
    const auto credito = [](epc::TDOVaSPEDPisCofins &s, int cst)
    {
        s.Bloco_1().Registro1001New()->IND_MOV = epc::imComDados;
        s.Bloco_1().Registro1100New();
        s.Bloco_1().Registro1101New()->CST_PIS = cst;
        s.Bloco_1().Registro1500New();
        s.Bloco_1().Registro1501New()->CST_COFINS = cst;
    };
    // The filling functions are captured by reference in several rows, so they must be declared
    // before the table and live as long as it does.
    const Caso casos[] = {
        {"F500 em 2011", QDate(2011, 12, 1), receitas, "F", "F001 F010 F560 F990"},
        {"F500 em 2012", QDate(2012, 1, 1), receitas, "F", "F001 F010 F500 F509 F560 F990"},
        {"F205 não cumulativo", QDate(2024, 3, 1),
         [&](epc::TDOVaSPEDPisCofins &s) { imobiliaria(s, epc::codEscrOpIncNaoCumulativo); }, "F",
         "F001 F010 F200 F205 F210 F990"},
        {"F205 cumulativo", QDate(2024, 3, 1),
         [&](epc::TDOVaSPEDPisCofins &s) { imobiliaria(s, epc::codEscrOpIncCumulativo); }, "F",
         "F001 F010 F200 F210 F990"},
        {"M210 004", QDate(2024, 3, 1),
         [&](epc::TDOVaSPEDPisCofins &s) { contribuicao(s, epc::vlVersao202, epc::indNatPJSocEmpresariaGeral); }, "M",
         "M001 M200 M210:13 M600 M610:13 M990"},
        {"M210 006", QDate(2024, 3, 1),
         [&](epc::TDOVaSPEDPisCofins &s) { contribuicao(s, epc::vlVersao320, epc::indNatPJSocEmpresariaGeral); }, "M",
         "M001 M200 M210:16 M600 M610:16 M990"},
        {"M211 cooperativa", QDate(2024, 3, 1),
         [&](epc::TDOVaSPEDPisCofins &s) { contribuicao(s, epc::vlVersao320, epc::indNatPJSocCooperativa); }, "M",
         "M001 M200 M210:16 M211 M600 M610:16 M611 M990"},
        {"M350 com folha", QDate(2024, 3, 1), [&](epc::TDOVaSPEDPisCofins &s) { folha(s, 0.01); }, "M",
         "M001 M200 M350 M600 M990"},
        {"M350 sem folha", QDate(2024, 3, 1), [&](epc::TDOVaSPEDPisCofins &s) { folha(s, -5); }, "M",
         "M001 M200 M600 M990"},
        {"1102 CST 56", QDate(2024, 3, 1), [&](epc::TDOVaSPEDPisCofins &s) { credito(s, 56); }, "1",
         "1001 1100 1101 1102 1500 1501 1502 1990"},
        {"1102 CST 57", QDate(2024, 3, 1), [&](epc::TDOVaSPEDPisCofins &s) { credito(s, 57); }, "1",
         "1001 1100 1101 1500 1501 1990"},
    };
    // All rows share the fixture's writer. Each expected list holds only the registers of its own
    // row, so anything left over from an earlier save would show up as an extra register.
    for (const Caso &c : casos)
    {
        // Must come before preenche, because it resets the version that some rows then change.
        periodo(c.ini.year(), c.ini.month());
        c.preenche(sped);
        const QStringList lines = salva();
        QStringList regs;
        for (const QString &l : linhas(lines, {c.bloco}))
        {
            const QString reg = l.section(u'|', 1, 1);
            // The count takes in the register code itself: a line with 16 values has 17 bars,
            // hence the minus one. Only M210 and M610 get this suffix, since it is their number of
            // fields that changes with the layout, from 13 to 16.
            regs << (reg == u"M210" || reg == u"M610" ? reg + u':' + QString::number(l.count(u'|') - 1) : reg);
        }
        EXPECT_EQ(regs.join(u' '), QLatin1String(c.registros)) << c.nome;
        // Each written register has its pair with its count, and nothing else has one.
        QMap<QString, int> contagem;
        // Counts each register code over the whole file, block 9 included, so the 9900 lines must
        // also account for themselves.
        for (const QString &l : lines)
            ++contagem[l.section(u'|', 1, 1)];
        // value() gives 0 for a code that is not in the file, so a pair for a register that was
        // not written fails here. Comparing the sizes afterwards catches the opposite case, a
        // written register with no pair.
        for (const QString &l : linhas(lines, {"9900"}))
            EXPECT_EQ(l.section(u'|', 3, 3).toInt(), contagem.value(l.section(u'|', 2, 2)))
                << c.nome << " " << l.toStdString();
        EXPECT_EQ(linhas(lines, {"9900"}).size(), contagem.size()) << c.nome;
    }
}

// Block 1's lines: process with its operations, credit controls, late contributions and documents of the presumed
// profit; base and rate with the layout's decimals.
TEST_F(EpcBlocos1FMPI, Block1Lines)
{
    epc::TBloco_1 &b = sped.Bloco_1();
    b.Registro1001New()->IND_MOV = epc::imComDados;
    epc::TRegistro1010 *p = b.Registro1010New();
    p->NUM_PROC = QStringLiteral("5001234");
    p->ID_SEC_JUD = QStringLiteral("RJ");
    p->ID_VARA = QStringLiteral("02");
    p->IND_NAT_ACAO = 1;
    epc::TRegistro1011 *o = b.Registro1011New();
    o->DT_OPER = QDate(2024, 3, 10);
    o->VL_OPER = m(1000);
    // This base is written with four decimals, "1000,0000", while the amount 16.5 gets two. Bases
    // left unset come out empty and not as zero.
    o->VL_BC_PIS = 1000.0;
    o->VL_PIS = 16.5;
    // A second operation with only its value: it goes under the same 1010, its date stays empty,
    // and the single 9900 pair for 1011 shows 2.
    b.Registro1011New()->VL_OPER = m(1);
    epc::TRegistro1050 *a = b.Registro1050New();
    a->DT_REF = QDate(2024, 3, 31);
    a->IND_AJ_BC = epc::tcaICMSaRecolher;
    a->IND_APROP = epc::iaaRefPisCofins;
    epc::TRegistro1100 *c = b.Registro1100New();
    // Periods are month and year in one number, padded to six digits: 32024 becomes "032024" for
    // March 2024. The leading zero is left out in the code because a C++ literal starting with 0
    // is octal.
    c->PER_APU_CRED = 32024;
    c->ORIG_CRED = 1;
    c->COD_CRED = 101;
    epc::TRegistro1101 *d = b.Registro1101New();
    d->CST_PIS = 56;
    // Here the base gets three decimals and the rate four: 1234.5 gives "1234,500" and 1.65 gives
    // "1,6500". The related base in 1011 has four, so the width belongs to the register and not to
    // the kind of value.
    d->VL_BC_PIS = m(1234.5);
    d->ALIQ_PIS = m(1.65);
    b.Registro1102New()->VL_CRED_PIS_TRIB_MI = 3.0;
    epc::TRegistro1200 *t = b.Registro1200New();
    t->PER_APUR_ANT = 122023;
    epc::TRegistro1210 *r = b.Registro1210New();
    r->VL_BC_PIS = m(1234.5);
    r->ALIQ_PIS = m(1.65);
    epc::TRegistro1220 *u = b.Registro1220New();
    u->PER_APU_CRED = 12024;
    u->ORIG_CRED = 1;
    u->COD_CRED = 201;
    u->VL_CRED = m(10);
    b.Registro1600New();
    epc::TRegistro1620 *uc = b.Registro1620New();
    uc->PER_APU_CRED = 12024;
    uc->ORIG_CRED = 1;
    uc->COD_CRED = 201;
    uc->VL_CRED = m(10);
    b.Registro1800New();
    // With opNenhum the origin of the process is written as an empty field, not as a digit.
    b.Registro1809New()->IND_PROC = epc::opNenhum;
    epc::TRegistro1900 *n = b.Registro1900New();
    n->COD_SIT = epc::csfOutros;
    // The two 1900 registers differ in what is set: the first has situation 99 and an empty CFOP,
    // the second the default situation 00 and CFOP 5102.
    b.Registro1900New()->CFOP = 5102;
    const QStringList lines = salva();
    EXPECT_EQ(linhas(lines, {"1"}),
              QStringList({"|1001|0|", "|1010|5001234|RJ|02|01|||",
                           "|1011|||||10032024|1000,00|00|1000,0000||16,50|00||||00||||00|||||||",
                           "|1011||||||1,00|00||||00||||00||||00|||||||",
                           "|1050|31032024|21|00000000000000|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
                           "0,00|01|||",
                           "|1100|032024|01||101|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|",
                           "|1101||||||0|||0,00|0000||0|56|1234,500|1,6500|0,00||||000000||", "|1102|3,00|||",
                           "|1200|122023||0,00|0,00|0,00|0,00|0,00|0,00|0,00||",
                           "|1210||01|||0,00|1234,500|1,6500|0,00|||", "|1220|012024|01|201|10,00|",
                           "|1600|000000||0,00|0,00|0,00|0,00|0,00|0,00|0,00||", "|1620|012024|01|201|10,00|",
                           "|1800||0,00|0,00|0,00|0,00|0,00|||", "|1809|||",
                           "|1900|||||99|0,00|0|01|01||||", "|1900|||||00|0,00|0|01|01|5102|||", "|1990|18|"}));
    EXPECT_EQ(linhas(lines, {"9900|1"}),
              QStringList({"|9900|1001|1|", "|9900|1010|1|", "|9900|1011|2|", "|9900|1050|1|", "|9900|1100|1|",
                           "|9900|1101|1|", "|9900|1102|1|", "|9900|1200|1|", "|9900|1210|1|", "|9900|1220|1|",
                           "|9900|1600|1|", "|9900|1620|1|", "|9900|1800|1|", "|9900|1809|1|", "|9900|1900|2|",
                           "|9900|1990|1|"}));
}

// Block F's lines outside the generation: withholding with its revenue's nature, processes as held, rates per unit
// with the layout's decimals, CFOP forms.
TEST_F(EpcBlocos1FMPI, BlockFLines)
{
    epc::TBloco_F &b = sped.Bloco_F();
    b.RegistroF001New()->IND_MOV = epc::imComDados;
    // Thirteen digits: the line is written with a zero in front to make fourteen, while the
    // message checked at the end quotes the number as it was typed.
    b.RegistroF010New()->CNPJ = QStringLiteral("1222333000181");
    // A zero that was assigned is written as "0,00" and not as an empty field.
    b.RegistroF130New()->VL_OPER_AQUIS = m(0);
    epc::TRegistroF500 *r500 = b.RegistroF500New();
    // Only base and rate are given, and the tax is expected as "0,00", which confirms that the
    // writer does not calculate 100 at 0.65% by itself.
    r500->VL_BC_PIS = m(100);
    r500->ALIQ_PIS = m(0.65);
    b.RegistroF509New()->NUM_PROC = QStringLiteral("123");
    epc::TRegistroF510 *r510 = b.RegistroF510New();
    // Quantities take three decimals and rates per unit four: "1,500" and "0,1234". CFOP is left
    // unset here and in F560 below, yet F510 must write "0000" and F560 an empty field.
    r510->QUANT_BC_PIS = m(1.5);
    r510->ALIQ_PIS_QUANT = m(0.1234);
    b.RegistroF519New()->IND_PROC = epc::opOutros;
    b.RegistroF550New()->CFOP = 5102;
    // Three forms of the process origin are covered: F559 with none gives an empty field, F519
    // gives 9, and F509 and F569, left at their default, give 1.
    epc::TRegistroF559 *p559 = b.RegistroF559New();
    p559->NUM_PROC = QStringLiteral("123");
    p559->IND_PROC = epc::opNenhum;
    epc::TRegistroF560 *r560 = b.RegistroF560New();
    r560->QUANT_BC_PIS = m(1.5);
    r560->ALIQ_PIS_QUANT = m(0.1234);
    b.RegistroF569New()->NUM_PROC = QStringLiteral("9");
    // Only the nature of the revenue changes in the loop, giving "0", "1" and an empty field in
    // otherwise equal lines. The three share one 9900 pair with count 3.
    for (epc::TDOVaIndNatRec nat : {epc::natRecNaoCumulativa, epc::natRecCumulativa, epc::natRecNenhum})
    {
        epc::TRegistroF600 *w = b.RegistroF600New();
        w->IND_NAT_RET = epc::indOutrasRetencoes;
        w->DT_RET = QDate(2024, 3, 20);
        w->VL_BC_RET = m(1000);
        w->VL_RET = m(46.5);
        w->COD_REC = QStringLiteral("5952");
        w->IND_NAT_REC = nat;
        w->CNPJ = QStringLiteral("11444777000161");
        w->VL_RET_PIS = m(6.5);
        w->VL_RET_COFINS = m(30);
        w->IND_DEC = QStringLiteral("0");
    }
    const QStringList lines = salva();
    EXPECT_EQ(linhas(lines, {"F"}),
              QStringList({"|F001|0|", "|F010|01222333000181|",
                           "|F130||01|0|1||0,00||0,00|1|01|0,00|0,0000|0,00|01|0,00|0,0000|0,00||||",
                           "|F500|0,00|01|0,00|100,00|0,6500|0,00|01|0,00|0,00|0,0000|0,00|||||", "|F509|123|1|",
                           "|F510|0,00|01|0,00|1,500|0,1234|0,00|01|0,00|0,000|0,0000|0,00||0000|||", "|F519||9|",
                           "|F550|0,00|01|0,00|0,00|0,0000|0,00|01|0,00|0,00|0,0000|0,00||5102|||", "|F559|123||",
                           "|F560|0,00|01|0,00|1,500|0,1234|0,00|01|0,00|0,000|0,0000|0,00|||||", "|F569|9|1|",
                           "|F600|99|20032024|1000,0000|46,50|5952|0|11444777000161|6,50|30,00|0|",
                           "|F600|99|20032024|1000,0000|46,50|5952|1|11444777000161|6,50|30,00|0|",
                           "|F600|99|20032024|1000,0000|46,50|5952||11444777000161|6,50|30,00|0|", "|F990|15|"}));
    EXPECT_EQ(linhas(lines, {"9900|F"}),
              QStringList({"|9900|F001|1|", "|9900|F010|1|", "|9900|F130|1|", "|9900|F500|1|", "|9900|F509|1|",
                           "|9900|F510|1|", "|9900|F519|1|", "|9900|F550|1|", "|9900|F559|1|", "|9900|F560|1|",
                           "|9900|F569|1|", "|9900|F600|3|", "|9900|F990|1|"}));
    EXPECT_TRUE(reported.contains(QStringLiteral("(F-010) ESTABELECIMENTO: O CNPJ \"1222333000181\" digitado é "
                                                 "inválido!")));
}

// Block M's forms: codes filled and cut to their sizes, quantities with three decimals, adjustment details always
// written; look-ups compare texts exactly; single registers are answered, not created.
TEST_F(EpcBlocos1FMPI, BlockMFormsAndLookUps)
{
    epc::TBloco_M &b = sped.Bloco_M();
    b.RegistroM001New()->IND_MOV = epc::imComDados;
    // M200 and M350 exist once per block, so a second New must return the same object. If it made
    // another, values already set on the first would be lost or written twice.
    EXPECT_EQ(b.RegistroM200New(), b.RegistroM200New());
    EXPECT_EQ(b.RegistroM350New(), b.RegistroM350New());
    epc::TRegistroM100 *c = b.RegistroM100New();
    // Base by quantity instead of by value: 1.5 comes out as "1,500" and the rate as "0,5000",
    // while the unset value base and percentage stay empty.
    c->QUANT_BC_PIS = 1.5;
    c->ALIQ_PIS_QUANT = 0.5;
    b.RegistroM110New();
    b.RegistroM115New();
    // Seven characters for a field of six: the line carries "691201" and the message checked at
    // the end quotes the full text. The unset field before it stays empty and is not filled with
    // zeros.
    b.RegistroM205New()->COD_REC = QStringLiteral("6912011");
    b.RegistroM210New()->RegistroM211.IND_TIP_COOP = epc::itcOutras;
    b.RegistroM500New()->QUANT_BC_COFINS = 2.0;
    epc::TRegistroM400 *z = b.RegistroM400New();
    z->DESC_COMPL = QStringLiteral("Venda");
    b.RegistroM410New()->DESC_COMPL = QStringLiteral("Venda");
    // The CST was not set on z, so finding it also shows that a new M400 starts with
    // stpisValorAliquotaNormal. All three keys must match, and "venda" with a small letter finds
    // nothing. These look-ups come before salva() because they work on the registers still in
    // memory.
    EXPECT_EQ(b.RegistroM001()->LocalizaRegistroM400(epc::stpisValorAliquotaNormal, QString(), QStringLiteral("Venda")),
              z);
    EXPECT_EQ(b.RegistroM001()->LocalizaRegistroM400(epc::stpisValorAliquotaNormal, QString(), QStringLiteral("venda")),
              nullptr);
    EXPECT_EQ(z->LocalizaRegistroM410(QString(), QString(), QStringLiteral("Venda")), z->RegistroM410.Last());
    // No M800 was created, so the search answers null rather than failing or adding one.
    EXPECT_EQ(b.RegistroM001()->LocalizaRegistroM800(epc::stcofinsValorAliquotaNormal, QString(), QString()), nullptr);
    const QStringList lines = salva();
    EXPECT_EQ(linhas(lines, {"M1", "M205", "M5"}),
              QStringList({"|M100||0|||1,500|0,5000|0,00|0,00|0,00|0,00|0,00|0||0,00|",
                           "|M110|0|0,00|01||||", "|M115|0,00|01|0,000|0,0000|||||",
                           "|M205||691201|0,00|",
                           "|M500||0|||2,000||0,00|0,00|0,00|0,00|0,00|0||0,00|"}));
    EXPECT_TRUE(reported.contains(QStringLiteral(
        "(M-M205) O campo COD_REC \"6912011\" excede o tamanho de 6 caracteres do leiaute e foi cortado!")));
}

// Children land under the last parent; without it, the list's index error and nothing is created.
TEST_F(EpcBlocos1FMPI, MissingParents)
{
    // The number in the message is the index of the last item of an empty list, 0 - 1 = -1. It
    // shows that the parent is looked up by position and not created on demand.
    const QString indice = QStringLiteral("Índice da lista fora dos limites (-1)");
    epc::TBloco_M &mb = sped.Bloco_M();
    const std::pair<const char *, std::function<void()>> casos[] = {
        {"1011", [this] { sped.Bloco_1().Registro1011New(); }},
        {"1102", [this] { sped.Bloco_1().Registro1102New(); }},
        {"F100", [this] { sped.Bloco_F().RegistroF100New(); }},
        {"F205", [this] { sped.Bloco_F().RegistroF205New(); }},
        {"M105", [&mb] { mb.RegistroM105New(); }},
        {"M211", [&mb] { mb.RegistroM211New(); }},
        {"P110", [this] { sped.Bloco_P().RegistroP110New(); }},
        {"I399", [this] { sped.Bloco_I().RegistroI399New(); }},
    };
    for (const auto &[reg, f] : casos)
        EXPECT_EQ(message(f), indice) << reg;
    // M225 under the last M210 only, even when an earlier one has its M220.
    mb.RegistroM210New();
    mb.RegistroM220New();
    mb.RegistroM225New();
    mb.RegistroM210New();
    // The last M210 has no M220 yet, so the call must fail and not fall back on the M220 of the
    // first one. The check after it confirms that the first still holds just its own M225.
    EXPECT_EQ(message([&mb] { mb.RegistroM225New(); }), indice);
    EXPECT_EQ(mb.RegistroM001()->RegistroM200.RegistroM210.Items(0)->RegistroM220.Last()->RegistroM225.Count(), 1);
}

// Block P before 2025: establishments with their activities, then the consolidation.
TEST_F(EpcBlocos1FMPI, BlockPLines)
{
    // December 2024 is the last month before 2025.
    periodo(2024, 12);
    // Registro0145 is a member of the 0140 and is reached through it, without a New of its own.
    sped.Bloco_0().Registro0140New()->Registro0145.COD_INC_TRIB = QStringLiteral("1");
    epc::TBloco_P &b = sped.Bloco_P();
    b.RegistroP001New()->IND_MOV = epc::imComDados;
    b.RegistroP010New()->CNPJ = QStringLiteral("1222333000181");
    epc::TRegistroP100 *a = b.RegistroP100New();
    a->DT_INI = QDate(2024, 12, 1);
    a->COD_ATIV_ECON = QStringLiteral("47113000");
    a->ALIQ_CONT = m(1.5);
    b.RegistroP110New()->NUM_CAMPO = QStringLiteral("10");
    b.RegistroP199New()->NUM_PROC = QStringLiteral("77");
    // An empty second activity. P110 and P199 were created before it, so they stay under the first
    // P100 and are written ahead of this line, whose unset dates and code come out empty.
    b.RegistroP100New();
    b.RegistroP200New()->PER_REF = QStringLiteral("122024");
    b.RegistroP210New()->IND_AJ = QStringLiteral("0");
    const QStringList lines = salva();
    EXPECT_EQ(linhas(lines, {"P"}),
              QStringList({"|P001|0|", "|P010|01222333000181|",
                           "|P100|01122024||0,00|47113000|0,00|0,00|0,00|1,5000|0,00|||", "|P110|10||0,00||",
                           "|P199|77||", "|P100|||0,00||0,00|0,00|0,00|0,0000|0,00|||",
                           "|P200|122024|0,00|0,00|0,00|0,00||", "|P210|0|0,00|||||", "|P990|9|"}));
    EXPECT_TRUE(reported.contains(QStringLiteral("(P-010) ESTABELECIMENTO: O CNPJ \"1222333000181\" digitado é "
                                                 "inválido!")));
}

// Block I written in passes: each writes what is new and drops it; I001 once; process origin empty when none.
TEST_F(EpcBlocos1FMPI, BlockIInPasses)
{
    // Here the block is written directly and its text read from Conteudo, with no file saved, so
    // that several passes can be observed one after the other.
    periodo(2014, 1);
    epc::TBloco_I &b = sped.Bloco_I();
    b.RegistroI001New()->IND_MOV = epc::imComDados;
    epc::TRegistroI010 *e = b.RegistroI010New();
    e->CNPJ = QStringLiteral("11222333000181");
    e->IND_ATIV = 2;
    b.RegistroI100New();
    epc::TRegistroI199 *p = b.RegistroI199New();
    p->NUM_PROC = QStringLiteral("123");
    p->IND_PROC = epc::opNenhum;
    b.RegistroI200New()->COD_DET = QStringLiteral("1");
    b.RegistroI300New()->COD_COMP = QStringLiteral("C1");
    b.RegistroI399New()->IND_PROC = epc::opOutros;
    // The first pass writes seven lines, from I001 to I399. The second adds the new establishment
    // and its I100, the third only one more I100, and with the closing line the block reaches the
    // 11 that I990 reports.
    b.WriteRegistroI001();
    b.RegistroI010New()->CNPJ = QStringLiteral("222333000181");
    b.RegistroI100New();
    b.WriteRegistroI001();
    // Created after its establishment was already written. It must still land under that I010, the
    // last one, without the I010 line being repeated.
    b.RegistroI100New()->VL_REC = m(5);
    b.WriteRegistroI001();
    b.WriteRegistroI990();
    EXPECT_EQ(b.Conteudo.toStringList(),
              QStringList({"|I001|0|", "|I010|11222333000181|02||",
                           "|I100|0,00|01|0,00|0,00|0,00|0,0000|0,00|0,00|0,0000|0,00||", "|I199|123||",
                           "|I200||00001|0,00|||", "|I300|C1|0,00|||", "|I399||9|",
                           "|I010|00222333000181|00||",
                           "|I100|0,00|01|0,00|0,00|0,00|0,0000|0,00|0,00|0,0000|0,00||",
                           "|I100|5,00|01|0,00|0,00|0,00|0,0000|0,00|0,00|0,0000|0,00||", "|I990|11|"}));
    // The counters keep the totals of all passes, although the children written have been dropped
    // from memory.
    EXPECT_EQ(b.RegistroI010Count, 2);
    EXPECT_EQ(b.RegistroI100Count, 3);
    // The first establishment remains in the list after being written, but its I100 list is empty.
    // Keeping the parent is what lets later children attach to it, and emptying the list is what
    // stops them from being written again.
    EXPECT_EQ(b.RegistroI001()->RegistroI010.Items(0)->RegistroI100.Count(), 0);
    EXPECT_TRUE(reported.contains(QStringLiteral("(I-010) ESTABELECIMENTO: O CNPJ \"222333000181\" digitado é "
                                                 "inválido!")));
}

// Each table writes fixed decimals as its layout gives them and amounts through the money mask with two.
TEST(EpcLayout, TablesOfBlocks1FMPIKeepTheLayoutsDecimals)
{
    int registros = 0;
    // The tables are reached through static functions, so no writer or fixture is needed. A
    // pointer to each function is taken and called in the loop, which requires all of them to have
    // the same signature.
    for (auto *tabelas : {&epc::TBloco_1::Tabelas, &epc::TBloco_F::Tabelas, &epc::TBloco_M::Tabelas,
                          &epc::TBloco_P::Tabelas, &epc::TBloco_I::Tabelas})
        for (const sped::Tabela &t : tabelas())
        {
            ++registros;
            for (const sped::Formato *f : t.campos)
            {
                if (f->forma == sped::Forma::Dec || f->forma == sped::Forma::VDec)
                {
                    // A negative number of decimals in the layout is treated as zero, so such a
                    // field must be written without decimals.
                    EXPECT_EQ(f->decimais, std::max<int>(f->leiaute.dec, 0)) << t.reg << " " << f->nome;
                }
                if (f->forma == sped::Forma::Num || f->forma == sped::Forma::VNum)
                {
                    // The money mask has two decimals fixed, so it suits only numeric fields whose
                    // layout gives two. A field with three or four must use one of the decimal
                    // forms checked above.
                    EXPECT_TRUE(f->leiaute.tipo == 'N' && f->leiaute.dec == 2) << t.reg << " " << f->nome;
                }
            }
        }
    // Keeps the loops from passing on missing or empty tables. The terms follow the order of the
    // list, blocks 1, F, M, P and I, and add up to 89; adding a register to a block means raising
    // its term.
    EXPECT_EQ(registros, 21 + 24 + 31 + 6 + 7);
}
}
