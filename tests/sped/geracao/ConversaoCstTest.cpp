#include "sped/execucao/comum/ConversaoCst.h"

#include <gtest/gtest.h>

using namespace sped::geracao;

namespace
{
// An entry item with every ICMS value set: base 100, rate 18, ICMS 18, substitution 120/18/3.60, FECP 2,
// reduction 5.
TReg_C170 item(const QString &cst, const QString &cfop)
{
    TReg_C170 i;
    i.CST_ICMS = cst;
    i.CFOP = cfop;
    i.VL_BC_ICMS = Money(100);
    i.ALIQ_ICMS = Money(18);
    i.VL_ICMS = Money(18);
    i.VL_BC_ICMS_ST = Money(120);
    i.ALIQ_ST = Money(18);
    i.VL_ICMS_ST = Money::fromRaw(36000);
    i.FECP = Money(2);
    i.VL_RED_BC = Money(5);
    return i;
}

// "CST CFOP" and which values survive: "todos", "nenhum", "proprio" (own ICMS only), "st" (substitution only).
QString resultado(const TReg_C170 &i)
{
    const bool proprio = !i.VL_BC_ICMS.isZero() && !i.ALIQ_ICMS.isZero() && !i.VL_ICMS.isZero() &&
                         !i.FECP.isZero() && !i.VL_RED_BC.isZero();
    const bool st = !i.VL_BC_ICMS_ST.isZero() && !i.ALIQ_ST.isZero() && !i.VL_ICMS_ST.isZero();
    const bool algum = !i.VL_BC_ICMS.isZero() || !i.ALIQ_ICMS.isZero() || !i.VL_ICMS.isZero() || !i.FECP.isZero() ||
                       !i.VL_RED_BC.isZero() || !i.VL_BC_ICMS_ST.isZero() || !i.ALIQ_ST.isZero() ||
                       !i.VL_ICMS_ST.isZero();
    const QString valores = proprio && st ? "todos" : proprio ? "proprio" : st && !algum ? "?" : st ? "st" : algum ? "parcial" : "nenhum";
    return i.CST_ICMS + " " + i.CFOP + " " + valores;
}

TEST(ConversaoCst, IcmsOfAnEntryItem)
{
    struct Caso
    {
        const char *cst, *cfop, *cred, *saida;
        const char *fiscal, *contribuicoes;
    };
    const Caso casos[] = {
        {"102", "5102", "1", "00", "41 1102 nenhum", "41 1102 nenhum"},
        {"101", "6101", "1", "00", "00 2102 todos", "00 2102 todos"},
        {"500", "5405", "1", "00", "60 1403 nenhum", "60 1403 nenhum"},
        {"500", "1405", "1", "00", "60 1405 nenhum", "60 1405 nenhum"},
        {"203", "6403", "1", "00", "30 2403 nenhum", "30 2403 nenhum"},
        {"103", "5102", "1", "00", "40 1102 nenhum", "40 1102 nenhum"},
        {"00", "5405", "1", "00", "60 1403 nenhum", "60 1403 nenhum"},
        {"10", "5405", "1", "00", "60 1403 nenhum", "60 1403 nenhum"},
        {"70", "5405", "1", "00", "60 1403 nenhum", "70 1403 nenhum"},
        {"70", "6102", "1", "00", "60 2102 nenhum", "70 2102 nenhum"},
        {"00", "5102", "0", "00", "40 1102 nenhum", "40 1102 nenhum"},
        {"00", "5403", "0", "00", "00 1403 todos", "00 1403 todos"},
        {"40", "5102", "1", "00", "40 1102 nenhum", "40 1102 nenhum"},
        {"20", "3102", "1", "00", "20 2102 proprio", "20 2102 proprio"},
        {"41", "5102", "1", "00", "41 1102 nenhum", "41 1102 nenhum"},
        {"00", "5102", "1", "60", "00 1102 st", "00 1102 st"},
        {"00", "6102", "1", "20", "00 2102 todos", "00 2102 todos"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::string(c.cst) + " " + c.cfop);
        for (GemeoSped g : {GemeoSped::Fiscal, GemeoSped::Contribuicoes})
        {
            TReg_C170 i = item(c.cst, c.cfop);
            Muda_Cst(g, i, c.cst, c.cred, c.saida);
            EXPECT_EQ(resultado(i), g == GemeoSped::Fiscal ? c.fiscal : c.contribuicoes);
        }
    }
}

TEST(ConversaoCst, PisCofinsOfAnEntryItem)
{
    struct Caso
    {
        const char *nome;
        GemeoSped gemeo;
        int regime;
        const char *modelo, *produto, *fornecedor, *credito;
        const char *cst, *creditoFinal;
        bool valores; // the supplier's values kept
    };
    const auto F = GemeoSped::Fiscal, C = GemeoSped::Contribuicoes;
    const Caso casos[] = {
        {"cumulativo", F, 2, "55", "01", "01", "S", "70", "S", false},
        {"monofasico", F, 3, "55", "04", "01", "S", "74", "N", false},
        {"monofasico 06", C, 3, "55", "06", "01", "S", "73", "N", false},
        {"02 fiscal", F, 3, "55", "01", "02", "S", "50", "S", true},
        {"02 contribuicoes", C, 3, "55", "01", "02", "S", "56", "S", true},
        {"49 fiscal", F, 3, "55", "01", "49", "S", "74", "S", false},
        {"49 contribuicoes", C, 3, "55", "01", "49", "S", "50", "S", true},
        {"1 sem zero fiscal", F, 3, "55", "01", "1", "S", "50", "S", true},
        {"1 sem zero contribuicoes", C, 3, "55", "01", "1", "S", "74", "S", false},
        {"00", F, 3, "55", "01", "00", "S", "74", "S", false},
        {"10", C, 3, "55", "01", "10", "S", "74", "S", false},
        {"produto 0", F, 3, "55", "0", "01", "S", "74", "N", false},
        {"produto 99", F, 3, "55", "99", "05", "S", "75", "S", true},
        {"cfop sem credito", F, 3, "55", "01", "01", "N", "74", "N", false},
        {"energia contribuicoes", C, 3, "06", "04", "08", "N", "50", "S", true},
        {"energia fiscal", F, 3, "06", "01", "08", "S", "74", "S", true},
        // an acquisition without credit declares no value
        {"04 contribuicoes", C, 3, "55", "01", "04", "S", "73", "S", false},
        {"05 contribuicoes", C, 3, "55", "01", "05", "S", "75", "S", false},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        TReg_C170 i;
        i.CST_PIS = i.CST_COFINS = c.fornecedor;
        i.VL_ITEM = Money(100);
        i.VL_BC_PIS = i.VL_BC_COFINS = Money(100);
        i.ALIQ_PIS_PERC = Money::fromRaw(16500);
        i.ALIQ_COFINS_PERC = Money::fromRaw(76000);
        i.VL_PIS = Money::fromRaw(16500);
        i.VL_COFINS = Money::fromRaw(76000);
        QString credito = c.credito;
        Muda_Cst_Pis(c.gemeo, i, c.produto, credito, {c.regime, Money::fromRaw(16500), Money::fromRaw(76000), c.modelo});
        EXPECT_EQ(i.CST_PIS, c.cst);
        EXPECT_EQ(i.CST_COFINS, c.cst);
        EXPECT_EQ(credito, c.creditoFinal);
        EXPECT_EQ(i.VL_PIS, c.valores ? Money::fromRaw(16500) : Money());
        EXPECT_EQ(i.VL_BC_COFINS, c.valores ? Money(100) : Money());
    }
}

TEST(ConversaoCst, UtilityBillCreditAtTheRunsRates)
{
    TReg_C170 i;
    i.CST_PIS = "01";
    i.VL_ITEM = Money::fromRaw(333300);
    QString credito = "S";
    Muda_Cst_Pis(GemeoSped::Contribuicoes, i, "01", credito, {3, Money::fromRaw(16500), Money::fromRaw(76000), "06"});
    EXPECT_EQ(i.CST_PIS, "50");
    EXPECT_EQ(i.VL_BC_PIS, Money::fromRaw(333300));
    EXPECT_EQ(i.VL_PIS, Money::fromRaw(5400)); // 0.549945 cut
    EXPECT_EQ(i.VL_COFINS, Money::fromRaw(25300)); // 2.53308 cut
}

TEST(ConversaoCst, CodeThatIsNoNumberStops)
{
    struct Caso
    {
        const char *produto, *fornecedor, *texto;
    };
    const Caso casos[] = {{"", "01", "'' não é um número inteiro válido"},
                          {"0A", "01", "'0A' não é um número inteiro válido"},
                          {"01", "", "'' não é um número inteiro válido"},
                          {"01", "X1", "'X1' não é um número inteiro válido"}};
    for (const Caso &c : casos)
    {
        TReg_C170 i;
        i.CST_PIS = c.fornecedor;
        QString credito = "S";
        try
        {
            Muda_Cst_Pis(GemeoSped::Fiscal, i, c.produto, credito, {3, {}, {}, "55"});
            ADD_FAILURE() << c.produto << "/" << c.fornecedor;
        }
        catch (const CodigoInvalido &e)
        {
            EXPECT_EQ(QString::fromUtf8(e.what()), c.texto);
        }
    }
}
} // namespace
