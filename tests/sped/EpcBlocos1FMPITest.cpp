#include "sped/epc/DOVaSpedPisCofins.h"

#include <QMap>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include "support/TestFiles.h"

using namespace epc;

namespace
{
QStringList linesOf(const QString &path)
{
    QStringList lines = QString::fromLatin1(testfiles::readBytes(path)).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// Lines of the file whose register starts with one of the prefixes ("F" block F, "9900|F" its pairs).
QStringList linhas(const QStringList &lines, std::initializer_list<const char *> prefixos)
{
    QStringList out;
    for (const QString &l : lines)
        for (const char *p : prefixos)
            if (l.startsWith(u'|' + QLatin1String(p)))
            {
                out << l;
                break;
            }
    return out;
}

QVariant dinheiro(double v)
{
    return QVariant::fromValue(Money::fromDouble(v));
}

Money m(double v)
{
    return Money::fromDouble(v);
}

class EpcBlocos1FMPI : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        sped.SetPath(m_dir.path());
        sped.SetArquivo(QStringLiteral("SpedPisCofins.Txt"));
        sped.SetOnError([this](const QString &msg) { reported << msg; });
        sped.SetHoje([] { return QDate(2026, 12, 31); });
        periodo(2024, 3);
    }

    void periodo(int y, int mes)
    {
        sped.SetDT_INI(QDate(y, mes, 1));
        sped.SetDT_FIN(QDate(y, mes, QDate(y, mes, 1).daysInMonth()));
        TRegistro0000 *r = sped.Bloco_0().Registro0000New();
        r->COD_VER = vlVersao320;
        r->NOME = QStringLiteral("MERCADO VELQUOR LTDA");
        r->CNPJ = QStringLiteral("11222333000181");
        r->UF = QStringLiteral("RJ");
        r->COD_MUN = 3304557;
        r->IND_ATIV = indAtivComercio;
    }

    QStringList salva()
    {
        sped.SaveFileTXT();
        return linesOf(sped.Path() + sped.Arquivo());
    }

    QString message(const std::function<void()> &f)
    {
        try
        {
            f();
        }
        catch (const EDOVaException &e)
        {
            return e.message();
        }
        return {};
    }

    // A rent typed as a bill, as the generation writes it.
    void aluguel()
    {
        TBloco_F &f = sped.Bloco_F();
        f.RegistroF001New()->IND_MOV = imComDados;
        f.RegistroF010New()->CNPJ = QStringLiteral("11222333000181");
        TRegistroF100 *r = f.RegistroF100New();
        r->IND_OPER = indRepCustosDespesasEncargos;
        r->COD_PART = QStringLiteral("11444777000161");
        r->DT_OPER = QDate(2024, 3, 5);
        r->VL_OPER = m(2500);
        r->CST_PIS = stpisOperCredExcRecTribMercInt;
        r->VL_BC_PIS = m(2500);
        r->ALIQ_PIS = m(1.65);
        r->VL_PIS = m(41.25);
        r->CST_COFINS = stcofinsOperCredExcRecTribMercInt;
        r->VL_BC_COFINS = m(2500);
        r->ALIQ_COFINS = m(7.6);
        r->VL_COFINS = m(190);
        r->NAT_BC_CRED = bccAluguelPredios;
        r->IND_ORIG_CRED = opcMercadoInterno;
        r->COD_CTA = QStringLiteral("3.01");
        r->DESC_DOC_OPER = QStringLiteral("ALUGUEL MARCO");
    }

    // The month's assessment as the generation fills it: one credit, the contribution and a revenue at rate zero.
    void apuracao()
    {
        TBloco_M &b = sped.Bloco_M();
        b.RegistroM001New()->IND_MOV = imComDados;
        TRegistroM100 *c = b.RegistroM100New();
        c->COD_CRED = QStringLiteral("101");
        c->VL_BC_PIS = dinheiro(2500);
        c->ALIQ_PIS = 1.65;
        c->VL_CRED = c->VL_CRED_DISP = m(41.25);
        c->VL_CRED_DESC = dinheiro(41.25);
        TRegistroM105 *cb = b.RegistroM105New();
        cb->NAT_BC_CRED = bccAluguelPredios;
        cb->CST_PIS = stpisOperCredExcRecTribMercInt;
        cb->VL_BC_PIS_TOT = cb->VL_BC_PIS_NC = cb->VL_BC_PIS = dinheiro(2500);
        TRegistroM200 *t = b.RegistroM200New();
        t->VL_TOT_CONT_NC_PER = m(165);
        t->VL_TOT_CRED_DESC = m(41.25);
        t->VL_TOT_CONT_NC_DEV = t->VL_CONT_NC_REC = t->VL_TOT_CONT_REC = m(123.75);
        TRegistroM205 *d = b.RegistroM205New();
        d->NUM_CAMPO = QStringLiteral("8");
        d->COD_REC = QStringLiteral("6912");
        d->VL_DEBITO = m(123.75);
        TRegistroM210 *p = b.RegistroM210New();
        p->VL_REC_BRT = p->VL_BC_CONT = p->VL_BC_CONT_AJUS = m(10000);
        p->ALIQ_PIS = 1.65;
        p->VL_CONT_APUR = p->VL_CONT_PER = m(165);
        TRegistroM400 *z = b.RegistroM400New();
        z->CST_PIS = stpisAliquotaZero;
        z->VL_TOT_REC = m(500);
        z->COD_CTA = QStringLiteral("3.02");
        TRegistroM410 *n = b.RegistroM410New();
        n->NAT_REC = QStringLiteral("401");
        n->VL_REC = m(500);
        n->COD_CTA = QStringLiteral("3.02");

        TRegistroM500 *cc = b.RegistroM500New();
        cc->COD_CRED = QStringLiteral("101");
        cc->VL_BC_COFINS = dinheiro(2500);
        cc->ALIQ_COFINS = 7.6;
        cc->VL_CRED = cc->VL_CRED_DISP = m(190);
        cc->VL_CRED_DESC = dinheiro(190);
        TRegistroM505 *ccb = b.RegistroM505New();
        ccb->NAT_BC_CRED = bccAluguelPredios;
        ccb->CST_COFINS = stcofinsOperCredExcRecTribMercInt;
        ccb->VL_BC_COFINS_TOT = ccb->VL_BC_COFINS_NC = ccb->VL_BC_COFINS = dinheiro(2500);
        TRegistroM600 *tc = b.RegistroM600New();
        tc->VL_TOT_CONT_NC_PER = m(760);
        tc->VL_TOT_CRED_DESC = m(190);
        tc->VL_TOT_CONT_NC_DEV = tc->VL_CONT_NC_REC = tc->VL_TOT_CONT_REC = m(570);
        TRegistroM605 *dc = b.RegistroM605New();
        dc->NUM_CAMPO = QStringLiteral("08");
        dc->COD_REC = QStringLiteral("585601");
        dc->VL_DEBITO = m(570);
        TRegistroM610 *pc = b.RegistroM610New();
        pc->VL_REC_BRT = pc->VL_BC_CONT = pc->VL_BC_CONT_AJUS = m(10000);
        pc->ALIQ_COFINS = 7.6;
        pc->VL_CONT_APUR = pc->VL_CONT_PER = m(760);
        TRegistroM800 *zc = b.RegistroM800New();
        zc->CST_COFINS = stcofinsAliquotaZero;
        zc->VL_TOT_REC = m(500);
        zc->COD_CTA = QStringLiteral("3.02");
        TRegistroM810 *nc = b.RegistroM810New();
        nc->NAT_REC = QStringLiteral("401");
        nc->VL_REC = m(500);
        nc->COD_CTA = QStringLiteral("3.02");
    }

    QTemporaryDir m_dir;
    TDOVaSPEDPisCofins sped;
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
    for (const QString &l : linhas(lines, {"9900|M1", "9900|M2", "9900|M3", "9900|M4", "9900|M5", "9900|M6",
                                           "9900|M7", "9900|M8"}))
        soma += l.section(u'|', 3, 3).toInt();
    EXPECT_EQ(soma + 2, 16);
    EXPECT_EQ(linhas(lines, {"P", "9900|P"}),
              QStringList({"|P001|1|", "|P990|2|", "|9900|P001|1|", "|9900|P990|1|"}));
    EXPECT_EQ(linhas(lines, {"1", "9900|1"}),
              QStringList({"|1001|1|", "|1990|2|", "|9900|1001|1|", "|9900|1990|1|"}));
    EXPECT_EQ(lines.last(), QStringLiteral("|9999|%1|").arg(lines.size()));
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// From 2025 the file has no block P at all, with or without data.
TEST_F(EpcBlocos1FMPI, NoBlockPFrom2025)
{
    for (bool dados : {false, true})
    {
        periodo(2025, 1);
        sped.Bloco_P().RegistroP001New()->IND_MOV = dados ? imComDados : imSemDados;
        const QStringList lines = salva();
        EXPECT_EQ(linhas(lines, {"P", "9900|P"}), QStringList()) << dados;
        EXPECT_EQ(lines.last(), QStringLiteral("|9999|%1|").arg(lines.size())) << dados;
        EXPECT_TRUE(lines.contains(QStringLiteral("|9990|%1|").arg(linhas(lines, {"9900"}).size() + 3))) << dados;
    }
}

// Block I with data from 2014 stands between F and M and counts in the total.
TEST_F(EpcBlocos1FMPI, BlockIBetweenFAndM)
{
    periodo(2014, 1);
    TBloco_I &b = sped.Bloco_I();
    b.RegistroI001New()->IND_MOV = imComDados;
    TRegistroI010 *e = b.RegistroI010New();
    e->CNPJ = QStringLiteral("11222333000181");
    e->IND_ATIV = 2;
    TRegistroI100 *r = b.RegistroI100New();
    r->VL_REC = m(1000);
    r->CST_PIS_COFINS = stpiscofinsOperTribuComAliqBasica;
    r->VL_BC_PIS = m(1000);
    r->ALIQ_PIS = m(0.65);
    r->VL_PIS = m(6.5);
    r->VL_BC_COFINS = m(1000);
    r->ALIQ_COFINS = m(4);
    r->VL_COFINS = m(40);
    const QStringList lines = salva();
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
    struct Caso
    {
        const char *nome;
        QDate ini;
        std::function<void(TDOVaSPEDPisCofins &)> preenche;
        const char *bloco;
        const char *registros;  // the block's registers in file order, "M210:16" with the line's count of values
    };
    const auto receitas = [](TDOVaSPEDPisCofins &s) {
        s.Bloco_F().RegistroF001New()->IND_MOV = imComDados;
        s.Bloco_F().RegistroF010New()->CNPJ = QStringLiteral("11222333000181");
        s.Bloco_F().RegistroF500New();
        s.Bloco_F().RegistroF509New()->NUM_PROC = QStringLiteral("1");
        s.Bloco_F().RegistroF560New();
    };
    const auto imobiliaria = [](TDOVaSPEDPisCofins &s, TDOVaCodIncTrib regime) {
        s.Bloco_0().Registro0110New()->COD_INC_TRIB = regime;
        s.Bloco_F().RegistroF001New()->IND_MOV = imComDados;
        s.Bloco_F().RegistroF010New()->CNPJ = QStringLiteral("11222333000181");
        s.Bloco_F().RegistroF200New();
        s.Bloco_F().RegistroF210New();
    };
    const auto contribuicao = [](TDOVaSPEDPisCofins &s, TDOVaVersaoLeiauteSPEDContribuicoes v, TDOVaIndNatPJ nat) {
        s.Bloco_0().Registro0000New()->COD_VER = v;
        s.Bloco_0().Registro0000New()->IND_NAT_PJ = nat;
        s.Bloco_M().RegistroM001New()->IND_MOV = imComDados;
        s.Bloco_M().RegistroM210New();
        s.Bloco_M().RegistroM610New();
    };
    const auto folha = [](TDOVaSPEDPisCofins &s, double valor) {
        s.Bloco_M().RegistroM001New()->IND_MOV = imComDados;
        s.Bloco_M().RegistroM350New()->VL_TOT_FOL = m(valor);
    };
    const auto credito = [](TDOVaSPEDPisCofins &s, int cst) {
        s.Bloco_1().Registro1001New()->IND_MOV = imComDados;
        s.Bloco_1().Registro1100New();
        s.Bloco_1().Registro1101New()->CST_PIS = cst;
        s.Bloco_1().Registro1500New();
        s.Bloco_1().Registro1501New()->CST_COFINS = cst;
    };
    const Caso casos[] = {
        {"F500 em 2011", QDate(2011, 12, 1), receitas, "F", "F001 F010 F560 F990"},
        {"F500 em 2012", QDate(2012, 1, 1), receitas, "F", "F001 F010 F500 F509 F560 F990"},
        {"F205 não cumulativo", QDate(2024, 3, 1), [&](TDOVaSPEDPisCofins &s) { imobiliaria(s, codEscrOpIncNaoCumulativo); },
         "F", "F001 F010 F200 F205 F210 F990"},
        {"F205 cumulativo", QDate(2024, 3, 1), [&](TDOVaSPEDPisCofins &s) { imobiliaria(s, codEscrOpIncCumulativo); },
         "F", "F001 F010 F200 F210 F990"},
        {"M210 004", QDate(2024, 3, 1),
         [&](TDOVaSPEDPisCofins &s) { contribuicao(s, vlVersao202, indNatPJSocEmpresariaGeral); }, "M",
         "M001 M200 M210:13 M600 M610:13 M990"},
        {"M210 006", QDate(2024, 3, 1),
         [&](TDOVaSPEDPisCofins &s) { contribuicao(s, vlVersao320, indNatPJSocEmpresariaGeral); }, "M",
         "M001 M200 M210:16 M600 M610:16 M990"},
        {"M211 cooperativa", QDate(2024, 3, 1),
         [&](TDOVaSPEDPisCofins &s) { contribuicao(s, vlVersao320, indNatPJSocCooperativa); }, "M",
         "M001 M200 M210:16 M211 M600 M610:16 M611 M990"},
        {"M350 com folha", QDate(2024, 3, 1), [&](TDOVaSPEDPisCofins &s) { folha(s, 0.01); }, "M",
         "M001 M200 M350 M600 M990"},
        {"M350 sem folha", QDate(2024, 3, 1), [&](TDOVaSPEDPisCofins &s) { folha(s, -5); }, "M",
         "M001 M200 M600 M990"},
        {"1102 CST 56", QDate(2024, 3, 1), [&](TDOVaSPEDPisCofins &s) { credito(s, 56); }, "1",
         "1001 1100 1101 1102 1500 1501 1502 1990"},
        {"1102 CST 57", QDate(2024, 3, 1), [&](TDOVaSPEDPisCofins &s) { credito(s, 57); }, "1",
         "1001 1100 1101 1500 1501 1990"},
    };
    for (const Caso &c : casos)
    {
        periodo(c.ini.year(), c.ini.month());
        c.preenche(sped);
        const QStringList lines = salva();
        QStringList regs;
        for (const QString &l : linhas(lines, {c.bloco}))
        {
            const QString reg = l.section(u'|', 1, 1);
            regs << (reg == u"M210" || reg == u"M610" ? reg + u':' + QString::number(l.count(u'|') - 1) : reg);
        }
        EXPECT_EQ(regs.join(u' '), QLatin1String(c.registros)) << c.nome;
        // Each written register has its pair with its count, and nothing else has one.
        QMap<QString, int> contagem;
        for (const QString &l : lines)
            ++contagem[l.section(u'|', 1, 1)];
        for (const QString &l : linhas(lines, {"9900"}))
            EXPECT_EQ(l.section(u'|', 3, 3).toInt(), contagem.value(l.section(u'|', 2, 2))) << c.nome << " " << l.toStdString();
        EXPECT_EQ(linhas(lines, {"9900"}).size(), contagem.size()) << c.nome;
    }
}
}
