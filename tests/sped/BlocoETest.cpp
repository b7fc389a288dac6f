/*
 * Checks the text of block E in two ways: on the block alone, whose lines are compared as strings,
 * and through the SPED file component, which saves a whole file that is read back. The builders at
 * the top fill a register tree; arvoreCompleta copies the block's dates, so the period has to be
 * set before it runs. A creation call hangs its register under the newest parent, so the order of
 * calls decides the shape of the tree. A last test compares the block's field tables with lists of
 * the layout's field names.
 */
#include "sped/efd/DOVaEFDBloco_E_Class.h"

#include "sped/efd/DOVaSpedFiscal.h"
#include "support/TestFiles.h"
#include "EfdBlocoTeste.h"

#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace efd;

namespace
{
// Shared by the builder that stores it and the expected lines that append it, so both sides change
// together.
const QString kChaveAjuste = QStringLiteral("33240111222333000181550010000001231301949503");

// Serves E113, E240, E313 and E531, asking for nothing but fields of these names. SUB is left
// unset and gives the empty column in "|P1|55|1||123|".
template <class R>
void documentoDoAjuste(R *d)
{
    d->COD_PART = QStringLiteral("P1");
    d->COD_MOD = QStringLiteral("55");
    d->SER = QStringLiteral("1");
    d->NUM_DOC = QStringLiteral("123");
    d->DT_DOC = QDate(2024, 1, 5);
    d->COD_ITEM = QStringLiteral("I1");
    d->VL_AJ_ITEM = Money(10);
    // The key is CHV_DOCe where the register has such a field and CHV_NFE otherwise. The choice is
    // made at compile time and the branch not taken is not instantiated, so a register needs just
    // one of the two names.
    if constexpr (requires { d->CHV_DOCe; })
        d->CHV_DOCe = kChaveAjuste;
    else
        d->CHV_NFE = kChaveAjuste;
}

// Serves E116, E250 and E316. MES_REF is filled whatever the layout, so a line without it shows
// that the writer left the column out, not that the value was missing.
template <class R>
void obrigacaoDoMes(R *o)
{
    o->COD_OR = QStringLiteral("000");
    o->VL_OR = Money(150);
    o->DT_VCTO = QDate(2024, 2, 9);
    o->COD_REC = QStringLiteral("0307");
    // Written as an empty column in these registers. With NUM_PROC, PROC and TXT_COMPL unset,
    // COD_REC is followed by four empty fields: "|0307|||||".
    o->IND_PROC = opNenhum;
    o->MES_REF = QStringLiteral("012024");
}

// One input with two outputs: the same opNenhum becomes an empty column in E112 and "9" in E230
// and E312.
template <class R>
void processoSemOrigem(R *p)
{
    p->NUM_PROC = QStringLiteral("P1");
    p->IND_PROC = opNenhum;
}

// One register of every type of the block, each group under its parents.
void arvoreCompleta(TBloco_E &e)
{
    // Without imComDados the block writes its opening and closing lines alone, however full the
    // tree is.
    e.RegistroE001New()->IND_MOV = imComDados;
    TRegistroE100 *periodo = e.RegistroE100New();
    // Taken from the block, so a period set after the tree is built would not reach this register.
    periodo->DT_INI = e.DT_INI;
    periodo->DT_FIN = e.DT_FIN;
    // E110 is not a list entry: the call hands back the one that belongs to the newest E100, and
    // E111, E115 and E116 go under it.
    e.RegistroE110New()->VL_TOT_DEBITOS = Money(100);
    TRegistroE111 *ajuste = e.RegistroE111New();
    ajuste->COD_AJ_APUR = QStringLiteral("RJ020009");
    ajuste->VL_AJ_APUR = Money(10);
    // E112 and E113 hang under the E111 created just above; called before it they would fail.
    processoSemOrigem(e.RegistroE112New());
    documentoDoAjuste(e.RegistroE113New());
    TRegistroE115 *adicional = e.RegistroE115New();
    adicional->COD_INF_ADIC = QStringLiteral("RJ000001");
    adicional->VL_INF_ADIC = Money(5);
    obrigacaoDoMes(e.RegistroE116New());

    // E200 and E300 get no dates here. Empty required fields may be reported, but the tests that
    // use this tree do not look at reported.
    e.RegistroE200New()->UF = QStringLiteral("SP");
    e.RegistroE210New()->VL_RETENCAO_ST = Money(7);
    // E230 and E240 belong to this E220, while E250 goes one level higher, under E210.
    e.RegistroE220New()->COD_AJ_APUR = QStringLiteral("SP120009");
    processoSemOrigem(e.RegistroE230New());
    documentoDoAjuste(e.RegistroE240New());
    obrigacaoDoMes(e.RegistroE250New());

    e.RegistroE300New()->UF = QStringLiteral("MG");
    // Every value its place in the register (1 to 22), so the two layouts show which fields they take.
    TRegistroE310 *difal = e.RegistroE310New();
    difal->IND_MOV_DIFAL = mDifalComOperacaoICMS;
    // Pointers to members let one loop number the fields, so the position in this array is the
    // value. VL_TOT_DEB_FCP is twelfth and is written 12,00: fifth field of the 2016 form,
    // thirteenth of the 2017 one. Moving an entry changes the expected E310 lines.
    Money TRegistroE310::*const valores[] = {
        &TRegistroE310::VL_SLD_CRED_ANT_DIF, &TRegistroE310::VL_TOT_DEBITOS_DIFAL, &TRegistroE310::VL_OUT_DEB_DIFAL,
        &TRegistroE310::VL_TOT_CREDITOS_DIFAL, &TRegistroE310::VL_OUT_CRED_DIFAL,
        &TRegistroE310::VL_SLD_DEV_ANT_DIFAL, &TRegistroE310::VL_DEDUCOES_DIFAL, &TRegistroE310::DEB_ESP_DIFAL,
        &TRegistroE310::VL_RECOL_DIFAL, &TRegistroE310::VL_SLD_CRED_TRANSPORTAR_DIFAL,
        &TRegistroE310::VL_SLD_CRED_ANT_FCP, &TRegistroE310::VL_TOT_DEB_FCP, &TRegistroE310::VL_OUT_DEB_FCP,
        &TRegistroE310::VL_TOT_CRED_FCP, &TRegistroE310::VL_OUT_CRED_FCP, &TRegistroE310::VL_SLD_DEV_ANT_FCP,
        &TRegistroE310::VL_DEDUCOES_FCP, &TRegistroE310::VL_RECOL_FCP, &TRegistroE310::VL_SLD_CRED_TRANSPORTAR_FCP,
        &TRegistroE310::DEB_ESP_FCP, &TRegistroE310::VL_RECOL, &TRegistroE310::VL_SLD_CRED_TRANSPORTAR};
    // The count goes up before it is used, so the values start at 1 and no field holds a zero that
    // could pass for one left unset.
    int n = 0;
    for (Money TRegistroE310::*v : valores)
        difal->*v = Money(++n);
    e.RegistroE311New()->COD_AJ_APUR = QStringLiteral("MG100001");
    processoSemOrigem(e.RegistroE312New());
    documentoDoAjuste(e.RegistroE313New());
    obrigacaoDoMes(e.RegistroE316New());

    TRegistroE500 *ipi = e.RegistroE500New();
    // iaNenhum does not give an empty column: the line starts "|E500|2|".
    ipi->IND_APUR = iaNenhum;
    ipi->DT_INI = e.DT_INI;
    ipi->DT_FIN = e.DT_FIN;
    TRegistroE510 *cfop = e.RegistroE510New();
    // Three digits long, so the line shows the writer padding it to "0512".
    cfop->CFOP = QStringLiteral("512");
    cfop->CST_IPI = QStringLiteral("50");
    cfop->VL_CONT_IPI = Money(100);
    e.RegistroE520New()->VL_SD_IPI = Money(3);
    TRegistroE530 *ajusteIpi = e.RegistroE530New();
    ajusteIpi->IND_AJ = ajCredito;
    ajusteIpi->VL_AJ = Money(2);
    ajusteIpi->COD_AJ = QStringLiteral("001");
    // odOutros is written as "9"; NUM_DOC stays unset and leaves the empty column after it.
    ajusteIpi->IND_DOC = odOutros;
    ajusteIpi->DESCR_AJ = QStringLiteral("AJUSTE");
    documentoDoAjuste(e.RegistroE531New());
}

// Runs on a bare TBloco_E with its own block 0. Google Test builds a new fixture for each test, so
// registers, counters and hooks do not carry over.
class BlocoE : public testsped::BlocoEfdTeste<TBloco_E>
{
protected:
    void SetUp() override
    {
        // The base links block 0 and sets the separators, so it has to run as well. The period
        // that follows is a default which a test may replace.
        BlocoEfdTeste::SetUp();
        periodo(QDate(2024, 1, 1), vlVersao116);
    }

    // The end is derived from the start: 1 December 2016 runs to the 31st.
    void periodo(const QDate &ini, TDOVaVersaoLeiauteSPEDFiscal versao) { mes(ini, versao); }

    // Another name for the base's block, not a copy, so what a test does through e is what escreve
    // writes.
    TBloco_E &e = bloco;
};

// The lines of a register by layout and period, each line counted once in its register's counter. Process origins
// without a value: empty where the field is a text code (E112, E116, E250, E316), "9" where it is a number (E230,
// E312).
TEST_F(BlocoE, FormsByLayoutAndPeriod)
{
    // One row of the table: a layout and period, the register looked at and the lines it must
    // give. An empty linhas means that the register must be missing from the text and its counter
    // zero.
    struct Caso
    {
        const char *nome;
        TDOVaVersaoLeiauteSPEDFiscal versao;
        QDate ini;
        const char *reg;
        QStringList linhas;
    };
    const QDate jan2024(2024, 1, 1), jan2010(2010, 1, 1), jan2011(2011, 1, 1);
    // The document columns without the key, with a bar at both ends, so a row can put "|E113"
    // before them and the key after them.
    const QString doc = QStringLiteral("|P1|55|1||123|05012024|I1|10,00|");
    const QString obrigacao = QStringLiteral("|000|150,00|09022024|0307|||||");
    // The three digits in a name are the layout number, one above the constant's ending:
    // vlVersao102 is layout 003. Neighbouring rows stand on either side of a change. The key of
    // E113 comes before the item in 003, is gone in December 2016 and returns at the end in 2017;
    // E240 gains it between 004 and 005 with the same dates. E116 has no line in 002, though E250
    // does, and both gain MES_REF in 004.
    const Caso casos[] = {
        {"E112 sem origem", vlVersao116, jan2024, "E112", {"|E112||P1||||"}},
        {"E230 sem origem", vlVersao116, jan2024, "E230", {"|E230||P1|9|||"}},
        {"E312 sem origem", vlVersao116, jan2024, "E312", {"|E312||P1|9|||"}},
        {"E113 003", vlVersao102, jan2010, "E113", {"|E113|P1|55|1||123|05012024|" + kChaveAjuste + "|I1|10,00|"}},
        {"E113 2016", vlVersao109, QDate(2016, 12, 1), "E113", {"|E113" + doc}},
        {"E113 2017", vlVersao110, QDate(2017, 1, 1), "E113", {"|E113" + doc + kChaveAjuste + "|"}},
        {"E116 001", vlVersao100, jan2010, "E116", {"|E116" + obrigacao}},
        {"E116 002", vlVersao101, jan2010, "E116", {}},
        {"E116 003", vlVersao102, jan2010, "E116", {"|E116" + obrigacao}},
        {"E116 004", vlVersao103, jan2011, "E116", {"|E116" + obrigacao + "012024|"}},
        {"E240 004", vlVersao103, jan2011, "E240", {"|E240" + doc}},
        {"E240 005", vlVersao104, jan2011, "E240", {"|E240" + doc + kChaveAjuste + "|"}},
        {"E250 001", vlVersao100, jan2010, "E250", {"|E250" + obrigacao}},
        {"E250 002", vlVersao101, jan2010, "E250", {"|E250" + obrigacao}},
        {"E250 003", vlVersao102, jan2010, "E250", {"|E250" + obrigacao}},
        {"E250 004", vlVersao103, jan2011, "E250", {"|E250" + obrigacao + "012024|"}},
        {"E316", vlVersao116, jan2024, "E316", {"|E316" + obrigacao + "012024|"}},
        {"E310 2016", vlVersao109, QDate(2016, 12, 1), "E310",
         {"|E310|1|1,00|2,00|3,00|12,00|4,00|14,00|5,00|6,00|7,00|21,00|22,00|8,00|"}},
        {"E310 2017", vlVersao110, QDate(2017, 1, 1), "E310",
         {"|E310|1|1,00|2,00|3,00|4,00|5,00|6,00|7,00|9,00|10,00|8,00|11,00|12,00|13,00|14,00|15,00|16,00|17,00|"
          "18,00|19,00|20,00|"}},
        {"E313", vlVersao116, jan2024, "E313", {"|E313|P1|55|1||123|" + kChaveAjuste + "|05012024|I1|10,00|"}},
        {"E500 sem indicador", vlVersao116, jan2024, "E500", {"|E500|2|01012024|31012024|"}},
        {"E510 CFOP curto", vlVersao116, jan2024, "E510", {"|E510|0512|50|100,00|0,00|0,00|"}},
        {"E530 outros", vlVersao116, jan2024, "E530", {"|E530|1|2,00|001|9||AJUSTE|"}},
        {"E531", vlVersao116, jan2024, "E531", {"|E531" + doc + kChaveAjuste + "|"}},
    };
    for (const Caso &k : casos)
    {
        // Clear, set the period, build: the tree is added to what the block holds and copies its
        // dates, so another order would mix two cases.
        e.LimpaRegistros();
        periodo(k.ini, k.versao);
        arvoreCompleta(e);
        const QString reg = QLatin1String(k.reg);
        // Anchored at the start and closed by a bar, so the pattern matches the code of a line and
        // not a value further along.
        const QStringList linhas = escreve().filter(QRegularExpression(QStringLiteral("^\\|%1\\|").arg(reg)));
        EXPECT_EQ(linhas, k.linhas) << k.nome;
        // For E116 in layout 002 this is zero: a register held in the tree but not written must
        // not be counted.
        EXPECT_EQ(e.Contador(reg), k.linhas.size()) << k.nome;
    }
}

// The E300 group is in the tree both times and the date is January 2017 both times, so the layout
// version alone switches the group on. Layout 010 is vlVersao109.
TEST_F(BlocoE, RateDifferenceGroupComesWithLayout010)
{
    // linhas is the number of lines expected of each register in the group, as the tree holds one
    // of each.
    for (auto [versao, linhas] : {std::pair{vlVersao108, 0}, std::pair{vlVersao109, 1}})
    {
        e.LimpaRegistros();
        periodo(QDate(2017, 1, 1), versao);
        arvoreCompleta(e);
        const QStringList escritas = escreve();
        for (const char *reg : {"E300", "E310", "E311", "E312", "E313", "E316"})
        {
            const QString code = QLatin1String(reg);
            EXPECT_EQ(escritas.filter(QStringLiteral("|%1|").arg(code)).size(), linhas) << versao << " " << reg;
            EXPECT_EQ(e.Contador(code), linhas) << versao << " " << reg;
        }
    }
}

TEST_F(BlocoE, WithoutDataOnlyTheTwoLines)
{
    arvoreCompleta(e);
    // Changed after the build, because arvoreCompleta sets imComDados itself. The registers stay
    // in the tree; the indicator alone keeps them out of the text and the counters.
    e.RegistroE001()->IND_MOV = imSemDados;
    EXPECT_EQ(escreve(), QStringList({"|E001|1|", "|E990|2|"}));
    EXPECT_EQ(e.RegistroE100Count, 0);
    EXPECT_EQ(e.RegistroE110Count, 0);
}

// The one E110 of an E100: asking twice answers it twice; its values are written as held, zeros as "0,00".
TEST_F(BlocoE, OneAssessmentPerPeriod)
{
    e.RegistroE001New()->IND_MOV = imComDados;
    // DT_FIN is left out, which gives the empty second date in the E100 line and the one finding
    // checked at the end.
    e.RegistroE100New()->DT_INI = QDate(2024, 1, 1);
    TRegistroE110 *primeiro = e.RegistroE110New();
    EXPECT_EQ(e.RegistroE110New(), primeiro);
    EXPECT_EQ(e.RegistroE001()->RegistroE100.Count(), 1);
    // Fourteen amounts follow the code in E110. E990 says 4 because it counts itself.
    EXPECT_EQ(escreve(), QStringList({"|E001|0|", "|E100|01012024||", "|E110|" + QStringLiteral("0,00|").repeated(14),
                                      "|E990|4|"}));
    EXPECT_EQ(e.RegistroE110Count, 1);
    // The empty date is written all the same; the required field is reported.
    EXPECT_EQ(reported, QStringList{QStringLiteral("(E-E100) O campo DT_FIN é obrigatório!")});
}

// Lists are written in order, each register followed by its children.
TEST_F(BlocoE, StatesInOrder)
{
    e.RegistroE001New()->IND_MOV = imComDados;
    e.RegistroE200New()->UF = QStringLiteral("SP");
    e.RegistroE200New()->UF = QStringLiteral("MG");
    // Lands under MG, the newest E200 at this point, so SP has no child.
    e.RegistroE210New()->IND_MOV_ST = mstComOperacaoST;
    e.RegistroE200New()->UF = QStringLiteral("PR");
    // IND_MOV_ST stays unset and is written as 0.
    e.RegistroE210New();
    QStringList regs;
    // Part 0 is the empty text before the first bar, so parts 1 and 2 are the code and the first
    // field: a line starting "|E200|SP|" gives "E200|SP".
    for (const QString &l : escreve())
        regs << l.section(u'|', 1, 2);
    // E990 says 7: the opening line, three E200, two E210 and itself.
    EXPECT_EQ(regs.join(u' '), QStringLiteral("E001|0 E200|SP E200|MG E210|1 E200|PR E210|0 E990|7"));
    EXPECT_EQ(e.RegistroE200Count, 3);
    EXPECT_EQ(e.RegistroE210Count, 2);
}

// Each operation names the parent it checks; a missing register further up fails with the list's index error.
// Nothing is created either way.
TEST_F(BlocoE, MissingParents)
{
    using testsped::kIndiceVazio;
    const auto filho = testsped::mensagemSemPai;
    // Nothing exists yet below E001. E111 names E110 although it is E100 that is missing, whereas
    // E112 has to go through the last entry of the empty E100 list, which is where the index -1
    // comes from.
    testsped::confereMensagens({
        {[&] { e.RegistroE110New(); }, kIndiceVazio},
        {[&] { e.RegistroE111New(); }, filho("E111", "E110")},
        {[&] { e.RegistroE115New(); }, filho("E115", "E110")},
        {[&] { e.RegistroE116New(); }, filho("E116", "E110")},
        {[&] { e.RegistroE112New(); }, kIndiceVazio},
        {[&] { e.RegistroE210New(); }, filho("E210", "E200")},
        {[&] { e.RegistroE250New(); }, kIndiceVazio},
        {[&] { e.RegistroE240New(); }, kIndiceVazio},
        {[&] { e.RegistroE310New(); }, filho("E310", "E300")},
        {[&] { e.RegistroE316New(); }, kIndiceVazio},
        {[&] { e.RegistroE313New(); }, kIndiceVazio},
        {[&] { e.RegistroE510New(); }, filho("E510", "E500")},
        {[&] { e.RegistroE520New(); }, filho("E520", "E500")},
        {[&] { e.RegistroE531New(); }, kIndiceVazio},
    });

    // One top register for each group. E100 brings its E110 along, so from here on E112 and E113
    // get as far as the check for E111.
    e.RegistroE100New();
    e.RegistroE200New();
    e.RegistroE300New();
    e.RegistroE500New();
    // The first message is spelled out, which ties down the wording that mensagemSemPai builds for
    // the other rows. E230, E312 and E531 still lack two levels and keep the index error.
    testsped::confereMensagens({
        {[&] { e.RegistroE112New(); },
         QStringLiteral("O registro E112 deve ser filho do registro E111, e não existe nenhum E111 pai!")},
        {[&] { e.RegistroE113New(); }, filho("E113", "E111")},
        {[&] { e.RegistroE220New(); }, filho("E220", "E210")},
        {[&] { e.RegistroE250New(); }, filho("E250", "E210")},
        {[&] { e.RegistroE230New(); }, kIndiceVazio},
        {[&] { e.RegistroE311New(); }, filho("E311", "E310")},
        {[&] { e.RegistroE316New(); }, filho("E316", "E310")},
        {[&] { e.RegistroE312New(); }, kIndiceVazio},
        {[&] { e.RegistroE530New(); }, filho("E530", "E520")},
        {[&] { e.RegistroE531New(); }, kIndiceVazio},
    });

    // With the middle level in place, the calls that failed by index now name their direct parent.
    e.RegistroE210New();
    e.RegistroE310New();
    e.RegistroE520New();
    testsped::confereMensagens({
        {[&] { e.RegistroE230New(); }, filho("E230", "E220")},
        {[&] { e.RegistroE240New(); }, filho("E240", "E220")},
        {[&] { e.RegistroE312New(); }, filho("E312", "E311")},
        {[&] { e.RegistroE313New(); }, filho("E313", "E311")},
        {[&] { e.RegistroE531New(); }, filho("E531", "E530")},
    });

    // E001 is there without a call to RegistroE001New. The counts of one come from the plain calls
    // above; a failed call that left a register behind would show up as a higher number.
    const TRegistroE001 &r = *e.RegistroE001();
    EXPECT_EQ(r.RegistroE100.Count(), 1);
    EXPECT_EQ(r.RegistroE100.Last()->RegistroE110.RegistroE111.Count(), 0);
    EXPECT_EQ(r.RegistroE200.Last()->RegistroE210.Count(), 1);
    EXPECT_EQ(r.RegistroE200.Last()->RegistroE210.Last()->RegistroE220.Count(), 0);
    EXPECT_EQ(r.RegistroE300.Last()->RegistroE310.Last()->RegistroE311.Count(), 0);
    EXPECT_EQ(r.RegistroE500.Last()->RegistroE520.Last()->RegistroE530.Count(), 0);
}

// Before and after E990 a hook adds a line of its own, counted nowhere; the write hook gets the line without its
// closing bar, and when it empties it no E990 line is written, though E990 still counts itself.
TEST_F(BlocoE, ClosingHooks)
{
    // Keeps what the hook was given, since the hook then empties the line itself.
    QString recebida;
    // The hook supplies no closing bar; the writer adds it and gives "|ANTES|".
    e.OnBeforeWriteRegistroE990 = [](QString &l) { l = QStringLiteral("|ANTES"); };
    e.OnWriteRegistroE990 = [&recebida](QString &l) {
        recebida = l;
        l.clear();
    };
    e.OnAfterWriteRegistroE990 = [](QString &l) { l = QStringLiteral("|DEPOIS"); };
    EXPECT_EQ(escreve(), QStringList({"|E001|1|", "|ANTES|", "|DEPOIS|"}));
    EXPECT_EQ(recebida, QStringLiteral("|E990|2"));
    // Two, though three lines were written: E001 and the emptied E990 are counted, the two hook
    // lines are not.
    EXPECT_EQ(e.RegistroE990()->QTD_LIN_E, 2);

    // The bar is added after the hook, so a column appended here ends up inside the line:
    // "|E990|2" becomes "|E990|2|X|".
    e.OnWriteRegistroE990 = [](QString &l) { l += QStringLiteral("|X"); };
    e.OnBeforeWriteRegistroE990 = nullptr;
    e.OnAfterWriteRegistroE990 = nullptr;
    // Clearing leaves the hooks in place: the one set above still acts on the next write.
    e.LimpaRegistros();
    EXPECT_EQ(escreve(), QStringList({"|E001|1|", "|E990|2|X|"}));
}

// Goes through TDOVaSPEDFiscal instead of a bare block, so that the order of the blocks, the line
// ends and block 9 can be checked on a saved file.
class BlocoEArquivo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here makes Google Test skip the test body, so no file is attempted
        // without a directory.
        ASSERT_TRUE(m_dir.isValid());
        testsped::abreJaneiro2024(sped, m_dir.path(), reported);
    }

    // Raw bytes, for checks that include the line ends; linhas gives the file as text lines. Both
    // need SaveFileTXT to have run.
    QByteArray bytes() const { return testfiles::readBytes(sped.Path() + sped.Arquivo()); }

    QStringList linhas() const { return testsped::linhasDoArquivo(sped); }

    // Declared before sped and so destroyed after it; the directory and its files are removed at
    // that point.
    QTemporaryDir m_dir;
    TDOVaSPEDFiscal sped;
    QStringList reported;
};

// Ends each line in CR LF, the last one too, so a block can be joined to the first line of the
// next one in a search. Latin-1 gives one byte per character.
QByteArray linhasCrLf(const QStringList &linhas)
{
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
}

// Block 9 counts every line of the file, and each pair the lines of its register.
void confereResumo(const QStringList &linhas)
{
    // Counts lines by code, the part between the first two bars. The 9900 lines are counted like
    // the others.
    QMap<QString, int> contagem;
    for (const QString &l : linhas)
        ++contagem[l.section(u'|', 1, 1)];
    for (const QString &l : linhas)
        if (l.startsWith(QLatin1String("|9900|")))
        {
            // In "|9900|E111|1|" the code is part 2 and the number part 3. A code without lines
            // counts as 0, so a pair for a register that the file lacks fails.
            EXPECT_EQ(l.section(u'|', 3, 3).toInt(), contagem.value(l.section(u'|', 2, 2))) << l.toStdString();
        }
    // The total takes in the 9999 line itself. linhas must not be empty, as last() needs an entry.
    EXPECT_EQ(linhas.last(), QStringLiteral("|9999|%1|").arg(linhas.size()));
}

// What the SPED generation fills in blocks E and H, byte for byte, with their block 9 pairs.
TEST_F(BlocoEArquivo, GenerationBlocksAreByteExact)
{
    TBloco_E &e = sped.Bloco_E();
    e.RegistroE001New()->IND_MOV = imComDados;
    TRegistroE100 *periodo = e.RegistroE100New();
    periodo->DT_INI = QDate(2024, 1, 1);
    periodo->DT_FIN = QDate(2024, 1, 31);
    TRegistroE110 *apuracao = e.RegistroE110New();
    // The figures agree by hand: 5000 of debits less 3200 of credits less 100 of adjustments is
    // the 1700 that the test itself sets below.
    apuracao->VL_TOT_DEBITOS = Money(5000);
    apuracao->VL_TOT_CREDITOS = Money(3200);
    apuracao->VL_TOT_AJ_CREDITOS = Money(100);
    apuracao->VL_SLD_APURADO = Money(1700);
    apuracao->VL_ICMS_RECOLHER = Money(1700);
    TRegistroE111 *ajuste = e.RegistroE111New();
    ajuste->COD_AJ_APUR = QStringLiteral("RJ020009");
    ajuste->DESCR_COMPL_AJ = QStringLiteral("CREDITO PRESUMIDO");
    ajuste->VL_AJ_APUR = Money(100);
    TRegistroE116 *obrigacao = e.RegistroE116New();
    obrigacaoDoMes(obrigacao);
    // Replaces the 150 that obrigacaoDoMes has just set, so it must come after that call.
    obrigacao->VL_OR = Money(1700);

    TBloco_H &h = sped.Bloco_H();
    h.RegistroH001New()->IND_MOV = imComDados;
    TRegistroH005 *inventario = h.RegistroH005New();
    inventario->DT_INV = QDate(2023, 12, 31);
    inventario->VL_INV = Money(1000);
    inventario->MOT_INV = StrToMotInv(QStringLiteral("01"));
    TRegistroH010 *item = h.RegistroH010New();
    item->COD_ITEM = QStringLiteral("000123");
    item->UNID = QStringLiteral("UN");
    // The number of decimals belongs to the field: QTD is written with three, "2,500", and VL_UNIT
    // with six, "400,000000".
    item->QTD = 2.5;
    item->VL_UNIT = 400;
    item->VL_ITEM = Money(1000);

    // The save writes the file and leaves the blocks empty, so the register pointers above are not
    // to be used from here on; later checks start again from e and h.
    sped.SaveFileTXT();
    const QByteArray arquivo = bytes();
    const QByteArray blocoE = linhasCrLf({
        "|E001|0|",
        "|E100|01012024|31012024|",
        "|E110|5000,00|0,00|0,00|0,00|3200,00|0,00|100,00|0,00|0,00|1700,00|0,00|1700,00|0,00|0,00|",
        "|E111|RJ020009|CREDITO PRESUMIDO|100,00|",
        "|E116|000|1700,00|09022024|0307|||||012024|",
        "|E990|6|",
    });
    // IND_PROP is not set above and comes out as 0. COD_PART, TXT_COMPL and COD_CTA are empty
    // columns, while the unset VL_ITEM_IR is written as a zero amount.
    const QByteArray blocoH = linhasCrLf({
        "|H001|0|",
        "|H005|31122023|1000,00|01|",
        "|H010|000123|UN|2,500|400,000000|1000,00|0||||0,00|",
        "|H990|4|",
    });
    const QByteArray paresE = linhasCrLf({"|9900|E001|1|", "|9900|E100|1|", "|9900|E110|1|", "|9900|E111|1|",
                                          "|9900|E116|1|", "|9900|E990|1|"});
    const QByteArray paresH =
        linhasCrLf({"|9900|H001|1|", "|9900|H005|1|", "|9900|H010|1|", "|9900|H990|1|"});
    // Each piece is searched for as one run of bytes, so the order of its lines and the absence of
    // others in between are checked too.
    for (const QByteArray *trecho : {&blocoE, &blocoH, &paresE, &paresH})
        EXPECT_TRUE(arquivo.contains(*trecho)) << trecho->constData();
    // Block E comes after block D, block H after block G.
    EXPECT_TRUE(arquivo.contains("|D990|2|\r\n" + blocoE + "|G001|1|"));
    // The text searched for runs from the end of one block to the start of the next, so a stray
    // line at either edge would fail.
    EXPECT_TRUE(arquivo.contains("|G990|2|\r\n" + blocoH + "|K001|1|"));
    confereResumo(linhas());
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
    // The registers are gone after the file.
    EXPECT_EQ(e.RegistroE001()->RegistroE100.Count(), 0);
    EXPECT_EQ(e.RegistroE100Count, 0);
    EXPECT_EQ(h.RegistroH001()->RegistroH005.Count(), 0);
}

// Every register type of block E gets its pair, in the layout's order.
TEST_F(BlocoEArquivo, PairsOfTheWholeBlockInTheLayoutOrder)
{
    // The dates are those the block got when the fixture opened the file, so no period is set
    // here.
    arvoreCompleta(sped.Bloco_E());
    sped.SaveFileTXT();
    const QStringList todas = linhas();
    QStringList pares;
    // Pairs are gathered in file order, which is what the comparison checks; "|9900|E111|1|"
    // becomes "E111=1".
    for (const QString &l : todas)
        if (l.startsWith(QLatin1String("|9900|E")))
            pares << l.section(u'|', 2, 2) + u'=' + l.section(u'|', 3, 3);
    EXPECT_EQ(pares.join(u' '), QStringLiteral("E001=1 E100=1 E110=1 E111=1 E112=1 E113=1 E115=1 E116=1 E200=1 E210=1 "
                                               "E220=1 E230=1 E240=1 E250=1 E300=1 E310=1 E311=1 E312=1 E313=1 "
                                               "E316=1 E500=1 E510=1 E520=1 E530=1 E531=1 E990=1"));
    // One line for each of 25 register types, plus E990 itself.
    EXPECT_TRUE(todas.contains(QStringLiteral("|E990|26|")));
    confereResumo(todas);
}

// A write hook set through the file component is the block's: an emptied E990 leaves no line, but its pair and
// the block's count stay.
TEST_F(BlocoEArquivo, HookThroughTheFileComponent)
{
    // Set before the save, as the hook runs while E990 is being written.
    sped.EventsBloco_E().OnWriteRegistroE990 = [](QString &l) { l.clear(); };
    sped.SaveFileTXT();
    const QStringList todas = linhas();
    EXPECT_FALSE(todas.contains(QStringLiteral("|E990|2|")));
    EXPECT_TRUE(todas.contains(QStringLiteral("|E001|1|")));
    EXPECT_TRUE(todas.contains(QStringLiteral("|9900|E990|1|")));
    // The total is one more than the lines present, since the emptied E990 is still counted.
    // confereResumo would fail here for the same reason.
    EXPECT_EQ(todas.last(), QStringLiteral("|9999|%1|").arg(todas.size() + 1));
}

// The fields of every register of block E after REG, as the official layout (Guia Prático EFD ICMS/IPI 3.1.8) lists
// them, in order (E310 in its forms up to 2016 and from 2017). The guide spells two E210 fields with diacritics
// (VL_RETENÇAO_ST, VL_DEDUÇÕES_ST) and E310's VL_DEDUÇÕES_*; names here are plain.
TEST(LayoutBlocoE, TablesFollowTheOfficialLayout)
{
    // Column lists shared by registers of the same form. E313 has its own, as its key stands
    // between the number and the date.
    const QString ajuste = QStringLiteral("COD_AJ_APUR DESCR_COMPL_AJ VL_AJ_APUR");
    const QString processo = QStringLiteral("NUM_DA NUM_PROC IND_PROC PROC TXT_COMPL");
    const QString documento = QStringLiteral("COD_PART COD_MOD SER SUB NUM_DOC DT_DOC COD_ITEM VL_AJ_ITEM");
    const QString obrigacao = QStringLiteral("COD_OR VL_OR DT_VCTO COD_REC NUM_PROC IND_PROC PROC TXT_COMPL MES_REF");
    const QString periodoUf = QStringLiteral("UF DT_INI DT_FIN");
    // An ordered array and not a map: E310 appears twice, first in the form up to 2016, and
    // entries are matched to the tables by position.
    const std::pair<const char *, QString> oficial[] = {
        {"E100", "DT_INI DT_FIN"},
        {"E110", "VL_TOT_DEBITOS VL_AJ_DEBITOS VL_TOT_AJ_DEBITOS VL_ESTORNOS_CRED VL_TOT_CREDITOS VL_AJ_CREDITOS "
                 "VL_TOT_AJ_CREDITOS VL_ESTORNOS_DEB VL_SLD_CREDOR_ANT VL_SLD_APURADO VL_TOT_DED VL_ICMS_RECOLHER "
                 "VL_SLD_CREDOR_TRANSPORTAR DEB_ESP"},
        {"E111", ajuste},
        {"E112", processo},
        {"E113", documento + " CHV_DOCe"},
        {"E115", "COD_INF_ADIC VL_INF_ADIC DESCR_COMPL_AJ"},
        {"E116", obrigacao},
        {"E200", periodoUf},
        {"E210", "IND_MOV_ST VL_SLD_CRED_ANT_ST VL_DEVOL_ST VL_RESSARC_ST VL_OUT_CRED_ST VL_AJ_CREDITOS_ST "
                 "VL_RETENCAO_ST VL_OUT_DEB_ST VL_AJ_DEBITOS_ST VL_SLD_DEV_ANT_ST VL_DEDUCOES_ST VL_ICMS_RECOL_ST "
                 "VL_SLD_CRED_ST_TRANSPORTAR DEB_ESP_ST"},
        {"E220", ajuste},
        {"E230", processo},
        {"E240", documento + " CHV_DOCe"},
        {"E250", obrigacao},
        {"E300", periodoUf},
        {"E310", "IND_MOV_DIFAL VL_SLD_CRED_ANT_DIFAL VL_TOT_DEBITOS_DIFAL VL_OUT_DEB_DIFAL VL_TOT_DEB_FCP "
                 "VL_TOT_CREDITOS_DIFAL VL_TOT_CRED_FCP VL_OUT_CRED_DIFAL VL_SLD_DEV_ANT_DIFAL VL_DEDUCOES_DIFAL "
                 "VL_RECOL VL_SLD_CRED_TRANSPORTAR DEB_ESP_DIFAL"},
        {"E310", "IND_MOV_FCP_DIFAL VL_SLD_CRED_ANT_DIFAL VL_TOT_DEBITOS_DIFAL VL_OUT_DEB_DIFAL "
                 "VL_TOT_CREDITOS_DIFAL VL_OUT_CRED_DIFAL VL_SLD_DEV_ANT_DIFAL VL_DEDUCOES_DIFAL VL_RECOL_DIFAL "
                 "VL_SLD_CRED_TRANSPORTAR_DIFAL DEB_ESP_DIFAL VL_SLD_CRED_ANT_FCP VL_TOT_DEB_FCP VL_OUT_DEB_FCP "
                 "VL_TOT_CRED_FCP VL_OUT_CRED_FCP VL_SLD_DEV_ANT_FCP VL_DEDUCOES_FCP VL_RECOL_FCP "
                 "VL_SLD_CRED_TRANSPORTAR_FCP DEB_ESP_FCP"},
        {"E311", ajuste},
        {"E312", processo},
        {"E313", "COD_PART COD_MOD SER SUB NUM_DOC CHV_DOCe DT_DOC COD_ITEM VL_AJ_ITEM"},
        {"E316", obrigacao},
        {"E500", "IND_APUR DT_INI DT_FIN"},
        {"E510", "CFOP CST_IPI VL_CONT_IPI VL_BC_IPI VL_IPI"},
        {"E520", "VL_SD_ANT_IPI VL_DEB_IPI VL_CRED_IPI VL_OD_IPI VL_OC_IPI VL_SC_IPI VL_SD_IPI"},
        {"E530", "IND_AJ VL_AJ COD_AJ IND_DOC NUM_DOC DESCR_AJ"},
        {"E531", documento + " CHV_NFE"},
    };
    // Both E310 tables are read under this one context, and the older one must still show its full
    // list.
    const sped::Contexto contexto{vlVersao117, QDate(2024, 1, 1)};
    const std::vector<sped::Tabela> tabelas = TBloco_E::Tabelas();
    // Stops the test on a difference, because the loop uses one index for both sequences and could
    // otherwise run past the end of oficial.
    ASSERT_EQ(tabelas.size(), std::size(oficial));
    for (size_t i = 0; i < tabelas.size(); ++i)
    {
        const sped::Tabela &t = tabelas[i];
        EXPECT_STREQ(t.reg, oficial[i].first);
        QStringList nomes;
        for (const sped::Formato *f : t.campos)
        {
            // A field closed for this layout and date is passed over, as the lists above hold the
            // form of this context.
            if (!f->gate.aberto(contexto))
                continue;
            // nome is the layout's name, which can differ from the member: VL_SLD_CRED_ANT_DIF is
            // listed as VL_SLD_CRED_ANT_DIFAL.
            nomes << QLatin1String(f->nome);
            if (f->forma == sped::Forma::Num)
            {
                EXPECT_TRUE(f->leiaute.tipo == 'N' && f->leiaute.dec == 2) << t.reg << " " << f->nome;
            }
        }
        // One joined string compares the names, their number and their order at once.
        EXPECT_EQ(nomes.join(u' '), oficial[i].second) << t.reg;
    }
}
}
