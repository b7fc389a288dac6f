// The item's other taxes, the totals, billing, payment, transport and closing groups of the NF-e writer.

#include "NFeXmlWriterNotas.h"
#include "nfe/DOVaDFeUtil.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/DOVaNFe.XmlWriter.h"

#include <functional>
#include <gtest/gtest.h>

using notas::alerta;
using notas::grupo;
using notas::m;
using notas::ocorrencias;

namespace
{
// A group of the note's only item, or of the note, as written for a change to UmItem.
struct CasoGrupo
{
    // Serves twice: GoogleTest appends it to the test name and PrintTo shows it on failure. Keep
    // it unique in the table and made of letters, digits and underscores, or the suite will not
    // register.
    const char *nome;
    // Runs after UmItem has filled the note and before it is written, so a case can change the
    // header (version, model, print layout) as well as the item.
    std::function<void(TNFe &, TDetCollectionItem &)> preparar;
    // Element name without angle brackets, as grupo expects it. It may be a nested element:
    // ipi_200 asks for IPITrib and so leaves the rest of IPI unchecked.
    const char *tag;
    const char *esperado; // empty: the group is left out
};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the same namespace
// as CasoGrupo. Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const CasoGrupo &c, std::ostream *os)
{
    *os << c.nome;
}

// Holds no state. Each case builds its own note in the test body, so the cases can run in any
// order or alone.
class GruposDoItem : public ::testing::TestWithParam<CasoGrupo>
{
};

// Compares the whole text of the group, so one check covers the order of the elements, their
// number of decimals and the absence of extra ones. A group that is left out compares equal to the
// empty expected text.
TEST_P(GruposDoItem, ElementosNaOrdem)
{
    TNFe nfe;
    notas::UmItem(nfe);
    GetParam().preparar(nfe, nfe.Det[0]);
    EXPECT_EQ(grupo(notas::Escrever(nfe).xml, QString::fromLatin1(GetParam().tag)),
              QString::fromUtf8(GetParam().esperado));
}

// Sets the model and the print layout together. The IPI cases below show that a print layout alone
// can already suppress a group, so a case that needs an NFC-e should call this rather than set one
// of the two.
void nfce(TNFe &nfe)
{
    nfe.Ide.modelo = 65;
    nfe.Ide.tpImp = tiNFCe;
}

// Cases that set no version run on the one UmItem gives, which the names ending in _400 take to be
// 4.00. A change to UmItem's defaults, such as the zeroed taxes or the sale CFOP, therefore shifts
// many expected texts here at once.
const CasoGrupo casosItem[] = {
    // IPI
    {"ipi_nfce", [](TNFe &n, TDetCollectionItem &d) { nfce(n), d.Imposto.IPI.vIPI = m("1"); }, "IPI", ""},
    {"ipi_danfe_simplificado",
     [](TNFe &n, TDetCollectionItem &d) { n.Ide.tpImp = tiSimplificadoTipo2, d.Imposto.IPI.vIPI = m("1"); }, "IPI", ""},
    {"ipi_nao_tributado", [](TNFe &, TDetCollectionItem &d) { d.Imposto.IPI.CST = ipi53; }, "IPI",
     "<IPI><cEnq>999</cEnq><IPINT><CST>53</CST></IPINT></IPI>"},
    {"ipi_vazio", [](TNFe &, TDetCollectionItem &) {}, "IPI", ""},
    {"ipi_so_selo", [](TNFe &, TDetCollectionItem &d) { d.Imposto.IPI.qSelo = 5; }, "IPI",
     "<IPI><qSelo>5</qSelo><cEnq>999</cEnq><IPITrib><CST>00</CST><vBC>0.00</vBC><pIPI>0.0000</pIPI><vIPI>0.00</vIPI>"
     "</IPITrib></IPI>"},
    {"ipi_310",
     [](TNFe &n, TDetCollectionItem &d)
     {
         // The version decides the decimals of the rate: 10 is written as 10.0000 here and as
         // 10.00 in the 2.00 case below.
         n.infNFe.Versao = 3.10;
         // Positional, so the order of the fields in the struct matters. The two empty amounts
         // before the rate are the quantity and the unit value; left at zero, they let the base
         // and rate form be written. The blank strings and the zero seal count produce no element.
         d.Imposto.IPI = {QStringLiteral("ABC"),
                          QString(),
                          QString(),
                          0,
                          QStringLiteral("001"),
                          ipi99,
                          m("100"),
                          Money(),
                          Money(),
                          m("10"),
                          m("10")};
     },
     "IPI",
     "<IPI><clEnq>ABC</clEnq><cEnq>001</cEnq><IPITrib><CST>99</CST><vBC>100.00</vBC><pIPI>10.0000</pIPI>"
     "<vIPI>10.00</vIPI></IPITrib></IPI>"},
    {"ipi_200",
     [](TNFe &n, TDetCollectionItem &d)
     {
         // Only base and rate are given, so the expected text also fixes what the rest falls back
         // to: CST 00 and a vIPI of 0.00. The writer does not work out 10% of 100 by itself.
         n.infNFe.Versao = 2.00;
         d.Imposto.IPI.vBC = m("100");
         d.Imposto.IPI.pIPI = m("10");
     },
     "IPITrib", "<IPITrib><CST>00</CST><vBC>100.00</vBC><pIPI>10.00</pIPI><vIPI>0.00</vIPI></IPITrib>"},
    // II
    {"ii_importacao", [](TNFe &, TDetCollectionItem &d) { d.Prod.CFOP = QStringLiteral("3102"); }, "II",
     "<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>0.00</vII><vIOF>0.00</vIOF></II>"},
    {"ii_venda", [](TNFe &, TDetCollectionItem &) {}, "II", ""},
    {"ii_valores", [](TNFe &, TDetCollectionItem &d) { d.Imposto.II.vII = m("12.345"); }, "II",
     "<II><vBC>0.00</vBC><vDespAdu>0.00</vDespAdu><vII>12.35</vII><vIOF>0.00</vIOF></II>"},
    // PIS and COFINS
    {"pis_nt", [](TNFe &, TDetCollectionItem &d) { d.Imposto.PIS.CST = pis07; }, "PIS",
     "<PIS><PISNT><CST>07</CST></PISNT></PIS>"},
    {"pis_nfce_zerado", [](TNFe &n, TDetCollectionItem &) { nfce(n); }, "PIS", ""},
    {"pis_nfce_nt", [](TNFe &n, TDetCollectionItem &d) { nfce(n), d.Imposto.PIS.CST = pis07; }, "PIS",
     "<PIS><PISNT><CST>07</CST></PISNT></PIS>"},
    {"pis_nfce_outras", [](TNFe &n, TDetCollectionItem &d) { nfce(n), d.Imposto.PIS.CST = pis99; }, "PIS",
     "<PIS><PISOutr><CST>99</CST><vBC>0.00</vBC><pPIS>0.0000</pPIS><vPIS>0.00</vPIS></PISOutr></PIS>"},
    {"pis_quantidade",
     [](TNFe &, TDetCollectionItem &d) { d.Imposto.PIS = {pis03, Money(), Money(), m("1"), m("10"), m("0.1")}; }, "PIS",
     "<PIS><PISQtde><CST>03</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.1000</vAliqProd><vPIS>1.00</vPIS>"
     "</PISQtde></PIS>"},
    {"pis_outras_quantidade",
     [](TNFe &, TDetCollectionItem &d) { d.Imposto.PIS = {pis99, Money(), Money(), Money(), m("10"), m("0.5")}; },
     "PIS",
     "<PIS><PISOutr><CST>99</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.5000</vAliqProd><vPIS>0.00</vPIS>"
     "</PISOutr></PIS>"},
    {"cofins_aliquota_310",
     [](TNFe &n, TDetCollectionItem &d)
     {
         // The CST picks the subgroup: cof02 gives COFINSAliq, while 07 gives the NT form, 03 the
         // quantity form and 99 the Outr form in the PIS cases above. The rate has four decimals
         // and the value two, so the same 7.6 appears as 7.6000 and as 7.60.
         n.infNFe.Versao = 3.10;
         d.Imposto.COFINS.CST = cof02;
         d.Imposto.COFINS.vBC = m("100");
         d.Imposto.COFINS.pCOFINS = m("7.6");
         d.Imposto.COFINS.vCOFINS = m("7.6");
     },
     "COFINS",
     "<COFINS><COFINSAliq><CST>02</CST><vBC>100.00</vBC><pCOFINS>7.6000</pCOFINS><vCOFINS>7.60</vCOFINS>"
     "</COFINSAliq></COFINS>"},
    // ST forms
    {"pisst_so_valor", [](TNFe &, TDetCollectionItem &d) { d.Imposto.PISST.vPIS = m("1"); }, "PISST", ""},
    {"pisst_aliquota_400",
     [](TNFe &, TDetCollectionItem &d)
     { d.Imposto.PISST = {m("100"), m("1.65"), Money(), Money(), m("1.65"), ispPISSTCompoe}; },
     "PISST", "<PISST><vBC>100.00</vBC><pPIS>1.6500</pPIS><vPIS>1.65</vPIS><indSomaPISST>1</indSomaPISST></PISST>"},
    {"pisst_aliquota_310",
     [](TNFe &n, TDetCollectionItem &d)
     {
         // Same data as the case before it, including the indicator. Just the version differs,
         // which shows that indSomaPISST is dropped below 4.00 even when it is set.
         n.infNFe.Versao = 3.10;
         d.Imposto.PISST = {m("100"), m("1.65"), Money(), Money(), m("1.65"), ispPISSTCompoe};
     },
     "PISST", "<PISST><vBC>100.00</vBC><pPIS>1.6500</pPIS><vPIS>1.65</vPIS></PISST>"},
    {"cofinsst_quantidade",
     [](TNFe &, TDetCollectionItem &d)
     { d.Imposto.COFINSST = {Money(), Money(), m("5"), m("0.3"), m("1.5"), iscNenhum}; },
     "COFINSST", "<COFINSST><qBCProd>5.0000</qBCProd><vAliqProd>0.3000</vAliqProd><vCOFINS>1.50</vCOFINS></COFINSST>"},
    // Interstate share and returned tax
    {"icmsufdest_400",
     [](TNFe &, TDetCollectionItem &d)
     { d.Imposto.ICMSUFDest = {m("100"), m("100"), m("2"), m("18"), m("12"), m("100"), m("2"), m("6"), Money()}; },
     "ICMSUFDest",
     "<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><vBCFCPUFDest>100.00</vBCFCPUFDest><pFCPUFDest>2.0000</pFCPUFDest>"
     "<pICMSUFDest>18.0000</pICMSUFDest><pICMSInter>12.00</pICMSInter><pICMSInterPart>100.0000</pICMSInterPart>"
     "<vFCPUFDest>2.00</vFCPUFDest><vICMSUFDest>6.00</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet></ICMSUFDest>"},
    {"icmsufdest_310",
     [](TNFe &n, TDetCollectionItem &d)
     {
         // The amounts agree with each other: 18% less 12% on a base of 100 gives 6.00, of which
         // 40% (2.40) goes to the destination and 60% (3.60) to the origin. The second base is
         // filled in as well, yet 3.10 writes no vBCFCPUFDest.
         n.infNFe.Versao = 3.10;
         d.Imposto.ICMSUFDest = {m("100"), m("100"), m("2"), m("18"), m("12"), m("40"), m("2"), m("2.4"), m("3.6")};
     },
     "ICMSUFDest",
     "<ICMSUFDest><vBCUFDest>100.00</vBCUFDest><pFCPUFDest>2.0000</pFCPUFDest><pICMSUFDest>18.0000</pICMSUFDest>"
     "<pICMSInter>12.00</pICMSInter><pICMSInterPart>40.0000</pICMSInterPart><vFCPUFDest>2.00</vFCPUFDest>"
     "<vICMSUFDest>2.40</vICMSUFDest><vICMSUFRemet>3.60</vICMSUFRemet></ICMSUFDest>"},
    {"icmsufdest_sem_partilha", [](TNFe &, TDetCollectionItem &d) { d.Imposto.ICMSUFDest.vBCUFDest = m("1"); },
     "ICMSUFDest", ""},
    {"devolucao", [](TNFe &, TDetCollectionItem &d) { d.pDevol = m("25"), d.vIPIDevol = m("0.5"); }, "impostoDevol",
     "<impostoDevol><pDevol>25.00</pDevol><IPI><vIPIDevol>0.50</vIPIDevol></IPI></impostoDevol>"},
    {"obs_so_fisco",
     [](TNFe &, TDetCollectionItem &d)
     {
         // A name without a text does not count as an observation, so obsCont is left out while
         // obsFisco, which has both, is written. The spaces around the name are kept in the
         // attribute.
         d.obsCont.xCampo = QStringLiteral("Ignorado");
         d.obsFisco = {QStringLiteral(" Lote "), QStringLiteral("L1")};
     },
     "obsItem", "<obsItem><obsFisco xCampo=\" Lote \"><xTexto>L1</xTexto></obsFisco></obsItem>"},
    {"obs_vazias", [](TNFe &, TDetCollectionItem &d) { d.obsCont.xCampo = QStringLiteral("Campo"); }, "obsItem", ""},
    // Services: ISSQN in place of ICMS, with or without the service situation by version.
    {"issqn_400",
     [](TNFe &, TDetCollectionItem &d)
     {
         // A reference into the item, so the assignments below change the note itself. The service
         // situation is set but not expected in the XML, as 4.00 has no element for it here;
         // amounts left at zero, such as the deduction, are omitted too.
         TISSQN &iss = d.Imposto.ISSQN;
         iss.vBC = m("100");
         iss.vAliq = m("5");
         iss.vISSQN = m("5");
         iss.cMunFG = 3550308;
         iss.cListServ = QStringLiteral("14.01");
         iss.cSitTrib = ISSQNcSitTribNORMAL;
         iss.vISSRet = m("1");
         iss.indISS = iiExigivel;
         iss.cServico = QStringLiteral("1401");
         iss.indIncentivo = iiNao;
     },
     "ISSQN",
     "<ISSQN><vBC>100.00</vBC><vAliq>5.0000</vAliq><vISSQN>5.00</vISSQN><cMunFG>3550308</cMunFG>"
     "<cListServ>14.01</cListServ><vISSRet>1.00</vISSRet><indISS>1</indISS><cServico>1401</cServico>"
     "<indIncentivo>2</indIncentivo></ISSQN>"},
    {"issqn_300",
     [](TNFe &n, TDetCollectionItem &d)
     {
         // 3.00 drops both the service situation and the deduction, although both are filled in
         // below, and writes the rate with two decimals where 4.00 uses four.
         n.infNFe.Versao = 3.00;
         // The reset has to come before the other assignments, since it would wipe them.
         d.Imposto.ISSQN = TISSQN();
         d.Imposto.ISSQN.cSitTrib = ISSQNcSitTribRETIDA;
         d.Imposto.ISSQN.cMunFG = 3550308;
         d.Imposto.ISSQN.cListServ = QStringLiteral("1401");
         d.Imposto.ISSQN.vDeducao = m("3");
     },
     "ISSQN",
     "<ISSQN><vBC>0.00</vBC><vAliq>0.00</vAliq><vISSQN>0.00</vISSQN><cMunFG>3550308</cMunFG>"
     "<cListServ>1401</cListServ></ISSQN>"},
    {"issqn_200",
     [](TNFe &n, TDetCollectionItem &d)
     {
         // Differs from the 3.00 case in the last element: the situation is written again, as R
         // for the withheld tax.
         n.infNFe.Versao = 2.00;
         d.Imposto.ISSQN.cSitTrib = ISSQNcSitTribRETIDA;
         d.Imposto.ISSQN.cMunFG = 3550308;
         d.Imposto.ISSQN.cListServ = QStringLiteral("1401");
     },
     "ISSQN",
     "<ISSQN><vBC>0.00</vBC><vAliq>0.00</vAliq><vISSQN>0.00</vISSQN><cMunFG>3550308</cMunFG>"
     "<cListServ>1401</cListServ><cSitTrib>R</cSitTrib></ISSQN>"},
};

// The generator turns a case into a name such as Writer/GruposDoItem.ElementosNaOrdem/ipi_nfce, so
// one case can be picked with a filter and survives a reordering of the table, which an index
// would not.
INSTANTIATE_TEST_SUITE_P(Writer, GruposDoItem, ::testing::ValuesIn(casosItem),
                         [](const auto &info) { return std::string(info.param.nome); });

// Writing is not free of side effects: the writer stores the default code in the note it is given.
// Code that writes the same note twice, as many tests below do, starts the second time from what
// the first one left.
TEST(NFeXmlWriterGrupos, IpiStoresTheDefaultLegalCodeAndFollowsTheOption)
{
    TNFe nfe;
    notas::UmItem(nfe);
    // Refers to the note's own IPI, so it shows what the writer stored and carries later changes
    // into the next write.
    TIPI &ipi = nfe.Det[0].Imposto.IPI;
    // A seal count is enough to have the group written, as in ipi_so_selo. With the IPI left empty
    // there would be no group to fill a code for.
    ipi.qSelo = 5;
    // The result is dropped on purpose; the change made to the note is what the next line checks.
    notas::Escrever(nfe);
    EXPECT_EQ(ipi.cEnq, QStringLiteral("999"));

    ipi.CST = ipi53;
    // Without this change the same CST does produce a group, as the case ipi_nao_tributado shows,
    // so the absence below comes from the option and not from the data.
    const auto semNaoTributado = [](TNFeXmlWriterOptions &op) { op.GerarTagIPIparaNaoTributado = false; };
    EXPECT_FALSE(notas::Escrever(nfe, semNaoTributado).xml.contains(QStringLiteral("<IPI>")));
}

// Rate and quantity forms given together: the quantity (or unit) form is written and an alert says why.
TEST(NFeXmlWriterGrupos, BothFormsOfATaxRaiseTheirAlertAndKeepTheQuantityForm)
{
    TNFe nfe;
    notas::UmItem(nfe);
    TImposto &imp = nfe.Det[0].Imposto;
    // Both forms are filled: base 100 with rate 10, and quantity 2 with unit value 3, whose
    // product is the 6 given as the tax. The order of the values is that of the struct.
    imp.IPI = {QString(), QString(), QString(), 0,     QStringLiteral("999"), ipi50, m("100"),
               m("2"),    m("3"),    m("10"),   m("6")};
    imp.PIS = {pis99, m("100"), m("1.65"), m("1"), m("10"), m("0.5")};
    // COFINS takes seven values where PIS above takes six, so a PIS list cannot be copied across.
    // A value in the wrong slot still compiles, as they are all Money.
    imp.COFINS = {cof99, m("100"), m("7.6"), m("5"), Money(), m("0.5"), m("10")};
    // In the ST structs the tax comes after the quantity and its rate, not before them as in PIS:
    // 10 times 0.5 is the 5 in fifth place.
    imp.PISST = {m("100"), m("1.65"), m("10"), m("0.5"), m("5"), ispNenhum};
    imp.COFINSST = {m("100"), m("7.6"), m("10"), m("0.5"), m("5"), iscNenhum};
    const notas::Escrita e = notas::Escrever(nfe);
    // The quantity has to follow the CST directly, so this also fails if the base or the rate is
    // written between them.
    EXPECT_TRUE(grupo(e.xml, QStringLiteral("IPITrib"))
                    .startsWith(QStringLiteral("<IPITrib><CST>50</CST><qUnid>2.0000</qUnid><vUnid>3.0000</vUnid>")));
    EXPECT_TRUE(grupo(e.xml, QStringLiteral("PISOutr")).contains(QStringLiteral("<qBCProd>")));
    EXPECT_FALSE(grupo(e.xml, QStringLiteral("PISOutr")).contains(QStringLiteral("<vBC>")));
    EXPECT_TRUE(grupo(e.xml, QStringLiteral("PISST")).startsWith(QStringLiteral("<PISST><qBCProd>")));
    // Comparing the whole list also checks the order, which is that of writing (each tax followed
    // by its ST form), and that nothing else is reported. The texts are the writer's own, so a
    // change of wording there has to be repeated here.
    EXPECT_EQ(e.alertas,
              (QStringList{alerta("O07", "IPITrib", "IPI Tributável",
                                  "As TAG <vBC> e <pIPI> não podem ser informadas em conjunto com as TAG <qUnid> e "
                                  "<vUnid>"),
                           alerta("Q05", "PISOutr", "Grupo PIS outras operações",
                                  "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e "
                                  "<vAliqProd>"),
                           alerta("R01", "PISST", "Grupo PIS outras operações",
                                  "As TAG <vBC> e <pPIS> não podem ser informadas em conjunto com as TAG <qBCProd> e "
                                  "<vAliqProd>"),
                           alerta("S05", "COFINSOutr", "Grupo PIS outras operações",
                                  "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> "
                                  "e <vAliqProd>"),
                           alerta("T01", "COFINSST", "Grupo de COFINS Substituição Tributária",
                                  "As TAG <vBC> e <pCOFINS> não podem ser informadas em conjunto com as TAG <qBCProd> "
                                  "e <vAliqProd>")}));
}

// Validation reports and does not filter: an unknown code draws an alert when the option is on and
// goes into the XML either way.
TEST(NFeXmlWriterGrupos, ServiceCodeIsCheckedOnlyWhenAskedAndStillWritten)
{
    struct Caso
    {
        double versao;
        const char *codigo;
        bool valido;
    };
    // The expected form depends on the version. With 4.00 and 3.10 the code needs its dot, so 1401
    // fails in 3.10, while 3.00 wants it without, so 14.01 fails there. 99.99 has the right shape
    // but is still refused.
    for (const Caso &c : {Caso{4.00, "14.01", true}, Caso{4.00, "01.05", true}, Caso{4.00, "99.99", false},
                          Caso{3.10, "1401", false}, Caso{3.00, "1401", true}, Caso{3.00, "14.01", false}})
    {
        TNFe nfe;
        notas::UmItem(nfe);
        nfe.infNFe.Versao = c.versao;
        TISSQN &iss = nfe.Det[0].Imposto.ISSQN;
        iss.cSitTrib = ISSQNcSitTribNORMAL;
        iss.cMunFG = 3550308;
        iss.cListServ = QString::fromLatin1(c.codigo);
        const QString invalido = alerta("U06", "cListServ", "Lista Prestação de Serviços", "Conteúdo inválido");
        // Run first with the default options: not even the bad codes may raise this alert. The
        // search is for this one alert, so others that the sparse service data may cause do not
        // matter.
        EXPECT_FALSE(notas::Escrever(nfe).alertas.contains(invalido));
        const notas::Escrita e = notas::Escrever(nfe, [](TNFeXmlWriterOptions &op) { op.ValidarListaServicos = true; });
        // The printed version and code tell which entry of the loop failed, as they all share this
        // line.
        EXPECT_EQ(e.alertas.contains(invalido), !c.valido) << c.versao << ' ' << c.codigo;
        EXPECT_TRUE(e.xml.contains(QStringLiteral("<cListServ>%1</cListServ>").arg(QLatin1String(c.codigo))));
    }

    TNFe nfe;
    notas::UmItem(nfe);
    nfe.Det[0].Imposto.ISSQN.cListServ = QStringLiteral("14.01");
    // One more than the city code used by the other service cases. Unlike the service code, the
    // city is checked without any option being turned on.
    nfe.Det[0].Imposto.ISSQN.cMunFG = 3550309;
    EXPECT_TRUE(
        notas::Escrever(nfe).alertas.contains(alerta("U05", "cMunFG", "Código do Município FG", "Conteúdo inválido")));
}

TEST(NFeXmlWriterGrupos, ItemObservationNamesAndPresumedCreditsRaiseTheirAlerts)
{
    TNFe nfe;
    notas::UmItem(nfe);
    TDetCollectionItem &det = nfe.Det[0];
    // The name has 21 characters, which is over the maximum. It draws an alert but is written in
    // full, not cut.
    det.obsCont = {QStringLiteral("Campo-com-21-letras-x"), QStringLiteral("Texto")};
    // A name made of blanks counts as not given, so the alert is about a missing value and not
    // about a length.
    det.obsFisco = {QStringLiteral("  "), QStringLiteral("Texto")};
    // One more than the four allowed. As with the other lists in this file, the surplus is
    // reported once and still written.
    for (int i = 0; i < 5; ++i)
        det.Prod.CredPresumido.New() = {QStringLiteral("SP123456"), 1.5, 0.15};
    const notas::Escrita e = notas::Escrever(nfe);
    EXPECT_EQ(e.xml.count(QStringLiteral("<gCred>")), 5);
    // The five credits are equal, so it does not matter which one grupo returns. The rate is
    // written with four decimals and the value with two.
    EXPECT_EQ(grupo(e.xml, QStringLiteral("gCred")),
              QStringLiteral("<gCred><cCredPresumido>SP123456</cCredPresumido><pCredPresumido>1.5000</pCredPresumido>"
                             "<vCredPresumido>0.15</vCredPresumido></gCred>"));
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<obsCont xCampo=\"Campo-com-21-letras-x\"><xTexto>Texto</xTexto>")));
    // The credits belong to the product data and are written before the item's observations, so
    // their alert comes first.
    EXPECT_EQ(e.alertas,
              (QStringList{ocorrencias("I05g", "gCred", "Quantidade de Documento Fiscal", 4),
                           alerta("VA03", "xCampo", "Identificação do Campo", "Tamanho maior que o máximo permitido"),
                           alerta("VA06", "xCampo", "Identificação do Campo", "Nenhum valor informado")}));
}

// ---------------------------------------------------------------------------------------------------------------
// Totals, billing and payment.

TEST(NFeXmlWriterGrupos, IcmsTotalsByVersion)
{
    TNFe nfe;
    notas::UmItem(nfe);
    nfe.Total.ICMSTot.vNF = m("10");
    // Has more decimals than the element takes, so 1.23 is expected. It also shows that this
    // monophase field appears when it has a value, while its empty neighbours stay out: vProd
    // follows at once.
    nfe.Total.ICMSTot.qBCMono = m("1.234");
    nfe.Total.vNFTot = 10.5;
    const QString total = grupo(notas::Escrever(nfe).xml, QStringLiteral("total"));
    EXPECT_TRUE(total.startsWith(QStringLiteral("<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00"
                                                "</vICMSDeson><vFCP>0.00</vFCP><vBCST>0.00</vBCST><vST>0.00</vST>"
                                                "<vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet><qBCMono>1.23"
                                                "</qBCMono><vProd>")));
    EXPECT_TRUE(total.contains(QStringLiteral("<vIPIDevol>0.00</vIPIDevol>")));
    EXPECT_TRUE(total.endsWith(QStringLiteral("<vNF>10.00</vNF></ICMSTot><vNFTot>10.50</vNFTot></total>")));

    // The monophase quantity is still set from the first half, so its absence below comes from the
    // version. The FCP totals and vIPIDevol disappear as well, which is why the whole group is
    // compared here.
    nfe.infNFe.Versao = 3.10;
    // Cleared before the second write, so this half says nothing about how 3.10 treats a vNFTot
    // that has a value.
    nfe.Total.vNFTot = 0;
    const QString antigo = grupo(notas::Escrever(nfe).xml, QStringLiteral("total"));
    EXPECT_EQ(antigo, QStringLiteral("<total><ICMSTot><vBC>0.00</vBC><vICMS>0.00</vICMS><vICMSDeson>0.00</vICMSDeson>"
                                     "<vBCST>0.00</vBCST><vST>0.00</vST><vProd>0.00</vProd><vFrete>0.00</vFrete>"
                                     "<vSeg>0.00</vSeg><vDesc>0.00</vDesc><vII>0.00</vII><vIPI>0.00</vIPI>"
                                     "<vPIS>0.00</vPIS><vCOFINS>0.00</vCOFINS><vOutro>0.00</vOutro>"
                                     "<vNF>10.00</vNF></ICMSTot></total>"));
}

TEST(NFeXmlWriterGrupos, ServiceTotalsAndRetentions)
{
    TNFe nfe;
    notas::UmItem(nfe);
    TISSQNtot &iss = nfe.Total.ISSQNtot;
    // Date, withheld amount and tax regime together are not enough to have the group written.
    iss.dCompet = QDateTime(QDate(2025, 3, 1), QTime());
    iss.vISSRet = m("1");
    iss.cRegTrib = RTISSMEI;
    EXPECT_FALSE(notas::Escrever(nfe).xml.contains(QStringLiteral("ISSQNtot")));

    // Assigning through the reference clears the totals inside the note, so the date and the
    // withheld amount from the first half cannot leak into the second.
    iss = TISSQNtot();
    // An amount for the services brings the group out. From then on the date is required: it is
    // written as an empty element and reported, while amounts left at zero are skipped.
    iss.vServ = m("100");
    iss.cRegTrib = RTISSNenhum;
    nfe.Total.retTrib.vIRRF = m("1.5");
    const notas::Escrita e = notas::Escrever(nfe);
    EXPECT_EQ(grupo(e.xml, QStringLiteral("ISSQNtot")),
              QStringLiteral("<ISSQNtot><vServ>100.00</vServ><dCompet></dCompet></ISSQNtot>"));
    EXPECT_EQ(grupo(e.xml, QStringLiteral("retTrib")), QStringLiteral("<retTrib><vIRRF>1.50</vIRRF></retTrib>"));
    EXPECT_EQ(e.alertas,
              QStringList{alerta("W22a", "dCompet", "Data da Prestação do Serviço", "Nenhum valor informado")});

    // The date is still missing, so the regime has to come right after the empty dCompet. With
    // RTISSNenhum above, the element was left out.
    iss.cRegTrib = RTISSSociedadeProfissionais;
    EXPECT_TRUE(notas::Escrever(nfe).xml.contains(QStringLiteral("</dCompet><cRegTrib>3</cRegTrib></ISSQNtot>")));
}

TEST(NFeXmlWriterGrupos, InvoiceFieldsFollowTheOption)
{
    TNFe nfe;
    notas::UmItem(nfe);
    // The net value alone brings out the invoice group. By default its other fields are then
    // treated as required: the number is written empty with an alert, and the two other amounts as
    // 0.00 without one.
    nfe.Cobr.Fat.vLiq = m("10");
    notas::Escrita e = notas::Escrever(nfe);
    EXPECT_EQ(grupo(e.xml, QStringLiteral("cobr")),
              QStringLiteral("<cobr><fat><nFat></nFat><vOrig>0.00</vOrig><vDesc>0.00</vDesc><vLiq>10.00</vLiq>"
                             "</fat></cobr>"));
    EXPECT_EQ(e.alertas, QStringList{alerta("Y03", "nFat", "Número da fatura", "Nenhum valor informado")});

    // With the option off, just the filled field remains and the missing number is no longer
    // reported.
    e = notas::Escrever(nfe, [](TNFeXmlWriterOptions &op) { op.CamposFatObrigatorios = false; });
    EXPECT_EQ(grupo(e.xml, QStringLiteral("cobr")), QStringLiteral("<cobr><fat><vLiq>10.00</vLiq></fat></cobr>"));
    EXPECT_EQ(e.alertas, QStringList());

    // The whole invoice is reset first, because the net value left from above would bring the
    // group out by itself. A number made of blanks does not.
    nfe.Cobr.Fat = TFat();
    nfe.Cobr.Fat.nFat = QStringLiteral("   ");
    EXPECT_FALSE(notas::Escrever(nfe).xml.contains(QStringLiteral("<cobr>")));
}

TEST(NFeXmlWriterGrupos, InstallmentsWithoutInvoiceAndPastTheMaximum)
{
    TNFe nfe;
    notas::UmItem(nfe);
    // One more than the 120 allowed. Numbers start at 1 and due dates at 1 April 2025, one day
    // apart, so the first entry is the one compared in full below.
    for (int i = 0; i < 121; ++i)
        nfe.Cobr.Dup.New() = {QString::number(i + 1), QDateTime(QDate(2025, 4, 1).addDays(i), QTime()), m("1")};
    const notas::Escrita e = notas::Escrever(nfe);
    // The dup follows cobr directly: installments need no invoice group before them.
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<cobr><dup><nDup>1</nDup><dVenc>2025-04-01</dVenc><vDup>1.00</vDup>"
                                              "</dup>")));
    EXPECT_EQ(e.xml.count(QStringLiteral("<dup>")), 121);
    EXPECT_EQ(e.alertas, QStringList{ocorrencias("Y07", "dup", "Numero do item", 120)});

    // Below 4.00 number and date are optional.
    nfe.Cobr.Dup.Clear();
    // Only the value is given. The version set on the next line is what allows the number and date
    // to be missing from the output.
    nfe.Cobr.Dup.New().vDup = m("5");
    nfe.infNFe.Versao = 3.10;
    EXPECT_TRUE(notas::Escrever(nfe).xml.contains(QStringLiteral("<cobr><dup><vDup>5.00</vDup></dup></cobr>")));
}

TEST(NFeXmlWriterGrupos, PaymentGroupsByVersionAndModel)
{
    TNFe nfe;
    notas::UmItem(nfe);
    // With no payment at all, 4.00 still writes an empty pag, placed between transport and the end
    // of infNFe.
    EXPECT_TRUE(notas::Escrever(nfe).xml.contains(QStringLiteral("</transp><pag></pag></infNFe>")));

    TpagCollectionItem &p = nfe.pag.New();
    p.indPag = ipNenhum;
    p.tPag = fpCartaoCredito;
    p.vPag = m("10");
    // Card brand and authorisation are given without an integration type, and the first payment is
    // therefore expected without a card group.
    p.tBand = bcVisa;
    p.cAut = QStringLiteral("123");
    p.CNPJPag = QStringLiteral("12345678000195");
    nfe.pag.New() = p;
    // The second payment is a copy of the first and this is the one field that differs, so the
    // card group in its output can be traced to it.
    nfe.pag[1].tpIntegra = tiPagIntegrado;
    notas::Escrita e = notas::Escrever(nfe);
    EXPECT_EQ(grupo(e.xml, QStringLiteral("pag")),
              QStringLiteral("<pag><detPag><tPag>03</tPag><vPag>10.00</vPag><CNPJPag>12345678000195</CNPJPag>"
                             "<UFPag></UFPag></detPag><detPag><tPag>03</tPag><vPag>10.00</vPag><CNPJPag>"
                             "12345678000195</CNPJPag><UFPag></UFPag><card><tpIntegra>1</tpIntegra><tBand>01</tBand>"
                             "<cAut>123</cAut></card></detPag></pag>"));
    // Giving the payee's CNPJ makes its state required. Both payments lack it, so each writes an
    // empty UFPag and raises its own alert, which makes two equal entries in the list.
    const QString semUF =
        alerta("YA03d", "UFPag", "UF do CNPJ do estabelecimento onde o pagamento foi processado/transacionado/recebido",
               "Nenhum valor informado");
    EXPECT_EQ(e.alertas, (QStringList{semUF, semUF}));

    // An NF-e of 3.10 has none; an NFC-e of 3.10 one pag per payment, without indicator, card group or change.
    nfe.infNFe.Versao = 3.10;
    // Change and indicator are filled in so that their absence from the 3.10 output below comes
    // from the version and not from missing data.
    nfe.pag.vTroco = m("1");
    nfe.pag[0].indPag = ipPrazo;
    EXPECT_FALSE(notas::Escrever(nfe).xml.contains(QStringLiteral("<pag>")));
    // Just the model changes between the two writes, so it alone decides whether the 3.10 payments
    // appear.
    nfe.Ide.modelo = 65;
    e = notas::Escrever(nfe);
    EXPECT_EQ(e.xml.count(QStringLiteral("<pag><tPag>03</tPag>")), 2);
    // Looks for the value 1 and not for the bare tag name, so an indPag written elsewhere with
    // another value does not fail the test.
    EXPECT_FALSE(e.xml.contains(QStringLiteral("indPag>1")));
    EXPECT_FALSE(e.xml.contains(QStringLiteral("vTroco")));
}

TEST(NFeXmlWriterGrupos, MoreThanAHundredPaymentsAreAllWrittenWithOneAlert)
{
    TNFe nfe;
    notas::UmItem(nfe);
    // One more than the 100 allowed, each with just a value. The alert is raised once for the list
    // and not once per surplus payment.
    for (int i = 0; i < 101; ++i)
        nfe.pag.New().vPag = m("1");
    const notas::Escrita e = notas::Escrever(nfe);
    EXPECT_EQ(e.xml.count(QStringLiteral("<detPag>")), 101);
    EXPECT_EQ(e.alertas, QStringList{ocorrencias("YA01", "pag", "", 100)});
}

// ---------------------------------------------------------------------------------------------------------------
// Transport and closing groups.

TEST(NFeXmlWriterGrupos, TransportWithoutDataKeepsTheFreightMode)
{
    TNFe nfe;
    notas::UmItem(nfe);
    // Blanks do not count as a name, so no empty carrier group is written. The freight mode stays
    // even when nothing else is known.
    nfe.Transp.Transporta.xNome = QStringLiteral("  ");
    EXPECT_EQ(grupo(notas::Escrever(nfe).xml, QStringLiteral("transp")),
              QStringLiteral("<transp><modFrete>0</modFrete></transp>"));
}

TEST(NFeXmlWriterGrupos, CarrierRetentionVehiclesAndVolumes)
{
    TNFe nfe;
    notas::UmItem(nfe);
    TTransp &t = nfe.Transp;
    // Lower case is not accepted as a state, yet it is not corrected either: it is reported and
    // written as given.
    t.Transporta.UF = QStringLiteral("sp");
    // The punctuation is removed on writing, giving 110042490115. No alert about it is expected in
    // the first write, as the check is off by default.
    t.Transporta.IE = QStringLiteral("110.042.490-115");
    // The CFOP alone brings out the whole retention group, with its amounts at zero. The city
    // code, left at 0, is written too and reported as invalid.
    t.retTransp.CFOP = QStringLiteral("5352");
    // Six trailers against a maximum of five, all with an unknown state. This gives one alert for
    // the count and six for the states, so the surplus trailer is checked like the others.
    for (int i = 0; i < 6; ++i)
        t.Reboque.New() = {QStringLiteral("ABC1234"), QStringLiteral("XX"), QString()};
    t.vagao = QStringLiteral("V-1");
    // A volume added without any data is still written, with a quantity of 0.
    t.Vol.New();
    const notas::Escrita e = notas::Escrever(nfe);
    const QString transp = grupo(e.xml, QStringLiteral("transp"));
    EXPECT_TRUE(transp.startsWith(
        QStringLiteral("<transp><modFrete>0</modFrete><transporta><IE>110042490115</IE><UF>sp</UF></transporta>"
                       "<retTransp><vServ>0.00</vServ><vBCRet>0.00</vBCRet><pICMSRet>0.00</pICMSRet>"
                       "<vICMSRet>0.00</vICMSRet><CFOP>5352</CFOP><cMunFG>0</cMunFG></retTransp><reboque>")));
    EXPECT_EQ(transp.count(QStringLiteral("<reboque>")), 6);
    EXPECT_TRUE(transp.endsWith(QStringLiteral("</reboque><vagao>V-1</vagao><vol><qVol>0</qVol></vol></transp>")));
    const QString ufInvalida = alerta("X24", "UF", "Sigla da UF", "Conteúdo inválido");
    // The order follows the XML: carrier, retention, then trailers. The alert about their number
    // comes before the ones about the single trailers.
    EXPECT_EQ(e.alertas, (QStringList{alerta("X10", "UF", "Sigla da UF", "Conteúdo inválido"),
                                      alerta("X17", "cMunFG", "Código do Município FG", "Conteúdo inválido"),
                                      ocorrencias("X22", "reboque", "Reboque", 5), ufInvalida, ufInvalida, ufInvalida,
                                      ufInvalida, ufInvalida, ufInvalida}));

    // The carrier's registration is checked only when asked, in the carrier's state.
    t.Reboque.Clear();
    // The trailers, the retention and the lower-case state each raised alerts above. They are
    // cleared or corrected so that the exact list below can hold just the one about the
    // registration.
    t.retTransp = TretTransp();
    t.Transporta.UF = QStringLiteral("SP");
    const notas::Escrita validada = notas::Escrever(nfe, [](TNFeXmlWriterOptions &op) { op.ValidarInscricoes = true; });
    EXPECT_EQ(validada.alertas, QStringList{alerta("X07", "IE", "Inscrição Estadual", "Conteúdo inválido")});
}

TEST(NFeXmlWriterGrupos, IntermediaryOnlyFrom400)
{
    TNFe nfe;
    notas::UmItem(nfe);
    // The identifier alone brings out the group. The CNPJ is then written as an empty element and
    // not skipped.
    nfe.infIntermed.idCadIntTran = QStringLiteral("loja");
    notas::Escrita e = notas::Escrever(nfe);
    EXPECT_EQ(grupo(e.xml, QStringLiteral("infIntermed")),
              QStringLiteral("<infIntermed><CNPJ></CNPJ><idCadIntTran>loja</idCadIntTran></infIntermed>"));
    nfe.infNFe.Versao = 3.10;
    EXPECT_FALSE(notas::Escrever(nfe).xml.contains(QStringLiteral("infIntermed")));
}

TEST(NFeXmlWriterGrupos, AdditionalInformationListsAndTheirAlerts)
{
    TNFe nfe;
    notas::UmItem(nfe);
    TInfAdic &inf = nfe.InfAdic;
    // One more than the ten allowed, with numbered texts so that the first entry can be recognised
    // below.
    for (int i = 0; i < 11; ++i)
        inf.obsCont.New() = {QStringLiteral("Campo"), QStringLiteral("Texto %1").arg(i)};
    // The name is replaced by blanks in the first entry. The attribute keeps them as they are, and
    // the alert about it comes after the one about the number of entries.
    inf.obsCont[0].xCampo = QStringLiteral("   ");
    // taNenhum means no type of act: the expected procRef ends with the origin of the process and
    // has no further element.
    inf.procRef.New() = {QStringLiteral("P-1"), ipJusticaFederal, taNenhum};
    const notas::Escrita e = notas::Escrever(nfe);
    const QString adic = grupo(e.xml, QStringLiteral("infAdic"));
    EXPECT_TRUE(adic.startsWith(QStringLiteral("<infAdic><obsCont xCampo=\"   \"><xTexto>Texto 0</xTexto></obsCont>")));
    EXPECT_EQ(adic.count(QStringLiteral("<obsCont ")), 11);
    EXPECT_TRUE(adic.endsWith(QStringLiteral("<procRef><nProc>P-1</nProc><indProc>1</indProc></procRef></infAdic>")));
    EXPECT_EQ(e.alertas, (QStringList{ocorrencias("Z04", "obsCont", "Observações de interesse do Contribuite", 10),
                                      alerta("Z05", "xCampo", "Identificação do Campo", "Nenhum valor informado")}));

    TNFe vazia;
    notas::UmItem(vazia);
    // A single space counts as empty text, so the whole group is left out and not written with a
    // blank inside.
    vazia.InfAdic.infCpl = QStringLiteral(" ");
    EXPECT_FALSE(notas::Escrever(vazia).xml.contains(QStringLiteral("infAdic")));
}

TEST(NFeXmlWriterGrupos, ExportPlaceByVersion)
{
    TNFe nfe;
    notas::UmItem(nfe);
    // The place is given without the state, which is required with it. The empty state is written
    // and draws two alerts, first as missing and then as invalid.
    nfe.exporta.xLocExporta = QStringLiteral("Porto de Santos");
    notas::Escrita e = notas::Escrever(nfe);
    EXPECT_EQ(grupo(e.xml, QStringLiteral("exporta")),
              QStringLiteral("<exporta><UFSaidaPais></UFSaidaPais><xLocExporta>Porto de Santos</xLocExporta>"
                             "</exporta>"));
    const char *descricao = "Sigla da UF onde ocorrerá o embarque dos produtos";
    EXPECT_EQ(e.alertas, (QStringList{alerta("ZA02", "UFSaidaPais", descricao, "Nenhum valor informado"),
                                      alerta("ZA02", "UFSaidaPais", descricao, "Conteúdo inválido")}));

    // The older layout has its own fields and element names. xLocExporta keeps its value from
    // above but does not appear in this output.
    nfe.infNFe.Versao = 3.00;
    nfe.exporta.UFembarq = QStringLiteral("SP");
    nfe.exporta.xLocEmbarq = QStringLiteral("Santos");
    e = notas::Escrever(nfe);
    EXPECT_EQ(grupo(e.xml, QStringLiteral("exporta")),
              QStringLiteral("<exporta><UFEmbarq>SP</UFEmbarq><xLocEmbarq>Santos</xLocEmbarq></exporta>"));
    EXPECT_EQ(e.alertas, QStringList());
}

TEST(NFeXmlWriterGrupos, PurchaseAndSugarCane)
{
    TNFe nfe;
    notas::UmItem(nfe);
    nfe.compra.xNEmp = QStringLiteral("2025NE000123");
    Tcana &cana = nfe.cana;
    // The harvest alone brings out the group. The totals are then written even at zero, quantities
    // with ten decimals and money with two, while the daily and deduction lists stay out.
    cana.safra = QStringLiteral("2024/2025");
    notas::Escrita e = notas::Escrever(nfe);
    EXPECT_TRUE(e.xml.contains(QStringLiteral("<compra><xNEmp>2025NE000123</xNEmp></compra>")));
    EXPECT_EQ(grupo(e.xml, QStringLiteral("cana")),
              QStringLiteral("<cana><safra>2024/2025</safra><qTotMes>0.0000000000</qTotMes><qTotAnt>0.0000000000"
                             "</qTotAnt><qTotGer>0.0000000000</qTotGer><vFor>0.00</vFor><vTotDed>0.00</vTotDed>"
                             "<vLiqFor>0.00</vLiqFor></cana>"));

    // Runs one past the 31 allowed. Day 32 exists in no month, but the expected alerts mention the
    // count and not the day.
    for (int dia = 1; dia <= 32; ++dia)
        cana.fordia.New() = {dia, m("1.5")};
    // One more than the ten allowed.
    for (int i = 0; i < 11; ++i)
        cana.deduc.New() = {QStringLiteral("Taxa"), m("2")};
    // Set by hand to what the entries add up to: 32 days of 1.5 make 48.
    cana.qTotMes = 48;
    e = notas::Escrever(nfe);
    const QString c = grupo(e.xml, QStringLiteral("cana"));
    EXPECT_FALSE(c.contains(QStringLiteral("<ref>")));
    EXPECT_TRUE(c.contains(QStringLiteral("<forDia dia=\"1\"><qtde>1.5000000000</qtde></forDia>")));
    // Together with the next check this fixes the order: daily deliveries, then the quantity
    // totals, then the deductions.
    EXPECT_TRUE(c.contains(QStringLiteral("</forDia><qTotMes>48.0000000000</qTotMes>")));
    EXPECT_TRUE(c.contains(QStringLiteral("</qTotGer><deduc><xDed>Taxa</xDed><vDed>2.00</vDed></deduc>")));
    EXPECT_EQ(c.count(QStringLiteral("<forDia ")), 32);
    EXPECT_EQ(c.count(QStringLiteral("<deduc>")), 11);
    EXPECT_EQ(e.alertas, (QStringList{ocorrencias("ZC04", "forDia", "Grupo de Fornecimento diário de cana", 31),
                                      ocorrencias("ZC10", "deduc", "Grupo de Deduções – Taxas e Contribuições", 10)}));
}

// The security code only yields the hash; it never reaches the XML or an alert.
TEST(NFeXmlWriterGrupos, TechnicalResponsibleHashWithoutTheCode)
{
    const QString segredo = QStringLiteral("CODIGO-SECRETO-DO-RESPONSAVEL");
    struct Caso
    {
        int id;
        QString csrt;
        bool hash;
    };
    // Both an identifier and a code are needed. With either one missing, idCSRT and hashCSRT are
    // left out together and the rest of the group is unchanged.
    for (const Caso &c : {Caso{1, segredo, true}, Caso{0, segredo, false}, Caso{2, QString(), false}})
    {
        TNFe nfe;
        notas::UmItem(nfe);
        nfe.infRespTec = {QStringLiteral("55666777000180"), // wrong check digits: the CNPJ alert
                          QStringLiteral("S"),
                          QStringLiteral("a@b"),
                          QStringLiteral("11"),
                          0,
                          QString()};
        // Identifier and code are set on the writer itself, not through the options, which is why
        // this test uses EscreverCom. The two last fields of infRespTec, left empty above, are not
        // where they come from.
        const notas::Escrita e = notas::EscreverCom(nfe,
                                                    [&](TNFeXmlWriter &w)
                                                    {
                                                        w.IdCSRT = c.id;
                                                        w.CSRT = c.csrt;
                                                    });
        // The hash depends on the note's access key, taken here from its ID without the literal
        // prefix.
        const QString chave = DOVaDFeUtil::RemoverLiteralChave(nfe.infNFe.ID);
        // The expected hash comes from the same utility library, so this checks that the right
        // code and key reach the output, not the hash algorithm itself. The identifier 1 is
        // written with two digits.
        const QString esperado = c.hash ? QStringLiteral("<idCSRT>01</idCSRT><hashCSRT>%1</hashCSRT>")
                                              .arg(DOVaDFeUtil::CalcularHashCSRT(segredo, chave))
                                        : QString();
        EXPECT_EQ(grupo(e.xml, QStringLiteral("infRespTec")),
                  QStringLiteral("<infRespTec><CNPJ>55666777000180</CNPJ><xContato>S</xContato><email>a@b</email>"
                                 "<fone>11</fone>") +
                      esperado + QStringLiteral("</infRespTec>"));
        EXPECT_FALSE(e.xml.contains(segredo));
        // The exact list also covers the second half of the promise above: an alert that mentioned
        // the code would not match.
        EXPECT_EQ(
            e.alertas,
            (QStringList{alerta("#82", "CNPJ", "CNPJ(MF)", "Conteúdo inválido"),
                         alerta("#084", "email", "Endereço de E-mail", "Tamanho menor que o mínimo permitido [a@b]"),
                         alerta("#085", "fone", "Telefone", "Tamanho menor que o mínimo permitido [11]")}));
    }
    // A contact name without a CNPJ does not bring out the group, so no half-filled one is
    // written.
    TNFe semCNPJ;
    notas::UmItem(semCNPJ);
    semCNPJ.infRespTec.xContato = QStringLiteral("Suporte");
    EXPECT_FALSE(notas::Escrever(semCNPJ).xml.contains(QStringLiteral("infRespTec")));
}

TEST(NFeXmlWriterGrupos, ProtocolReceiptTimeByVersion)
{
    TNFe nfe;
    notas::UmItem(nfe);
    nfe.procNFe.nProt = QStringLiteral("135250000012345");
    // This moment carries no explicit offset; the expected text keeps its clock time and adds
    // -03:00.
    nfe.procNFe.dhRecbto = QDateTime(QDate(2024, 5, 31), QTime(14, 5, 9));
    nfe.procNFe.cStat = 100;
    EXPECT_TRUE(notas::Escrever(nfe).xml.contains(
        QStringLiteral("<dhRecbto>2024-05-31T14:05:09-03:00</dhRecbto><nProt>135250000012345</nProt><digVal>"
                       "</digVal><cStat>100</cStat><xMotivo></xMotivo></infProt></protNFe></nfeProc>")));
    // Below 3.10 the moment is moved to the issuing state's time and written without offset.
    nfe.infNFe.Versao = 3.00;
    // Given in UTC so that the conversion can be seen: 17:05:09 less three hours is the 14:05:09
    // expected below.
    nfe.procNFe.dhRecbto = QDateTime(QDate(2024, 5, 31), QTime(17, 5, 9), Qt::UTC);
    EXPECT_TRUE(notas::Escrever(nfe).xml.contains(QStringLiteral(
        "<protNFe versao=\"3.00\"><infProt><tpAmb>1</tpAmb><verAplic></verAplic><chNFe></chNFe><dhRecbto>"
        "2024-05-31T14:05:09</dhRecbto>")));
}
} // namespace
