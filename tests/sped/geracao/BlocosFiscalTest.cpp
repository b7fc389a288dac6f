/*
 * The tests fill a run by hand, call the generators of BlocosFiscal and read the result back from
 * the record tree in the sped object, so no text file is involved. Values go in through run and
 * blocos.loja and come out under Bloco_E, Bloco_H, Bloco_K, Bloco_1 or Bloco_C. Most tests build a
 * fresh fixture per case, which is why they can read Items(0). The block C test keeps one fixture
 * over four notes instead, because it checks totals and observation codes that build up over a
 * run.
 */
#include "sped/execucao/fiscal/BlocosFiscal.h"

#include "sped/efd/DOVaSpedFiscal.h"
#include "sped/geracao/ValorTeste.h"

#include <gtest/gtest.h>

using namespace sped::geracao;

namespace
{
using testsped::m;

struct ArquivoFiscal
{
    ExecucaoFiscal run;
    efd::TDOVaSPEDFiscal sped;
    // Must stay declared after run and sped: members are initialised in declaration order, and
    // this one is built from both.
    BlocosFiscal blocos{run, sped};
    ArquivoFiscal(const QString &uf = QStringLiteral("SP"))
    {
        // The period is given twice, as text to the run and as dates to the record tree. Change
        // both together, and with them the 30 April and 042025 that the tests expect.
        run.pDt_Ini = QStringLiteral("01/04/2025");
        run.pDt_Fim = QStringLiteral("30/04/2025");
        sped.SetDT_INI(QDate(2025, 4, 1));
        sped.SetDT_FIN(QDate(2025, 4, 30));
        blocos.loja.estado = uf;
        blocos.loja.motivoInventario = QStringLiteral("01 Final de Período");
    }
};
} // namespace

// The assessment: the FECP balance is deducted up to a positive balance, so nothing to pay is never below 0;
// only RJ gets the E111 of the deduction.
TEST(BlocosFiscal, BlocoE)
{
    // In the first row 1000 - 400 leaves 600, the FECP 20 - 5 = 15 is deducted and 585 is left to
    // pay. In the last, FECP 25 meets a balance of 10, so 10 is deducted and 0 is due. In
    // "credor", 300 - 500 shows as balance 0 with 200 carried forward. A value of -1 in e111 means
    // that no E111 record is expected.
    const struct
    {
        const char *caso;
        QString uf;
        double deb, cred, fecpDeb, fecpCred;
        double apurado, deducao, recolher, transportar, e111;
    } casos[] = {
        {"RJ", "RJ", 1000, 400, 20, 5, 600, 15, 585, 0, 15},
        {"outro estado", "SP", 1000, 400, 20, 5, 600, 15, 585, 0, -1},
        {"credor", "RJ", 300, 500, 15, 0, 0, 0, 0, 200, -1},
        {"FECP de entrada maior", "RJ", 1000, 400, 5, 20, 600, 0, 600, 0, -1},
        {"FECP acima do saldo", "RJ", 110, 100, 25, 0, 10, 10, 0, 0, 10},
    };
    for (const auto &c : casos)
    {
        ArquivoFiscal a(c.uf);
        // Both FECP totals have to be in the run before the call: the debits are also passed as
        // the last argument, but the credits are not passed at all.
        a.run.pFecpDebitos = m(c.fecpDeb);
        a.run.pFecpCreditos = m(c.fecpCred);
        a.blocos.Gera_Bloco_E(m(c.deb) - m(c.cred), m(c.deb), m(c.cred), a.run.pFecpDebitos);
        const efd::TRegistroE100 &p = *a.sped.Bloco_E().RegistroE001()->RegistroE100.Items(0);
        const efd::TRegistroE110 &e = p.RegistroE110;
        EXPECT_EQ(p.DT_FIN, QDate(2025, 4, 30)) << c.caso;
        EXPECT_EQ(e.VL_TOT_DEBITOS, m(c.deb)) << c.caso;
        EXPECT_EQ(e.VL_TOT_CREDITOS, m(c.cred)) << c.caso;
        EXPECT_EQ(e.VL_SLD_APURADO, m(c.apurado)) << c.caso;
        EXPECT_EQ(e.VL_TOT_DED, m(c.deducao)) << c.caso;
        EXPECT_EQ(e.VL_ICMS_RECOLHER, m(c.recolher)) << c.caso;
        EXPECT_EQ(e.VL_SLD_CREDOR_TRANSPORTAR, m(c.transportar)) << c.caso;
        // ASSERT rather than EXPECT, since Items(0) is read next. A failure here leaves the whole
        // test, so the later cases do not run.
        ASSERT_EQ(e.RegistroE111.Count(), c.e111 < 0 ? 0 : 1) << c.caso;
        if (c.e111 >= 0)
        {
            EXPECT_EQ(e.RegistroE111.Items(0)->COD_AJ_APUR, QStringLiteral("RJ040010"));
            EXPECT_EQ(e.RegistroE111.Items(0)->DESCR_COMPL_AJ, QStringLiteral("Adicional Relativo ao FECP"));
            EXPECT_EQ(e.RegistroE111.Items(0)->VL_AJ_APUR, m(c.e111)) << c.caso;
        }
        // One E116 is expected in all five cases, also where the amount to pay is 0.
        ASSERT_EQ(e.RegistroE116.Count(), 1);
        const efd::TRegistroE116 &o = *e.RegistroE116.Items(0);
        EXPECT_EQ(o.VL_OR, m(c.recolher)) << c.caso;
        // Three text fields are checked as one joined string; its end, 042025, is April 2025.
        EXPECT_EQ(o.COD_OR + o.COD_REC + o.MES_REF, QStringLiteral("0000213042025"));
        EXPECT_EQ(o.DT_VCTO, QDate(2025, 4, 30));
    }
}

// Inventory: every item in H010, only goods and products ("00" to "06", "10") in K200.
TEST(BlocosFiscal, InventarioHK)
{
    ArquivoFiscal a;
    const struct
    {
        const char *tipo;
        // Value is quantity times unit price, 10 + 3 + 6 + 1, which gives the 20 expected in
        // VL_INV. Types "07" and "99" count towards it although K200 leaves them out.
        double qtd, unit, item;
    } itens[] = {{"00", 2, 5, 10}, {"07", 1, 3, 3}, {"10", 4, 1.5, 6}, {"99", 1, 1, 1}};
    for (const auto &i : itens)
    {
        TReg_0200 r;
        r.COD_ITEM = QStringLiteral("IT") + QString::fromLatin1(i.tipo);
        r.UNID_INV = QStringLiteral("UN");
        r.TIPO_ITEM = QString::fromLatin1(i.tipo);
        r.h_QTD = m(i.qtd);
        r.h_VL_UNIT = m(i.unit);
        r.h_VL_ITEM = m(i.item);
        a.run.Reg_0200.append(r);
    }
    // Replaces the reason set by the fixture, so the "05" expected in H005 can come only from
    // here. The code is the two digits that open the text.
    a.blocos.loja.motivoInventario = QStringLiteral("05 Determinação do Fisco");
    a.blocos.Gera_BlocoH();
    a.blocos.Gera_BlocoK();
    const efd::TRegistroH005 &h = *a.sped.Bloco_H().RegistroH001()->RegistroH005.Items(0);
    EXPECT_EQ(h.DT_INV, QDate(2025, 4, 30));
    EXPECT_EQ(h.VL_INV, m(20));
    EXPECT_EQ(h.MOT_INV, efd::StrToMotInv(QStringLiteral("05")));
    ASSERT_EQ(h.RegistroH010.Count(), 4);
    // Index 2 is the third item given, type "10" at 1.5, so this also checks that H010 keeps the
    // order of Reg_0200.
    EXPECT_EQ(h.RegistroH010.Items(2)->VL_UNIT, 1.5);
    const efd::TRegistroK100 &k = *a.sped.Bloco_K().RegistroK001()->RegistroK100.Items(0);
    QStringList k200;
    for (int i = 0; i < k.RegistroK200.Count(); ++i)
        k200 << k.RegistroK200.Items(i)->COD_ITEM + u'/' + QString::number(k.RegistroK200.Items(i)->QTD);
    EXPECT_EQ(k200, (QStringList{"IT00/2", "IT10/4"}));
    EXPECT_EQ(k.RegistroK200.Items(0)->DT_EST, QDate(2025, 4, 30));
}

// GIAF 1 and 3 only for a store in PE.
TEST(BlocosFiscal, Bloco1Giaf)
{
    for (const QString uf : {"PE", "SP"})
    {
        ArquivoFiscal a(uf);
        a.blocos.Gera_Bloco1();
        const efd::TRegistro1010 &r = *a.sped.Bloco_1().Registro1001()->Registro1010.Items(0);
        // A store in PE gives "SSNNN" and one in SP "NNNNN": GIAF 4 stays "N" in both.
        const QString giaf = uf == u"PE" ? QStringLiteral("S") : QStringLiteral("N");
        EXPECT_EQ(r.IND_GIAF1 + r.IND_GIAF3 + r.IND_GIAF4 + r.IND_EXP + r.IND_REST_RESSARC_COMPL_ICMS,
                  giaf + giaf + QStringLiteral("NNN"));
    }
}

// Block C: own documents get no C170, a third party's do; groups above CFOP "4999" are debits; a benefit code
// of more than 5 characters gets one C195 per note and one observation code for the run.
TEST(BlocosFiscal, BlocoCEBeneficios)
{
    // Shared by the four notes on purpose: debits, credits and the observation codes must carry
    // over from note to note.
    ArquivoFiscal a;
    const struct
    {
        const char *emitente, *cfop, *benef;
        double icms;
    } notas[] = {{"0", "5102", "SP800001", 18}, {"1", "1102", "SP800001", 7}, {"1", "4999", "RJ81", 3},
                 {"0", "5405", "SP800002", 1}};
    for (const auto &n : notas)
    {
        // The note list is replaced each time, so a pass handles one note, while its C100 joins
        // those already in the tree.
        a.run.Reg_C100 = {TReg_C100{}};
        a.run.Reg_C100[0].ind_emit = QString::fromLatin1(n.emitente);
        a.run.Reg_C100[0].dt_doc = a.run.Reg_C100[0].dt_e_s = QStringLiteral("10042025");
        TReg_C170 it;
        it.CFOP = QString::fromLatin1(n.cfop);
        it.COD_BENEF = QString::fromLatin1(n.benef);
        it.VL_ICMS = m(n.icms);
        it.IND_MOV = QStringLiteral("0");
        // Two equal items fall into one group, hence one C190 per note, and double the ICMS: (18 +
        // 1) x 2 = 38 of debits and (7 + 3) x 2 = 20 of credits.
        a.run.Reg_C170 = {it, it};
        // Grouping comes before writing, as the C190 records are written from the groups of the
        // current note.
        a.blocos.agrupaC190();
        a.blocos.Gera_BlocoC();
    }
    const auto &c100 = a.sped.Bloco_C().RegistroC001()->RegistroC100;
    ASSERT_EQ(c100.Count(), 4);
    QStringList out;
    for (int i = 0; i < 4; ++i)
    {
        const efd::TRegistroC100 &n = *c100.Items(i);
        out << QStringLiteral("%1 C170 %2 C190 %3 C195 %4")
                   .arg(i)
                   .arg(n.RegistroC170.Count())
                   .arg(n.RegistroC190.Count())
                   .arg(n.RegistroC195.Count() ? n.RegistroC195.Items(0)->COD_OBS : QStringLiteral("-"));
    }
    // Notes 0 and 1 share SP800001 and so observation code 1; "RJ81" has four characters and gets
    // none; SP800002 opens code 2. CFOP "4999" itself still counts as a credit.
    EXPECT_EQ(out, (QStringList{"0 C170 0 C190 1 C195 1", "1 C170 2 C190 1 C195 1", "2 C170 2 C190 1 C195 -",
                                "3 C170 0 C190 1 C195 2"}));
    EXPECT_EQ(a.run.pDebitos, m(38));
    EXPECT_EQ(a.run.pCreditos, m(20));
    ASSERT_EQ(a.blocos.Reg_0460.size(), 2);
    EXPECT_EQ(a.blocos.Reg_0460[1].TEXTO, QStringLiteral("Norma SP800002"));
    EXPECT_EQ(c100.Items(0)->DT_DOC, QDate(2025, 4, 10));
}

// The items go to the file sorted by group key, equal keys in the note's order, as the groups are summed.
TEST(BlocosFiscal, ItensOrdenadosPelaChaveDoGrupo)
{
    const struct
    {
        const char *caso;
        QStringList chaves;
        // In "ciclos" the keys d c a b e a become a a b c d e, taken from places 3, 6, 4, 2, 1, 5.
        // All six items move in a single cycle, which would expose an in-place reordering that
        // loses an item on the way.
        QStringList ordem; // the items' NUM_ITEM in the end
    } casos[] = {
        {"já em ordem", {"a", "a", "b"}, {"1", "2", "3"}},
        {"um item", {"b"}, {"1"}},
        {"invertidos", {"c", "b", "a"}, {"3", "2", "1"}},
        {"iguais na ordem da nota", {"b", "a", "b", "a", "c", "a"}, {"2", "4", "6", "1", "3", "5"}},
        {"ciclos", {"d", "c", "a", "b", "e", "a"}, {"3", "6", "4", "2", "1", "5"}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.caso);
        ArquivoFiscal a;
        a.run.Reg_C170.clear();
        for (qsizetype i = 0; i < c.chaves.size(); ++i)
        {
            TReg_C170 it;
            it.chave190 = c.chaves[i];
            it.NUM_ITEM = QString::number(i + 1);
            // A copy of the key, so the check below can tell whether the other fields moved along
            // with it.
            it.CST_ICMS = c.chaves[i];
            it.VL_ICMS = m(double(i + 1));
            a.run.Reg_C170.append(it);
        }
        // The ICMS values run 1, 2, 3 and so on, so the returned sum must be n(n + 1) / 2, 21 for
        // six items. The call also reorders Reg_C170 in place, which the loop below reads.
        EXPECT_EQ(a.blocos.agrupaC190(), m(double(c.chaves.size() * (c.chaves.size() + 1) / 2)));
        QStringList ordem;
        for (const TReg_C170 &it : std::as_const(a.run.Reg_C170))
        {
            ordem << it.NUM_ITEM;
            EXPECT_EQ(it.CST_ICMS, it.chave190);
        }
        EXPECT_EQ(ordem, c.ordem);
    }
}
