/*
 * Checks the lines, findings and line counts that block 0 produces from registers filled in
 * memory. A test creates registers through the block, sets their fields, lets the block write into
 * Conteudo and compares that text, while OnError gathers the findings. Parents must be created
 * before their children, and 0001 must be marked as having data before the registers below it are
 * written. The second half is a table of cases run through one shared test body, which compares
 * whole lines and the findings that belong to them.
 */
#include "sped/efd/DOVaEFDBloco_0_Class.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace efd;

namespace
{
// Gives a test a block with separator, money mask and trimming set, the period at January 2024 and
// layout vlVersao116. Nothing marks 0001 as having data, so a test that expects lines below it has
// to do so itself.
class Bloco0 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        b.Delimitador = QStringLiteral("|");
        b.CurMascara = QStringLiteral("#0.00");
        b.TrimString = true;
        // The findings go to the fixture's own list in the order they are raised. The lambda holds
        // this, which is sound because the block is a member and dies with the fixture.
        b.OnError = [this](const QString &m) { reported << m; };
        start(QDate(2024, 1, 1));
    }

    // Sets the block's period from dtIni to the last day of its month, so 1 January 2024 ends on
    // the 31st. Registro0000New can be called repeatedly because it hands back the one 0000 of the
    // block; otherwise the version set first would be lost.
    void start(const QDate &dtIni)
    {
        b.DT_INI = dtIni;
        b.DT_FIN = QDate(dtIni.year(), dtIni.month(), dtIni.daysInMonth());
        b.Registro0000New()->COD_VER = vlVersao116;
        b.Registro0000New()->IND_ATIV = atOutros;
    }

    // The lines of 0001 and below it, as the block writes them.
    QStringList write0001()
    {
        // Emptied first, so a second call returns only the lines of that call. The registers stay
        // as they are, which lets a test change the version or the period and write the same data
        // again.
        b.Conteudo.clear();
        b.WriteRegistro0001();
        return b.Conteudo;
    }

    TBloco_0 b;
    QStringList reported;
};

// Registers that exist are held back while 0001 is not marked as having data: the line carries
// indicator 1, and neither the 0190 nor the 0150 appears.
TEST_F(Bloco0, WithoutDataOnlyTheOpeningLine)
{
    b.Registro0190New()->UNID = QStringLiteral("UN");
    b.Registro0150New()->NOME = QStringLiteral("X");
    EXPECT_EQ(write0001(), QStringList{"|0001|1|"});
    b.WriteRegistro0990();
    // The closing register counts itself: one line for 0001 and one for 0990. The 0190 that was
    // held back leaves its counter at 0.
    EXPECT_EQ(b.Registro0990()->QTD_LIN_0, 2);
    EXPECT_EQ(b.Registro0190Count, 0);
}

// A child is attached to the latest parent in the block, so creating one without a parent must
// throw instead of losing it.
TEST_F(Bloco0, ChildrenNeedTheirParent)
{
    const std::pair<std::function<void()>, const char *> cases[] = {
        {[&] { b.Registro0175New(); }, "O registro 0175 deve ser filho do registro 0150, e não existe nenhum 0150 pai!"},
        {[&] { b.Registro0205New(); }, "O registro 0205 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"},
        {[&] { b.Registro0220New(); }, "O registro 0220 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"},
        {[&] { b.Registro0221New(); }, "O registro 0221 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"},
    };
    for (const auto &[create, message] : cases)
    {
        // Caught by hand since the text is compared too. FAIL returns from the test, so the first
        // creation that does not throw also skips the remaining cases.
        try
        {
            create();
            FAIL() << message;
        }
        catch (const EDOVaSPEDFiscalException &e)
        {
            EXPECT_EQ(e.message(), QString::fromUtf8(message));
        }
    }
    // For 0305 only the exception type is checked, not its message.
    EXPECT_THROW(b.Registro0305New(), EDOVaSpedException);
    // The first 0200 keeps the one 0220 made before the second 0200 exists; the two made
    // afterwards go to the second, which gives counts of 1 and 2.
    TRegistro0200 *first = b.Registro0200New();
    b.Registro0220New();
    TRegistro0200 *second = b.Registro0200New();
    b.Registro0220New();
    b.Registro0220New();
    EXPECT_EQ(first->Registro0220.Count(), 1);
    EXPECT_EQ(second->Registro0220.Count(), 2);
}

TEST_F(Bloco0, FindersCompareExactly)
{
    // The length of the key picks the field searched. The 11 digits are stored as COD_PART while
    // CPF stays empty, so that search finds nothing even though the same text is in the register.
    TRegistro0150 *p = b.Registro0150New();
    p->COD_PART = QStringLiteral("12345678901");
    p->CNPJ = QStringLiteral("11222333000181");
    const TRegistro0150List &list = b.Registro0001()->Registro0150;
    EXPECT_TRUE(list.LocalizaRegistro(QStringLiteral("11222333000181")));
    EXPECT_FALSE(list.LocalizaRegistro(QStringLiteral("12345678901")));  // 11 characters: looked up as a CPF
    b.Registro0460New()->COD_OBS = QStringLiteral("A");
    TRegistro0460 *o = b.Registro0460New();
    o->COD_OBS = QStringLiteral("B");
    o->TXT = QStringLiteral("texto");
    // With true the text is searched, and the answer is the register's place counted from 1, here
    // "2", not its code "B". A search without a match gives an empty string.
    EXPECT_EQ(b.Registro0001()->Registro0460.LocalizaRegistro(QStringLiteral("texto"), true), QStringLiteral("2"));
    EXPECT_EQ(b.Registro0001()->Registro0460.LocalizaRegistro(QStringLiteral("C"), false), QString());
    EXPECT_TRUE(b.Registro0001()->Registro0460.LocalizaRegistro(QStringLiteral("B")));
}

// The same registers are written three times, with only the version and the start date changed in
// between. Expected lines are compared whole, so a missing last separator counts, while absent
// registers are looked for as a fragment of the joined text.
TEST_F(Bloco0, LayoutVersionAndPeriodShapeTheLines)
{
    b.Registro0001New()->IND_MOV = imComDados;
    TRegistro0200 *item = b.Registro0200New();
    item->COD_ITEM = QStringLiteral("1");
    item->ALIQ_ICMS = 18;
    b.Registro0220New()->UNID_CONV = QStringLiteral("CX");
    b.Registro0221New()->COD_ITEM_ATOMICO = QStringLiteral("2");
    b.Registro0300New()->COD_IND_BEM = QStringLiteral("B1");
    b.Registro0305New()->COD_CCUS = QStringLiteral("CC");  // FUNC empty: no 0305
    b.Registro0500New()->COD_NAT_CC = QStringLiteral("01");
    b.Registro0600New()->COD_CCUS = QStringLiteral("CC");

    QStringList lines = write0001();
    EXPECT_TRUE(lines.contains(QStringLiteral("|0200|1|||||00|||||18,00||")));
    EXPECT_TRUE(lines.contains(QStringLiteral("|0220|CX|0,000000||")));
    EXPECT_TRUE(lines.contains(QStringLiteral("|0221|2|0,000000|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("|0300|B1||||||")));  // no "0" for an unset kind or parcel count
    EXPECT_FALSE(lines.join(u' ').contains(QLatin1String("|0305|")));

    // Version 015 (ordinal 14): 0220 without its bar code, no 0221; a period before 2017: no CEST.
    b.Registro0000New()->COD_VER = vlVersao114;
    // The last month before 2017. Without the CEST field, the 0200 ends one separator earlier than
    // in the first writing.
    b.DT_INI = QDate(2016, 12, 1);
    lines = write0001();
    EXPECT_TRUE(lines.contains(QStringLiteral("|0200|1|||||00|||||18,00|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("|0220|CX|0,000000|")));
    EXPECT_FALSE(lines.join(u' ').contains(QLatin1String("|0221|")));

    // Before July 2010 assets and accounts are left out, cost centres are not.
    b.DT_INI = QDate(2010, 6, 1);
    // June 2010 is the last month without 0300 and 0500. The registers are still in the block, so
    // their absence comes from the date alone.
    lines = write0001();
    EXPECT_FALSE(lines.join(u' ').contains(QLatin1String("|0300|")));
    EXPECT_FALSE(lines.join(u' ').contains(QLatin1String("|0500|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("|0600||CC||")));
}

// A finding must not keep a line from being written. The full list is compared each time, so an
// extra finding or another order fails as well.
TEST_F(Bloco0, ChecksReportWithoutStoppingTheLine)
{
    // Required fields filled, so only the register's own checks speak.
    TRegistro0000 *r = b.Registro0000New();
    r->NOME = QStringLiteral("MERCADO");
    r->DT_INI = b.DT_INI;
    r->DT_FIN = b.DT_FIN;
    // The same number ending in 81 passes in the other tests, so only the last digit makes it
    // invalid.
    r->CNPJ = QStringLiteral("11222333000182"); // deliberately wrong check digits
    r->UF = QStringLiteral("XX");
    r->IE = QStringLiteral("1");
    b.WriteRegistro0000();
    // COD_MUN was never set, which is why the fourth finding quotes "0".
    EXPECT_EQ(reported, QStringList({"(0-0000) ENTIDADE: O CNPJ \"11222333000182\" digitado é inválido!",
                                     "(0-0000) ENTIDADE: A UF \"XX\" digitada é inválido!",
                                     "(0-0000) ENTIDADE: A inscrição estadual \"1\" digitada é inválida!",
                                     "(0-0000) ENTIDADE: O código do município \"0\" digitado é inválido!"}));
    // Four findings, and the 0000 line is there all the same.
    EXPECT_EQ(b.Conteudo.size(), 1);

    // Drops the findings of the first part, so the second list starts empty.
    reported.clear();
    b.Registro0001New()->IND_MOV = imComDados;
    TRegistro0005 *r0005 = b.Registro0005New();
    r0005->CEP = QStringLiteral("20040020");
    r0005->FANTASIA = r0005->ENDERECO = r0005->BAIRRO = QStringLiteral("X");
    // Replaces the invalid "XX" before the next writing, because the CEP of 0005 is checked
    // against the state held in 0000.
    b.Registro0000New()->UF = QStringLiteral("RJ");
    // NOME is left out on purpose and gives the first finding of the second list.
    TRegistro0100 *r0100 = b.Registro0100New();
    r0100->CNPJ = QStringLiteral("11222333000181");
    r0100->COD_MUN = 3304557;
    r0100->CPF = QStringLiteral("52998224725");
    r0100->CRC = r0100->EMAIL = QStringLiteral("X");
    // Neither name, address nor document is filled: the first two give a finding each, and the
    // missing document shows as a blank inside those messages.
    TRegistro0150 *p = b.Registro0150New();
    p->COD_PART = QStringLiteral("P1");
    p->COD_PAIS = QStringLiteral("1058");
    p->COD_MUN = 3304557;
    // Both sides of the period's end: 31 January is still inside and raises nothing, 1 February is
    // outside and gives the single 0175 finding.
    for (const QDate &d : {QDate(2024, 1, 31), QDate(2024, 2, 1)})
    {
        TRegistro0175 *alt = b.Registro0175New();
        alt->DT_ALT = d;
        alt->NR_CAMPO = alt->CONT_ANT = QStringLiteral("03");
    }
    TRegistro0500 *conta = b.Registro0500New();
    conta->COD_NAT_CC = QStringLiteral("06");
    // Lower case on purpose: the comparison is exact, so "s" is refused although "S" is accepted.
    conta->IND_CTA = QStringLiteral("s");
    conta->DT_ALT = QDate(2024, 1, 1);
    conta->NIVEL = conta->COD_CTA = conta->NOME_CTA = QStringLiteral("1");
    write0001();
    EXPECT_EQ(reported,
              QStringList({"(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!",
                           "(0-0150) O nome do participante com CPF/CNPJ  é obrigatório!",
                           "(0-150) O Endereço do participante \"P1 -  - CPF/CNPJ \" é obrigatório!",
                           "(0-0175) ALTERAÇÃO NO CADASTRO DE CLIENTES/FORNECEDORES: A data da alteração deve estar no "
                           "intervalo de: 01/01/2024 a 31/01/2024!",
                           "(0-0500) O código da natureza da conta/grupo de contas \"06\" digitado é inválido!",
                           "(0-0500) O indicador \"s\" do tipo de conta, deve ser informado  S ou A!"}));
}

// The hooks receive the line without its closing separator, which is added after they return:
// "|ANTES" comes out as "|ANTES|".
TEST_F(Bloco0, HooksAddAndChangeLines)
{
    b.OnBeforeWriteRegistro0000 = [](QString &l) { l = QStringLiteral("|ANTES"); };
    // A line emptied by its hook is neither written nor counted, so the total below is 1, for the
    // added line alone.
    b.OnWriteRegistro0000 = [](QString &l) { l.clear(); };
    b.WriteRegistro0000();
    EXPECT_EQ(b.Conteudo, QStringList{"|ANTES|"});
    EXPECT_EQ(b.Registro0990()->QTD_LIN_0, 1);

    b.Conteudo.clear();
    b.OnWriteRegistro0990 = [](QString &l) { l += QStringLiteral("|X"); };
    b.WriteRegistro0990();
    // The 2 is the added line plus 0990 itself. Clearing Conteudo does not reset the block's
    // count.
    EXPECT_EQ(b.Conteudo, QStringList{"|0990|2|X|"});
}

// Writing changes the register as well as the line: "5" is stored back as "05", so code that reads
// the item after the writing sees the padded value.
TEST_F(Bloco0, GenreCodeIsZeroFilledInTheRegister)
{
    b.Registro0001New()->IND_MOV = imComDados;
    TRegistro0200 *item = b.Registro0200New();
    item->COD_GEN = QStringLiteral("5");
    write0001();
    EXPECT_EQ(item->COD_GEN, QStringLiteral("05"));
    EXPECT_TRUE(reported.filter(QStringLiteral("gênero")).isEmpty());
}

// Conformance with the official layout, one whole line per case: empty stays empty, dated registers, sizes and the
// findings that go with them.
struct CasoConformidade
{
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // characters that gtest accepts there.
    const char *nome;
    // Register codes separated by one space; lines and findings of other registers are left out of
    // the comparison.
    const char *regs;  // the registers compared
    QDate inicio;
    // Runs after the valid 0000 has been filled, so it can overwrite a default, as the profile
    // cases do.
    std::function<void(TBloco_0 &)> preenche;
    QStringList linhas;  // the lines of the case's register(s), in order
    // The findings expected for those same registers, in the order raised; an empty list means
    // that there must be none.
    QStringList achados;
};

class Conformidade : public ::testing::TestWithParam<CasoConformidade>
{
};

// Fills a valid 0000 for RJ, lets the case add its registers or spoil a field, writes the block
// and compares what is left after filtering by register. The block is local, so no case sees the
// registers of another.
TEST_P(Conformidade, WholeLines)
{
    const CasoConformidade &c = GetParam();
    TBloco_0 b;
    b.Delimitador = QStringLiteral("|");
    b.CurMascara = QStringLiteral("#0.00");
    b.TrimString = true;
    QStringList achados;
    b.OnError = [&achados](const QString &m) { achados << m; };
    b.DT_INI = c.inicio;
    b.DT_FIN = QDate(c.inicio.year(), c.inicio.month(), c.inicio.daysInMonth());
    TRegistro0000 *r = b.Registro0000New();
    r->COD_VER = vlVersao116;
    r->IND_ATIV = atOutros;
    r->DT_INI = b.DT_INI;
    r->DT_FIN = b.DT_FIN;
    r->NOME = QStringLiteral("MERCADO");
    r->CNPJ = QStringLiteral("11222333000181");
    r->UF = QStringLiteral("RJ");
    r->IE = QStringLiteral("99999993");
    r->COD_MUN = 3304557;
    b.Registro0001New()->IND_MOV = imComDados;
    c.preenche(b);
    b.WriteRegistro0000();
    b.WriteRegistro0001();
    // Only the case's registers and their findings are compared (0005 and 0100 are always written).
    const QStringList regs = QString::fromLatin1(c.regs).split(u' ');
    QStringList linhas, seus;
    // A line opens with the separator, so section 0 is empty and section 1 is the register code.
    for (const QString &l : b.Conteudo.toStringList())
        if (regs.contains(l.section(u'|', 1, 1)))
            linhas << l;
    // In "(0-0005) ..." the four characters from position 3 are "0005". The tag must carry four
    // digits to match: "(0-150)" would give "150)".
    for (const QString &a : achados)
        if (regs.contains(a.mid(3, 4)))
            seus << a;
    EXPECT_EQ(linhas, c.linhas);
    EXPECT_EQ(seus, c.achados);
}

// One character more than the 100 that NOME may hold.
const QString kLongo = QString(101, u'A');

// clang-format off
INSTANTIATE_TEST_SUITE_P(Bloco0, Conformidade, ::testing::Values(
    CasoConformidade{"CepVazio0005", "0005", QDate(2024, 1, 1), [](TBloco_0 &b) {
            // CEP is left empty: the field stays empty instead of being filled with zeros, and the
            // check against the state reports it.
            TRegistro0005 *r = b.Registro0005New();
            r->FANTASIA = QStringLiteral("LOJA");
            r->ENDERECO = QStringLiteral("RUA A");
            r->BAIRRO = QStringLiteral("CENTRO");
        },
        {"|0005|LOJA||RUA A|||CENTRO||||"},
        {"(0-0005) COMPLEMENTO DA ENTIDADE \"LOJA\": O CEP \"\" digitada é inválido para a unidade de federação \"RJ\"!"}},
    CasoConformidade{"CepVazio0100", "0100", QDate(2024, 1, 1), [](TBloco_0 &b) {
            // The CEP is empty here too, but in 0100 that raises no finding.
            TRegistro0100 *r = b.Registro0100New();
            r->NOME = QStringLiteral("JOSE");
            r->CPF = QStringLiteral("52998224725");
            r->CRC = QStringLiteral("RJ1");
            r->EMAIL = QStringLiteral("j@x.br");
            r->COD_MUN = 3304557;
        },
        {"|0100|JOSE|52998224725|RJ1|||||||||j@x.br|3304557|"},
        {}},
    CasoConformidade{"ParticipanteSemMunicipio", "0150", QDate(2024, 1, 1), [](TBloco_0 &b) {
            // Three uses of the municipality. With country 1058, a 0 is written as an empty field
            // and an unknown code is written as given, both reported. With country 0249, the 0
            // becomes 9999999 and nothing is reported.
            auto participante = [&b](const char *cod, const char *pais, int mun, const char *cpf) {
                TRegistro0150 *p = b.Registro0150New();
                p->COD_PART = QLatin1String(cod);
                p->NOME = QStringLiteral("ANA");
                p->COD_PAIS = QLatin1String(pais);
                p->COD_MUN = mun;
                p->CPF = QLatin1String(cpf);
                p->ENDERECO = QStringLiteral("RUA B");
            };
            participante("P1", "1058", 0, "52998224725");
            participante("P2", "1058", 3304550, "52998224725");
            participante("X1", "0249", 0, "");
        },
        {"|0150|P1|ANA|1058||52998224725||||RUA B||||",
         "|0150|P2|ANA|1058||52998224725||3304550||RUA B||||",
         "|0150|X1|ANA|0249||||9999999||RUA B||||"},
        {"(0-0150) P1-ANA, o código do município \"0\" digitado é inválido!",
         "(0-0150) P2-ANA, o código do município \"3304550\" digitado é inválido!"}},
    CasoConformidade{"ConsumoPadraoAte2021", "0200 0210", QDate(2021, 12, 1), [](TBloco_0 &b) {
            // The last month in which 0210 is written. The quantity has six decimals, so 0.25
            // gives "0,250000", and the unset loss has four.
            TRegistro0200 *i = b.Registro0200New();
            i->COD_ITEM = QStringLiteral("1");
            i->DESCR_ITEM = QStringLiteral("PAO");
            i->UNID_INV = QStringLiteral("UN");
            TRegistro0210 *c = b.Registro0210New();
            c->COD_ITEM_COMP = QStringLiteral("2");
            c->QTD_COMP = 0.25;
        },
        {"|0200|1|PAO|||UN|00|||||||",
         "|0210|2|0,250000|0,0000|"},
        {}},
    CasoConformidade{"ConsumoPadraoFora2022", "0200 0210", QDate(2022, 1, 1), [](TBloco_0 &b) {
            // One month later the 0210 is filled in the same way but left out, without a finding.
            TRegistro0200 *i = b.Registro0200New();
            i->COD_ITEM = QStringLiteral("1");
            i->DESCR_ITEM = QStringLiteral("PAO");
            i->UNID_INV = QStringLiteral("UN");
            b.Registro0210New()->COD_ITEM_COMP = QStringLiteral("2");
        },
        {"|0200|1|PAO|||UN|00|||||||"},
        {}},
    CasoConformidade{"BemSemTipoParcelasNemVidaUtil", "0300 0305", QDate(2024, 1, 1), [](TBloco_0 &b) {
            // Kind, number of parcels and useful life are not set and must come out empty, not as
            // 0. Only the kind is reported as missing.
            TRegistro0300 *bem = b.Registro0300New();
            bem->COD_IND_BEM = QStringLiteral("B1");
            bem->DESCR_ITEM = QStringLiteral("BALCAO");
            bem->COD_CTA = QStringLiteral("1.2");
            TRegistro0305 *uso = b.Registro0305New();
            uso->COD_CCUS = QStringLiteral("1");
            uso->FUNC = QStringLiteral("VENDA");
        },
        {"|0300|B1||BALCAO||1.2||", "|0305|1|VENDA||"},
        {"(0-0300) O campo IDENT_MERC é obrigatório!"}},
    CasoConformidade{"PerfilForaDoLeiaute", "0000", QDate(2024, 1, 1), [](TBloco_0 &b) { b.Registro0000New()->IND_PERFIL = pfPerfilD; },
        {"|0000|017|0|01012024|31012024|MERCADO|11222333000181||RJ|99999993|3304557|||D|1|"},
        {"(0-0000) ENTIDADE: O perfil de apresentação \"D\" digitado é inválido! Informe A, B ou C."}},
    CasoConformidade{"SemPerfil", "0000", QDate(2024, 1, 1), [](TBloco_0 &b) { b.Registro0000New()->IND_PERFIL = pfNenhum; },
        {"|0000|017|0|01012024|31012024|MERCADO|11222333000181||RJ|99999993|3304557||||1|"},
        {"(0-0000) ENTIDADE: O perfil de apresentação \"\" digitado é inválido! Informe A, B ou C."}},
    CasoConformidade{"TextosAcimaDoTamanho", "0000 0190", QDate(2024, 1, 1), [](TBloco_0 &b) {
            // Long texts are cut, and the finding quotes them uncut: 101 characters become 100,
            // and "UNIDADE" becomes "UNIDAD". The second 0190 shows that a missing description is
            // reported while its line is still written.
            b.Registro0000New()->NOME = kLongo;
            TRegistro0190 *u = b.Registro0190New();
            u->UNID = QStringLiteral("UNIDADE");
            u->DESCR = QStringLiteral("Unidade");
            b.Registro0190New()->UNID = QStringLiteral("KG");
        },
        {"|0000|017|0|01012024|31012024|" + QString(100, u'A') + "|11222333000181||RJ|99999993|3304557|||A|1|",
         "|0190|UNIDAD|Unidade|", "|0190|KG||"},
        {"(0-0000) O campo NOME \"" + kLongo + "\" excede o tamanho de 100 caracteres do leiaute e foi cortado!",
         "(0-0190) O campo UNID \"UNIDADE\" excede o tamanho de 6 caracteres do leiaute e foi cortado!",
         "(0-0190) O campo DESCR é obrigatório!"}}
), [](const ::testing::TestParamInfo<CasoConformidade> &i) { return std::string(i.param.nome); });
// clang-format on
}
