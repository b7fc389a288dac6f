// The reform groups of the NF-e writer: IBS, CBS and IS of an item, their totals and the identification groups.

#include "NFeXmlWriterNotas.h"
#include "nfe/DOVaDFeUtil.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/DOVaNFe.XmlWriter.h"

#include <functional>
#include <gtest/gtest.h>

using notas::alerta;
using notas::grupo;

namespace
{
// The only item classified for the reform, with 100 of base and the 2026 test rates.
void classificado(TIBSCBS &g, TCSTIBSCBS cst = cst000)
{
    // The code is a parameter because it decides which sub-group the item gets. Passing cstNenhum
    // keeps every other field filled, so a missing group can only come from the code itself.
    g.CST = cst;
    g.cClassTrib = QStringLiteral("000001");
    g.gIBSCBS.vBC = 100;
    g.gIBSCBS.gIBSUF.pIBSUF = 0.1;
    g.gIBSCBS.gIBSUF.vIBSUF = 0.1;
    // Only the state share is set: 0.1% of 100 is 0.10, and the municipal share keeps its zero
    // default, so vIBS equals vIBSUF. The CBS is 0.9% of 100, which is 0.90.
    g.gIBSCBS.vIBS = 0.1;
    g.gIBSCBS.gCBS.pCBS = 0.9;
    g.gIBSCBS.gCBS.vCBS = 0.9;
}

// What the values of classificado() look like once written: rates with four decimals, amounts with
// two, and the municipal group present even when zero. Cases compare whole strings, so a change in
// classificado() must be repeated here. The case ente_sem_redutor also relies on the text ending
// in </gCBS></gIBSCBS>.
const char *const Basico = "<gIBSCBS><vBC>100.00</vBC><gIBSUF><pIBSUF>0.1000</pIBSUF><vIBSUF>0.10</vIBSUF></gIBSUF>"
                           "<gIBSMun><pIBSMun>0.0000</pIBSMun><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>0.10</vIBS>"
                           "<gCBS><pCBS>0.9000</pCBS><vCBS>0.90</vCBS></gCBS></gIBSCBS>";

struct CasoIBSCBS
{
    const char *nome;
    // Receives the note as well as the item's group, because some outcomes depend on the
    // identification: the model, the purpose or the government purchase. The second argument
    // refers to a part of the first, so changes through either reach the written XML.
    std::function<void(TNFe &, TIBSCBS &)> preparar;
    QString esperado; // the IBSCBS element, empty when left out
};

// GoogleTest finds this overload by the namespace of its argument and uses it when reporting a
// case. Without it the report would show the raw bytes of the structure.
void PrintTo(const CasoIBSCBS &c, std::ostream *os)
{
    *os << c.nome;
}

class GrupoIBSCBS : public ::testing::TestWithParam<CasoIBSCBS>
{
};

// Each case starts from a fresh one-item note, changes it through preparar, writes it, and
// compares the item's element character by character. Order, decimals and omitted elements are
// therefore all checked at once.
TEST_P(GrupoIBSCBS, ElementosNaOrdem)
{
    TNFe nfe;
    notas::UmItem(nfe);
    // Must come after UmItem(), since Det[0] has to exist before a reference into it is taken.
    GetParam().preparar(nfe, nfe.Det[0].Imposto.IBSCBS);
    const notas::Escrita e = notas::Escrever(nfe);
    // Qt treats a null and an empty string as equal, so a case with QString() expects no IBSCBS
    // element.
    EXPECT_EQ(grupo(e.xml, QStringLiteral("IBSCBS")), GetParam().esperado);
    // The totals are due exactly when an item wrote its group.
    EXPECT_EQ(e.xml.contains(QStringLiteral("<IBSCBSTot>")), !GetParam().esperado.isEmpty());
}

// Wraps the expected sub-groups in the two codes that open the element. The rest is joined after
// arg() has run, so nothing inside it can be taken for a place marker.
QString ibscbs(const char *cst, const char *classe, const QString &resto = QString())
{
    return QStringLiteral("<IBSCBS><CST>%1</CST><cClassTrib>%2</cClassTrib>")
               .arg(QLatin1String(cst), QLatin1String(classe)) +
           resto + QStringLiteral("</IBSCBS>");
}

// In the cases classificado() comes before the group's own settings, because it overwrites the
// codes and the basic values. The short cases show that the code selects the sub-group: 410 writes
// no gIBSCBS although a base of 100 is filled, and 510 writes it in an NF-e but not when the model
// is 65.
const CasoIBSCBS casosIBSCBS[] = {
    {"sem_cst", [](TNFe &, TIBSCBS &g) { classificado(g, cstNenhum); }, QString()},
    {"sem_classe", [](TNFe &, TIBSCBS &g) { classificado(g), g.cClassTrib.clear(); }, QString()},
    {"integral", [](TNFe &, TIBSCBS &g) { classificado(g); }, ibscbs("000", "000001", QLatin1String(Basico))},
    {"imune", [](TNFe &, TIBSCBS &g) { classificado(g, cst410); }, ibscbs("410", "000001")},
    {"nfce_510", [](TNFe &n, TIBSCBS &g) { n.Ide.modelo = 65, classificado(g, cst510); }, ibscbs("510", "000001")},
    {"nfe_510", [](TNFe &, TIBSCBS &g) { classificado(g, cst510); }, ibscbs("510", "000001", QLatin1String(Basico))},
    {"doacao", [](TNFe &, TIBSCBS &g) { classificado(g, cst410), g.indDoacao = tieSim; },
     ibscbs("410", "000001", QStringLiteral("<indDoacao>1</indDoacao>"))},
    {"nao_doacao", [](TNFe &, TIBSCBS &g) { classificado(g, cst410), g.indDoacao = tieNao; }, ibscbs("410", "000001")},
    {"compra_governamental",
     [](TNFe &n, TIBSCBS &g)
     {
         n.Ide.gCompraGov.tpEnteGov = tcgMunicipios;
         // Together with the body type, the reducer makes a gRed group appear under the state,
         // municipal and CBS parts. Its contents are not taken from here: pRedutor is 5, yet
         // pRedAliq and pAliqEfet come out as 0.0000 because the item's own reduction fields were
         // left at zero.
         n.Ide.gCompraGov.pRedutor = 5;
         classificado(g);
         // Rate and amount in pairs, for the state, the municipality and the CBS. The middle pair
         // is zero and is still written.
         g.gIBSCBS.gTribCompraGov = {0.1, 0.1, 0, 0, 0.9, 0.9};
     },
     ibscbs("000", "000001",
            QStringLiteral("<gIBSCBS><vBC>100.00</vBC><gIBSUF><pIBSUF>0.1000</pIBSUF><gRed><pRedAliq>0.0000</pRedAliq>"
                           "<pAliqEfet>0.0000</pAliqEfet></gRed><vIBSUF>0.10</vIBSUF></gIBSUF><gIBSMun><pIBSMun>0.0000"
                           "</pIBSMun><gRed><pRedAliq>0.0000</pRedAliq><pAliqEfet>0.0000</pAliqEfet></gRed><vIBSMun>"
                           "0.00</vIBSMun></gIBSMun><vIBS>0.10</vIBS><gCBS><pCBS>0.9000</pCBS><gRed><pRedAliq>0.0000"
                           "</pRedAliq><pAliqEfet>0.0000</pAliqEfet></gRed><vCBS>0.90</vCBS></gCBS><gTribCompraGov>"
                           "<pAliqIBSUF>0.1000</pAliqIBSUF><vTribIBSUF>0.10</vTribIBSUF><pAliqIBSMun>0.0000"
                           "</pAliqIBSMun><vTribIBSMun>0.00</vTribIBSMun><pAliqCBS>0.9000</pAliqCBS><vTribCBS>0.90"
                           "</vTribCBS></gTribCompraGov></gIBSCBS>"))},
    // The body type alone, without a reducer, still asks for the government purchase values.
    {"ente_sem_redutor",
     [](TNFe &n, TIBSCBS &g)
     {
         n.Ide.gCompraGov.tpEnteGov = tcgUniao;
         classificado(g);
         // One rate is enough to tell this group from an empty one; the other five values are
         // written as zeros. With no reducer there are no gRed groups, so the expected text is the
         // basic one with gTribCompraGov inserted after gCBS.
         g.gIBSCBS.gTribCompraGov.pAliqIBSUF = 0.1;
     },
     ibscbs("000", "000001",
            QString::fromLatin1(Basico).replace(
                QStringLiteral("</gCBS></gIBSCBS>"),
                QStringLiteral("</gCBS><gTribCompraGov><pAliqIBSUF>0.1000</pAliqIBSUF><vTribIBSUF>0.00"
                               "</vTribIBSUF><pAliqIBSMun>0.0000</pAliqIBSMun><vTribIBSMun>0.00</vTribIBSMun>"
                               "<pAliqCBS>0.0000</pAliqCBS><vTribCBS>0.00</vTribCBS></gTribCompraGov>"
                               "</gIBSCBS>")))},
    {"diferimento_devolucao_regular",
     [](TNFe &, TIBSCBS &g)
     {
         classificado(g, cst510);
         // The deferral goes only into the state part and the refund only into the municipal part,
         // which shows that each part decides on its own groups. vIBSUF stays at 0.10: the
         // deferred 0.01 is not subtracted by the writer.
         g.gIBSCBS.gIBSUF.gDif = {10, 0.01};
         // The first member is left at zero and does not appear; only the refunded amount of 0.05
         // is written.
         g.gIBSCBS.gIBSMun.gDevTrib = {0, 0.05};
         g.gIBSCBS.gCBS.gALCZFMCBS = {tpALCZFMCBSOpInd, QStringLiteral("12345678"), 0.9, 0.9};
         // The regular taxation has its own code and class, then rate and amount pairs for state,
         // municipality and CBS. It is written last inside gIBSCBS, after the CBS group.
         g.gIBSCBS.gTribRegular = {cst000, QStringLiteral("000001"), 0.1, 0.1, 0, 0, 0.9, 0.9};
     },
     ibscbs("510", "000001",
            QStringLiteral("<gIBSCBS><vBC>100.00</vBC><gIBSUF><pIBSUF>0.1000</pIBSUF><gDif><pDif>10.0000</pDif>"
                           "<vDif>0.01</vDif></gDif><vIBSUF>0.10</vIBSUF></gIBSUF><gIBSMun><pIBSMun>0.0000</pIBSMun>"
                           "<gDevTrib><vDevTrib>0.05</vDevTrib></gDevTrib><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>0.10"
                           "</vIBS><gCBS><pCBS>0.9000</pCBS><gALCZFMCBS><tpALCZFMCBS>2</tpALCZFMCBS><nProcSuframa>"
                           "12345678</nProcSuframa><pAliqEfetRegCBS>0.9000</pAliqEfetRegCBS><vTribRegCBS>0.90"
                           "</vTribRegCBS></gALCZFMCBS><vCBS>0.90</vCBS></gCBS><gTribRegular><CSTReg>000</CSTReg>"
                           "<cClassTribReg>000001</cClassTribReg><pAliqEfetRegIBSUF>0.1000</pAliqEfetRegIBSUF>"
                           "<vTribRegIBSUF>0.10</vTribRegIBSUF><pAliqEfetRegIBSMun>0.0000</pAliqEfetRegIBSMun>"
                           "<vTribRegIBSMun>0.00</vTribRegIBSMun><pAliqEfetRegCBS>0.9000</pAliqEfetRegCBS>"
                           "<vTribRegCBS>0.90</vTribRegCBS></gTribRegular></gIBSCBS>"))},
    {"perda_em_estoque",
     [](TNFe &n, TIBSCBS &g)
     {
         n.Ide.finNFe = fnDebito;
         // A debit note for stock loss gets the credit reversal group even with both amounts at
         // zero. On an ordinary note a non-zero amount is what brings it in, as the case estorno
         // shows.
         n.Ide.tpNFDebito = tdPerdaEmEstoque;
         classificado(g, cst410);
     },
     ibscbs("410", "000001",
            QStringLiteral("<gEstornoCred><vIBSEstCred>0.00</vIBSEstCred><vCBSEstCred>0.00</vCBSEstCred>"
                           "</gEstornoCred>"))},
    {"perda_em_estoque_nfce",
     [](TNFe &n, TIBSCBS &g)
     {
         // Same purpose and debit type as the case before, but model 65 suppresses the reversal
         // group.
         n.Ide.modelo = 65;
         n.Ide.finNFe = fnDebito;
         n.Ide.tpNFDebito = tdPerdaEmEstoque;
         classificado(g, cst410);
     },
     ibscbs("410", "000001")},
    {"estorno",
     [](TNFe &, TIBSCBS &g)
     {
         classificado(g, cst410);
         // One non-zero amount writes the whole group, with the IBS side as 0.00.
         g.gEstornoCred.vCBSEstCred = 2.5;
     },
     ibscbs("410", "000001",
            QStringLiteral("<gEstornoCred><vIBSEstCred>0.00</vIBSEstCred><vCBSEstCred>2.50</vCBSEstCred>"
                           "</gEstornoCred>"))},
    // A suspended presumed credit replaces the ordinary one; a zero rate leaves its group out.
    {"credito_presumido",
     [](TNFe &, TIBSCBS &g)
     {
         classificado(g, cst410);
         // After the base and the credit code come the IBS and CBS credits, each as rate, amount
         // and suspended amount. For the IBS, the suspended 2 is written and the ordinary 10 is
         // dropped. For the CBS, the amount of 3 is lost because its rate is zero.
         g.gCredPresOper = {100, cp01, {5, 10, 2}, {0, 3, 0}};
         // A credit type with no amount and no period does not produce gCredPresIBSZFM.
         g.gCredPresIBSZFM.tpCredPresIBSZFM = tcpBensCapital;
     },
     ibscbs("410", "000001",
            QStringLiteral("<gCredPresOper><vBCCredPres>100.00</vBCCredPres><cCredPres>01</cCredPres><gIBSCredPres>"
                           "<pCredPres>5.0000</pCredPres><vCredPresCondSus>2.00</vCredPresCondSus></gIBSCredPres>"
                           "</gCredPresOper>"))},
    {"credito_zfm",
     [](TNFe &, TIBSCBS &g)
     {
         classificado(g, cst410);
         // Only year and month reach the XML, so 15 March 2026 becomes 2026-03. The empty QTime
         // gives midnight, which keeps the date valid.
         g.gCredPresIBSZFM = {QDateTime(QDate(2026, 3, 15), QTime()), tcpBensCapital, 7.5};
     },
     ibscbs("410", "000001",
            QStringLiteral("<gCredPresIBSZFM><competApur>2026-03</competApur><tpCredPresIBSZFM>2</tpCredPresIBSZFM>"
                           "<vCredPresIBSZFM>7.50</vCredPresIBSZFM></gCredPresIBSZFM>"))},
    {"credito_nfce",
     [](TNFe &n, TIBSCBS &g)
     {
         n.Ide.modelo = 65;
         classificado(g, cst410);
         // The IBS credit has a rate and an amount, so it is the model 65 that keeps the group
         // out.
         g.gCredPresOper = {100, cp01, {5, 10, 0}, {}};
     },
     ibscbs("410", "000001")},
    // Single phase: ad rem wins over ad valorem; the biofuel difference alone makes no group.
    {"monofasico",
     [](TNFe &, TIBSCBS &g)
     {
         // Code 620 selects the single phase group, so the ordinary gIBSCBS values filled by
         // classificado() are not written.
         classificado(g, cst620);
         TgIBSCBSMono &mono = g.gIBSCBSMono;
         mono.gIBSMonoAdRem.gMonoPadrao = {100, 0.05, 5};
         mono.gIBSMonoAdRem.gpBioDiferenca = {10, 0.5};
         // This base of 500 must vanish from the output, because the IBS already has ad rem
         // values. The CBS has only ad valorem values and is written in that form: the choice is
         // made for each tax separately.
         mono.gIBSMonoAdValorem.gMonoPadrao.vBCMono = 500;
         mono.gCBSMonoAdValorem.gMonoReten = {300, 0.9, 2.7};
         mono.vTotIBSMonoItem = 5;
         mono.vTotCBSMonoItem = 2.7;
     },
     ibscbs("620", "000001",
            QStringLiteral("<gIBSCBSMono><gIBSMonoAdRem><gMonoPadrao><qBCMono>100.0000</qBCMono><adRemIBS>0.0500"
                           "</adRemIBS><vIBSMono>5.00</vIBSMono></gMonoPadrao><gpBioDiferenca><qBCBioComb>10.0000"
                           "</qBCBioComb><vIBSDiferenca>0.50</vIBSDiferenca></gpBioDiferenca></gIBSMonoAdRem>"
                           "<gCBSMonoAdValorem><gMonoReten><vBCMonoReten>300.00</vBCMonoReten><pAliqMonoReten>0.9000"
                           "</pAliqMonoReten><vCBSMonoReten>2.70</vCBSMonoReten></gMonoReten></gCBSMonoAdValorem>"
                           "<vTotIBSMonoItem>5.00</vTotIBSMonoItem><vTotCBSMonoItem>2.70</vTotCBSMonoItem>"
                           "</gIBSCBSMono>"))},
    // A deferral has no place in the separate groups, so the single groups of the 2025 layout are written.
    {"monofasico_diferido_em_grupos_unicos",
     [](TNFe &, TIBSCBS &g)
     {
         classificado(g, cst620);
         TgIBSCBSMono &mono = g.gIBSCBSMono;
         mono.gIBSMonoAdRem.gMonoPadrao = {100, 0.05, 5};
         // The single group writes the quantity once and puts both taxes beside it: 100 x 0.05 is
         // 5.00 of IBS and 100 x 0.2 is 20.00 of CBS.
         mono.gCBSMonoAdRem.gMonoPadrao = {100, 0.2, 20};
         // Rate and amount for the IBS, then for the CBS. Deferring 10% of the IBS of 5 gives
         // 0.50, which is why the item total set below is 4.5. The CBS pair is zero but is written
         // with the group.
         mono.gMonoDif = {10, 0.5, 0, 0};
         mono.vTotIBSMonoItem = 4.5;
         mono.vTotCBSMonoItem = 20;
     },
     ibscbs("620", "000001",
            QStringLiteral("<gIBSCBSMono><gMonoPadrao><qBCMono>100.0000</qBCMono><adRemIBS>0.0500</adRemIBS>"
                           "<adRemCBS>0.2000</adRemCBS><vIBSMono>5.00</vIBSMono><vCBSMono>20.00</vCBSMono>"
                           "</gMonoPadrao><gMonoDif><pDifIBS>10.0000</pDifIBS><vIBSMonoDif>0.50</vIBSMonoDif>"
                           "<pDifCBS>0.0000</pDifCBS><vCBSMonoDif>0.00</vCBSMonoDif></gMonoDif>"
                           "<vTotIBSMonoItem>4.50</vTotIBSMonoItem><vTotCBSMonoItem>20.00</vTotCBSMonoItem>"
                           "</gIBSCBSMono>"))},
    {"monofasico_so_biocombustivel",
     [](TNFe &, TIBSCBS &g)
     {
         classificado(g, cst620);
         g.gIBSCBSMono.gCBSMonoAdRem.gpBioDiferenca = {10, 0.5};
     },
     ibscbs("620", "000001")},
    {"transferencia_de_credito",
     [](TNFe &, TIBSCBS &g) {
         classificado(g, cst800), g.gTransfCred = {1.5, 13.5};
     },
     ibscbs("800", "000001", QStringLiteral("<gTransfCred><vIBS>1.50</vIBS><vCBS>13.50</vCBS></gTransfCred>"))},
    {"ajuste_de_competencia",
     [](TNFe &, TIBSCBS &g)
     {
         classificado(g, cst811);
         g.gAjusteCompet = {QDateTime(QDate(2026, 3, 15), QTime()), 1, 9};
     },
     ibscbs("811", "000001",
            QStringLiteral("<gAjusteCompet><competApur>2026-03</competApur><vIBS>1.00</vIBS><vCBS>9.00</vCBS>"
                           "</gAjusteCompet>"))},
};

// The case name becomes part of the test name, so it must be unique in the table and hold only
// letters, digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Writer, GrupoIBSCBS, ::testing::ValuesIn(casosIBSCBS),
                         [](const auto &info) { return std::string(info.param.nome); });

// The selective tax, as the item frame asks for it.
TEST(NFeXmlWriterIBSCBS, SelectiveTaxCarriesItsValuesOnlyWhenGiven)
{
    TNFe nfe;
    notas::UmItem(nfe);
    TNFeXmlWriter writer(nfe);
    // Calls the group method directly, without the conditions the item frame puts around it; those
    // are checked at the end of the test.
    const auto is = [&](const TgIS &g) { return TDOVaXmlDocument::toString(writer.Gerar_ISel(g)); };
    TgIS g{QStringLiteral("000"), QStringLiteral("000001"), 0, 0, 0, QString(), 0, 0};
    EXPECT_EQ(is(g), QStringLiteral("<IS><CSTIS>000</CSTIS><cClassTribIS>000001</cClassTribIS></IS>"));
    // A single non-zero amount brings in base, rate and value together, zeros included. The
    // specific rate and its unit stay out until they are filled.
    g.vIS = 1;
    EXPECT_EQ(is(g), QStringLiteral("<IS><CSTIS>000</CSTIS><cClassTribIS>000001</cClassTribIS><vBCIS>0.00</vBCIS>"
                                    "<pIS>0.00</pIS><vIS>1.00</vIS></IS>"));
    g.uTrib = QStringLiteral("LT");
    g.adRemIS = 0.25;
    EXPECT_EQ(is(g), QStringLiteral("<IS><CSTIS>000</CSTIS><cClassTribIS>000001</cClassTribIS><vBCIS>0.00</vBCIS>"
                                    "<pIS>0.00</pIS><adRemIS>0.2500</adRemIS><uTrib>LT</uTrib><vIS>1.00</vIS></IS>"));
    // Without a base the frame leaves the group out.
    nfe.Det[0].Imposto.ISel = g;
    EXPECT_FALSE(notas::Escrever(nfe).xml.contains(QStringLiteral("<IS>")));
    // The tax value was already 1 while the group was missing, so the base alone decides. Once
    // present, the group follows COFINS directly.
    nfe.Det[0].Imposto.ISel.vBCIS = 10;
    EXPECT_TRUE(notas::Escrever(nfe).xml.contains(QStringLiteral("</COFINS><IS><CSTIS>000</CSTIS>")));
}

TEST(NFeXmlWriterIBSCBS, TotalsAreTakenAsFilledAndOnlyWhenDue)
{
    TNFe nfe;
    notas::UmItem(nfe);
    TIBSCBSTot &tot = nfe.Total.IBSCBSTot;
    // A filled total is not enough: with no classified item the group is left out.
    tot.vBCIBSCBS = 100;
    EXPECT_FALSE(notas::Escrever(nfe).xml.contains(QStringLiteral("IBSCBSTot")));

    classificado(nfe.Det[0].Imposto.IBSCBS, cst410);
    // The opposite case: the item wrote its group, so the total is due even with a zero base. The
    // IBS, CBS, single phase and reversal parts are all zero and disappear.
    tot.vBCIBSCBS = 0;
    EXPECT_EQ(grupo(notas::Escrever(nfe).xml, QStringLiteral("IBSCBSTot")),
              QStringLiteral("<IBSCBSTot><vBCIBSCBS>0.00</vBCIBSCBS></IBSCBSTot>"));

    // One amount in each part is enough to write that part in full. The municipal refund of 0.05,
    // for example, also brings in the state group with zeros.
    tot.gIBS.gIBSMunTot.vDevTrib = 0.05;
    tot.gCBS.vCBS = 0.9;
    tot.gMono.vCBSMonoRet = 1;
    // No item carries a credit reversal, yet the amount is written and no alert is raised: the
    // totals come from the note as filled and are not summed from the items.
    tot.gEstornoCred.vIBSEstCred = 150000;
    nfe.Total.ISTot.vIS = 0.01;
    const notas::Escrita e = notas::Escrever(nfe);
    EXPECT_EQ(grupo(e.xml, QStringLiteral("total")).section(QStringLiteral("</ICMSTot>"), 1),
              QStringLiteral(
                  "<ISTot><vIS>0.01</vIS></ISTot><IBSCBSTot><vBCIBSCBS>0.00</vBCIBSCBS><gIBS><gIBSUF><vDif>0.00</vDif>"
                  "<vDevTrib>0.00</vDevTrib><vIBSUF>0.00</vIBSUF></gIBSUF><gIBSMun><vDif>0.00</vDif><vDevTrib>0.05"
                  "</vDevTrib><vIBSMun>0.00</vIBSMun></gIBSMun><vIBS>0.00</vIBS><vCredPres>0.00</vCredPres>"
                  "<vCredPresCondSus>0.00</vCredPresCondSus></gIBS><gCBS><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib>"
                  "<vCBS>0.90</vCBS><vCredPres>0.00</vCredPres><vCredPresCondSus>0.00</vCredPresCondSus></gCBS>"
                  "<gMono><vIBSMono>0.00</vIBSMono><vCBSMono>0.00</vCBSMono><vIBSMonoReten>0.00</vIBSMonoReten>"
                  "<vCBSMonoReten>0.00</vCBSMonoReten><vIBSMonoRet>0.00</vIBSMonoRet><vCBSMonoRet>1.00</vCBSMonoRet>"
                  "</gMono><gEstornoCred><vIBSEstCred>150000.00</vIBSEstCred><vCBSEstCred>0.00</vCBSEstCred>"
                  "</gEstornoCred></IBSCBSTot></total>"));
    EXPECT_EQ(e.alertas, QStringList());

    // One writer, run again on a note whose items lost their classification, writes no totals.
    TNFeXmlWriter writer(nfe);
    // Two runs on the same writer check that what the first run learned about the items does not
    // leak into the second. The change made to nfe in between is seen, so the writer reads the
    // caller's note, which has to outlive it.
    writer.GerarXml();
    EXPECT_TRUE(writer.Document().toString().contains(QStringLiteral("<IBSCBSTot>")));
    nfe.Det[0].Imposto.IBSCBS.CST = cstNenhum;
    writer.GerarXml();
    EXPECT_FALSE(writer.Document().toString().contains(QStringLiteral("<IBSCBSTot>")));
}

TEST(NFeXmlWriterIBSCBS, GovernmentPurchaseAndAdvancePaymentInTheIdentification)
{
    TNFe nfe;
    notas::UmItem(nfe);
    // Built by the utility so that the check digit is right; the test expects no alerts, and a
    // wrong digit would raise one.
    const QString chave = DOVaDFeUtil::GerarChaveAcesso(35, QDateTime(QDate(2026, 1, 5), QTime()),
                                                        QStringLiteral("12345678000195"), 1, 9, 1, 11223344, 55);
    TgCompraGov &gov = nfe.Ide.gCompraGov;
    gov.tpEnteGov = tcgEstados;
    gov.tpOperGov = togFornecimento;
    gov.refDFeAnt.New().refDFeChave = chave;
    EXPECT_FALSE(notas::Escrever(nfe).xml.contains(QStringLiteral("gCompraGov")));
    // Body type, operation and reference were already filled when the group was missing. The
    // reducer is what brings it in.
    gov.pRedutor = 12.5;
    // Exactly the limit of 99 references. All hold the same key, and the empty alert list below
    // shows that repetition is not reported.
    for (int i = 0; i < 99; ++i)
        nfe.Ide.gPagAntecipado.refNFe.New().refDFEChave = chave;
    notas::Escrita e = notas::Escrever(nfe);
    EXPECT_TRUE(grupo(e.xml, QStringLiteral("ide"))
                    .endsWith(QStringLiteral("<gCompraGov><tpEnteGov>2</tpEnteGov><pRedutor>12.5000</pRedutor>"
                                             "<tpOperGov>1</tpOperGov><refDFeAnt>%1</refDFeAnt></gCompraGov>"
                                             "<gPagAntecipado><refNFe>%1</refNFe>")
                                  .arg(chave)
                                  .append(QStringLiteral("<refNFe>%1</refNFe>").arg(chave).repeated(98))
                                  .append(QStringLiteral("</gPagAntecipado></ide>"))));
    EXPECT_EQ(e.alertas, QStringList());

    // One past the limit: all 100 references are still written and the excess only raises an
    // alert, so nothing is cut from the document.
    nfe.Ide.gPagAntecipado.refNFe.New().refDFEChave = chave;
    e = notas::Escrever(nfe);
    EXPECT_EQ(e.xml.count(QStringLiteral("<refNFe>")), 100);
    EXPECT_EQ(e.alertas, QStringList{notas::ocorrencias("BB02", "refNFe", "NFe Referenciada", 99)});
}

TEST(NFeXmlWriterIBSCBS, ReferencedDocumentOfAnItem)
{
    TNFe nfe;
    notas::UmItem(nfe);
    TDFeReferenciado &ref = nfe.Det[0].DFeReferenciado;
    // A key made only of blanks counts as empty, and the item number alone does not bring the
    // group in.
    ref.chaveAcesso = QStringLiteral("  ");
    ref.nItem = 12;
    EXPECT_FALSE(notas::Escrever(nfe).xml.contains(QStringLiteral("DFeReferenciado")));

    // A deliberate negative: the key's check digit is wrong (0 is right).
    ref.chaveAcesso = QStringLiteral("35260112345678000195550010000000091112233441");
    // A zero item number is left out, so the group holds just the key. The bad key is written
    // unchanged and reported in the alerts.
    ref.nItem = 0;
    notas::Escrita e = notas::Escrever(nfe);
    EXPECT_TRUE(e.xml.contains(QStringLiteral("</imposto><DFeReferenciado><chaveAcesso>%1</chaveAcesso>"
                                              "</DFeReferenciado></det>")
                                   .arg(ref.chaveAcesso)));
    EXPECT_EQ(e.alertas,
              QStringList{alerta("VB02", "chaveAcesso", "Chave de acesso do DF-e referenciado", "Conteúdo inválido")});
    ref.nItem = 12;
    EXPECT_TRUE(notas::Escrever(nfe).xml.contains(QStringLiteral("</chaveAcesso><nItem>12</nItem>")));
}

// The writer serves other fiscal documents of the family too; the model decides the item sub-group.
class EscritorDeOutroModelo : public TNFeXmlWriter
{
public:
    using TNFeXmlWriter::TNFeXmlWriter;
    // Sets the inherited field directly, so the group methods can be called one by one for a model
    // without generating a whole document.
    void Modelo(TModelosDFe m) { FModelosDFe = m; }
};

TEST(NFeXmlWriterIBSCBS, OtherModelsChooseTheirSubGroups)
{
    TNFe nfe;
    EscritorDeOutroModelo w(nfe);
    TIBSCBS g;
    classificado(g, cst200);
    g.indDoacao = tieSim;
    // This amount and the deferral below are filled for every model, so a difference between the
    // texts comes from the model or the code, not from the data.
    g.gIBSCBS.vOperacIndiv = 1;
    g.gIBSCBS.gIBSUF.gDif.pDif = 10;
    const auto texto = [&](TModelosDFe m)
    {
        // The model must be set before each call, and it stays set afterwards. The group is
        // captured by reference, so the later change of its code is seen here too.
        w.Modelo(m);
        return TDOVaXmlDocument::toString(w.Gerar_IBSCBS(g));
    };
    // This model writes the individual operation values ahead of the base, and leaves out the
    // donation mark, the deferral and vIBS although all three are filled.
    EXPECT_EQ(texto(mdfNFeABI),
              QStringLiteral("<IBSCBS><CST>200</CST><cClassTrib>000001</cClassTrib><gIBSCBS><vOperacIndiv>1.00"
                             "</vOperacIndiv><vTornaIndiv>0.00</vTornaIndiv><vRedAjusteIndiv>0.00</vRedAjusteIndiv>"
                             "<vRedSocialIndiv>0.00</vRedSocialIndiv><vBC>100.00</vBC><gIBSUF><pIBSUF>0.1000"
                             "</pIBSUF><vIBSUF>0.10</vIBSUF></gIBSUF><gIBSMun><pIBSMun>0.0000</pIBSMun><vIBSMun>0.00"
                             "</vIBSMun></gIBSMun><gCBS><pCBS>0.9000</pCBS><vCBS>0.90</vCBS></gCBS></gIBSCBS>"
                             "</IBSCBS>"));
    EXPECT_TRUE(texto(mdfBPeTM).contains(QStringLiteral("<indDoacao>1</indDoacao><gIBSCBS><vBC>100.00</vBC>")));
    EXPECT_TRUE(texto(mdfNFCom).contains(QStringLiteral("<gIBSCBS>")));
    // Code 200 gave the sub-group to the two models before this one, but not to these two. Code
    // 222 below likewise separates CTeOS from CTe.
    EXPECT_FALSE(texto(mdfNFAg).contains(QStringLiteral("<gIBSCBS>")));
    EXPECT_FALSE(texto(mdfGTVe).contains(QStringLiteral("<gIBSCBS>")));
    g.CST = cst222;
    EXPECT_TRUE(texto(mdfCTeOS).contains(QStringLiteral("<gIBSCBS>")));
    EXPECT_FALSE(texto(mdfCTe).contains(QStringLiteral("<gIBSCBS>")));

    // The IBS and CBS totals carry presumed credits only for NF-e and NFC-e.
    TgCBS cbs;
    // The calls from here on run under mdfCTe, the model left by the last call of texto(). Moving
    // them or adding a call in between may change what they write.
    cbs.vCBS = 1;
    EXPECT_EQ(TDOVaXmlDocument::toString(w.Gerar_gCBSTot(cbs)),
              QStringLiteral("<gCBS><vDif>0.00</vDif><vDevTrib>0.00</vDevTrib><vCBS>1.00</vCBS></gCBS>"));

    TpgtoVinc vinculo;
    // An empty list gives a null node and an alert instead of an empty element. The exact
    // comparison below also shows that no earlier call on this writer had raised an alert.
    EXPECT_TRUE(w.Gerar_pgtoVinc(vinculo, QStringLiteral("pgtoVinc"), QStringLiteral("pgto")).isNull());
    EXPECT_EQ(w.ListaDeAlertas,
              QStringList{QStringLiteral("TAG:%TAGNIVEL% ID:#42/pgto() - Número de ocorrências menor que o mínimo "
                                         "permitido - Mínimo 1.")});
    // Punctuation is removed from both registrations: 12.345.678/0001-95 becomes 12345678000195
    // and 1234.5678 becomes 12345678. The payment number and the transaction become attributes.
    vinculo.pgto.New() = {QStringLiteral("03"), QStringLiteral("12.345.678/0001-95"), QStringLiteral("1234.5678"), 1,
                          QStringLiteral("TX-1")};
    EXPECT_EQ(TDOVaXmlDocument::toString(w.Gerar_pgtoVinc(vinculo, QStringLiteral("pgtoVinc"), QStringLiteral("pgto"))),
              QStringLiteral("<pgtoVinc><pgto nPag=\"1\" idTransacao=\"TX-1\"><tpMeioPgto>03</tpMeioPgto><CNPJReceb>"
                             "12345678000195</CNPJReceb><CNPJBasePSP>12345678</CNPJBasePSP></pgto></pgtoVinc>"));

    TgPagAntecipado antecipado;
    // Under this model the key is written as chDFePagAnt, where the NF-e test above gets refNFe.
    // The key only has to fill 44 digits, as alerts are not checked here.
    antecipado.refNFe.New().refDFEChave = QStringLiteral("3").repeated(44);
    EXPECT_EQ(TDOVaXmlDocument::toString(w.Gerar_gPagAntecipadoIde(antecipado)),
              QStringLiteral("<gPagAntecipado><chDFePagAnt>%1</chDFePagAnt></gPagAntecipado>")
                  .arg(QStringLiteral("3").repeated(44)));
}
} // namespace
