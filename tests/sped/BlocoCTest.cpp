#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/efd/DOVaEFDBloco_C_Class.h"

#include <functional>
#include <gtest/gtest.h>

using namespace efd;

namespace
{
class BlocoC : public ::testing::Test
{
protected:
    void SetUp() override
    {
        c.Delimitador = QStringLiteral("|");
        c.CurMascara = QStringLiteral("#0.00");
        c.TrimString = true;
        c.OnError = [this](const QString &m) { reported << m; };
        c.Bloco_0 = &b0;
        start(QDate(2024, 1, 1), vlVersao116);
    }

    void start(const QDate &dtIni, TDOVaVersaoLeiauteSPEDFiscal versao, const QString &uf = QStringLiteral("RJ"))
    {
        c.DT_INI = dtIni;
        c.DT_FIN = QDate(dtIni.year(), dtIni.month(), dtIni.daysInMonth());
        b0.Registro0000New()->COD_VER = versao;
        b0.Registro0000New()->UF = uf;
    }

    // The lines the block writes for what it holds now.
    QStringList write()
    {
        c.Conteudo.clear();
        c.WriteRegistroC001();
        return c.Conteudo;
    }

    TRegistroC100 *document(const char *num)
    {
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

QString messageOf(const std::function<void()> &create)
{
    try
    {
        create();
    }
    catch (const EDOVaException &e)
    {
        return e.message();
    }
    return {};
}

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
    const std::pair<std::function<void()>, const char *> cases[] = {
        {[&] { c.RegistroC105New(); }, "O registro C105 deve ser filho do registro C100, e não existe nenhum C100 pai!"},
        {[&] { c.RegistroC110New(); }, "O registro C110 deve ser filho do registro C100, e não existe nenhum C100 pai!"},
        {[&] { c.RegistroC190New(); }, "Índice da lista fora dos limites (-1)"},
        {[&] { c.RegistroC170New(); }, "Índice da lista fora dos limites (-1)"},
    };
    for (const auto &[create, message] : cases)
        EXPECT_EQ(messageOf(create), QString::fromUtf8(message));
    EXPECT_EQ(c.RegistroC001()->RegistroC100.Count(), 0);

    c.RegistroC100New();
    for (const std::function<void()> &create : std::initializer_list<std::function<void()>>{
             [&] { c.RegistroC111New(); }, [&] { c.RegistroC141New(); }, [&] { c.RegistroC171New(); },
             [&] { c.RegistroC181New(); }, [&] { c.RegistroC191New(); }, [&] { c.RegistroC197New(); }})
        EXPECT_EQ(messageOf(create), QStringLiteral("Índice da lista fora dos limites (-1)"));
    EXPECT_EQ(c.RegistroC001()->RegistroC100.Last()->RegistroC170.Count(), 0);
}

TEST_F(BlocoC, WithoutDataOnlyTheOpeningLine)
{
    c.RegistroC100New();
    c.RegistroC190New();
    EXPECT_EQ(write(), QStringList{"|C001|1|"});
    EXPECT_EQ(c.RegistroC001()->RegistroC100.Count(), 1);
    c.WriteRegistroC990();
    EXPECT_EQ(c.Conteudo.toStringList().last(), QStringLiteral("|C990|2|"));
    EXPECT_EQ(c.RegistroC100Count, 0);
}

// Written in two passes: one C001, each pass the documents added since, counters over both.
TEST_F(BlocoC, PortionsAddUp)
{
    document("1");
    c.RegistroC190New()->CST_ICMS = QStringLiteral("000");
    const QStringList first = write();
    EXPECT_EQ(first.size(), 3);
    EXPECT_EQ(first[0], QStringLiteral("|C001|0|"));
    EXPECT_EQ(c.RegistroC001()->RegistroC100.Count(), 0);
    document("2");
    c.RegistroC170New();
    c.RegistroC170New();
    c.RegistroC190New();
    const QStringList second = write();
    EXPECT_EQ(second.size(), 4);
    EXPECT_TRUE(second[0].startsWith(QLatin1String("|C100|0|1|F1|01|00||2|"))) << second[0].toStdString();
    EXPECT_EQ(c.RegistroC100Count, 2);
    EXPECT_EQ(c.RegistroC170Count, 2);
    EXPECT_EQ(c.RegistroC190Count, 2);
    EXPECT_EQ(c.Contador(QStringLiteral("C190")), 2);
    EXPECT_EQ(c.Contador(QStringLiteral("C300")), 0);
    c.WriteRegistroC990();
    EXPECT_EQ(c.Conteudo.toStringList().last(), QStringLiteral("|C990|8|"));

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
    return int(line.count(u'|')) - 1;
}

// Layout versions and periods that add, drop or recode fields and registers.
TEST_F(BlocoC, GatesByVersionAndPeriod)
{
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
    auto c113 = [](TBloco_C &b) {
        b.RegistroC110New()->COD_INF = QStringLiteral("1");
        b.RegistroC113New()->CHV_DOCe = QStringLiteral("33240111222333000181550010000001231000001230");
    };
    auto c170 = [](TBloco_C &b) { b.RegistroC170New()->COD_CTA = QStringLiteral("1.1"); };
    auto c176 = [](TBloco_C &b) {
        b.RegistroC170New();
        b.RegistroC176New()->COD_MOD_ULT_E = QStringLiteral("55");
    };
    auto c177 = [](TBloco_C &b) {
        b.RegistroC170New();
        TRegistroC177 *r = b.RegistroC177New();
        r->COD_SELO_IPI = QStringLiteral("SELO01");
        r->QT_SELO_IPI = Money(5);
        r->COD_INF_ITEM = QStringLiteral("PE000001");
    };
    auto c191 = [](TBloco_C &b) {
        b.RegistroC190New();
        b.RegistroC191New()->VL_FCP_OP = Money::fromDouble(1.5);
    };
    auto frete = [](TBloco_C &b) { b.RegistroC001()->RegistroC100.Last()->IND_FRT = tfProprioPorContaRemetente; };
    auto semPagamento = [](TBloco_C &b) { b.RegistroC001()->RegistroC100.Last()->IND_PGTO = tpSemPagamento; };
    auto outros = [](TBloco_C &b) { b.RegistroC001()->RegistroC100.Last()->IND_PGTO = tpOutros; };
    const QDate d2024(2024, 1, 1), d2016(2016, 12, 1), d2017(2017, 1, 1);
    const Case cases[] = {
        {"C113 010", d2024, vlVersao109, "RJ", c113, "C113", 9},
        {"C113 011", d2024, vlVersao110, "RJ", c113, "C113", 10, 10, "33240111222333000181550010000001231000001230"},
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
        c.LimpaRegistros();
        start(k.ini, k.versao, QLatin1String(k.uf));
        document("1");
        k.fill(c);
        QStringList lines;
        for (const QString &l : write())
            if (l.startsWith(QStringLiteral("|%1|").arg(QLatin1String(k.reg))))
                lines << l;
        ASSERT_EQ(lines.size(), k.campos ? 1 : 0) << k.nome;
        EXPECT_EQ(c.Contador(QLatin1String(k.reg)), k.campos ? 1 : 0) << k.nome;
        if (!k.campos)
            continue;
        EXPECT_EQ(fieldCount(lines[0]), k.campos) << k.nome << " " << lines[0].toStdString();
        if (k.pos)
            EXPECT_EQ(lines[0].section(u'|', k.pos, k.pos), QString::fromUtf8(k.valor)) << k.nome;
    }
}

TEST_F(BlocoC, ItemAndComplementLines)
{
    document("1");
    TRegistroC170 *i = c.RegistroC170New();
    i->NUM_ITEM = QStringLiteral("1");
    i->COD_ITEM = QStringLiteral("000123");
    i->QTD = 1.5;
    i->UNID = QStringLiteral("UN");
    i->VL_ITEM = Money(10);
    i->CST_ICMS = QStringLiteral("60");
    i->CFOP = QStringLiteral("1403");
    i->IND_APUR = iaNenhum;
    i->CST_PIS = QStringLiteral("1");
    i->VL_BC_PIS = Money(10);
    i->ALIQ_PIS_PERC = Money::fromDouble(1.65);
    i->VL_PIS = Money::fromDouble(0.17);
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
}
