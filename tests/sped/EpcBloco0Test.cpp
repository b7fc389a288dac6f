/*
 * Fills block 0 of an EFD-Contribuições file in memory, has it write its registers into Conteudo
 * and compares the text lines, counters and error messages with fixed values. The fixture supplies
 * a March 2024 period, layout 006 and a commercial activity. Tests build the tree from the top
 * down, because a child record goes under the last parent created, while writing follows the
 * register order. Two kinds of failure are kept apart: a missing parent raises an exception, a
 * wrong or missing value is only reported through OnError.
 */
#include "sped/epc/DOVaEPCBloco_0_Class.h"

#include <functional>
#include <gtest/gtest.h>

namespace
{
// GoogleTest builds a new fixture for each test, so neither records nor counters pass from one
// test to the next.
class EpcBloco0 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        b.Delimitador = QStringLiteral("|");
        b.CurMascara = QStringLiteral("#0.00");
        b.TrimString = true;
        // Messages are collected rather than raised, so writing goes on past a bad value and a
        // test can compare the whole list in order.
        b.OnError = [this](const QString &m) { reported << m; };
        start(QDate(2024, 3, 1));
    }

    // Sets the block's period and the two values of register 0000 that decide which fields are
    // written. Gates calls it again on the same block to undo the version and activity of the case
    // before.
    void start(const QDate &dtIni)
    {
        b.DT_INI = dtIni;
        // With the first day of a month as dtIni the period is the whole month: 1 February 2014
        // gives 28 February 2014.
        b.DT_FIN = QDate(dtIni.year(), dtIni.month(), dtIni.daysInMonth());
        b.Registro0000New()->COD_VER = epc::vlVersao320;
        b.Registro0000New()->IND_ATIV = epc::indAtivComercio;
    }

    // The lines of 0001 and below it, as the block writes them.
    QStringList write0001()
    {
        // Drops lines written earlier, such as the two of 0000 in Lines, so the result begins with
        // 0001. The counters are not touched and still include those two.
        b.Conteudo.clear();
        b.WriteRegistro0001();
        return b.Conteudo.toStringList();
    }

    epc::TBloco_0 b;
    QStringList reported;
};

// Returns the text of an EDOVaSpedException, or an empty string when nothing is raised, so a call
// that wrongly succeeds fails the comparison with the expected message. An exception of another
// type passes through and fails the test.
QString mensagem(const std::function<void()> &f)
{
    try
    {
        f();
    }
    catch (const EDOVaSpedException &e)
    {
        return e.message();
    }
    return {};
}

TEST_F(EpcBloco0, ChildrenNeedTheirParent)
{
    // Without a 0140, five of its children name the missing parent. 0145 and the registers below
    // 0200 reach for the last entry of an empty list and so fail with index -1. All cases share
    // one block, so no failed call may create the parent that a later case lacks.
    const std::pair<std::function<void()>, const char *> cases[] = {
        {[&] { b.Registro0150New(); }, "O registro 0150 deve ser filho do registro 0140, e não existe nenhum 0140 pai!"},
        {[&] { b.Registro0190New(); }, "O registro 0190 deve ser filho do registro 0140, e não existe nenhum 0140 pai!"},
        {[&] { b.Registro0200New(); }, "O registro 0200 deve ser filho do registro 0140, e não existe nenhum 0140 pai!"},
        {[&] { b.Registro0400New(); }, "O registro 0400 deve ser filho do registro 0140, e não existe nenhum 0140 pai!"},
        {[&] { b.Registro0450New(); }, "O registro 0450 deve ser filho do registro 0140, e não existe nenhum 0140 pai!"},
        {[&] { b.Registro0145New(); }, "Índice da lista fora dos limites (-1)"},
        {[&] { b.Registro0205New(); }, "Índice da lista fora dos limites (-1)"},
        {[&] { b.Registro0206New(); }, "Índice da lista fora dos limites (-1)"},
        {[&] { b.Registro0208New(); }, "Índice da lista fora dos limites (-1)"},
    };
    for (const auto &[create, message] : cases)
        EXPECT_EQ(mensagem(create), QString::fromUtf8(message)) << message;
    // With a 0140 but no 0200 the failure moves one level down: 0205 now names its parent 0200,
    // while 0206 still fails on the index.
    b.Registro0140New();
    EXPECT_EQ(mensagem([&] { b.Registro0205New(); }),
              QStringLiteral("O registro 0205 deve ser filho do registro 0200, e não existe nenhum 0200 pai!"));
    EXPECT_EQ(mensagem([&] { b.Registro0206New(); }), QStringLiteral("Índice da lista fora dos limites (-1)"));
    // A failed creation leaves the tree as it was.
    EXPECT_EQ(b.Registro0001()->Registro0140.Count(), 1);
    EXPECT_EQ(b.Registro0001()->Registro0140.Last()->Registro0200.Count(), 0);
}

// Each register's line for the values that shape it.
TEST_F(EpcBloco0, Lines)
{
    epc::TRegistro0000 *h = b.Registro0000New();
    h->DT_INI = QDate(2024, 3, 1);
    h->DT_FIN = QDate(2024, 3, 31);
    h->NOME = QStringLiteral("MERCADO VELQUOR LTDA");
    h->CNPJ = QStringLiteral("11222333000181");
    h->UF = QStringLiteral("RJ");
    h->COD_MUN = 3304557;
    // Set before both writes but shown only in the second: the line with type 0 leaves the field
    // empty, the one with type 1 writes 123.
    h->NUM_REC_ANTERIOR = QStringLiteral("123");
    b.WriteRegistro0000();
    h->TIPO_ESCRIT = epc::tpEscrRetificadora;
    h->IND_SIT_ESP = epc::indNenhum;
    h->IND_NAT_PJ = epc::indNatPJNenhum;
    h->IND_ATIV = epc::indAtivoOutros;
    h->DT_INI = h->DT_FIN = QDate();
    b.WriteRegistro0000();
    EXPECT_EQ(b.Conteudo.toStringList(),
              QStringList({"|0000|006|0|0||01032024|31032024|MERCADO VELQUOR LTDA|11222333000181|RJ|3304557||00|2|",
                           "|0000|006|1||123|||MERCADO VELQUOR LTDA|11222333000181|RJ|3304557|||9|"}));

    b.Registro0001New();
    epc::TRegistro0100 *c = b.Registro0100New();
    c->NOME = QStringLiteral("JOÃO CONTADOR");
    c->CPF = QStringLiteral("52998224725");
    c->CRC = QStringLiteral("RJ-123456/O");
    c->FONE = QStringLiteral("21987654321");
    c->FAX = QStringLiteral("22223333");
    c->COD_MUN = 3304557;
    epc::TRegistro0100 *vazio = b.Registro0100New();
    vazio->NOME = QStringLiteral("ESCRITORIO");
    vazio->CNPJ = QStringLiteral("11444777000161");
    vazio->CRC = QStringLiteral("RJ-1");
    b.Registro0140New()->COD_MUN = 3304557;
    // The municipality is kept for country 1058 with or without the leading zero and left empty
    // for 00132. With 1058 and municipality 0 the field is filled to 0000000.
    const std::pair<const char *, int> participantes[] = {{"1058", 3550308}, {"01058", 3550308}, {"00132", 3550308},
                                                         {"1058", 0}};
    for (const auto &[pais, mun] : participantes)
    {
        epc::TRegistro0150 *p = b.Registro0150New();
        p->COD_PART = QStringLiteral("P");
        p->NOME = QStringLiteral("ANA");
        p->COD_PAIS = QLatin1String(pais);
        p->COD_MUN = mun;
    }
    epc::TRegistro0200 *i = b.Registro0200New();
    i->COD_ITEM = QStringLiteral("1");
    i->DESCR_ITEM = QStringLiteral("SACOLA");
    i->TIPO_ITEM = epc::tiOutras;
    i->ALIQ_ICMS = 18;
    // This second 0200 becomes the last item, so the 0206 and 0205 below belong to it, and the
    // 0205 line follows the one with type 10.
    b.Registro0200New()->TIPO_ITEM = epc::tiOutrosInsumos;
    b.Registro0206New()->COD_COMB = QStringLiteral("  ");
    epc::TRegistro0205 *ant = b.Registro0205New();
    ant->DESCR_ANT_ITEM = QStringLiteral("ANTIGA");
    ant->DT_INI = QDate(2023, 1, 1);
    epc::TRegistro0500 *cta = b.Registro0500New();
    cta->COD_NAT_CC = epc::ncgOutras;
    cta->IND_CTA = epc::indCTAnalitica;
    cta->NIVEL = QStringLiteral("5");
    cta->COD_CTA = QStringLiteral("1.1");
    cta->NOME_CTA = QStringLiteral("CAIXA");
    // The block has a single 0900: each call returns the same record, so 1500.5 survives the calls
    // that follow and the counter stays at 1. It is created before 0600 but written after it.
    b.Registro0900New()->REC_TOTAL_BLOCO_A = 1500.5;
    EXPECT_EQ(b.Registro0900New(), b.Registro0900New());
    epc::TRegistro0600 *cc = b.Registro0600New();
    cc->COD_CCUS = QStringLiteral("CC1");
    cc->CCUS = QStringLiteral("LOJA");

    EXPECT_EQ(write0001(),
              QStringList({"|0001|0|",
                           // A mobile number keeps its 11 digits; a short telephone is filled to 10; empty stays empty.
                           "|0100|JOÃO CONTADOR|52998224725|RJ-123456/O|||||||21987654321|0022223333||3304557|",
                           "|0100|ESCRITORIO||RJ-1|11444777000161|||||||||0000000|",
                           "|0110|1|1|1||",
                           "|0140||||||3304557|||",
                           "|0150|P|ANA|1058||||3550308||||||",
                           "|0150|P|ANA|01058||||3550308||||||",
                           "|0150|P|ANA|00132||||||||||",
                           "|0150|P|ANA|1058||||0000000||||||",
                           "|0200|1|SACOLA||||99|||||18,00|",
                           "|0200||||||10||||||",
                           "|0205|ANTIGA|01012023|||",
                           "|0500||09|A|5|1.1|CAIXA|||",
                           "|0600||CC1|LOJA|",
                           "|0900|1500,50||0,00||0,00||0,00||0,00||0,00||0,00||"}));
    // A blank fuel code and no beverage table write nothing.
    EXPECT_EQ(b.Registro0206Count, 0);
    EXPECT_EQ(b.Registro0208Count, 0);
    EXPECT_EQ(b.Registro0150Count, 4);
    EXPECT_EQ(b.Registro0100Count, 2);
    EXPECT_EQ(b.Registro0900Count, 1);
    // The 2 are the 0000 lines written at the start and the 15 those of write0001; 0990 has not
    // been written yet and is not included.
    EXPECT_EQ(b.Registro0990()->QTD_LIN_0, 2 + 15);
}

// What a period, a layout version or a value lets into the block.
TEST_F(EpcBloco0, Gates)
{
    struct Caso
    {
        const char *nome;
        QDate dtIni;
        std::function<void(epc::TBloco_0 &)> preenche;
        QStringList linhas;  // below 0001
    };
    // Fills the same fields in each case and leaves it to the block which ones it writes. Under
    // layout 006 a cumulative regime drops the credit method and writes 9 as the last field, which
    // stays empty for a financial activity. Layouts 002 and 001 have no such last field, and 001
    // writes the credit method even for a cumulative regime. The 0111 line appears only with
    // method 2.
    auto regime = [](epc::TDOVaVersaoLeiauteSPEDContribuicoes ver, epc::TDOVaCodIncTrib inc, epc::TDOVaIndAproCred apro,
                     epc::TDOVaIndAtiv ativ)
    {
        return [=](epc::TBloco_0 &b)
        {
            b.Registro0000New()->COD_VER = ver;
            b.Registro0000New()->IND_ATIV = ativ;
            epc::TRegistro0110 *r = b.Registro0110New();
            r->COD_INC_TRIB = inc;
            r->IND_APRO_CRED = apro;
            r->COD_TIPO_CONT = epc::codIndTipoConExclAliqBasica;
            r->IND_REG_CUM = epc::codRegimeCompetEscritDetalhada;
            b.Registro0111New()->REC_BRU_TOTAL = Money(100);
        };
    };
    // The same record gives a line for March 2014 and nothing for February 2014.
    auto scp = [](epc::TBloco_0 &b) { b.Registro0035New()->COD_SCP = QStringLiteral("11444777000161"); };
    // 0145 is written for December 2024 with a regime code; January 2025 or a missing code leaves
    // it out.
    auto inss = [](const char *inc)
    {
        return [=](epc::TBloco_0 &b)
        {
            b.Registro0140New();
            b.Registro0145New()->COD_INC_TRIB = QLatin1String(inc);
            b.Registro0145New()->VL_REC_TOT = Money(10);
        };
    };
    // codIndTabI is tried as well as codIndiTabXII, so that the first table, written 01, is not
    // taken for no table at all.
    auto item = [](epc::TDOVaIndCodIncidencia tab)
    {
        return [=](epc::TBloco_0 &b)
        {
            b.Registro0140New();
            b.Registro0200New();
            b.Registro0206New()->COD_COMB = QStringLiteral("910101001");
            epc::TRegistro0208 *r = b.Registro0208New();
            r->COD_TAB = tab;
            r->COD_GRU = QStringLiteral("01");
            r->MARCA_COM = QStringLiteral("MARCA");
        };
    };
    // What the block writes from defaults: 0110 appears even in the cases that never create one,
    // and an untouched municipality is filled to 0000000.
    const QString v0110 = QStringLiteral("|0110|1|1|1||");
    const QString e0140 = QStringLiteral("|0140||||||0000000|||");
    const Caso casos[] = {
        {"0110 cumulativo",
         QDate(2024, 3, 1),
         regime(epc::vlVersao320, epc::codEscrOpIncCumulativo, epc::indMetodoApropriacaoDireta, epc::indAtivComercio),
         {"|0110|2||1|9|"}},
        {"0110 financeira",
         QDate(2024, 3, 1),
         regime(epc::vlVersao320, epc::codEscrOpIncCumulativo, epc::indMetodoApropriacaoDireta,
                epc::indAtivoFincanceira),
         {"|0110|2||1||"}},
        {"0110 rateio",
         QDate(2024, 3, 1),
         regime(epc::vlVersao320, epc::codEscrOpIncNaoCumulativo, epc::indMetodoDeRateioProporcional,
                epc::indAtivComercio),
         {"|0110|1|2|1||", "|0111|0,00|0,00|0,00|0,00|100,00|"}},
        {"0110 versão 002",
         QDate(2011, 3, 1),
         regime(epc::vlVersao200, epc::codEscrOpIncAmbos, epc::indMetodoDeRateioProporcional, epc::indAtivComercio),
         {"|0110|3|2|1|", "|0111|0,00|0,00|0,00|0,00|100,00|"}},
        {"0110 versão 001",
         QDate(2011, 3, 1),
         regime(epc::vlVersao100, epc::codEscrOpIncCumulativo, epc::indMetodoApropriacaoDireta, epc::indAtivComercio),
         {"|0110|2|1|1|"}},
        {"0035 março 2014", QDate(2014, 3, 1), scp, {"|0035|11444777000161|||", v0110}},
        {"0035 fevereiro 2014", QDate(2014, 2, 1), scp, {v0110}},
        {"0145 dezembro 2024", QDate(2024, 12, 1), inss("1"), {v0110, e0140, "|0145|1|10,00|0,00|0,00||"}},
        {"0145 janeiro 2025", QDate(2025, 1, 1), inss("1"), {v0110, e0140}},
        {"0145 sem regime", QDate(2024, 12, 1), inss(""), {v0110, e0140}},
        {"0206 e 0208",
         QDate(2024, 3, 1),
         item(epc::codIndiTabXII),
         {v0110, e0140, "|0200||||||00||||||", "|0206|910101001|", "|0208|12|01|MARCA|"}},
        {"0208 primeira tabela",
         QDate(2024, 3, 1),
         item(epc::codIndTabI),
         {v0110, e0140, "|0200||||||00||||||", "|0206|910101001|", "|0208|01|01|MARCA|"}},
    };
    for (const Caso &c : casos)
    {
        // Records of the case before go first. start has to come before preenche, which may
        // replace the version and the activity.
        b.LimpaRegistros();
        start(c.dtIni);
        c.preenche(b);
        QStringList linhas = write0001();
        linhas.removeFirst();
        EXPECT_EQ(linhas, c.linhas) << c.nome;
        // A register held back by its gate must not be counted either, so the expected count is
        // the number of expected lines.
        EXPECT_EQ(b.Registro0035Count, int(c.linhas.filter(QStringLiteral("|0035|")).size())) << c.nome;
        EXPECT_EQ(b.Registro0111Count, int(c.linhas.filter(QStringLiteral("|0111|")).size())) << c.nome;
        EXPECT_EQ(b.Registro0145Count, int(c.linhas.filter(QStringLiteral("|0145|")).size())) << c.nome;
    }
}

// Two establishments: each one's tables follow its own line, and the counters add up both.
TEST_F(EpcBloco0, TablesBelongToTheLastEstablishment)
{
    for (const char *loja : {"LOJA 1", "LOJA 2"})
    {
        b.Registro0140New()->NOME = QLatin1String(loja);
        b.Registro0150New()->NOME = QLatin1String(loja);
        b.Registro0190New()->UNID = QStringLiteral("UN");
        b.Registro0400New()->COD_NAT = QStringLiteral("5102");
        b.Registro0450New()->COD_INF = QStringLiteral("000001");
    }
    const QStringList linhas = write0001();
    const qsizetype loja2 = linhas.indexOf(QStringLiteral("|0140||LOJA 2||||0000000|||"));
    ASSERT_GT(loja2, 0) << linhas.join(u'\n').toStdString();
    EXPECT_EQ(linhas[loja2 + 1], QStringLiteral("|0150||LOJA 2|||||||||||"));
    const std::pair<const char *, int> esperado[] = {{"0140", 2}, {"0150", 2}, {"0190", 2}, {"0400", 2},
                                                    {"0450", 2}, {"0110", 1}, {"0200", 0}};
    for (const auto &[reg, qtd] : esperado)
    {
        // Starts at -1, so a register missing from Contadores differs from one with a count of 0,
        // as 0200 has here.
        int n = -1;
        for (const auto &[r, c] : b.Contadores())
            if (QLatin1String(r) == QLatin1String(reg))
                n = c;
        EXPECT_EQ(n, qtd) << reg;
    }
    EXPECT_EQ(b.Contadores().size(), 18u);
    EXPECT_TRUE(b.Registro0001()->Registro0140.Last()->Registro0150.LocalizaRegistro(QStringLiteral("")));
    EXPECT_FALSE(b.Registro0001()->Registro0140.Last()->Registro0190.LocalizaRegistro(QStringLiteral("KG")));

    // Without data only the opening line, whatever the tree holds.
    b.LimpaRegistros();
    b.Registro0140New();
    b.Registro0001New()->IND_MOV = epc::imSemDados;
    EXPECT_EQ(write0001(), QStringList{"|0001|1|"});
    // 0990 counts itself: 0001 and this line make 2. LimpaRegistros has reset the counts of the
    // two establishments.
    b.WriteRegistro0990();
    EXPECT_EQ(b.Conteudo.toStringList().last(), QStringLiteral("|0990|2|"));
}

// Expects each problem once and in the order of writing: 0000 comes first because it is written
// before write0001, then 0100, 0140, 0150 and 0200. Moving a check inside a register changes the
// result too, since the whole list is compared.
TEST_F(EpcBloco0, ChecksAreReportedAndTheLinesWritten)
{
    epc::TRegistro0000 *h = b.Registro0000New();
    h->NOME = QStringLiteral("LOJA");
    h->CNPJ = QStringLiteral("11222333000180"); // deliberately wrong check digits, as the CPF and 0150 below
    h->UF = QStringLiteral("XX");
    h->COD_MUN = 1;
    h->DT_INI = QDate(2024, 3, 1);
    h->DT_FIN = QDate(2024, 3, 31);
    b.WriteRegistro0000();
    epc::TRegistro0100 *c = b.Registro0100New();
    c->CPF = QStringLiteral("52998224724");
    c->COD_MUN = 3304557;
    b.Registro0140New();
    epc::TRegistro0150 *p = b.Registro0150New();
    p->COD_PART = QStringLiteral("F1");
    p->CNPJ = QStringLiteral("11444777000160");
    b.Registro0200New()->COD_GEN = QStringLiteral("7");
    write0001();
    EXPECT_EQ(reported, QStringList({
                            "(0-0000) ENTIDADE: O CNPJ \"11222333000180\" digitado é inválido!",
                            "(0-0000) ENTIDADE: A UF \"XX\" digitada é inválido!",
                            "(0-0000) ENTIDADE: O código do município \"1\" digitado é inválido!",
                            "(0-0100) CONTADOR : O CRC é obrigatório!",
                            "(0-0100) CONTADOR : O CPF \"52998224724\" digitado é inválido!",
                            "(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!",
                            "(0-0140) O campo NOME é obrigatório!",
                            "(0-0140) O campo CNPJ é obrigatório!",
                            "(0-0140) O campo UF é obrigatório!",
                            "(0-0150) F1-, o CNPJ \"11444777000160\" digitado é inválido!",
                            "(0-0150) O nome do participante é obrigatório!",
                            "(0-0150) O campo COD_PAIS é obrigatório!",
                            "(0-0200) O código do gênero \"7\" digitado é inválido!",
                            "(0-0200) O campo COD_ITEM é obrigatório!",
                            "(0-0200) O campo DESCR_ITEM é obrigatório!",
                        }));
    // Three messages about 0140 do not hold it back: it still counts as written.
    EXPECT_EQ(b.Registro0140Count, 1);
}
}
