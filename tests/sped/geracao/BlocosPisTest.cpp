/*
 * The tests cover the PIS and COFINS side: the contribution formula, the choice of account, the
 * monthly assessment, the bills, the NFC-e summary and the credit taken back on returns. Items and
 * notes are put in run, BlocosPis gathers them into its own lists such as Reg_M100, Reg_M210 and
 * Reg_M400, and the Gera_ methods bring the result into the record tree of sped. Gathering
 * therefore comes before the Gera_Bloco call that is checked. The gathered lists outlive a single
 * item or note, and limpa is what empties them between two runs.
 */
#include "sped/execucao/pis/BlocosPis.h"

#include "sped/epc/DOVaSpedPisCofins.h"
#include "sped/geracao/ValorTeste.h"
#include "sped/execucao/comum/NfceSped.h"

#include <gtest/gtest.h>

using namespace sped::geracao;

namespace
{
using testsped::m;

struct ArquivoPis
{
    ExecucaoPis run;
    epc::TDOVaSPEDPisCofins sped;
    // Needs run and sped to exist already, so it has to be declared after them.
    BlocosPis blocos{run, sped};
    // Regime 3 is the non-cumulative assessment, with credits; the tests pass 2 for the cumulative
    // one, which has none.
    explicit ArquivoPis(int regime = 3)
    {
        run.p_Regime = regime;
        run.p_Pis = m(1.65);
        run.p_Cofins = m(7.6);
        run.p_Cnpj = QStringLiteral("12.345.678/0001-95");
        // A different text per account, so a wrong choice shows by name in the failed comparison.
        // The merc account is left unset here, and the NFC-e test fills it itself.
        run.comp.cc = QStringLiteral("COMP");
        run.consumo.cc = QStringLiteral("CONS");
        run.alug.cc = QStringLiteral("ALUG");
        run.luz.cc = QStringLiteral("LUZ");
        run.comu.cc = QStringLiteral("COMU");
        run.tele.cc = QStringLiteral("TELE");
        run.gas.cc = QStringLiteral("GAS");
        run.agua.cc = QStringLiteral("AGUA");
        run.servi.cc = QStringLiteral("SERVI");
        run.ativo.cc = QStringLiteral("ATIVO");
    }
    // One item routed to the credits or the contribution, as the notes read hands it.
    void item(const char *cfop, const char *cst, double base, double aliqPis = 1.65, double aliqCofins = 7.6)
    {
        TReg_C170 it;
        it.CFOP = QString::fromLatin1(cfop);
        it.CST_PIS = it.CST_COFINS = QString::fromLatin1(cst);
        // Item value and both bases are equal, so revenue and base cannot be told apart with this
        // helper. The NFC-e test builds its own items for that.
        it.VL_ITEM = it.VL_BC_PIS = it.VL_BC_COFINS = m(base);
        it.ALIQ_PIS_PERC = m(aliqPis);
        it.ALIQ_COFINS_PERC = m(aliqCofins);
        // The list is replaced, not extended: one item is routed per call, while what earlier
        // calls gathered in blocos stays for Gera_Bloco_M.
        run.Reg_C170 = {it};
        blocos.BuscaCreditos(0, QStringLiteral("01"), QStringLiteral("Aquisicao de bens para revenda"));
    }
    epc::TRegistroM001 &m001() { return *sped.Bloco_M().RegistroM001(); }
};
} // namespace

TEST(BlocosPis, ContribuicaoArredondaEDepoisCorta)
{
    // 33.33 at 1.65 % is 0.549945 and must give 0.54, where plain rounding to cents would give
    // 0.55. In the same way 0.03 at 50 % is 0.015 and gives 0.01.
    const struct
    {
        double valor, aliq, esperado;
    } casos[] = {{33.33, 1.65, 0.54}, {1000, 1.65, 16.5}, {1000, 7.6, 76}, {333.33, 1.65, 5.49},
                 {333.33, 7.6, 25.33}, {0.03, 50, 0.01}, {10000, 1.65, 165}};
    for (const auto &c : casos)
        EXPECT_EQ(contribuicao(m(c.valor), m(c.aliq)), m(c.esperado)) << c.valor << " a " << c.aliq;
}

TEST(BlocosPis, ContaContabilDoItem)
{
    ArquivoPis a;
    const struct
    {
        // The rows also fix which input wins: with CFOP "1556" the account is CONS, but register
        // "A100" turns it into SERVI, and model "06" gives LUZ for a CFOP that is otherwise COMP.
        // Malformed CFOPs must still find an account: "0556" and "15560" go to CONS, "556" and
        // "1O02", written with a letter O, to COMP.
        const char *tipo, *cfop, *registro, *modelo, *conta;
    } casos[] = {
        {"00", "1556", "", "55", "CONS"}, {"00", "2908", "", "55", "ALUG"},      {"00", "1102", "", "06", "LUZ"},
        {"00", "1102", "", "55", "COMP"}, {"00", "1102", "A100", "55", "SERVI"}, {"00", "1102", "F100", "55", "ALUG"},
        {"00", "1102", "", "21", "COMU"}, {"00", "1102", "", "22", "TELE"},      {"00", "1102", "", "28", "GAS"},
        {"00", "1102", "", "29", "AGUA"}, {"00", "1303", "", "55", "COMU"},      {"00", "2252", "", "55", "LUZ"},
        {"00", "1403", "", "55", "COMP"}, {"08", "1102", "", "55", "ATIVO"},     {"00", "2102", "", "55", "COMP"},
        {"00", "0556", "", "55", "CONS"}, {"00", "7101", "", "55", "CONS"},      {"00", "1908", "", "55", "ALUG"},
        {"00", "556", "", "55", "COMP"},  {"00", "15560", "", "55", "CONS"},     {"00", "1O02", "", "55", "COMP"},
        {"07", "1102", "", "55", "CONS"}, {"00", "1556", "A100", "55", "SERVI"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(a.blocos.RetornaContaContabil(QString::fromLatin1(c.tipo), QString::fromLatin1(c.cfop),
                                                QString::fromLatin1(c.registro), QString::fromLatin1(c.modelo)),
                  QString::fromLatin1(c.conta))
            << c.cfop << " " << c.modelo << " " << c.registro;
}

// The assessment by regime and balance; the debit is the sum of each rate's contribution.
TEST(BlocosPis, BlocoM)
{
    // At 1.65 %, 10000 gives a debit of 165 and 4000 a credit of 66, leaving 99. With 3030.31 the
    // debit is 50, so the balance is -16 and 16 of credit stays over. Two rates add up, 165 + 6.50
    // = 171.50. In "presumido" the same credit item is entered but counts for nothing.
    const struct
    {
        const char *caso;
        int regime;
        double saida, credito, saida2, aliq2;
        double debito, cred, saldo, recolher, sldCred;
        // total says that the indicator is idcTotal, which these cases expect for a balance above
        // zero; at exactly zero it is idcParcial, with all 66 discounted and nothing left. temM205
        // is false just for the negative balance, so a zero balance still gets its M205, with a
        // debit of 0.
        bool total, temM205;
    } casos[] = {
        {"lucro real", 3, 10000, 4000, 0, 0, 165, 66, 99, 99, 0, true, true},
        {"crédito acima do débito", 3, 3030.31, 4000, 0, 0, 50, 66, -16, 0, 16, false, false},
        {"saldo zero", 3, 4000, 4000, 0, 0, 66, 66, 0, 0, 0, false, true},
        {"duas alíquotas", 3, 10000, 0, 1000, 0.65, 171.5, 0, 171.5, 171.5, 0, true, true},
        {"presumido", 2, 10000, 4000, 0, 0, 165, 0, 165, 165, 0, true, true},
    };
    for (const auto &c : casos)
    {
        ArquivoPis a(c.regime);
        a.item("5102", "01", c.saida);
        // The second rate is used for PIS and COFINS alike and must open a second M210 instead of
        // joining the first.
        if (c.saida2 > 0)
            a.item("5102", "01", c.saida2, c.aliq2, c.aliq2);
        if (c.credito > 0)
            a.item("1102", "50", c.credito);
        a.blocos.Gera_Bloco_M();
        const auto &m1 = a.m001();
        const epc::TRegistroM200 &p = m1.RegistroM200;
        // The run keeps the balance with its sign, -16 in the second case, while the amounts to
        // pay in the records stop at 0.
        EXPECT_EQ(a.run.pSaldoPis, m(c.saldo)) << c.caso;
        if (c.regime == 3)
        {
            EXPECT_EQ(p.VL_TOT_CONT_NC_PER, m(c.debito)) << c.caso;
            // The discounted credit never exceeds the debit: with a credit of 66 against 50, just
            // 50 is used.
            EXPECT_EQ(p.VL_TOT_CRED_DESC, m(c.saldo < 0 ? c.debito : c.cred)) << c.caso;
            EXPECT_EQ(p.VL_CONT_NC_REC, m(c.recolher)) << c.caso;
            EXPECT_TRUE(p.VL_TOT_CONT_CUM_PER.isZero()) << c.caso;
        }
        else
        {
            EXPECT_TRUE(p.VL_TOT_CONT_NC_PER.isZero()) << c.caso;
            EXPECT_EQ(p.VL_TOT_CONT_CUM_PER, m(c.debito)) << c.caso;
            EXPECT_EQ(p.VL_CONT_CUM_REC, m(c.debito)) << c.caso;
            // The credit item did go through BuscaCreditos in this regime too, so these counts
            // show that it leaves neither a PIS nor a COFINS credit record.
            EXPECT_EQ(m1.RegistroM100.Count(), 0) << c.caso;
            EXPECT_EQ(m1.RegistroM500.Count(), 0) << c.caso;
            EXPECT_EQ(p.RegistroM210.Items(0)->COD_CONT, epc::ccAcumAliqBasica) << c.caso;
        }
        EXPECT_EQ(p.VL_TOT_CONT_REC, m(c.regime == 3 ? c.recolher : c.debito)) << c.caso;
        // Asserted before Items(0) is read. The record's field number depends on the regime, its
        // revenue code does not.
        ASSERT_EQ(p.RegistroM205.Count(), c.temM205 ? 1 : 0) << c.caso;
        if (c.temM205)
        {
            EXPECT_EQ(p.RegistroM205.Items(0)->NUM_CAMPO, c.regime == 3 ? u"08" : u"12") << c.caso;
            EXPECT_EQ(p.RegistroM205.Items(0)->COD_REC, u"691201") << c.caso;
            EXPECT_EQ(p.RegistroM205.Items(0)->VL_DEBITO, m(c.recolher)) << c.caso;
        }
        EXPECT_EQ(p.RegistroM210.Count(), c.saida2 > 0 ? 2 : 1) << c.caso;
        if (c.regime == 3 && c.credito > 0)
        {
            const epc::TRegistroM100 &cr = *m1.RegistroM100.Items(0);
            EXPECT_EQ(cr.VL_CRED, m(c.cred)) << c.caso;
            EXPECT_EQ(cr.IND_DESC_CRED, c.total ? epc::idcTotal : epc::idcParcial) << c.caso;
            EXPECT_EQ(cr.VL_CRED_DESC.value<Money>(), m(c.total ? c.cred : c.debito)) << c.caso;
            // What is left of the credit: 66 - 50 = 16 when the debit is smaller, otherwise 0.
            EXPECT_EQ(cr.SLD_CRED, m(c.sldCred)) << c.caso;
            EXPECT_EQ(cr.RegistroM105.Count(), 1) << c.caso;
        }
    }
}

TEST(BlocosPis, CreditoConformeCst)
{
    // Codes 70 and 99 on a purchase give no credit, while 98 does, so the test for a credit cannot
    // be a simple "50 or above".
    for (const auto &[cst, credita] : {std::pair{"70", false}, std::pair{"99", false}, std::pair{"98", true},
                                       std::pair{"50", true}, std::pair{"56", true}})
    {
        ArquivoPis a;
        a.item("1102", cst, 100);
        EXPECT_EQ(a.blocos.Reg_M100.size(), credita ? 1 : 0) << cst;
    }
    // Sales under 04 and 06 bear no contribution: they go to M400, one record per code with its
    // own NAT_REC, and leave the balance at zero.
    ArquivoPis a;
    a.item("5102", "04", 100);
    a.item("5102", "06", 50);
    a.blocos.Gera_Bloco_M();
    const auto &m4 = a.m001().RegistroM400;
    ASSERT_EQ(m4.Count(), 2);
    EXPECT_EQ(m4.Items(0)->RegistroM410.Items(0)->NAT_REC, u"422");
    EXPECT_EQ(m4.Items(1)->RegistroM410.Items(0)->NAT_REC, u"999");
    EXPECT_EQ(m4.Items(0)->DESC_COMPL, u"Merc.Rev.");
    EXPECT_EQ(m4.Items(0)->COD_CTA, u"COMP");
    EXPECT_EQ(a.run.pSaldoPis, Money());
}

namespace
{
TReg_C100 conta(const char *modelo, double valor)
{
    TReg_C100 n;
    n.cod_par = QStringLiteral("11222333000181");
    n.cod_mod = QString::fromLatin1(modelo);
    n.ser = QStringLiteral("1");
    n.num_doc = QStringLiteral("4521");
    // Document and entry dates differ so that a test can tell which one was used; F100, for
    // instance, must show the 5th.
    n.dt_doc = QStringLiteral("05042025");
    n.dt_e_s = QStringLiteral("07042025");
    n.vl_doc = n.vl_merc = m(valor);
    return n;
}
} // namespace

// A bill of each kind reaches its register with its account and text code.
TEST(BlocosPis, ContasPorTipo)
{
    for (int regime : {3, 2})
    {
        ArquivoPis a(regime);
        // Stands for the item the last note read left behind. The service bill brings no item of
        // its own, and A170 is expected to take its COD_ITEM from this one.
        TReg_C170 ultimo;
        ultimo.COD_ITEM = QStringLiteral("SERV01");
        a.run.Reg_C170 = {ultimo};
        for (const auto &[modelo, inf] :
             {std::pair{"06", "000001"}, std::pair{"28", "000003"}, std::pair{"29", "000002"}})
        {
            // One bill at a time: the note list is replaced, and the C500 records add up in the
            // tree. The type, CFOP and register passed below are empty, so the model alone decides
            // the account.
            a.run.Reg_C100 = {conta(modelo, 1000)};
            a.blocos.Gera_BlocoC500(QStringLiteral("56"), QStringLiteral("53"), QStringLiteral("04"),
                                    a.blocos.RetornaContaContabil({}, {}, {}, QString::fromLatin1(modelo)));
        }
        // Here both notes are in the list at once, and the first argument of Gera_D500 picks one
        // by position. The different amounts show if they were swapped.
        a.run.Reg_C100 = {conta("21", 1000), conta("22", 333.33)};
        a.blocos.Gera_D500(0, QStringLiteral("21"));
        a.blocos.Gera_D500(1, QStringLiteral("22"));
        // ISS and description are read from the run, not from the note, so they have to be set
        // before Gera_A100.
        a.run.pValISS = m(50);
        a.run.PDescServ = QStringLiteral("Manutenção");
        a.run.Reg_C100 = {conta("99", 333.33)};
        a.blocos.Gera_A100(0, 0, QStringLiteral("03"));
        a.blocos.Gera_F100(0, 0, QStringLiteral("05"));
        // The block calls come after the per-note calls, since they write what those have
        // gathered. Gera_BlocoC500 above needs no such second step.
        a.blocos.Gera_Bloco_A();
        a.blocos.Gera_Bloco_D500();
        a.blocos.Gera_Bloco_F100();

        const auto &c010 = *a.sped.Bloco_C().RegistroC001()->RegistroC010.Items(0);
        // Three separate calls must share one C010 rather than open one each.
        EXPECT_EQ(a.sped.Bloco_C().RegistroC001()->RegistroC010.Count(), 1);
        ASSERT_EQ(c010.RegistroC500.Count(), 3);
        const char *contas[] = {"LUZ", "GAS", "AGUA"};
        const char *infs[] = {"000001", "000003", "000002"};
        for (int i = 0; i < 3; ++i)
        {
            const auto &c5 = *c010.RegistroC500.Items(i);
            EXPECT_EQ(c5.COD_INF, QLatin1StringView(infs[i]));
            EXPECT_EQ(c5.RegistroC501.Items(0)->COD_CTA, QLatin1StringView(contas[i]));
            EXPECT_EQ(c5.RegistroC501.Items(0)->CST_PIS, epc::StrToCstPis(QStringLiteral("50")));
            EXPECT_EQ(c5.RegistroC505.Items(0)->CST_COFINS, epc::StrToCstCofins(QStringLiteral("53")));
            // In regime 2 the bill keeps its base of 1000 but has rate and value 0, as there is no
            // credit to take. A service or rent bill differs: A100 and F100 below carry 5.49 in
            // both regimes.
            EXPECT_EQ(c5.VL_PIS, regime == 3 ? m(16.5) : Money());
            EXPECT_EQ(c5.RegistroC501.Items(0)->VL_BC_PIS, m(1000));
            EXPECT_EQ(c5.RegistroC501.Items(0)->ALIQ_PIS, regime == 3 ? m(1.65) : Money());
        }
        const auto &d010 = *a.sped.Bloco_D().RegistroD001()->RegistroD010.Items(0);
        ASSERT_EQ(d010.RegistroD500.Count(), 2);
        EXPECT_EQ(d010.RegistroD500.Items(0)->COD_INF, u"000004");
        EXPECT_EQ(d010.RegistroD500.Items(0)->RegistroD501.Items(0)->COD_CTA, u"COMU");
        EXPECT_EQ(d010.RegistroD500.Items(1)->RegistroD505.Items(0)->COD_CTA, u"TELE");
        // 333.33 at 7.6 % is 25.33308, cut to 25.33.
        EXPECT_EQ(d010.RegistroD500.Items(1)->VL_COFINS, regime == 3 ? m(25.33) : Money());

        const auto &a100 = *a.sped.Bloco_A().RegistroA001()->RegistroA010.Items(0)->RegistroA100.Items(0);
        EXPECT_EQ(a100.VL_PIS.value<Money>(), m(5.49));
        EXPECT_EQ(a100.VL_COFINS.value<Money>(), m(25.33));
        EXPECT_EQ(a100.VL_ISS.value<Money>(), m(50));
        ASSERT_EQ(a100.RegistroA170.Count(), 1);
        EXPECT_EQ(a100.RegistroA170.Items(0)->NUM_ITEM, 1);
        EXPECT_EQ(a100.RegistroA170.Items(0)->COD_CTA, u"SERVI");
        EXPECT_EQ(a100.RegistroA170.Items(0)->COD_ITEM, u"SERV01");
        EXPECT_EQ(a100.RegistroA170.Items(0)->DESCR_COMPL, u"Manutenção");

        const auto &f100 = *a.sped.Bloco_F().RegistroF001()->RegistroF010.Items(0)->RegistroF100.Items(0);
        EXPECT_EQ(f100.COD_CTA, u"ALUG");
        EXPECT_EQ(f100.VL_PIS, m(5.49));
        EXPECT_EQ(f100.DESC_DOC_OPER, u"Aluguéis");
        EXPECT_EQ(f100.DT_OPER, QDate(2025, 4, 5));
    }
}

// Two runs in one program: the second starts with none of the first's figures.
TEST(BlocosPis, SegundaExecucaoSemValoresAnteriores)
{
    ArquivoPis a;
    a.item("5102", "01", 10000);
    a.item("1102", "50", 4000);
    // Without this call the first run's 165 of debit and 66 of credit would stay in the lists, and
    // the balance would be 165 + 16.50 - 66 = 115.50 instead of 16.50.
    a.blocos.limpa();
    a.item("5102", "01", 1000);
    a.blocos.Gera_Bloco_M();
    EXPECT_EQ(a.run.pSaldoPis, m(16.5));
    EXPECT_EQ(a.m001().RegistroM100.Count(), 0);
}

// An NFC-e's items summed per PIS code, CFOP and rate into C175: code 01 goes to the contribution, any other to
// the revenue without contribution; the note takes the items' ICMS, PIS and COFINS.
TEST(BlocosPis, ResumoNfcePorCstCfopEAliquota)
{
    ArquivoPis a;
    a.run.merc.cc = QStringLiteral("MERC");
    // The items are out of key order on purpose: 1.65 comes before and after 0.65, and code 04
    // comes first. The second item at 1.65 has a discount, the only one in the table.
    const struct
    {
        const char *cst, *cfop;
        double aliq, valor, desconto, icms;
    } itens[] = {{"04", "5405", 0, 30, 0, 0},
                 {"01", "5102", 1.65, 100, 0, 20},
                 {"01", "5102", 0.65, 40, 0, 7.2},
                 {"01", "5102", 1.65, 50, 10, 7.2},
                 {"06", "5102", 0, 20, 0, 3.6}};
    int n = 0;
    for (const auto &i : itens)
    {
        TReg_C170 it;
        it.NUM_ITEM = QString::number(++n);
        it.CFOP = QString::fromLatin1(i.cfop);
        it.CST_PIS = it.CST_COFINS = QString::fromLatin1(i.cst);
        it.VL_ITEM = m(i.valor);
        it.VL_DESC = m(i.desconto);
        it.VL_ICMS = m(i.icms);
        // The base is the value before discount, and zero where the rate is zero. That is what
        // lets the group at 1.65 show revenue 140 beside a base of 150.
        it.VL_BC_PIS = it.VL_BC_COFINS = i.aliq > 0 ? m(i.valor) : Money();
        it.ALIQ_PIS_PERC = m(i.aliq);
        it.ALIQ_COFINS_PERC = m(i.aliq * 4);
        it.VL_PIS = contribuicao(it.VL_BC_PIS, it.ALIQ_PIS_PERC);
        it.VL_COFINS = contribuicao(it.VL_BC_COFINS, it.ALIQ_COFINS_PERC);
        // Built from the three things the summary separates, so two items share a C175 exactly
        // when code, CFOP and rate agree. An item added with another rate needs a key to match.
        it.chave190 = it.CST_PIS + it.CFOP + sped::geracao::LeitorNfce::textoAliquota(it.ALIQ_PIS_PERC);
        a.run.Reg_C170.append(it);
    }
    TReg_C100 nota = conta("65", 240);
    nota.cod_par.clear();
    a.run.Reg_C100 = {nota};
    // Has to run before Gera_BlocoC: it turns the items into Reg_C175, sets the note's taxes and
    // feeds the M lists checked below.
    a.blocos.agrupaC175();

    QStringList resumos;
    for (const TReg_C175 &s : std::as_const(a.blocos.Reg_C175))
        resumos << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8")
                       .arg(s.CST_PIS, s.CFOP, s.ALIQ_PIS.toString(2), s.VL_OPR.toString(2), s.VL_BC_PIS.toString(2),
                            s.VL_PIS.toString(2), s.ALIQ_COFINS.toString(2), s.COD_CTA);
    // In the group at 1.65 the revenue is 100 + 50 - 10 = 140. Its PIS of 2.48 fits the summed
    // base, 150 at 1.65 % = 2.475, rounded; the items' own values, 1.65 and 0.82, would add up to
    // 2.47. The COFINS rates are four times the PIS ones, 2.60 and 6.60.
    EXPECT_EQ(resumos,
              (QStringList{"01 5102 0.65 40.00 40.00 0.26 2.60 MERC", "01 5102 1.65 140.00 150.00 2.48 6.60 MERC",
                           "04 5405 0.00 30.00 0.00 0.00 0.00 MERC", "06 5102 0.00 20.00 0.00 0.00 0.00 MERC"}));
    const TReg_C100 &c = a.run.Reg_C100.constFirst();
    // ICMS is 20 + 7.20 + 7.20 + 3.60, including the item under code 06. PIS is 0.26 + 2.48, the
    // sum of the summaries.
    EXPECT_EQ(c.vl_icms, m(38));
    EXPECT_EQ(c.vl_pis, m(2.74));
    // The two rates of code 01, lower one first, so index 1 is the group at 1.65 and index 0 in
    // Reg_M610 the one at 0.65.
    ASSERT_EQ(a.blocos.Reg_M210.size(), 2);
    EXPECT_EQ(a.blocos.Reg_M210[1].VL_REC_BRT, m(140));
    EXPECT_EQ(a.blocos.Reg_M210[1].VL_BC_CONT, m(150));
    EXPECT_EQ(a.blocos.Reg_M610[0].ALIQ_PISCOF, m(2.6));
    ASSERT_EQ(a.blocos.Reg_M400.size(), 2);
    EXPECT_EQ(a.blocos.Reg_M400[0].CST_PISCOF, u"04");
    EXPECT_EQ(a.blocos.Reg_M800[1].VL_TOT_REC, m(20));

    // written as C175 under the note, none as C170
    a.blocos.Gera_BlocoC();
    const auto &c100 = *a.sped.Bloco_C().RegistroC001()->RegistroC010.Items(0)->RegistroC100.Items(0);
    EXPECT_EQ(c100.RegistroC175.Count(), 4);
    EXPECT_EQ(c100.RegistroC170.Count(), 0);
}

// The store is no IPI payer: an item says "not taxed" in the code of its own direction, 03 on an entry and 53 on
// an exit, as the IPI table divides them.
TEST(BlocosPis, CstIpiDaDirecaoDaNota)
{
    for (const auto &[operacao, esperado] : {std::pair{0, epc::stipiEntradaNaoTributada},
                                             std::pair{1, epc::stipiSaidaNaoTributada}})
    {
        ArquivoPis a;
        TReg_C100 nota = conta("55", 100);
        // Direction, CFOP and PIS code change together, so both cases are consistent notes: 0 with
        // 1102 and 50, 1 with 5102 and 01.
        nota.ind_oper = operacao;
        a.run.Reg_C100 = {nota};
        TReg_C170 it;
        it.COD_ITEM = QStringLiteral("1");
        it.CFOP = operacao == 0 ? QStringLiteral("1102") : QStringLiteral("5102");
        it.CST_PIS = it.CST_COFINS = operacao == 0 ? QStringLiteral("50") : QStringLiteral("01");
        it.VL_ITEM = m(100);
        a.run.Reg_C170 = {it};
        a.blocos.Gera_BlocoC();
        const auto &c100 = *a.sped.Bloco_C().RegistroC001()->RegistroC010.Items(0)->RegistroC100.Items(0);
        ASSERT_EQ(c100.RegistroC170.Count(), 1);
        EXPECT_EQ(c100.RegistroC170.Items(0)->CST_IPI, esperado) << operacao;
    }
}

// A returned item takes back, in its quantity's share, the credit of the entry items of its product in the order
// given until its quantity is covered; what no entry covers takes the return's own PIS/COFINS in the same share and
// names the note. An entry item whose code gave no credit (single-phase PIS, 04 received as 73) takes nothing back.
TEST(BlocosPis, DevolucaoEstornaAParteDasEntradas)
{
    ArquivoPis a;
    ProdutoSped p;
    p.codigo = p.cod_item = QStringLiteral("00000000000001");
    p.cstpis = QStringLiteral("01");
    p.cst = QStringLiteral("00");
    p.cred_icms = QStringLiteral("1");
    // The run must know the product, under the same cod_item that the returned item carries below.
    a.run.cds1.acrescenta(p);
    const auto entrada = [](const char *cstPis, double qtd, double base)
    {
        ItemEntrada e;
        // Key and item number tie the entry to the return; they must equal the "N1" and "001" of
        // devolvido, or the entry would cover nothing.
        e.chaveDevolucao = QStringLiteral("N1");
        e.itemDevolucao = QStringLiteral("001");
        e.modelo = QStringLiteral("55");
        e.cst = QStringLiteral("00");
        e.cfop = QStringLiteral("5102");
        e.cstPis = QString::fromLatin1(cstPis);
        e.QTD = m(qtd);
        e.VL_BC_PIS = e.VL_BC_COFINS = m(base);
        e.ALIQ_PIS = m(1.65);
        e.ALIQ_COFINS = m(7.6);
        return e;
    };
    // Filled by position, so the order of the fields matters: after the product code come the
    // date, the returned quantity 15 and the return's own PIS 9.99 and COFINS 40.
    const ItemDevolvido devolvido{QStringLiteral("N1"), QStringLiteral("000000010"), QStringLiteral("001"),
                                  QStringLiteral("001"), p.cod_item, QDate(2025, 3, 20), m(15), m(9.99), m(40)};
    const struct
    {
        const char *caso;
        QList<ItemEntrada> entradas;
        double pis, cofins;
        // True when part of the quantity finds no entry. "sem credito" is false: its 20 units
        // cover the 15, even though they give nothing back.
        bool achado;
    } casos[] = {
        // 10 of 100,00 and 3 of 36,00 cover 13: 136,00 at the month's rates (2,24; 10,33), the other 2 of 15 at the
        // return's own values (1,33; 5,33)
        {"duas entradas", {entrada("01", 10, 100), entrada("01", 3, 36)}, 3.57, 15.66, true},
        // 20 of 300,00 cover the 15: 225,00
        {"uma entrada", {entrada("01", 20, 300)}, 3.71, 17.10, false},
        {"sem credito", {entrada("04", 20, 300)}, 0, 0, false},
        {"sem entrada", {}, 9.99, 40, true},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        const Estornos e = estornosDasDevolucoes({devolvido}, c.entradas, a.run);
        if (c.pis == 0)
        {
            EXPECT_TRUE(e.notas.isEmpty());
        }
        else
        {
            ASSERT_EQ(e.notas.size(), 1);
            EXPECT_EQ(e.notas[0].NUM_DOC, QStringLiteral("000000010"));
            EXPECT_EQ(e.notas[0].DT_REF, QDate(2025, 3, 20));
            EXPECT_EQ(e.notas[0].VL_PIS, m(c.pis));
            EXPECT_EQ(e.notas[0].VL_COFINS, m(c.cofins));
        }
        EXPECT_EQ(e.achados.size(), c.achado ? 1 : 0);
    }
}
