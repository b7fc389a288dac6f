/*
 * Checks the text that block C of the SPED Fiscal file produces, by building records in memory and
 * comparing the lines written from them. The fixture tests drive a bare TBloco_C linked to a Bloco
 * 0, which supplies layout version and state, and read the lines from Conteudo; the last two tests
 * go through TDOVaSPEDFiscal and read the file back from disk. Records are built top down, because
 * a RegistroCxxxNew call attaches to the last parent created. Writing then empties the document
 * list, adds to the counters and sends findings to a list of messages, so the tests check lines,
 * counts and messages together.
 */
#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/efd/DOVaEFDBloco_C_Class.h"

#include "sped/efd/DOVaSpedFiscal.h"
#include "support/TestFiles.h"
#include "EfdBlocoTeste.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace efd;

namespace
{
// Holds a block C, the Bloco 0 it depends on and the list where the writer's findings arrive.
// GoogleTest builds a new fixture object for each test, so records, counters and messages don't
// carry over from one test to the next.
class BlocoC : public ::testing::Test
{
protected:
    // ligaBloco has to come first, as it ties c to b0 and to reported. The default set here is
    // January 2024, layout vlVersao116 and state RJ; tests that need another combination call
    // start again.
    void SetUp() override
    {
        testsped::ligaBloco(c, b0, reported);
        start(QDate(2024, 1, 1), vlVersao116);
    }

    // Sets the three inputs that decide which fields and registers come out: the month goes to
    // block C, while version and state go to record 0000 of Bloco 0. It clears nothing, so
    // documents and counters already in c stay until LimpaRegistros.
    void start(const QDate &dtIni, TDOVaVersaoLeiauteSPEDFiscal versao, const QString &uf = QStringLiteral("RJ"))
    {
        testsped::mesDoBloco(c, dtIni);
        b0.Registro0000New()->COD_VER = versao;
        b0.Registro0000New()->UF = uf;
    }

    // The lines the block writes for what it holds now.
    QStringList write()
    {
        // Conteudo is cleared first so that the result holds the lines of this call alone. The
        // counters of c aren't touched, which is why C990 can still total several calls.
        c.Conteudo.clear();
        // This one call writes the opening line and the whole tree of documents below it, not just
        // C001.
        c.WriteRegistroC001();
        return c.Conteudo;
    }

    // Adds an entry document issued by a third party and makes it the last C100, so the
    // RegistroCxxxNew calls that follow hang from it. The caller may change its fields through the
    // returned pointer until the next write, which empties the list.
    TRegistroC100 *document(const char *num)
    {
        // Without imComDados the writer stops after the opening line and the document would not
        // appear.
        c.RegistroC001New()->IND_MOV = imComDados;
        TRegistroC100 *d = c.RegistroC100New();
        d->IND_OPER = tpEntradaAquisicao;
        d->IND_EMIT = edTerceiros;
        d->COD_PART = QStringLiteral("F1");
        d->COD_MOD = QStringLiteral("01");
        d->NUM_DOC = QLatin1String(num);
        d->DT_DOC = QDate(2024, 1, 5);
        d->DT_E_S = QDate(2024, 1, 6);
        d->IND_FRT = tfSemCobrancaFrete;
        return d;
    }

    TBloco_0 b0;
    TBloco_C c;
    QStringList reported;
};

using testsped::mensagemDe;

// Looks only at the tree in memory; nothing is written. A child goes to the last parent at each
// level: C197 goes to the last C195 of the last C100, and C176 to the last C170 of that same
// document.
TEST_F(BlocoC, ChildrenLandUnderTheLastParent)
{
    TRegistroC100 *first = c.RegistroC100New();
    c.RegistroC170New();
    TRegistroC100 *second = c.RegistroC100New();
    TRegistroC170 *item = c.RegistroC170New();
    c.RegistroC176New();
    c.RegistroC110New();
    c.RegistroC113New();
    c.RegistroC195New();
    c.RegistroC197New();
    c.RegistroC197New();
    // The first document keeps the one item added before the second document existed; the later
    // C170 doesn't reach it.
    EXPECT_EQ(first->RegistroC170.Count(), 1);
    EXPECT_EQ(second->RegistroC170.Count(), 1);
    EXPECT_EQ(item->RegistroC176.Count(), 1);
    EXPECT_EQ(second->RegistroC110.Last()->RegistroC113.Count(), 1);
    EXPECT_EQ(second->RegistroC195.Last()->RegistroC197.Count(), 2);
}

// C105 and C110 name their missing parent; the other operations fail with the list's index error. Nothing is
// created either way.
TEST_F(BlocoC, MissingParents)
{
    // The -1 in the list error is the last position of an empty list, 0 - 1, reached when the
    // parent is looked up. Both the texts with accents and that number are part of what is
    // compared.
    const std::pair<std::function<void()>, const char *> cases[] = {
        {[&] { c.RegistroC105New(); }, "O registro C105 deve ser filho do registro C100, e não existe nenhum C100 pai!"},
        {[&] { c.RegistroC110New(); }, "O registro C110 deve ser filho do registro C100, e não existe nenhum C100 pai!"},
        {[&] { c.RegistroC190New(); }, "Índice da lista fora dos limites (-1)"},
        {[&] { c.RegistroC170New(); }, "Índice da lista fora dos limites (-1)"},
    };
    for (const auto &[create, message] : cases)
        EXPECT_EQ(mensagemDe(create), QString::fromUtf8(message));
    // A failed call must not leave a half-built C100 behind.
    EXPECT_EQ(c.RegistroC001()->RegistroC100.Count(), 0);

    // With a C100 in place the first level resolves, so the failures now come from the level
    // below: C111 lacks its C110, C141 its C140, C171 and C181 their C170, C191 its C190 and C197
    // its C195.
    c.RegistroC100New();
    for (const std::function<void()> &create : std::initializer_list<std::function<void()>>{
             [&] { c.RegistroC111New(); }, [&] { c.RegistroC141New(); }, [&] { c.RegistroC171New(); },
             [&] { c.RegistroC181New(); }, [&] { c.RegistroC191New(); }, [&] { c.RegistroC197New(); }})
        EXPECT_EQ(mensagemDe(create), QStringLiteral("Índice da lista fora dos limites (-1)"));
    // The failed C171 and C181 calls did not create the C170 they were missing.
    EXPECT_EQ(c.RegistroC001()->RegistroC100.Last()->RegistroC170.Count(), 0);
}

TEST_F(BlocoC, WithoutDataOnlyTheOpeningLine)
{
    // IND_MOV is left at its default here, so the block counts as having no data even though it
    // holds a document.
    c.RegistroC100New();
    c.RegistroC190New();
    EXPECT_EQ(write(), QStringList{"|C001|1|"});
    // The document was not written, so it stays in the list; a write with data would have emptied
    // it. Its counter stays at 0 for the same reason.
    EXPECT_EQ(c.RegistroC001()->RegistroC100.Count(), 1);
    c.WriteRegistroC990();
    // The closing line counts itself: C001 and C990 make 2.
    EXPECT_EQ(c.Conteudo.toStringList().last(), QStringLiteral("|C990|2|"));
    EXPECT_EQ(c.RegistroC100Count, 0);
}

// Written in two passes: one C001, each pass the documents added since, counters over both.
TEST_F(BlocoC, PortionsAddUp)
{
    // The first pass has three lines: C001, C100 and C190.
    document("1");
    c.RegistroC190New()->CST_ICMS = QStringLiteral("000");
    const QStringList first = write();
    EXPECT_EQ(first.size(), 3);
    EXPECT_EQ(first[0], QStringLiteral("|C001|0|"));
    // Writing removes the documents from the list but leaves the counters. This is what keeps
    // document 1 from being written again in the second pass.
    EXPECT_EQ(c.RegistroC001()->RegistroC100.Count(), 0);
    document("2");
    c.RegistroC170New();
    c.RegistroC170New();
    c.RegistroC190New();
    const QStringList second = write();
    // One C100, two C170 and one C190 make four lines; C001 is not repeated, as the block was
    // already opened in the first pass.
    EXPECT_EQ(second.size(), 4);
    EXPECT_TRUE(second[0].startsWith(QLatin1String("|C100|0|1|F1|01|00||2|"))) << second[0].toStdString();
    EXPECT_EQ(c.RegistroC100Count, 2);
    EXPECT_EQ(c.RegistroC170Count, 2);
    EXPECT_EQ(c.RegistroC190Count, 2);
    // Contador looks up by register name the same total as the RegistroC190Count member, and gives
    // 0 for a register that had no line.
    EXPECT_EQ(c.Contador(QStringLiteral("C190")), 2);
    EXPECT_EQ(c.Contador(QStringLiteral("C300")), 0);
    c.WriteRegistroC990();
    // 3 lines of the first pass, 4 of the second and C990 itself make 8.
    EXPECT_EQ(c.Conteudo.toStringList().last(), QStringLiteral("|C990|8|"));

    // LimpaRegistros is the full reset: besides the documents it clears the counters, the C990
    // total, the text and IND_MOV. After it, a new document needs imComDados set again.
    c.LimpaRegistros();
    EXPECT_EQ(c.RegistroC100Count, 0);
    EXPECT_EQ(c.RegistroC190Count, 0);
    EXPECT_EQ(c.RegistroC990()->QTD_LIN_C, 0);
    EXPECT_EQ(c.RegistroC001()->IND_MOV, imSemDados);
    EXPECT_TRUE(c.Conteudo.toStringList().isEmpty());
}

// Fields of a line, REG included.
int fieldCount(const QString &line)
{
    // A line opens and closes with a bar, so it has one bar more than it has fields: |C001|0| has
    // three bars and two fields.
    return int(line.count(u'|')) - 1;
}

// Layout versions and periods that add, drop or recode fields and registers.
TEST_F(BlocoC, GatesByVersionAndPeriod)
{
    // One row of the table: the inputs, a function that completes the document, and what the line
    // of one register must look like. The nome text is printed on failure, since the rows share
    // the same assertions.
    struct Case
    {
        const char *nome;
        QDate ini;
        TDOVaVersaoLeiauteSPEDFiscal versao;
        const char *uf;
        std::function<void(TBloco_C &)> fill;
        const char *reg;
        int campos;            // 0: no line of the register
        int pos = 0;           // a field to look at (REG is 1) ...
        const char *valor = ""; // ... and its text
    };
    // The fill functions run after document has made the C100, so they create only the levels
    // between it and the register under test. Here C113 needs a C110 first.
    auto c113 = [](TBloco_C &b) {
        b.RegistroC110New()->COD_INF = QStringLiteral("1");
        b.RegistroC113New()->CHV_DOCe = QStringLiteral("33240111222333000181550010000001231301949503");
    };
    auto c170 = [](TBloco_C &b) { b.RegistroC170New()->COD_CTA = QStringLiteral("1.1"); };
    // The period decides first: December 2016 gives 9 fields even with vlVersao116, while January
    // 2017 gives 26. From vlVersao112 a 27th field is added, which comes out as 0,00 when unset.
    auto c176 = [](TBloco_C &b) {
        b.RegistroC170New();
        b.RegistroC176New()->COD_MOD_ULT_E = QStringLiteral("55");
    };
    // Fills the fields of both layouts at once, so that the version alone picks what is written:
    // seal code and quantity under vlVersao111 (3 fields), the item information code under
    // vlVersao112 (2 fields). For RJ there is no line in spite of the data.
    auto c177 = [](TBloco_C &b) {
        b.RegistroC170New();
        TRegistroC177 *r = b.RegistroC177New();
        r->COD_SELO_IPI = QStringLiteral("SELO01");
        r->QT_SELO_IPI = Money(5);
        r->COD_INF_ITEM = QStringLiteral("PE000001");
    };
    // The C190 parent is written under both versions; only the C191 line disappears under
    // vlVersao111, and it must not be counted then either.
    auto c191 = [](TBloco_C &b) {
        b.RegistroC190New();
        b.RegistroC191New()->VL_FCP_OP = Money::fromDouble(1.5);
    };
    // Changes the C100 itself. The same enum value gives three codes in field 17: 1 in December
    // 2011, 0 in January 2012 and 3 in January 2018.
    auto frete = [](TBloco_C &b) { b.RegistroC001()->RegistroC100.Last()->IND_FRT = tfProprioPorContaRemetente; };
    // No payment shares code 9 with tpOutros in June 2012 and gets its own code 2 in July 2012, so
    // the change falls in the middle of a year.
    auto semPagamento = [](TBloco_C &b) { b.RegistroC001()->RegistroC100.Last()->IND_PGTO = tpSemPagamento; };
    auto outros = [](TBloco_C &b) { b.RegistroC001()->RegistroC100.Last()->IND_PGTO = tpOutros; };
    const QDate d2024(2024, 1, 1), d2016(2016, 12, 1), d2017(2017, 1, 1);
    const Case cases[] = {
        {"C113 010", d2024, vlVersao109, "RJ", c113, "C113", 9},
        {"C113 011", d2024, vlVersao110, "RJ", c113, "C113", 10, 10, "33240111222333000181550010000001231301949503"},
        {"C170 012", d2024, vlVersao111, "RJ", c170, "C170", 37, 37, "1.1"},
        {"C170 013", d2024, vlVersao112, "RJ", c170, "C170", 38, 38, ""},
        {"C176 2016", d2016, vlVersao116, "RJ", c176, "C176", 9},
        {"C176 2017 012", d2017, vlVersao111, "RJ", c176, "C176", 26},
        {"C176 2017 013", d2017, vlVersao112, "RJ", c176, "C176", 27, 27, "0,00"},
        {"C177 RJ", d2024, vlVersao116, "RJ", c177, "C177", 0},
        {"C177 PE 012", d2024, vlVersao111, "PE", c177, "C177", 3, 3, "5,00"},
        {"C177 PE 013", d2024, vlVersao112, "PE", c177, "C177", 2, 2, "PE000001"},
        {"C191 012", d2024, vlVersao111, "RJ", c191, "C191", 0},
        {"C191 013", d2024, vlVersao112, "RJ", c191, "C191", 4, 2, "1,50"},
        {"IND_FRT 2011", QDate(2011, 12, 1), vlVersao104, "RJ", frete, "C100", 29, 17, "1"},
        {"IND_FRT 2012", QDate(2012, 1, 1), vlVersao105, "RJ", frete, "C100", 29, 17, "0"},
        {"IND_FRT 2018", QDate(2018, 1, 1), vlVersao111, "RJ", frete, "C100", 29, 17, "3"},
        {"IND_PGTO sem pagamento 2012-06", QDate(2012, 6, 1), vlVersao105, "RJ", semPagamento, "C100", 29, 13, "9"},
        {"IND_PGTO sem pagamento 2012-07", QDate(2012, 7, 1), vlVersao106, "RJ", semPagamento, "C100", 29, 13, "2"},
        {"IND_PGTO outros 2012-06", QDate(2012, 6, 1), vlVersao105, "RJ", outros, "C100", 29, 13, "9"},
    };
    for (const Case &k : cases)
    {
        // Counters and leftover documents of the previous row would spoil the exact counts below,
        // so the block is reset before the new period and version are set.
        c.LimpaRegistros();
        start(k.ini, k.versao, QLatin1String(k.uf));
        document("1");
        k.fill(c);
        QStringList lines;
        // The closing bar in the prefix makes the whole register name match, and the parent lines
        // written along with it are left out.
        for (const QString &l : write())
            if (l.startsWith(QStringLiteral("|%1|").arg(QLatin1String(k.reg))))
                lines << l;
        // An assert rather than an expect, because lines[0] is read further down and must exist. A
        // failure here ends the test, and the remaining rows don't run.
        ASSERT_EQ(lines.size(), k.campos ? 1 : 0) << k.nome;
        EXPECT_EQ(c.Contador(QLatin1String(k.reg)), k.campos ? 1 : 0) << k.nome;
        if (!k.campos)
            continue;
        EXPECT_EQ(fieldCount(lines[0]), k.campos) << k.nome << " " << lines[0].toStdString();
        if (k.pos)
        {
            // The line starts with a bar, so section 0 is the empty text before it and section 1
            // is REG. That makes pos the same number as the field's position in the layout.
            EXPECT_EQ(lines[0].section(u'|', k.pos, k.pos), QString::fromUtf8(k.valor)) << k.nome;
        }
    }
}

TEST_F(BlocoC, ItemAndComplementLines)
{
    document("1");
    TRegistroC170 *i = c.RegistroC170New();
    i->NUM_ITEM = QStringLiteral("1");
    i->COD_ITEM = QStringLiteral("000123");
    // Number formats differ by field: the quantity has five decimals (1,50000), the item value two
    // (10,00), the PIS rate four (1,6500) and the tank quantity three (1000,500).
    i->QTD = 1.5;
    i->UNID = QStringLiteral("UN");
    i->VL_ITEM = Money(10);
    // Short codes are filled with zeros on the left: 60 becomes 060 here, CST_PIS 1 becomes 01 and
    // tank 7 becomes 007.
    i->CST_ICMS = QStringLiteral("60");
    i->CFOP = QStringLiteral("1403");
    // iaNenhum leaves the field empty. An item that doesn't set IND_APUR gets 0 instead, as the
    // C170 line in EveryRegisterOfTheGroupInOrder shows.
    i->IND_APUR = iaNenhum;
    i->CST_PIS = QStringLiteral("1");
    i->VL_BC_PIS = Money(10);
    i->ALIQ_PIS_PERC = Money::fromDouble(1.65);
    i->VL_PIS = Money::fromDouble(0.17);
    // Only the COFINS code is set, so the values after it come out empty rather than as 0,00.
    i->CST_COFINS = QStringLiteral("70");
    TRegistroC171 *tanque = c.RegistroC171New();
    tanque->NUM_TANQUE = QStringLiteral("7");
    tanque->QTDE = 1000.5;
    TRegistroC181 *saida = c.RegistroC181New();
    saida->COD_MOT_REST_COMPL = QStringLiteral("SP100");
    saida->QUANT_CONV = 2.5;
    saida->UNID = QStringLiteral("UN");
    saida->COD_MOD_SAIDA = QStringLiteral("55");
    saida->DT_DOC_SAIDA = QDate(2024, 1, 2);
    // Setting 0 is not the same as leaving the field unset: this one is written as 0,000000 while
    // its unset neighbours stay empty.
    saida->VL_UNIT_ICMS_ST_CONV_REST = 0;
    QStringList expected = {
        "|C001|0|",
        "|C100|0|1|F1|01|00||1||05012024|06012024|0,00|0|0,00|0,00|0,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||||",
        "|C170|1|000123||1,50000|UN|10,00|0,00|0|060|1403||0,00|0,00|0,00|0,00|0,00|0,00||||0,00|0,00|0,00|01|10,00|"
        "1,6500|||0,17|70||||||||",
        "|C171|007|1000,500|",
        // VL_UNIT_CONV_SAIDA 0 is empty; of the nine values after it only the one set is written.
        "|C181|SP100|2,500000|UN|55|||||02012024||||||||0,000000||||",
    };
    EXPECT_EQ(write(), expected);
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// The writer's findings: the C100 without its key (once, the document still written), the profile checks of the
// complements (once per list), an invalid state in C105.
TEST_F(BlocoC, FindingsGoToOnErrorAndTheLinesAreWritten)
{
    // A key made of spaces counts as missing for model 55. The message repeats it as it stands,
    // which is why the expected text has spaces after ChaveNF.
    TRegistroC100 *semChave = document("4512");
    semChave->COD_MOD = QStringLiteral("55");
    semChave->SER = QStringLiteral("1");
    semChave->CHV_NFE = QStringLiteral("   ");
    // Also model 55 and without a key, but its situation is a voided number, so it must give no
    // finding.
    TRegistroC100 *inutilizada = document("4513");
    inutilizada->COD_MOD = QStringLiteral("55");
    inutilizada->COD_SIT = sdDoctoNumInutilizada;
    TRegistroC100 *saida = document("4514");
    saida->IND_OPER = tpSaidaPrestacao;
    // Two C120 records on an exit document, for one finding: the profile check belongs to the
    // list, while both lines are still written.
    c.RegistroC120New()->NUM_DOC__IMP = QStringLiteral("DI1");
    c.RegistroC120New()->NUM_DOC__IMP = QStringLiteral("DI2");
    c.RegistroC105New()->UF = QStringLiteral("XX");
    TRegistroC170 *item = c.RegistroC170New();
    item->NUM_ITEM = QStringLiteral("1");
    item->COD_ITEM = QStringLiteral("000123");
    item->UNID = QStringLiteral("UN");
    item->CST_ICMS = QStringLiteral("060");
    item->CFOP = QStringLiteral("5405");
    TRegistroC180 *st = c.RegistroC180New();
    st->COD_RESP_RET = QStringLiteral("1");
    st->UNID = QStringLiteral("UN");
    TRegistroC100 *entrada = document("4515");
    entrada->IND_OPER = tpEntradaAquisicao;
    c.RegistroC130New();
    c.RegistroC160New();
    const QStringList lines = write();
    EXPECT_EQ(lines.filter(QStringLiteral("|C120|")).size(), 2);
    EXPECT_EQ(lines.filter(QStringLiteral("|C180|")).size(), 1);
    EXPECT_EQ(lines.filter(QStringLiteral("|C100|")).size(), 4);
    // The findings follow the order of writing, not of creation: C105 was added after the two C120
    // records but is reported before them. The comparison is exact, so an extra message for the
    // voided number or for the second C120 would fail it.
    EXPECT_EQ(reported, QStringList({
        "(C-C100) Nota: 4512\r\n         Série: 1\r\n         Emitida no dia: 05/01/2024\r\n         Modelo: 55\r\n"
        "         ChaveNF:    \r\n",
        "(C-C105) UF DESTINO: A UF \"XX\" informada é inválida!",
        "O RegistroC120, não deve ser gerado em movimentações de saída, no PerfilA e no PerfilB, conforme ATO COTEPE "
        "09/08",
        "O RegistroC180, não deve ser gerado em movimentações de saída ou PerfilC, conforme ATO COTEPE 09/08",
        "O RegistroC130, não deve ser gerado em movimentações de entrada, no PerfilA e no PerfilB, conforme ATO "
        "COTEPE 09/08",
        "O RegistroC160, não deve ser gerado em movimentações de entrada, no PerfilA e no PerfilB, conforme ATO "
        "COTEPE 09/08",
    }));
}

// Hooks: a write hook replaces a C170 line, the before and after hooks add uncounted lines (also for a document
// without items), a check hook skips a document.
TEST_F(BlocoC, HooksChangeAndSkip)
{
    document("1");
    c.RegistroC170New()->NUM_ITEM = QStringLiteral("1");
    document("2");
    document("3");
    c.RegistroC170New()->NUM_ITEM = QStringLiteral("1");
    // The hooks receive the line by reference and what they leave in it is written. The before
    // hook gives an extra line; the after hook leaves an empty text, which adds no line at all.
    c.OnBeforeWriteRegistroC170 = [](QString &l) { l = QStringLiteral("|ANTES|"); };
    c.OnAfterWriteRegistroC170 = [](QString &l) { l = QString(); };
    // Sections 0 to 2 keep the empty start, the register and the item number, and the closing bar
    // is put back: the C170 line shrinks to |C170|1|.
    c.OnWriteRegistroC170 = [](QString &l) { l = l.section(u'|', 0, 2) + u'|'; };
    // The hook gets the record as an untyped pointer, so the cast must name the register it is
    // attached to. Setting abortar drops the document from the text and from the count.
    c.OnCheckRegistroC100 = [](const void *r, bool &abortar) {
        abortar = static_cast<const TRegistroC100 *>(r)->NUM_DOC == u"2";
        // The flag is not reset: a document seen after a skipped one decides for itself here.
    };
    QStringList regs;
    for (const QString &l : write())
        regs << l.section(u'|', 1, 2);
    EXPECT_EQ(regs, QStringList({"C001|0", "C100|0", "ANTES|", "C170|1", "C100|0", "ANTES|", "C170|1"}));
    EXPECT_EQ(c.RegistroC100Count, 2);
    EXPECT_EQ(c.RegistroC170Count, 2);
    c.WriteRegistroC990();
    // C001, two C100, two C170 and C990 make 6; the two lines added by the hook are not in the
    // total.
    EXPECT_EQ(c.Conteudo.toStringList().last(), QStringLiteral("|C990|6|"));
    // The skipped document is removed from the list as well, so it would not come back in a later
    // pass.
    EXPECT_TRUE(c.RegistroC001()->RegistroC100.Count() == 0);
}

// One document with every register of the group: the order of the lines and each line's fields.
TEST_F(BlocoC, EveryRegisterOfTheGroupInOrder)
{
    // Replaces the RJ set in SetUp, because the C177 line is written for PE and not for RJ.
    start(QDate(2024, 1, 1), vlVersao116, QStringLiteral("PE"));
    TRegistroC100 *d = document("77");
    d->COD_MOD = QStringLiteral("55");
    d->CHV_NFE = QStringLiteral("26240111444777000161550010000000771301949040");
    d->IND_OPER = tpEntradaAquisicao;
    TRegistroC101 *r101 = c.RegistroC101New();
    r101->VL_FCP_UF_DEST = Money(1);
    TRegistroC105 *r105 = c.RegistroC105New();
    r105->OPER = toRecusadeRecebimento;
    r105->UF = QStringLiteral("SP");
    TRegistroC110 *r110 = c.RegistroC110New();
    r110->COD_INF = QStringLiteral("INF1");
    TRegistroC111 *r111 = c.RegistroC111New();
    r111->NUM_PROC = QStringLiteral("PROC1");
    r111->IND_PROC = opSecexRFB;
    TRegistroC112 *r112 = c.RegistroC112New();
    r112->COD_DA = daGNRE;
    r112->UF = QStringLiteral("SP");
    r112->VL_DA = Money::fromDouble(12.34);
    r112->DT_VCTO = QDate(2024, 1, 9);
    r112->DT_PGTO = QDate(2024, 1, 8);
    TRegistroC113 *r113 = c.RegistroC113New();
    r113->COD_PART = QStringLiteral("F1");
    r113->COD_MOD = QStringLiteral("55");
    r113->NUM_DOC = QStringLiteral("70");
    r113->DT_DOC = QDate(2023, 12, 20);
    TRegistroC114 *r114 = c.RegistroC114New();
    r114->COD_MOD = QStringLiteral("2D");
    r114->ECF_FAB = QStringLiteral("BE0001");
    r114->ECF_CX = QStringLiteral("1");
    r114->NUM_DOC = QStringLiteral("55");
    r114->DT_DOC = QDate(2024, 1, 2);
    TRegistroC115 *r115 = c.RegistroC115New();
    r115->IND_CARGA = ttOutros;
    r115->COD_MUN_COL = QStringLiteral("2611606");
    r115->COD_MUN_ENTG = QStringLiteral("2611606");
    TRegistroC116 *r116 = c.RegistroC116New();
    r116->COD_MOD = QStringLiteral("59");
    r116->NR_SAT = QStringLiteral("900001");
    r116->CHV_CFE = QStringLiteral("35240111444777000161590009000010000012345670");
    r116->NUM_CFE = QStringLiteral("12");
    r116->DT_DOC = QDate(2024, 1, 2);
    TRegistroC120 *r120 = c.RegistroC120New();
    r120->NUM_DOC__IMP = QStringLiteral("DI1");
    TRegistroC140 *r140 = c.RegistroC140New();
    r140->IND_EMIT = edTerceiros;
    r140->IND_TIT = tcOutros;
    r140->NUM_TIT = QStringLiteral("T1");
    // Counts of instalments are written with two digits, so 3 becomes 03.
    r140->QTD_PARC = 3;
    r140->VL_TIT = Money(90);
    TRegistroC141 *r141 = c.RegistroC141New();
    r141->NUM_PARC = QStringLiteral("01");
    r141->DT_VCTO = QDate(2024, 2, 5);
    r141->VL_PARC = Money(30);
    TRegistroC170 *item = c.RegistroC170New();
    item->NUM_ITEM = QStringLiteral("1");
    item->COD_ITEM = QStringLiteral("000123");
    item->UNID = QStringLiteral("UN");
    item->CST_ICMS = QStringLiteral("060");
    item->CFOP = QStringLiteral("1403");
    TRegistroC172 *r172 = c.RegistroC172New();
    r172->ALIQ_ISSQN = Money(5);
    TRegistroC173 *r173 = c.RegistroC173New();
    r173->LOTE_MED = QStringLiteral("L1");
    r173->QTD_ITEM = 2;
    r173->DT_FAB = QDate(2023, 1, 1);
    r173->DT_VAL = QDate(2026, 1, 1);
    r173->IND_MED = bmCalListNeutra;
    r173->TP_PROD = tpGenerico;
    TRegistroC174 *r174 = c.RegistroC174New();
    r174->IND_ARM = tafRestrito;
    r174->NUM_ARM = QStringLiteral("A1");
    r174->DESCR_COMPL = QStringLiteral("PISTOLA");
    TRegistroC175 *r175 = c.RegistroC175New();
    r175->IND_VEIC_OPER = tovVendaOutros;
    r175->CHASSI_VEIC = QStringLiteral("9BWZZZ377VT004251");
    TRegistroC177 *r177 = c.RegistroC177New();
    // Under this version C177 carries only the item information code, so the seal fields are left
    // alone.
    r177->COD_INF_ITEM = QStringLiteral("PE000001");
    TRegistroC178 *r178 = c.RegistroC178New();
    r178->CL_ENQ = QStringLiteral("00001");
    r178->QUANT_PAD = 1.25;
    c.RegistroC179New()->ICMS_RET = Money(2);
    TRegistroC185 *r185 = c.RegistroC185New();
    r185->NUM_ITEM = QStringLiteral("1");
    r185->COD_ITEM = QStringLiteral("000123");
    r185->CST_ICMS = QStringLiteral("060");
    r185->CFOP = QStringLiteral("5405");
    r185->COD_MOT_REST_COMPL = QStringLiteral("SP100");
    r185->QUANT_CONV = 2.5;
    r185->UNID = QStringLiteral("UN");
    r185->VL_UNIT_CONV = 4;
    // This is the last field of C185. The values between it and VL_UNIT_CONV are unset and stay
    // empty, whereas the unset unit values at the end of C186 are written as 0,000000.
    r185->VL_UNIT_FCP_ST_CONV_COMPL = 0.125;
    TRegistroC186 *r186 = c.RegistroC186New();
    r186->NUM_ITEM = QStringLiteral("1");
    r186->COD_ITEM = QStringLiteral("000123");
    r186->CST_ICMS = QStringLiteral("060");
    r186->CFOP = QStringLiteral("1403");
    r186->COD_MOT_REST_COMPL = QStringLiteral("SP100");
    r186->QUANT_CONV = 2.5;
    r186->UNID = QStringLiteral("UN");
    r186->COD_MOD_ENTRADA = QStringLiteral("55");
    r186->DT_DOC_ENTRADA = QDate(2023, 12, 20);
    r186->NUM_ITEM_ENTRADA = QStringLiteral("3");
    TRegistroC190 *r190 = c.RegistroC190New();
    r190->CST_ICMS = QStringLiteral("060");
    r190->CFOP = QStringLiteral("1403");
    c.RegistroC191New()->VL_FCP_RET = Money::fromDouble(0.5);
    TRegistroC195 *r195 = c.RegistroC195New();
    r195->COD_OBS = QStringLiteral("OBS1");
    // Both adjustments go to the one C195 just created, and their lines must follow it in the
    // order they were added.
    for (const char *aj : {"PE10000001", "PE10000002"})
        c.RegistroC197New()->COD_AJ = QLatin1String(aj);
    // An exit document's C130, C160 and C165 need an exit; they are checked on their own document.
    TRegistroC100 *saida = document("78");
    // Turns the entry set by document into an exit; with an entry, C130 and C160 would each add a
    // finding and the empty check on reported would fail.
    saida->IND_OPER = tpSaidaPrestacao;
    TRegistroC130 *r130 = c.RegistroC130New();
    r130->VL_SERV_NT = Money(1);
    TRegistroC160 *r160 = c.RegistroC160New();
    r160->QTD_VOL = 4;
    TRegistroC165 *r165 = c.RegistroC165New();
    r165->VEIC_ID = QStringLiteral("ABC1234");
    r165->HORA = QStringLiteral("101500");
    r165->QTD_VOL = 1;

    const QStringList expected = {
        "|C001|0|",
        "|C100|0|1|F1|55|00||77|26240111444777000161550010000000771301949040|05012024|06012024|0,00|0|0,00|0,00|"
        "0,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||||",
        "|C101|1,00|0,00|0,00|",
        "|C105|2|SP|",
        "|C110|INF1||",
        "|C111|PROC1|9|",
        "|C112|1|SP|||12,34|09012024|08012024|",
        "|C113|0|0|F1|55|||70|20122023||",
        "|C114|2D|BE0001|1|55|02012024|",
        "|C115|9||||2611606||||2611606|",
        "|C116|59|900001|35240111444777000161590009000010000012345670|12|02012024|",
        "|C120|0|DI1||||",
        "|C140|1|99||T1|03|90,00|",
        "|C141|01|05022024|30,00|",
        "|C170|1|000123||0,00000|UN|0,00|0,00|0|060|1403||0,00|0,00|0,00|0,00|0,00|0,00|0|||0,00|0,00|0,00|"
        "||||||||||||||",
        "|C172|0,00|5,00|0,00|",
        "|C173|L1|2,000|01012023|01012026|4|1|0,00|",
        "|C174|1|A1|PISTOLA|",
        "|C175|9|||9BWZZZ377VT004251|",
        "|C177|PE000001|",
        "|C178|00001|0,00|1,250|",
        "|C179|0,00|0,00|0,00|0,00|2,00|",
        "|C185|1|000123|060|5405|SP100|2,500000|UN|4,000000|||||||||0,125000|",
        "|C186|1|000123|060|1403|SP100|2,500000|UN|55||||20122023|3|0,000000|0,000000|0,000000|0,000000|0,000000|",
        "|C190|060|1403|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||",
        "|C191|0,00|0,00|0,50|",
        "|C195|OBS1||",
        "|C197|PE10000001|||0,00|0,00|0,00|0,00|",
        "|C197|PE10000002|||0,00|0,00|0,00|0,00|",
        "|C100|1|1|F1|01|00||78||05012024|06012024|0,00|0|0,00|0,00|0,00|9|0,00|0,00|0,00|0,00|0,00|0,00|0,00|"
        "0,00|||||",
        "|C130|1,00|0,00|0,00|0,00|0,00|0,00|0,00|",
        "|C160|||4|0,00|0,00||",
        "|C165||ABC1234|||101500||1|0,00|0,00||||",
    };
    // Compares the complete list, so order, empty fields and number formats are all fixed. A
    // layout change in one register shows up here as a changed line.
    EXPECT_EQ(write(), expected);
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    // Counts must agree with the lines above. C171 was not created in this test, and asking for it
    // gives 0 rather than an error.
    const std::pair<const char *, int> counts[] = {{"C100", 2}, {"C101", 1}, {"C111", 1}, {"C141", 1}, {"C177", 1},
                                                   {"C186", 1}, {"C191", 1}, {"C197", 2}, {"C171", 0}};
    for (const auto &[reg, n] : counts)
        EXPECT_EQ(c.Contador(QLatin1String(reg)), n) << reg;
}

// A month of a store: a received NF-e with two items, an own NF-e with its norm observation, a cancelled NF-e and an
// NFC-e, written whole with block 9's pairs.
TEST(BlocoCArquivo, GoldenMonthIsByteExact)
{
    // Declared before sped and so destroyed after it: the folder is removed only when the object
    // that writes into it is gone.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TDOVaSPEDFiscal sped;
    QStringList reported;
    testsped::abreJaneiro2024(sped, dir.path(), reported);

    TBloco_C &c = sped.Bloco_C();
    // There is no document helper in this test, so the block has to be marked as having data by
    // hand.
    c.RegistroC001New()->IND_MOV = imComDados;
    // Received NF-e.
    TRegistroC100 *nfe = c.RegistroC100New();
    // This document takes its codes as layout text through the StrTo functions, while the later
    // ones mostly assign enum values, so the compared file covers both ways in.
    nfe->IND_OPER = StrToIndOper(QStringLiteral("0"));
    nfe->IND_EMIT = StrToIndEmit(QStringLiteral("1"));
    nfe->COD_PART = QStringLiteral("F1");
    nfe->COD_MOD = QStringLiteral("55");
    nfe->COD_SIT = StrToCodSit(QStringLiteral("00"));
    nfe->SER = QStringLiteral("1");
    nfe->NUM_DOC = QStringLiteral("4512");
    nfe->CHV_NFE = QStringLiteral("33240111444777000161550010000045121301993398");
    nfe->DT_DOC = QDate(2024, 1, 3);
    nfe->DT_E_S = QDate(2024, 1, 5);
    nfe->VL_DOC = Money(150);
    nfe->IND_PGTO = StrToIndPgto(QStringLiteral("2"));
    nfe->VL_MERC = Money(150);
    nfe->IND_FRT = tfSemCobrancaFrete;
    nfe->VL_BC_ICMS = Money(100);
    nfe->VL_ICMS = Money(18);
    // Serves both the items and the C190 totals. For the totals the first three texts are empty
    // and the quantity is 0, as C190 doesn't use them. Amounts are whole units of money, so 100 is
    // written as 100,00.
    struct Item
    {
        const char *num, *cod, *unid, *cst, *cfop;
        double qtd;
        int valor, base, aliq, icms;
    };
    // The two items add up to the document: 100 + 50 = 150. Only the first is taxed, 18% of 100 =
    // 18, which matches the base and ICMS set on the C100.
    for (const Item &i : {Item{"1", "000123", "UN", "000", "1102", 10, 100, 100, 18, 18},
                          Item{"2", "000124", "KG", "060", "1403", 2.5, 50, 0, 0, 0}})
    {
        TRegistroC170 *r = c.RegistroC170New();
        r->NUM_ITEM = QLatin1String(i.num);
        r->COD_ITEM = QLatin1String(i.cod);
        r->QTD = i.qtd;
        r->UNID = QLatin1String(i.unid);
        r->VL_ITEM = Money(i.valor);
        r->IND_MOV = StrToIndMovFisica(QStringLiteral("0"));
        r->CST_ICMS = QLatin1String(i.cst);
        r->CFOP = QLatin1String(i.cfop);
        r->VL_BC_ICMS = Money(i.base);
        r->ALIQ_ICMS = Money(i.aliq);
        r->VL_ICMS = Money(i.icms);
        r->IND_APUR = iaNenhum;
    }
    // The totals by CST, CFOP and rate are typed in by hand, not worked out from the items. With
    // one item per combination they repeat the item values and again add up to 150.
    for (const Item &i : {Item{"", "", "", "000", "1102", 0, 100, 100, 18, 18},
                          Item{"", "", "", "060", "1403", 0, 50, 0, 0, 0}})
    {
        TRegistroC190 *r = c.RegistroC190New();
        r->CST_ICMS = QLatin1String(i.cst);
        r->CFOP = QLatin1String(i.cfop);
        r->ALIQ_ICMS = Money(i.aliq);
        r->VL_OPR = Money(i.valor);
        r->VL_BC_ICMS = Money(i.base);
        r->VL_ICMS = Money(i.icms);
    }
    // Own NF-e with a tax-benefit norm.
    TRegistroC100 *propria = c.RegistroC100New();
    propria->IND_OPER = tpSaidaPrestacao;
    propria->IND_EMIT = edEmissaoPropria;
    propria->COD_PART = QStringLiteral("C1");
    propria->COD_MOD = QStringLiteral("55");
    propria->SER = QStringLiteral("1");
    propria->NUM_DOC = QStringLiteral("881");
    propria->CHV_NFE = QStringLiteral("33240111222333000181550010000008811301957087");
    propria->DT_DOC = QDate(2024, 1, 8);
    propria->DT_E_S = QDate(2024, 1, 8);
    propria->VL_DOC = Money::fromDouble(80.5);
    propria->IND_PGTO = StrToIndPgto(QStringLiteral("2"));
    propria->VL_MERC = Money::fromDouble(80.5);
    propria->IND_FRT = tfSemCobrancaFrete;
    TRegistroC190 *isento = c.RegistroC190New();
    isento->CST_ICMS = QStringLiteral("040");
    isento->CFOP = QStringLiteral("5102");
    isento->VL_OPR = Money::fromDouble(80.5);
    // The same code N01 is set on the C195 below, which carries the text; the two records are tied
    // only by this value.
    isento->COD_OBS = QStringLiteral("N01");
    // Must be created before the cancelled document, or the observation would hang from that one
    // instead.
    TRegistroC195 *obs = c.RegistroC195New();
    obs->COD_OBS = QStringLiteral("N01");
    obs->TXT_COMPL = QStringLiteral("Norma Art. 40 do Livro I do RICMS/RJ");
    // Cancelled NF-e: identification only, whatever else it holds.
    TRegistroC100 *cancelada = c.RegistroC100New();
    cancelada->IND_OPER = tpSaidaPrestacao;
    cancelada->IND_EMIT = edEmissaoPropria;
    cancelada->COD_PART = QStringLiteral("C1");
    cancelada->COD_MOD = QStringLiteral("55");
    cancelada->COD_SIT = StrToCodSit(QStringLiteral("02"));
    cancelada->SER = QStringLiteral("1");
    cancelada->NUM_DOC = QStringLiteral("882");
    cancelada->CHV_NFE = QStringLiteral("33240111222333000181550010000008821301957092");
    cancelada->DT_DOC = QDate(2024, 1, 9);
    // Value, payment and freight are filled in so that the comparison covers a cancelled document
    // holding more than its identification.
    cancelada->VL_DOC = Money(30);
    cancelada->IND_PGTO = tpOutros;
    cancelada->IND_FRT = tfSemCobrancaFrete;
    // NFC-e.
    TRegistroC100 *nfce = c.RegistroC100New();
    // No participant is set for the consumer document, so its COD_PART stays empty. The ICMS is
    // 18% of 25.90 = 4.662, entered as 4.66.
    nfce->IND_OPER = tpSaidaPrestacao;
    nfce->IND_EMIT = edEmissaoPropria;
    nfce->COD_MOD = QStringLiteral("65");
    nfce->SER = QStringLiteral("2");
    nfce->NUM_DOC = QStringLiteral("1501");
    nfce->CHV_NFE = QStringLiteral("33240111222333000181650020000015011301963288");
    nfce->DT_DOC = QDate(2024, 1, 10);
    nfce->DT_E_S = QDate(2024, 1, 10);
    nfce->VL_DOC = Money::fromDouble(25.9);
    nfce->IND_PGTO = StrToIndPgto(QStringLiteral("0"));
    nfce->VL_MERC = Money::fromDouble(25.9);
    nfce->IND_FRT = tfSemCobrancaFrete;
    nfce->VL_BC_ICMS = Money::fromDouble(25.9);
    nfce->VL_ICMS = Money::fromDouble(4.66);
    TRegistroC190 *cupom = c.RegistroC190New();
    cupom->CST_ICMS = QStringLiteral("000");
    cupom->CFOP = QStringLiteral("5102");
    cupom->ALIQ_ICMS = Money(18);
    cupom->VL_OPR = Money::fromDouble(25.9);
    cupom->VL_BC_ICMS = Money::fromDouble(25.9);
    cupom->VL_ICMS = Money::fromDouble(4.66);

    sped.SaveFileTXT();
    const QByteArray written = testfiles::readBytes(sped.Path() + sped.Arquivo());
    // The comparison is on raw bytes, so encoding and line ends count as well as the text. The
    // fixture folder comes from an environment variable; if it isn't set, the path starts at the
    // root of the file system and the expected file won't be found there.
    EXPECT_EQ(written, testfiles::readBytes(qEnvironmentVariable("VELQUOR_FIXTURES") +
                                            QStringLiteral("/sped/efd_bloco_c.txt")));
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// Block C written in two passes through the file: one C001, the pairs of both passes, C990 counting every line.
TEST(BlocoCArquivo, TwoPassesSumTheirPairs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    TDOVaSPEDFiscal sped;
    sped.SetPath(dir.path());
    sped.SetArquivo(QStringLiteral("passes.txt"));
    sped.SetDT_INI(QDate(2024, 1, 1));
    sped.SetDT_FIN(QDate(2024, 1, 31));
    sped.Bloco_0().Registro0000New()->COD_VER = vlVersao116;
    // Set once before both passes; the second pass relies on it still holding after the first.
    sped.Bloco_C().RegistroC001New()->IND_MOV = imComDados;
    // Adds a minimal document with one C190, so each call gives exactly two lines.
    auto documento = [&](const char *num) {
        TRegistroC100 *d = sped.Bloco_C().RegistroC100New();
        d->COD_MOD = QStringLiteral("01");
        d->NUM_DOC = QLatin1String(num);
        sped.Bloco_C().RegistroC190New()->CST_ICMS = QStringLiteral("000");
    };
    // Generation has to be started before the first block is written, since the passes add to the
    // same file.
    sped.IniciaGeracao();
    documento("1");
    // With false the block stays open and no C990 is written; the last pass gives true, which
    // closes it with the total.
    sped.WriteBloco_C(false);
    documento("2");
    documento("3");
    sped.WriteBloco_C(true);
    // Block 9 comes last because its 9900 pairs are taken from the counters of both passes.
    sped.WriteBloco_9();
    // The file ends with a line break, and skipping empty parts drops the empty piece after it.
    QStringList lines = QString::fromLatin1(testfiles::readBytes(sped.Path() + sped.Arquivo())).split(
        QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The line of a document with only model and number set: participant, key and dates stay
    // empty, while the unset indicators and amounts come out as 0 and 0,00.
    auto c100 = [](const char *num) {
        return QStringLiteral("|C100|0|0||01|00||%1||||0,00|0|0,00|0,00|0,00|0|0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00|||||")
            .arg(QLatin1String(num));
    };
    // An empty CFOP stays empty: a run of zeros would forge a code.
    const QString c190 = QStringLiteral("|C190|000||0,00|0,00|0,00|0,00|0,00|0,00|0,00|0,00||");
    // The pattern is tied to the start of the line, so the 9900 lines that mention C registers are
    // left out. One C001, three pairs of C100 and C190, and C990 make 8.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^\\|C"))),
              QStringList({"|C001|0|", c100("1"), c190, c100("2"), c190, c100("3"), c190, "|C990|8|"}));
    EXPECT_TRUE(lines.contains(QStringLiteral("|9900|C100|3|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("|9900|C190|3|")));
    // The opening line was written in the first pass only, so its pair must say 1 and appear once.
    EXPECT_EQ(lines.filter(QStringLiteral("|9900|C001|")), QStringList{"|9900|C001|1|"});
}
}
