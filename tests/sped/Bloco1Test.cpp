/*
 * Checks block 1 of the fiscal file, from its opening line to its closing count, against expected
 * text. Most tests fill registers through the block, parents before children, write it and compare
 * the lines and the number written of each register. Block 0 takes part because its 0000 holds the
 * layout version and the state, which decide along with the period what block 1 writes. One test
 * goes through a whole file on disk, and the last one compares the field tables with the official
 * names.
 */
#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/efd/DOVaEFDBloco_1_Class.h"

#include "sped/efd/DOVaSpedFiscal.h"
#include "support/TestFiles.h"
#include "EfdBlocoTeste.h"

#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using namespace efd;

// Block 1 of the EFD ICMS/IPI file: frame, 1010, and every group below 1001.
namespace
{
using testsped::mensagemDe;

// Lines one per row, for readable failures.
std::string linhas(const QStringList &l)
{
    // Both sides of a comparison pass through here, so the order and the number of lines are
    // compared along with their text.
    return l.join(u'\n').toStdString();
}

// Holds a block 1 tied to a block 0, since layout and state are read from the 0000 over there. As
// in block 0, a test has to mark 1001 as having data before any other register is written.
class Bloco1 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        testsped::ligaBloco(b, b0, reported);
        // The starting point of a test that does not choose otherwise: January 2024, layout
        // vlVersao117, state RJ.
        start(QDate(2024, 1, 1), vlVersao117);
    }

    // Sets period, version and state together. The registers already in the block are kept, so a
    // loop over layouts calls LimpaRegistros before it. A call without uf sets the state back to
    // RJ.
    void start(const QDate &dtIni, TDOVaVersaoLeiauteSPEDFiscal versao, const QString &uf = QStringLiteral("RJ"))
    {
        testsped::mesDoBloco(b, dtIni);
        b0.Registro0000New()->COD_VER = versao;
        b0.Registro0000New()->UF = uf;
    }

    // The lines the block writes for what it holds now, 1001 and 1990 included.
    QStringList writeLines()
    {
        // Emptied so that repeated calls do not add up. 1001 brings the registers below it, and
        // 1990 has to come last because it carries the number of lines written before it, plus its
        // own.
        b.Conteudo.clear();
        b.WriteRegistro1001();
        b.WriteRegistro1990();
        return b.Conteudo.toStringList();
    }
    std::string write() { return linhas(writeLines()); }

    // Takes pairs of register code and the number of lines expected for it. The counters follow
    // what was written and not what was created, so registers that were held back count as 0.
    void expectCounts(std::initializer_list<std::pair<const char *, int>> counts)
    {
        testsped::confereContadores(b, counts);
    }

    // Declared before b and therefore destroyed after it, so b never outlives the block it is tied
    // to.
    TBloco_0 b0;
    TBloco_1 b;
    QStringList reported;
};

// Counts the register code as a field: "|1990|2|" has three separators and two fields. The total
// is one above the number of names in the official table.
int campos(const QString &linha)
{
    return int(linha.count(u'|')) - 1;
}

// The generation's filling of the block in a whole file: 1001 with data and one 1010, "S" only in GIAF 1 and 3 for
// a store of Pernambuco. Block 1's lines and its block 9 pairs, byte for byte.
TEST(Bloco1Arquivo, GenerationFillingInTheFile)
{
    // The two lines differ only in the 10th and 11th indicators, which are GIAF 1 and GIAF 3.
    const std::pair<const char *, const char *> cases[] = {
        {"RJ", "|1010|N|N|N|N|N|N|N|N|N|N|N|N|N|"},
        {"PE", "|1010|N|N|N|N|N|N|N|N|N|S|S|N|N|"},
    };
    for (const auto &[uf, linha1010] : cases)
    {
        // A new folder and a new file object for each state, so the second case cannot read the
        // first one's file or keep its registers.
        QTemporaryDir dir;
        TDOVaSPEDFiscal sped;
        sped.SetPath(dir.path());
        sped.SetArquivo(QStringLiteral("SpedFiscal.Txt"));
        sped.SetDT_INI(QDate(2026, 1, 1));
        sped.SetDT_FIN(QDate(2026, 1, 31));
        TRegistro0000 *r0 = sped.Bloco_0().Registro0000New();
        r0->COD_VER = vlVersao119;
        r0->NOME = QStringLiteral("MERCADO VELQUOR LTDA");
        r0->CNPJ = QStringLiteral("11222333000181");
        r0->UF = QLatin1String(uf);
        r0->IE = QStringLiteral("99999993");
        r0->COD_MUN = 3304557;
        r0->IND_PERFIL = pfPerfilA;
        r0->IND_ATIV = atOutros;

        TBloco_1 &b = sped.Bloco_1();
        // Without this mark the 1010 would be held back and the block would come down to its two
        // frame lines.
        b.Registro1001New()->IND_MOV = imComDados;
        TRegistro1010 *r = b.Registro1010New();
        const QString pe = QLatin1String(uf) == u"PE" ? QStringLiteral("S") : QStringLiteral("N");
        // Eleven of the thirteen indicators are the same for both states; the remaining two are
        // set from pe below.
        for (QString *f : {&r->IND_EXP, &r->IND_CCRF, &r->IND_COMB, &r->IND_USINA, &r->IND_VA, &r->IND_EE,
                           &r->IND_CART, &r->IND_FORM, &r->IND_AER, &r->IND_GIAF4, &r->IND_REST_RESSARC_COMPL_ICMS})
            *f = QStringLiteral("N");
        r->IND_GIAF1 = pe;
        r->IND_GIAF3 = pe;
        // Writes every block to disk, so the file has to be filtered for the lines of block 1
        // afterwards.
        sped.SaveFileTXT();

        const QByteArray arquivo = testfiles::readBytes(dir.filePath(QStringLiteral("SpedFiscal.Txt")));
        QByteArray bloco1, pares;
        // Splitting at the line feed leaves the carriage return on each piece. Adding the line
        // feed back restores the exact bytes, and the empty piece after the last line matches
        // neither filter.
        for (const QByteArray &l : arquivo.split('\n'))
        {
            if (l.startsWith("|1"))
                bloco1 += l + '\n';
            // The 9900 lines whose counted register begins with 1, which are the entries of block
            // 1 in the file's closing block.
            if (l.startsWith("|9900|1"))
                pares += l + '\n';
        }
        // The 3 stands for 1001, 1010 and 1990 itself.
        EXPECT_EQ(bloco1, QByteArray("|1001|0|\r\n") + linha1010 + "\r\n|1990|3|\r\n") << uf;
        EXPECT_EQ(pares, QByteArray("|9900|1001|1|\r\n|9900|1010|1|\r\n|9900|1990|1|\r\n")) << uf;
    }
}

TEST_F(Bloco1, UnfilledBlockIsTwoLinesAndFilledListsWaitForData)
{
    // Asking twice must give the same register, since code all through these tests calls it again
    // to reach the one 1001.
    EXPECT_EQ(b.Registro1001New(), b.Registro1001New());
    b.Registro1010New()->IND_EXP = QStringLiteral("N");
    b.Registro1100New();
    b.Registro1105New();
    b.Registro1800New();
    // 1001 was never marked as having data, so it is written with indicator 1 and the four
    // registers created above stay out.
    EXPECT_EQ(write(), linhas(QStringList({"|1001|1|", "|1990|2|"})));
    expectCounts({{"1010", 0}, {"1100", 0}, {"1105", 0}, {"1800", 0}});

    // Clearing resets the indicator and the line total and empties the lists, so the block can be
    // filled again from the start.
    b.LimpaRegistros();
    EXPECT_EQ(b.Registro1001()->IND_MOV, imSemDados);
    EXPECT_EQ(b.Registro1990()->QTD_LIN_1, 0);
    EXPECT_EQ(b.Registro1001()->Registro1100.Count(), 0);
}

// A child before its parent: the parent's message, or the list's index error where a level above it is missing.
TEST_F(Bloco1, MissingParents)
{
    // Reaching a deeper register asks for the last item of a list further up. When that list is
    // empty the last position is 0 - 1 = -1, and the list's own error appears before the parent
    // can be checked.
    const char *const indice = "Índice da lista fora dos limites (-1)";
    const std::pair<std::function<void()>, const char *> cases[] = {
        {[&] { b.Registro1105New(); }, "O registro 1105 deve ser filho do registro 1100, e não existe nenhum 1100 pai!"},
        {[&] { b.Registro1110New(); }, indice},
        {[&] { b.Registro1210New(); }, "O registro 1210 deve ser filho do registro 1200, e não existe nenhum 1200 pai!"},
        {[&] { b.Registro1255New(); }, "O registro 1255 deve ser filho do registro 1250, e não existe nenhum 1250 pai!"},
        {[&] { b.Registro1310New(); }, "O registro 1310 deve ser filho do registro 1300, e não existe nenhum 1300 pai!"},
        {[&] { b.Registro1320New(); }, indice},
        {[&] { b.Registro1360New(); }, "O registro 1360 deve ser filho do registro 1350, e não existe nenhum 1350 pai!"},
        {[&] { b.Registro1370New(); }, "O registro 1370 deve ser filho do registro 1350, e não existe nenhum 1350 pai!"},
        {[&] { b.Registro1391New(); }, "O registro 1391 deve ser filho do registro 1390, e não existe nenhum 1390 pai!"},
        {[&] { b.Registro1510New(); }, "O registro 1510 deve ser filho do registro 1500, e não existe nenhum 1500 pai!"},
        {[&] { b.Registro1710New(); }, "O registro 1710 deve ser filho do registro 1700, e não existe nenhum 1700 pai!"},
        {[&] { b.Registro1910New(); }, "O registro 1910 deve ser filho do registro 1900, e não existe nenhum 1900 pai!"},
        {[&] { b.Registro1920New(); }, indice},
        {[&] { b.Registro1921New(); }, indice},
        {[&] { b.Registro1925New(); }, indice},
        {[&] { b.Registro1926New(); }, indice},
        {[&] { b.Registro1922New(); }, indice},
        {[&] { b.Registro1923New(); }, indice},
        {[&] { b.Registro1975New(); }, "O registro 1975 deve ser filho do registro 1970, e não existe nenhum 1970 pai!"},
    };
    // The block stays empty through the whole loop. A failed creation that left a parent behind
    // would change the message of the cases after it.
    for (const auto &[create, message] : cases)
        EXPECT_EQ(mensagemDe(create), QString::fromUtf8(message));

    // One level present, the next one missing.
    b.Registro1100New();
    // With a 1100 present, the search gets one level further: now the missing 1105 is named and
    // the index error is gone.
    EXPECT_EQ(mensagemDe([&] { b.Registro1110New(); }),
              QStringLiteral("O registro 1110 deve ser filho do registro 1105, e não existe nenhum 1105 pai!"));
    b.Registro1300New();
    EXPECT_EQ(mensagemDe([&] { b.Registro1320New(); }),
              QStringLiteral("O registro 1320 deve ser filho do registro 1310, e não existe nenhum 1310 pai!"));
    b.Registro1900New();
    b.Registro1910New();
    b.Registro1920New();
    // The 1920 exists but has no 1921. Unlike 1110 and 1320 above, 1922 gives the index error here
    // instead of naming its parent, and the message is fixed by this test.
    EXPECT_EQ(mensagemDe([&] { b.Registro1922New(); }), QString::fromUtf8(indice));
    // The three failures must not have added an empty parent or child on the way.
    EXPECT_EQ(b.Registro1001()->Registro1100.Last()->Registro1105.Count(), 0);
    EXPECT_EQ(b.Registro1001()->Registro1300.Last()->Registro1310.Count(), 0);
    EXPECT_EQ(b.Registro1001()->Registro1900.Last()->Registro1910.Last()->Registro1920.Last()->Registro1921.Count(), 0);
}

// The number of fields of the registers whose line changes with the layout or the period.
TEST_F(Bloco1, FieldCountsByLayoutAndPeriod)
{
    struct Caso
    {
        const char *reg;
        QDate inicio;
        TDOVaVersaoLeiauteSPEDFiscal versao;
        // Counted by campos, so the register code is included.
        int campos;
    };
    // Neighbouring layouts are paired to catch the step itself: 1010 grows from 10 to 13 and 14
    // fields, 1310 from 10 to 11, and 1391 from 17 to 20 and 23. The rows for 1010 in 2026 and
    // 1391 in 2023 show that nothing changes in between.
    const Caso cases[] = {
        {"1010", QDate(2018, 1, 1), vlVersao111, 10}, {"1010", QDate(2019, 1, 1), vlVersao112, 13},
        {"1010", QDate(2020, 1, 1), vlVersao113, 14}, {"1010", QDate(2026, 1, 1), vlVersao119, 14},
        {"1310", QDate(2025, 12, 1), vlVersao118, 10}, {"1310", QDate(2026, 1, 1), vlVersao119, 11},
        {"1391", QDate(2019, 1, 1), vlVersao112, 17}, {"1391", QDate(2020, 1, 1), vlVersao113, 20},
        {"1391", QDate(2023, 1, 1), vlVersao116, 20}, {"1391", QDate(2024, 1, 1), vlVersao117, 23},
    };
    for (const Caso &c : cases)
    {
        // The previous case's registers must go first, or the search below would find a line twice
        // over.
        b.LimpaRegistros();
        start(c.inicio, c.versao);
        b.Registro1001New()->IND_MOV = imComDados;
        // Left blank on purpose: empty fields keep their separators, so the number of fields can
        // be counted without data.
        b.Registro1010New();
        b.Registro1300New();
        b.Registro1310New();
        b.Registro1390New();
        b.Registro1391New();
        const QStringList lines = writeLines();
        const auto it = std::find_if(lines.begin(), lines.end(),
                                     [&](const QString &l) { return l.startsWith(u'|' + QLatin1String(c.reg)); });
        // Stops the test before the iterator is read, as dereferencing the end of the list is
        // undefined.
        ASSERT_NE(it, lines.end()) << c.reg;
        EXPECT_EQ(campos(*it), c.campos) << c.reg << " " << c.inicio.toString(Qt::ISODate).toStdString();
    }
}

// Covers codes, dates and decimals in one writing, and shows that children follow their own parent
// and not the order of creation by type.
TEST_F(Bloco1, ExportsCreditsAndRestitution)
{
    b.Registro1001New()->IND_MOV = imComDados;
    TRegistro1100 *e = b.Registro1100New();
    e->IND_DOC = docDeclaracaoUnicaExportacao;
    e->NRO_DE = QStringLiteral("24BR0000001");
    e->DT_DE = QDate(2024, 1, 10);
    e->NAT_EXP = exIndireta;
    e->CHC_EMB = QStringLiteral("CE1");
    e->DT_CHC = QDate(2024, 1, 11);
    e->TP_CHC = ceComatBL;
    e->PAIS = QStringLiteral("249");
    TRegistro1105 *n1 = b.Registro1105New();
    n1->COD_MOD = QStringLiteral("55");
    n1->SERIE = QStringLiteral("1");
    n1->NUM_DOC = QStringLiteral("15");
    n1->DT_DOC = QDate(2024, 1, 9);
    n1->COD_ITEM = QStringLiteral("P1");
    // Goes under the first 1105, as does the next 1110. The second 1105 is created after them and
    // so has no children in the expected lines.
    TRegistro1110 *m = b.Registro1110New();
    m->COD_PART = QStringLiteral("F1");
    m->COD_MOD = QStringLiteral("55");
    m->NUM_DOC = QStringLiteral("7");
    m->DT_DOC = QDate(2024, 1, 2);
    // Quantities here have three decimals: 2.5 is written as "2,500".
    m->QTD = 2.5;
    m->UNID = QStringLiteral("UN");
    b.Registro1110New()->QTD = 1;
    b.Registro1105New()->COD_ITEM = QStringLiteral("P2");
    TRegistro1200 *cr = b.Registro1200New();
    cr->COD_AJ_APUR = QStringLiteral("RJ020001");
    cr->SLD_CRED = Money(100);
    b.Registro1210New()->TIPO_UTIL = QStringLiteral("RJ01");
    // The value belongs to the second amount of the register. The amounts that are not set are
    // written as "0,00", while empty texts stay empty.
    b.Registro1250New()->VL_ICMS_ST_REST = Money::fromDouble(3.5);
    b.Registro1255New()->COD_MOT_REST_COMPL = QStringLiteral("RJ100");

    // The dates are written as day, month and year without separators, and the chosen codes as
    // numbers: 2 for the document, 1 for the export and 16 for the bill of lading. The total of 11
    // includes both frame lines.
    EXPECT_EQ(write(), linhas(QStringList({
                           "|1001|0|",
                           "|1100|2|24BR0000001|10012024|1|||CE1|11012024||16|249|",
                           "|1105|55|1|15||09012024|P1|",
                           "|1110|F1|55||7|02012024|||2,500|UN|",
                           "|1110||||||||1,000||",
                           "|1105||||||P2|",
                           "|1200|RJ020001|100,00|0,00|0,00|0,00|0,00|",
                           "|1210|RJ01||0,00||",
                           "|1250|0,00|3,50|0,00|0,00|0,00|",
                           "|1255|RJ100|0,00|0,00|0,00|0,00|0,00|",
                           "|1990|11|",
                       })));
    expectCounts({{"1100", 1}, {"1105", 2}, {"1110", 2}, {"1200", 1}, {"1210", 1}, {"1250", 1}, {"1255", 1}});
}

TEST_F(Bloco1, BillOfLadingCodes)
{
    // The written codes have gaps, such as 06 to 14 and 20 to 91, so a value's position in the
    // enumeration does not give its code. The samples include both sides of several gaps.
    const std::pair<TDOVaConhecEmbarque, const char *> cases[] = {
        {ceAWB, "01"}, {ceCOMAT, "04"}, {ceRExpressas, "06"}, {ceDSIC, "14"}, {ceComatBL, "16"},
        {ceCP2, "20"}, {ceNaoIATA, "91"}, {ceHNaoIATA, "93"}, {ceCOutros, "99"},
    };
    b.Registro1001New()->IND_MOV = imComDados;
    // One 1100 per type, in the order of the table, so that the position of a line tells which
    // case it belongs to.
    for (const auto &[tipo, codigo] : cases)
        b.Registro1100New()->TP_CHC = tipo;
    const QStringList lines = writeLines();
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(lines[qsizetype(i) + 1].section(u'|', 11, 11), QLatin1String(cases[i].second)) << cases[i].second;
}

TEST_F(Bloco1, FuelStationAndMill)
{
    // January 2026 with vlVersao119, because the tank capacity closes the 1310 line only from
    // there. It is called before the registers are created.
    start(QDate(2026, 1, 1), vlVersao119);
    b.Registro1001New()->IND_MOV = imComDados;
    TRegistro1300 *p = b.Registro1300New();
    p->COD_ITEM = QStringLiteral("GAS");
    p->DT_FECH = QDate(2026, 1, 2);
    p->ESTQ_ABERT = 1000.5;
    TRegistro1310 *t = b.Registro1310New();
    t->NUM_TANQUE = QStringLiteral("1");
    // Rounded to three decimals, not cut: 12.3456 gives "12,346".
    t->VOL_SAIDAS = 12.3456;
    // Written without decimals and filled with zeros to six digits: "015000".
    t->CAP_TANQUE = 15000;
    TRegistro1320 *bico = b.Registro1320New();
    bico->NUM_BICO = QStringLiteral("3");
    bico->VOL_VENDAS = 12.346;
    TRegistro1350 *bomba = b.Registro1350New();
    bomba->SERIE = QStringLiteral("S1");
    bomba->FABRICANTE = QStringLiteral("WAYNE");
    bomba->MODELO = QStringLiteral("M");
    bomba->TIPO_MEDICAO = medDigital;
    TRegistro1360 *lacre = b.Registro1360New();
    lacre->NUM_LACRE = QStringLiteral("L9");
    lacre->DT_APLICACAO = QDate(2025, 6, 1);
    // Two nozzles for the same pump: both lines follow the seal of that 1350, before the 1390
    // begins.
    b.Registro1370New()->NUM_BICO = QStringLiteral("1");
    b.Registro1370New()->NUM_BICO = QStringLiteral("2");
    b.Registro1390New()->COD_PROD = QStringLiteral("01");
    // The third stock figure is set and the others are not, so a shifted column would show. The
    // residue type 2 is written with two digits as "02", and its quantity with two decimals.
    TRegistro1391 *d = b.Registro1391New();
    d->DT_REGISTRO = QDate(2026, 1, 3);
    d->ESTQ_INI = Money(10);
    d->COD_ITEM = QStringLiteral("CANA");
    d->TP_RESIDUO = 2;
    d->QTD_RESIDUO = 1.5;

    // Each tree is finished before the next begins: tank and nozzle follow the 1300, then seal and
    // nozzles follow the 1350. Ten lines plus 1990 give 11.
    EXPECT_EQ(write(), linhas(QStringList({
                           "|1001|0|",
                           "|1300|GAS|02012026|1000,500|0,000|0,000|0,000|0,000|0,000|0,000|0,000|",
                           "|1310|1|0,000|0,000|0,000|12,346|0,000|0,000|0,000|0,000|015000|",
                           "|1320|3||||||0,000|0,000|0,000|12,346|",
                           "|1350|S1|WAYNE|M|1|",
                           "|1360|L9|01062025|",
                           "|1370|1|||",
                           "|1370|2|||",
                           "|1390|01|",
                           "|1391|03012026|0,00|10,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||"
                           "CANA|02|1,50|0,00|0,00|0,00|",
                           "|1990|11|",
                       })));
    expectCounts({{"1300", 1}, {"1310", 1}, {"1320", 1}, {"1350", 1}, {"1360", 1}, {"1370", 2}, {"1390", 1},
                  {"1391", 1}});
}

TEST_F(Bloco1, MunicipalValuesBillsCardsAndAirTransport)
{
    b.Registro1001New()->IND_MOV = imComDados;
    // The municipal code wins when it has text, so the second row gives "X1" and not "999". A code
    // made only of spaces counts as empty, and the item code takes its place, trimmed to "123".
    const std::pair<const char *, const char *> itens[] = {{"  ", " 123 "}, {"X1", "999"}};
    for (const auto &[ipm, item] : itens)
    {
        TRegistro1400 *r = b.Registro1400New();
        r->COD_ITEM_IPM = QLatin1String(ipm);
        r->COD_ITEM = QLatin1String(item);
        // The surrounding spaces must not reach the file: the line has "3304557".
        r->MUN = QStringLiteral(" 3304557 ");
        r->VALOR = Money(10);
    }
    TRegistro1500 *conta = b.Registro1500New();
    conta->IND_OPER = QStringLiteral("0");
    conta->IND_EMIT = QStringLiteral("1");
    conta->COD_PART = QStringLiteral("F9");
    conta->COD_MOD = QStringLiteral("06");
    conta->COD_CONS = ccResidencial;
    conta->NUM_DOC = QStringLiteral("77");
    conta->DT_DOC = QDate(2024, 1, 4);
    conta->DT_E_S = QDate(2024, 1, 5);
    conta->VL_DOC = Money(100);
    conta->VL_DESC = Money(10);
    // Written as 3, and the voltage group in the next statement as "05"; these are the last two
    // fields of the 1500 line.
    conta->TP_LIGACAO = tlTrifasico;
    conta->COD_GRUPO_TENSAO = gtA4;
    // Belongs to the 1500 above. The cancelled bill is created after it, so the item's line stands
    // between the two bills.
    TRegistro1510 *item = b.Registro1510New();
    item->NUM_ITEM = QStringLiteral("1");
    item->COD_CLASS = QStringLiteral("0101");
    item->QTD = 150;
    // Filled with zeros to three digits: "60" is written as "060".
    item->CST_ICMS = QStringLiteral("60");
    item->CFOP = QStringLiteral("5102");
    item->IND_REC = trTerceiro;
    b.Registro1500New()->COD_SIT = sdCancelado;  // no connection type nor voltage group
    TRegistro1600 *cartao = b.Registro1600New();
    cartao->COD_PART = QStringLiteral("ADM1");
    // Written with a comma for the decimals and no thousands separator: "1234,50".
    cartao->TOT_CREDITO = Money::fromDouble(1234.5);
    TRegistro1601 *ip = b.Registro1601New();
    ip->COD_PART_IP = QStringLiteral("IP1");
    ip->TOT_OUTROS = Money(1);
    // Zeros are left empty in this register, unlike the "0,00" of the others, so the first 1800
    // shows its one value followed by eight empty fields.
    TRegistro1800 *aereo = b.Registro1800New();
    aereo->VL_CARGA = Money(50);
    b.Registro1800New();  // every value zero: nine empty fields

    // The cancelled bill still carries its amounts as "0,00"; only the connection type and the
    // voltage group at its end are empty.
    EXPECT_EQ(write(),
              linhas(QStringList({
                  "|1001|0|",
                  "|1400|123|3304557|10,00|",
                  "|1400|X1|3304557|10,00|",
                  "|1500|0|1|F9|06|00|||06|77|04012024|05012024|100,00|10,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
                  "|0,00|0,00|3|05|",
                  "|1510|1||0101|150,000||0,00|0,00|060|5102|0,00|0,00|0,00|0,00|0,00|0,00|1||0,00|0,00||",
                  "|1500|||||02|||01||||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||0,00|0,00|||",
                  "|1600|ADM1|1234,50|0,00|",
                  "|1601|IP1||0,00|0,00|1,00|",
                  "|1800|50,00|||||||||",
                  "|1800||||||||||",
                  "|1990|11|",
              })));
    // The 1800 without values is counted too, because its line is written.
    expectCounts({{"1400", 2}, {"1500", 2}, {"1510", 1}, {"1600", 1}, {"1601", 1}, {"1800", 2}});
    // The empty values of 1800 are required by the layout: reported, written all the same.
    EXPECT_TRUE(reported.contains(QStringLiteral("(1-1800) O campo VL_PASS é obrigatório!")));
}

// The numbers of a range are digits: a failing one is reported and written all the same.
TEST_F(Bloco1, DocumentControlChecksItsNumbers)
{
    // The numbers are filled with zeros to twelve digits and the authorisation to sixty, so
    // "123456" follows 54 zeros. The padding also applies to a number that fails the check: "1A3"
    // becomes "0000000001A3".
    b.Registro1001New()->IND_MOV = imComDados;
    TRegistro1700 *r = b.Registro1700New();
    r->COD_DISP = cdaBlocos;
    r->COD_MOD = QStringLiteral("1");
    r->SER = QStringLiteral("1");
    r->NUM_DOC_INI = QStringLiteral("1A3");
    r->NUM_DOC_FIN = QStringLiteral("500");
    r->NUM_AUT = QStringLiteral("123456");
    TRegistro1710 *c = b.Registro1710New();
    // Trimmed before the check, so it passes and is written as "000000000010".
    c->NUM_DOC_INI = QStringLiteral(" 10 ");
    // An empty number is reported, yet its field stays empty and is not filled with zeros.
    c->NUM_DOC_FIN = QStringLiteral("");

    EXPECT_EQ(write(), linhas(QStringList({
                           "|1001|0|",
                           "|1700|04|01|0001||0000000001A3|000000000500|" + QString(54, u'0') + "123456|",
                           "|1710|000000000010||",
                           "|1990|4|",
                       })));
    // Compared whole, so the valid numbers "500" and " 10 " must not raise anything.
    EXPECT_EQ(linhas(reported), linhas(QStringList({
                            "(1-1700) Documento Fiscal: Numeração incorreta \"1A3\" para Documento Inicial",
                            "(1-1710) Documento Fiscal Cancelado: Numeração incorreta \"\" para Documento Final",
                        })));
    expectCounts({{"1700", 1}, {"1710", 1}});
}

// Five levels deep, created in the order in which the lines must come out. The registers 1921,
// 1925 and 1926 hang from the 1920, while 1922 and 1923 hang from the 1921.
TEST_F(Bloco1, SeparateApportionmentTreeInLineOrder)
{
    b.Registro1001New()->IND_MOV = imComDados;
    TRegistro1900 *a = b.Registro1900New();
    a->IND_APUR_ICMS = QStringLiteral("3");
    a->DESCR_COMPL_OUT_APUR = QStringLiteral("INCENTIVO");
    TRegistro1910 *p = b.Registro1910New();
    p->DT_INI = QDate(2024, 1, 1);
    p->DT_FIN = QDate(2024, 1, 31);
    // The ninth of twelve amounts, which fixes its column among the zeros.
    b.Registro1920New()->VL_TOT_DED = Money(7);
    TRegistro1921 *aj = b.Registro1921New();
    aj->COD_AJ_APUR = QStringLiteral("RJ030001");
    aj->VL_AJ_APUR = Money(2);
    b.Registro1922New()->NUM_PROC = QStringLiteral("P1");
    b.Registro1923New()->NUM_DOC = QStringLiteral("1");
    // A second document under the same adjustment. It has a date and an amount and the first does
    // not, so the pair shows an empty date beside a filled one.
    TRegistro1923 *doc = b.Registro1923New();
    doc->NUM_DOC = QStringLiteral("2");
    doc->DT_DOC = QDate(2024, 1, 8);
    doc->VL_AJ_ITEM = Money::fromDouble(0.5);
    // Created after the documents but attached to the 1920, so its line comes after everything
    // below the 1921.
    b.Registro1925New()->COD_INF_ADIC = QStringLiteral("RJ000001");
    TRegistro1926 *o = b.Registro1926New();
    o->COD_OR = QStringLiteral("000");
    o->DT_VCTO = QDate(2024, 2, 9);
    // A text of month and year, written as given in the last field.
    o->MES_REF = QStringLiteral("012024");

    EXPECT_EQ(write(), linhas(QStringList({
                           "|1001|0|",
                           "|1900|3|INCENTIVO|",
                           "|1910|01012024|31012024|",
                           "|1920|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|7,00|0,00|0,00|0,00|",
                           "|1921|RJ030001||2,00|",
                           "|1922||P1||||",
                           "|1923|||||1|||0,00||",
                           "|1923|||||2|08012024||0,50||",
                           "|1925|RJ000001|0,00||",
                           "|1926|000|0,00|09022024||||||012024|",
                           "|1990|11|",
                       })));
    expectCounts({{"1900", 1}, {"1910", 1}, {"1920", 1}, {"1921", 1}, {"1922", 1}, {"1923", 2}, {"1925", 1},
                  {"1926", 1}});
}

// Pernambuco's programmes are written and counted only for a store of that state, from layout "013".
TEST_F(Bloco1, PernambucoRegistersOnlyForPernambuco)
{
    struct Caso
    {
        // The state goes into the 0000 of block 0, where block 1 looks it up.
        const char *uf;
        TDOVaVersaoLeiauteSPEDFiscal versao;
        // Whether the four registers are expected in the lines and in the counters.
        bool escritos;
    };
    // Written first, so the next cases also show the counters start again at 0 after the clearing.
    const Caso cases[] = {{"PE", vlVersao112, true}, {"SP", vlVersao117, false}, {"PE", vlVersao111, false}};
    for (const Caso &c : cases)
    {
        b.LimpaRegistros();
        // The period is January 2024 in all three cases, so the result depends on the state and
        // the version and not on the date. SP has a newer layout than the first case and still
        // gets nothing.
        start(QDate(2024, 1, 1), c.versao, QLatin1String(c.uf));
        b.Registro1001New()->IND_MOV = imComDados;
        // The values equal the number in the field's name, as 11 for G1_11, so an amount in the
        // wrong column is easy to spot.
        TRegistro1960 *g1 = b.Registro1960New();
        g1->IND_AP = QStringLiteral("01");
        g1->G1_11 = Money(11);
        TRegistro1970 *g3 = b.Registro1970New();
        g3->IND_AP = QStringLiteral("03");
        g3->G3_07 = Money(7);
        // The total sits between G3_07 and G3_08; the values 7, 8, 9 and 10 follow the order of
        // the columns.
        g3->G3_T = Money(8);
        g3->G3_08 = Money(9);
        g3->G3_09 = Money(10);
        b.Registro1975New()->ALIQ_IMP_BASE = Money(4);
        TRegistro1980 *g4 = b.Registro1980New();
        g4->IND_AP = QStringLiteral("04");
        g4->G4_12 = Money(12);
        // With the registers written the total is 6: the two frame lines and four others. Without
        // them the block still opens with indicator 0, because 1001 was marked as having data, and
        // the total is 2.
        const QStringList esperado =
            c.escritos ? QStringList({"|1001|0|",
                                      "|1960|01|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|11,00|",
                                      "|1970|03|0,00|0,00|0,00|0,00|0,00|0,00|7,00|8,00|9,00|10,00|",
                                      "|1975|4,00|0,00|0,00|0,00|",
                                      "|1980|04|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|12,00|",
                                      "|1990|6|"})
                       : QStringList({"|1001|0|", "|1990|2|"});
        EXPECT_EQ(write(), linhas(esperado)) << c.uf;
        // The counter must be 0 for registers that were filled but left out, as it feeds the
        // file's closing counts.
        const int n = c.escritos ? 1 : 0;
        expectCounts({{"1960", n}, {"1970", n}, {"1975", n}, {"1980", n}});
    }
}

// Compares the names and order of the fields for layout vlVersao117 in January 2024. The register
// code is not among the names, so the 22 names of 1391 match the 23 fields counted earlier. The
// tank capacity is missing from 1310 because it starts with the 2026 layout. A new field needs its
// name added here at the right place, and a deliberate difference goes in the last argument.
TEST(Bloco1Leiaute, TablesFollowTheOfficialLayout)
{
    // clang-format off
    const QMap<QString, QString> oficial = {
        {"1010", "IND_EXP IND_CCRF IND_COMB IND_USINA IND_VA IND_EE IND_CART IND_FORM IND_AER IND_GIAF1 IND_GIAF3 "
                 "IND_GIAF4 IND_REST_RESSARC_COMPL_ICMS"},
        {"1100", "IND_DOC NRO_DE DT_DE NAT_EXP NRO_RE DT_RE CHC_EMB DT_CHC DT_AVB TP_CHC PAIS"},
        {"1105", "COD_MOD SERIE NUM_DOC CHV_NFE DT_DOC COD_ITEM"},
        {"1110", "COD_PART COD_MOD SER NUM_DOC DT_DOC CHV_NFE NR_MEMO QTD UNID"},
        {"1200", "COD_AJ_APUR SLD_CRED CRED_APR CRED_RECEB CRED_UTIL SLD_CRED_FIM"},
        {"1210", "TIPO_UTIL NR_DOC VL_CRED_UTIL CHV_DOCe"},
        {"1250", "VL_CREDITO_ICMS_OP VL_ICMS_ST_REST VL_FCP_ST_REST VL_ICMS_ST_COMPL VL_FCP_ST_COMPL"},
        {"1255", "COD_MOT_REST_COMPL VL_CREDITO_ICMS_OP_MOT VL_ICMS_ST_REST_MOT VL_FCP_ST_REST_MOT "
                 "VL_ICMS_ST_COMPL_MOT VL_FCP_ST_COMPL_MOT"},
        {"1300", "COD_ITEM DT_FECH ESTQ_ABERT VOL_ENTR VOL_DISP VOL_SAIDAS ESTQ_ESCR VAL_AJ_PERDA VAL_AJ_GANHO "
                 "FECH_FISICO"},
        {"1310", "NUM_TANQUE ESTQ_ABERT VOL_ENTR VOL_DISP VOL_SAIDAS ESTQ_ESCR VAL_AJ_PERDA VAL_AJ_GANHO FECH_FISICO"},
        {"1320", "NUM_BICO NR_INTERV MOT_INTERV NOM_INTERV CNPJ_INTERV CPF_INTERV VAL_FECHA VAL_ABERT VOL_AFERI "
                 "VOL_VENDAS"},
        {"1350", "SERIE FABRICANTE MODELO TIPO_MEDICAO"},
        {"1360", "NUM_LACRE DT_APLICACAO"},
        {"1370", "NUM_BICO COD_ITEM NUM_TANQUE"},
        {"1390", "COD_PROD"},
        {"1391", "DT_REGISTRO QTD_MOID ESTQ_INI QTD_PRODUZ ENT_ANID_HID OUTR_ENTR PERDA CONS SAI_ANI_HID SAIDAS "
                 "ESTQ_FIN ESTQ_INI_MEL PROD_DIA_MEL UTIL_MEL PROD_ALC_MEL OBS COD_ITEM TP_RESIDUO QTD_RESIDUO "
                 "QTD_RESIDUO_DDG QTD_RESIDUO_WDG QTD_RESIDUO_CANA"},
        {"1400", "COD_ITEM_IPM MUN VALOR"},
        {"1500", "IND_OPER IND_EMIT COD_PART COD_MOD COD_SIT SER SUB COD_CONS NUM_DOC DT_DOC DT_E_S VL_DOC VL_DESC "
                 "VL_FORN VL_SERV_NT VL_TERC VL_DA VL_BC_ICMS VL_ICMS VL_BC_ICMS_ST VL_ICMS_ST COD_INF VL_PIS "
                 "VL_COFINS TP_LIGACAO COD_GRUPO_TENSAO"},
        {"1510", "NUM_ITEM COD_ITEM COD_CLASS QTD UNID VL_ITEM VL_DESC CST_ICMS CFOP VL_BC_ICMS ALIQ_ICMS VL_ICMS "
                 "VL_BC_ICMS_ST ALIQ_ST VL_ICMS_ST IND_REC COD_PART VL_PIS VL_COFINS COD_CTA"},
        {"1600", "COD_PART TOT_CREDITO TOT_DEBITO"},
        {"1601", "COD_PART_IP COD_PART_IT TOT_VS TOT_ISS TOT_OUTROS"},
        {"1700", "COD_DISP COD_MOD SER SUB NUM_DOC_INI NUM_DOC_FIN NUM_AUT"},
        {"1710", "NUM_DOC_INI NUM_DOC_FIN"},
        {"1800", "VL_CARGA VL_PASS VL_FAT IND_RAT VL_ICMS_ANT VL_BC_ICMS VL_ICMS_APUR VL_BC_ICMS_APUR VL_DIF"},
        {"1900", "IND_APUR_ICMS DESCR_COMPL_OUT_APUR"},
        {"1910", "DT_INI DT_FIN"},
        {"1920", "VL_TOT_TRANSF_DEBITOS_OA VL_TOT_AJ_DEBITOS_OA VL_ESTORNOS_CRED_OA VL_TOT_TRANSF_CREDITOS_OA "
                 "VL_TOT_AJ_CREDITOS_OA VL_ESTORNOS_DEB_OA VL_SLD_CREDOR_ANT_OA VL_SLD_APURADO_OA VL_TOT_DED "
                 "VL_ICMS_RECOLHER_OA VL_SLD_CREDOR_TRANSP_OA DEB_ESP_OA"},
        {"1921", "COD_AJ_APUR DESCR_COMPL_AJ VL_AJ_APUR"},
        {"1922", "NUM_DA NUM_PROC IND_PROC PROC TXT_COMPL"},
        {"1923", "COD_PART COD_MOD SER SUB NUM_DOC DT_DOC COD_ITEM VL_AJ_ITEM CHV_DOCe"},
        {"1925", "COD_INF_ADIC VL_INF_ADIC DESCR_COMPL_AJ"},
        {"1926", "COD_OR VL_OR DT_VCTO COD_REC NUM_PROC IND_PROC PROC TXT_COMPL MES_REF"},
        {"1960", "IND_AP G1_01 G1_02 G1_03 G1_04 G1_05 G1_06 G1_07 G1_08 G1_09 G1_10 G1_11"},
        {"1970", "IND_AP G3_01 G3_02 G3_03 G3_04 G3_05 G3_06 G3_07 G3_T G3_08 G3_09"},
        {"1975", "ALIQ_IMP_BASE G3_10 G3_11 G3_12"},
        {"1980", "IND_AP G4_01 G4_02 G4_03 G4_04 G4_05 G4_06 G4_07 G4_08 G4_09 G4_10 G4_11 G4_12"},
    };
    // clang-format on
    // The index of 1800 goes through the money mask (two of the layout's six decimals).
    testsped::confereLeiaute(TBloco_1::Tabelas(), oficial, {vlVersao117, QDate(2024, 1, 1)}, {"1800 IND_RAT"});
}
}
