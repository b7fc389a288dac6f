/*
 * Checks the exact XML written for an invoice item's ICMS group across tax codes, tax regimes and
 * layout versions. Each row of one table fills a one-item note through a lambda; the parameterised
 * test writes the note, cuts the ICMS group out of the result and compares it as text, so element
 * names, order, decimal places and omissions all count. Two helpers supply the amounts shared by
 * many rows, one for the item's own tax and one for substitution. A separate test varies writer
 * options, environment and the final-consumer flag to see when zero-valued elements of CST 60
 * appear.
 */
#include "NFeXmlWriterNotas.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/DOVaNFe.XmlWriter.h"

#include <functional>
#include <gtest/gtest.h>

using notas::m;

namespace
{
// The ICMS group of the note's only item.
QString icmsDoItem(const QString &xml)
{
    // Pairing the first opening tag with the last closing tag keeps the outer group whole when the
    // form inside is itself named ICMS, as in the cst45_generic_name row. It relies on the note
    // having a single item; with two, the cut would span both.
    const qsizetype inicio = xml.indexOf(QStringLiteral("<ICMS>"));
    const qsizetype fim = xml.lastIndexOf(QStringLiteral("</ICMS>"));
    // The 7 is the length of the closing tag, so the cut includes it. When either tag is absent,
    // the placeholder text makes the comparison fail with a readable message.
    return inicio < 0 || fim < 0 ? QStringLiteral("(sem ICMS)") : xml.mid(inicio, fim + 7 - inicio);
}

// One table row: the inputs that select a form, a lambda that fills the fields, and the text
// expected between the outer ICMS tags.
struct CasoICMS
{
    // Becomes the last part of the test name, so it must be unique in the table and use only
    // letters, digits and underscores, or GoogleTest rejects it.
    const char *nome;
    // Affects both rate precision and which elements are written: pICMS is 18.00 in the 3.00 rows
    // and 18.0000 in the 3.10 and 4.00 rows.
    double versao;
    // Selects the code that drives the form. The crtRegimeNormal rows are written from CST; the
    // crtSimplesNacional and crtMEI rows from CSOSN, except the one with CST 02.
    TpcnCRT crt;
    // Takes the whole note as well as the ICMS fields because the CST 51 rows also change the
    // issuing state in Ide.cUF.
    std::function<void(TNFe &, TICMS &)> preparar;
    const char *esperado; // inside <ICMS>...</ICMS>
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// CasoICMS. Failures then show the row's name instead of a dump of the struct's bytes.
void PrintTo(const CasoICMS &c, std::ostream *os)
{
    *os << c.nome;
}

// Needs no members of its own; it ties the parameter type to the suite name used by TEST_P and the
// instantiation.
class FormasDoICMS : public ::testing::TestWithParam<CasoICMS>
{
};

// Builds a note from the row, writes it and compares the whole ICMS group in one string.
TEST_P(FormasDoICMS, ElementosNaOrdemDaForma)
{
    TNFe nfe;
    // Has to run first: Det[0] is indexed below, and the row's version, regime and fields must
    // have the last word over whatever the helper fills in.
    notas::UmItem(nfe);
    nfe.infNFe.Versao = GetParam().versao;
    nfe.Emit.CRT = GetParam().crt;
    GetParam().preparar(nfe, nfe.Det[0].Imposto.ICMS);
    // Comparing the full text, rather than searching for elements, is what catches a field that is
    // written when it should have been left out.
    EXPECT_EQ(icmsDoItem(notas::Escrever(nfe).xml),
              QStringLiteral("<ICMS>") + QString::fromUtf8(GetParam().esperado) + QStringLiteral("</ICMS>"));
}

// Own-tax amounts: 18% of 100 gives 18. The modality chosen here is written as 3 in modBC.
void base(TICMS &c)
{
    c.modBC = dbiValorOperacao;
    c.vBC = m("100");
    c.pICMS = m("18");
    c.vICMS = m("18");
}

// Substitution amounts that agree with base(): a 40% margin lifts 100 to 140, 18% of 140 is 25.20,
// and taking off the 18.00 of own tax leaves 7.20. The modality is written as 4 in modBCST.
void st(TICMS &c)
{
    c.modBCST = dbisMargemValorAgregado;
    c.pMVAST = m("40");
    c.vBCST = m("140");
    c.pICMSST = m("18");
    c.vICMSST = m("7.2");
}

// Many rows fill fields on purpose that the expected text lacks, so a value set in a lambda but
// missing below it is part of the check. When adding a row, work out the omissions as well as the
// elements.
const CasoICMS casos[] = {
    {"cst00_v400_fcp", 4.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst00;
         base(c);
         // Set but not expected: ICMS00 carries pFCP and vFCP without their base, whereas ICMS70
         // further down does write vBCFCP.
         c.vBCFCP = m("100");
         c.pFCP = m("2");
         c.vFCP = m("2");
     },
     "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS>"
     "<vICMS>18.00</vICMS><pFCP>2.0000</pFCP><vFCP>2.00</vFCP></ICMS00>"},
    {"cst00_v300_rate_two_places", 3.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst00;
         base(c);
         // Layout 3.00 drops the FCP rate even though it is above zero, and writes pICMS with two
         // decimals.
         c.pFCP = m("2");
     },
     "<ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.00</pICMS>"
     "<vICMS>18.00</vICMS></ICMS00>"},
    {"cst10_plain", 4.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst10;
         base(c);
         st(c);
         // Neither the base reduction nor the relief belongs to ICMS10, so both values must vanish
         // from the output.
         c.pRedBC = m("10");
         c.vICMSDeson = m("5");
     },
     "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS>"
     "<vICMS>18.00</vICMS><modBCST>4</modBCST><pMVAST>40.0000</pMVAST><vBCST>140.00</vBCST>"
     "<pICMSST>18.0000</pICMSST><vICMSST>7.20</vICMSST></ICMS10>"},
    {"cst10_with_ufst", 4.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst10;
         base(c);
         st(c);
         // With UFST and pBCOp filled, the element is still ICMS10 and the pair follows vICMSST.
         // Compare cstPart10 below, which changes the element name.
         c.UFST = QStringLiteral("RJ");
         c.pBCOp = m("50");
         c.vICMSSTDeson = m("1");
         c.motDesICMSST = mdiOutros;
     },
     "<ICMS10><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS>"
     "<vICMS>18.00</vICMS><modBCST>4</modBCST><pMVAST>40.0000</pMVAST><vBCST>140.00</vBCST>"
     "<pICMSST>18.0000</pICMSST><vICMSST>7.20</vICMSST><pBCOp>50.0000</pBCOp><UFST>RJ</UFST>"
     "<vICMSSTDeson>1.00</vICMSSTDeson><motDesICMSST>9</motDesICMSST></ICMS10>"},
    {"part10", 4.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         // The Part codes write the plain number, here 10, inside ICMSPart. UFST and pBCOp are
         // left unset and still appear, one empty and one as 0.0000.
         c.CST = cstPart10;
         base(c);
         st(c);
         // In this form pRedBC comes after vBC and has two decimals even at 4.00; in ICMS20 it
         // comes before vBC and has four at that version.
         c.pRedBC = m("10");
         c.vICMSDeson = m("5");
         c.motDesICMS = mdiOutros;
         c.indDeduzDeson = tieSim;
     },
     "<ICMSPart><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>100.00</vBC><pRedBC>10.00</pRedBC>"
     "<pICMS>18.0000</pICMS><vICMS>18.00</vICMS><modBCST>4</modBCST><pMVAST>40.0000</pMVAST>"
     "<vBCST>140.00</vBCST><pICMSST>18.0000</pICMSST><vICMSST>7.20</vICMSST><pBCOp>0.0000</pBCOp><UFST></UFST>"
     "<vICMSDeson>5.00</vICMSDeson><motDesICMS>9</motDesICMS><indDeduzDeson>1</indDeduzDeson></ICMSPart>"},
    {"cst20_v300_no_relief", 3.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst20;
         base(c);
         c.pRedBC = m("10");
         // Relief is left out of ICMS20 at 3.00; the next row shows it appearing from 3.10 with
         // the same value.
         c.vICMSDeson = m("5");
     },
     "<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>10.00</pRedBC><vBC>100.00</vBC>"
     "<pICMS>18.00</pICMS><vICMS>18.00</vICMS></ICMS20>"},
    {"cst20_v310_relief", 3.10, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst20;
         base(c);
         c.pRedBC = m("10");
         // No reason is set, so motDesICMS comes out as 1, the field's initial value.
         c.vICMSDeson = m("5");
         // Filled but not expected at 3.10; the part10 and cst41 rows show the indicator being
         // written at 4.00.
         c.indDeduzDeson = tieSim;
     },
     "<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>10.0000</pRedBC><vBC>100.00</vBC>"
     "<pICMS>18.0000</pICMS><vICMS>18.00</vICMS><vICMSDeson>5.00</vICMSDeson><motDesICMS>1</motDesICMS></ICMS20>"},
    {"cst20_v400_relief_without_indicator", 4.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst20;
         base(c);
         c.pRedBC = m("10");
         // Here indDeduzDeson is left unset, and the relief pair is written without any indicator
         // element.
         c.vICMSDeson = m("5");
         c.motDesICMS = mdiSuframa;
     },
     "<ICMS20><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>10.0000</pRedBC><vBC>100.00</vBC>"
     "<pICMS>18.0000</pICMS><vICMS>18.00</vICMS><vICMSDeson>5.00</vICMSDeson><motDesICMS>7</motDesICMS></ICMS20>"},
    {"part20_v310_no_relief", 3.10, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cstPart20;
         base(c);
         // Unlike plain CST 20 at the same version, the shared form ignores the relief. Its pRedBC
         // is unset and still written as 0.0000.
         c.vICMSDeson = m("5");
     },
     "<ICMSPart><orig>0</orig><CST>20</CST><modBC>3</modBC><pRedBC>0.0000</pRedBC><vBC>100.00</vBC>"
     "<pICMS>18.0000</pICMS><vICMS>18.00</vICMS></ICMSPart>"},
    {"cst30_v310_relief", 3.10, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst30;
         // Only substitution values are filled, since ICMS30 has no elements for the item's own
         // base, rate or tax.
         st(c);
         c.vICMSDeson = m("3");
     },
     "<ICMS30><orig>0</orig><CST>30</CST><modBCST>4</modBCST><pMVAST>40.0000</pMVAST><vBCST>140.00</vBCST>"
     "<pICMSST>18.0000</pICMSST><vICMSST>7.20</vICMSST><vICMSDeson>3.00</vICMSDeson><motDesICMS>1</motDesICMS>"
     "</ICMS30>"},
    {"cst40_v400_plain", 4.00, crtRegimeNormal, [](TNFe &, TICMS &c) { c.CST = cst40; },
     "<ICMS40><orig>0</orig><CST>40</CST></ICMS40>"},
    {"cst41_v400_relief", 4.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         // CST 41 shares the ICMS40 element; only the CST inside tells the codes apart. CST 50
         // below does the same.
         c.CST = cst41;
         c.vICMSDeson = m("4");
         c.motDesICMS = mdiOutros;
         // An explicit "no" is written as 0, which differs from leaving the indicator unset, where
         // no element appears.
         c.indDeduzDeson = tieNao;
     },
     "<ICMS40><orig>0</orig><CST>41</CST><vICMSDeson>4.00</vICMSDeson><motDesICMS>9</motDesICMS>"
     "<indDeduzDeson>0</indDeduzDeson></ICMS40>"},
    {"cst50_v300_old_relief", 3.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst50;
         // At 3.00 the relief amount is taken from vICMS and written under that name, not from
         // vICMSDeson as in the 4.00 row above.
         c.vICMS = m("4");
         c.motDesICMS = mdiOrgaoFomento;
     },
     "<ICMS40><orig>0</orig><CST>50</CST><vICMS>4.00</vICMS><motDesICMS>12</motDesICMS></ICMS40>"},
    {"cst51_zero_state_35", 4.00, crtRegimeNormal, [](TNFe &, TICMS &c) { c.CST = cst51; },
     "<ICMS51><orig>0</orig><CST>51</CST><modBC>0</modBC><pRedBC>0.0000</pRedBC><vBC>0.00</vBC>"
     "<pICMS>0.0000</pICMS><vICMSOp>0.00</vICMSOp><pDif>0.0000</pDif><vICMSDif>0.00</vICMSDif><vICMS>0.00</vICMS>"
     "</ICMS51>"},
    {"cst51_zero_state_31", 4.00, crtRegimeNormal,
     [](TNFe &nfe, TICMS &c)
     {
         // The same empty CST 51 as the row above, but for state 31 the zero-valued elements
         // disappear and only modBC remains.
         nfe.Ide.cUF = 31;
         c.CST = cst51;
     },
     "<ICMS51><orig>0</orig><CST>51</CST><modBC>0</modBC></ICMS51>"},
    {"cst51_deferral", 4.00, crtRegimeNormal,
     [](TNFe &nfe, TICMS &c)
     {
         nfe.Ide.cUF = 31;
         c.CST = cst51;
         // This value suppresses modBC altogether, where the two rows above get modBC 0 from the
         // initial value.
         c.modBC = dbiNenhum;
         c.vBC = m("100");
         c.pICMS = m("18");
         c.vICMSOp = m("18");
         // 33.3333% of the 18.00 operation tax is about 6.00 deferred, leaving 12.00 due in vICMS.
         // The row supplies all three amounts itself.
         c.pDif = m("33.3333");
         c.vICMSDif = m("6");
         c.vICMS = m("12");
         c.cBenefRBC = QStringLiteral("MG123456");
         c.pFCPDif = m("100");
         c.vFCPDif = m("1");
     },
     "<ICMS51><orig>0</orig><CST>51</CST><cBenefRBC>MG123456</cBenefRBC><vBC>100.00</vBC><pICMS>18.0000</pICMS>"
     "<vICMSOp>18.00</vICMSOp><pDif>33.3333</pDif><vICMSDif>6.00</vICMSDif><vICMS>12.00</vICMS>"
     "<pFCPDif>100.0000</pFCPDif><vFCPDif>1.00</vFCPDif></ICMS51>"},
    {"cst60_v400_nothing_retained", 4.00, crtRegimeNormal, [](TNFe &, TICMS &c) { c.CST = cst60; },
     "<ICMS60><orig>0</orig><CST>60</CST></ICMS60>"},
    {"cst60_v310_retained", 3.10, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst60;
         c.vBCSTRet = m("50");
         // At 3.10 just the retained base and tax survive; pST, the retained FCP base and the
         // effective rate are filled to prove they are dropped.
         c.pST = m("18");
         c.vICMSSTRet = m("9");
         c.vBCFCPSTRet = m("50");
         c.pICMSEfet = m("18");
     },
     "<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>50.00</vBCSTRet><vICMSSTRet>9.00</vICMSSTRet></ICMS60>"},
    {"cst60_v400_effective", 4.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst60;
         c.vBCSTRet = m("50");
         c.pST = m("18");
         c.vICMSSubstituto = m("4");
         c.vICMSSTRet = m("9");
         // One non-zero member brings in its whole group: this rate also yields zero vBCFCPSTRet
         // and vFCPSTRet, and vBCEfet below yields the other three effective elements as zeros.
         c.pFCPSTRet = m("2");
         c.vBCEfet = m("60");
     },
     "<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>50.00</vBCSTRet><pST>18.0000</pST>"
     "<vICMSSubstituto>4.00</vICMSSubstituto><vICMSSTRet>9.00</vICMSSTRet><vBCFCPSTRet>0.00</vBCFCPSTRet>"
     "<pFCPSTRet>2.0000</pFCPSTRet><vFCPSTRet>0.00</vFCPSTRet><pRedBCEfet>0.0000</pRedBCEfet>"
     "<vBCEfet>60.00</vBCEfet><pICMSEfet>0.0000</pICMSEfet><vICMSEfet>0.00</vICMSEfet></ICMS60>"},
    {"cst60_v100_old_layout", 1.10, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst60;
         // Layout 1.10 takes the CST 60 amounts from vBCST and vICMSST and uses those names, not
         // the Ret ones. The tax is 18% of 10.
         c.vBCST = m("10");
         c.vICMSST = m("1.8");
     },
     "<ICMS60><orig>0</orig><CST>60</CST><vBCST>10.00</vBCST><vICMSST>1.80</vICMSST></ICMS60>"},
    {"cst70_v300_relief", 3.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst70;
         base(c);
         st(c);
         c.pRedBC = m("20");
         // ICMS70 writes relief already at 3.00, while ICMS20 at that version does not, so the
         // version limit depends on the form.
         c.vICMSDeson = m("2");
     },
     "<ICMS70><orig>0</orig><CST>70</CST><modBC>3</modBC><pRedBC>20.00</pRedBC><vBC>100.00</vBC>"
     "<pICMS>18.00</pICMS><vICMS>18.00</vICMS><modBCST>4</modBCST><pMVAST>40.00</pMVAST><vBCST>140.00</vBCST>"
     "<pICMSST>18.00</pICMSST><vICMSST>7.20</vICMSST><vICMSDeson>2.00</vICMSDeson><motDesICMS>1</motDesICMS>"
     "</ICMS70>"},
    {"cst70_v400_fcp", 4.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst70;
         base(c);
         st(c);
         c.pRedBC = m("20");
         // The item's own FCP group sits between vICMS and modBCST, and the substitution one
         // follows vICMSST. The latter's 1.40 is 1% of 140.
         c.vBCFCP = m("100");
         c.pFCP = m("1");
         c.vFCP = m("1");
         c.vBCFCPST = m("140");
         c.pFCPST = m("1");
         c.vFCPST = m("1.4");
     },
     "<ICMS70><orig>0</orig><CST>70</CST><modBC>3</modBC><pRedBC>20.0000</pRedBC><vBC>100.00</vBC>"
     "<pICMS>18.0000</pICMS><vICMS>18.00</vICMS><vBCFCP>100.00</vBCFCP><pFCP>1.0000</pFCP><vFCP>1.00</vFCP>"
     "<modBCST>4</modBCST><pMVAST>40.0000</pMVAST><vBCST>140.00</vBCST><pICMSST>18.0000</pICMSST>"
     "<vICMSST>7.20</vICMSST><vBCFCPST>140.00</vBCFCPST><pFCPST>1.0000</pFCPST><vFCPST>1.40</vFCPST></ICMS70>"},
    {"cst90_everything_zero", 4.00, crtRegimeNormal, [](TNFe &, TICMS &c) { c.CST = cst90; },
     "<ICMS90><orig>0</orig><CST>90</CST></ICMS90>"},
    {"cst90_v400_full", 4.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst90;
         base(c);
         // In ICMS90 the margin is expected with two decimals, 40.00, although the other 4.00 rows
         // using st() have 40.0000.
         st(c);
         c.vICMSOp = m("18");
         // Half of 18.00 is deferred as 9.00, yet vICMS keeps the 18.00 set by base(): the amounts
         // are written as given, not recalculated.
         c.pDif = m("50");
         c.vICMSDif = m("9");
         // Here FCP amounts go out on their own, without zero bases or rates, unlike the grouped
         // FCP elements of ICMS60 and ICMSSN900.
         c.vFCP = m("1");
         c.vFCPST = m("1");
         c.vICMSDeson = m("2");
         c.motDesICMS = mdiOutros;
         c.vICMSSTDeson = m("1");
         c.motDesICMSST = mdiOutros;
     },
     "<ICMS90><orig>0</orig><CST>90</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS>"
     "<vICMSOp>18.00</vICMSOp><pDif>50.0000</pDif><vICMSDif>9.00</vICMSDif><vICMS>18.00</vICMS>"
     "<vFCP>1.00</vFCP><modBCST>4</modBCST><pMVAST>40.00</pMVAST><vBCST>140.00</vBCST>"
     "<pICMSST>18.0000</pICMSST><vICMSST>7.20</vICMSST><vFCPST>1.00</vFCPST><vICMSDeson>2.00</vICMSDeson>"
     "<motDesICMS>9</motDesICMS><vICMSSTDeson>1.00</vICMSSTDeson>"
     "<motDesICMSST>9</motDesICMSST></ICMS90>"},
    {"part90", 4.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cstPart90;
         base(c);
         // Operation tax and FCP are ignored by the shared form even for code 90. An unset pRedBC
         // is omitted here, although the part20 row writes it as zero.
         c.vICMSOp = m("18");
         c.vFCP = m("1");
         c.UFST = QStringLiteral("MG");
     },
     "<ICMSPart><orig>0</orig><CST>90</CST><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS>"
     "<vICMS>18.00</vICMS><pBCOp>0.0000</pBCOp><UFST>MG</UFST></ICMSPart>"},
    {"rep41_v310", 3.10, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cstRep41;
         // pST is dropped at 3.10, while the four retained and destination amounts are written
         // even when zero.
         c.pST = m("18");
     },
     "<ICMSST><orig>0</orig><CST>41</CST><vBCSTRet>0.00</vBCSTRet><vICMSSTRet>0.00</vICMSSTRet>"
     "<vBCSTDest>0.00</vBCSTDest><vICMSSTDest>0.00</vICMSSTDest></ICMSST>"},
    {"rep60_v310_named_icms60", 3.10, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         // The element name depends on the version for this code: ICMS60 at 3.10 and ICMSST at
         // 4.00, as the next row shows.
         c.CST = cstRep60;
         // Written alone and even at 3.10, unlike plain CST 60, where the 3.10 row drops the FCP
         // base and the 4.00 row writes the whole trio.
         c.vFCPSTRet = m("1");
     },
     "<ICMS60><orig>0</orig><CST>60</CST><vBCSTRet>0.00</vBCSTRet><vICMSSTRet>0.00</vICMSSTRet>"
     "<vFCPSTRet>1.00</vFCPSTRet>"
     "<vBCSTDest>0.00</vBCSTDest><vICMSSTDest>0.00</vICMSSTDest></ICMS60>"},
    {"rep60_v400", 4.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cstRep60;
         // The same field that the 3.10 row loses is expected at 4.00, between the retained base
         // and the retained tax.
         c.pST = m("18");
         c.vBCSTDest = m("30");
         c.vICMSSTDest = m("5.4");
     },
     "<ICMSST><orig>0</orig><CST>60</CST><vBCSTRet>0.00</vBCSTRet><pST>18.0000</pST>"
     "<vICMSSTRet>0.00</vICMSSTRet><vBCSTDest>30.00</vBCSTDest><vICMSSTDest>5.40</vICMSSTDest></ICMSST>"},
    {"cst02_simples_still_single_phase", 4.00, crtSimplesNacional,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst02;
         // Both codes are filled under the simplified regime to show that CST 02 takes precedence
         // over CSOSN. The tax is 100 times 1.2571, or 125.71.
         c.CSOSN = csosn102;
         c.qBCMono = m("100");
         c.adRemICMS = m("1.2571");
         c.vICMSMono = m("125.71");
     },
     "<ICMS02><orig>0</orig><CST>02</CST><qBCMono>100.0000</qBCMono><adRemICMS>1.2571</adRemICMS>"
     "<vICMSMono>125.71</vICMSMono></ICMS02>"},
    {"cst15_without_quantity", 4.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst15;
         // With neither a quantity nor a reason set, the reduction is left out, while the six
         // quantity, rate and tax elements are still written as zeros.
         c.pRedAdRem = m("10");
     },
     "<ICMS15><orig>0</orig><CST>15</CST><qBCMono>0.0000</qBCMono><adRemICMS>0.0000</adRemICMS>"
     "<vICMSMono>0.00</vICMSMono><qBCMonoReten>0.0000</qBCMonoReten><adRemICMSReten>0.0000</adRemICMSReten>"
     "<vICMSMonoReten>0.00</vICMSMonoReten></ICMS15>"},
    {"cst15_reduction", 4.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst15;
         c.qBCMono = m("10");
         // Together with a quantity and a reason the reduction appears, with two decimals, after
         // the retention elements.
         c.pRedAdRem = m("10");
         c.motRedAdRem = motOutros;
     },
     "<ICMS15><orig>0</orig><CST>15</CST><qBCMono>10.0000</qBCMono><adRemICMS>0.0000</adRemICMS>"
     "<vICMSMono>0.00</vICMSMono><qBCMonoReten>0.0000</qBCMonoReten><adRemICMSReten>0.0000</adRemICMSReten>"
     "<vICMSMonoReten>0.00</vICMSMonoReten><pRedAdRem>10.00</pRedAdRem><motRedAdRem>9</motRedAdRem></ICMS15>"},
    {"cst53_full_deferral", 4.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst53;
         c.qBCMono = m("10");
         // A full deferral is written as 100.00 with two decimals; the partial one in the next row
         // keeps four, 33.3333.
         c.pDif = m("100");
     },
     "<ICMS53><orig>0</orig><CST>53</CST><qBCMono>10.0000</qBCMono><pDif>100.00</pDif></ICMS53>"},
    {"cst53_partial_deferral", 4.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst53;
         c.qBCMono = m("10");
         c.pDif = m("33.3333");
     },
     "<ICMS53><orig>0</orig><CST>53</CST><qBCMono>10.0000</qBCMono><pDif>33.3333</pDif></ICMS53>"},
    {"cst61", 4.00, crtRegimeNormal,
     [](TNFe &, TICMS &c)
     {
         c.CST = cst61;
         // The quantity is the only value set; rate and tax follow as zeros rather than being
         // omitted.
         c.qBCMonoRet = m("10");
     },
     "<ICMS61><orig>0</orig><CST>61</CST><qBCMonoRet>10.0000</qBCMonoRet><adRemICMSRet>0.0000</adRemICMSRet>"
     "<vICMSMonoRet>0.00</vICMSMonoRet></ICMS61>"},
    {"cst80_and_45", 4.00, crtRegimeNormal, [](TNFe &, TICMS &c) { c.CST = cst80; },
     "<ICMS80><orig>0</orig><CST>80</CST></ICMS80>"},
    {"cst45_generic_name", 4.00, crtRegimeNormal, [](TNFe &, TICMS &c) { c.CST = cst45; },
     "<ICMS><orig>0</orig><CST>45</CST></ICMS>"},
    {"sn101_zeros", 4.00, crtSimplesNacional, [](TNFe &, TICMS &c) { c.CSOSN = csosn101; },
     "<ICMSSN101><orig>0</orig><CSOSN>101</CSOSN><pCredSN>0.0000</pCredSN><vCredICMSSN>0.00</vCredICMSSN>"
     "</ICMSSN101>"},
    {"sn101_empty_origin", 4.00, crtMEI,
     [](TNFe &, TICMS &c)
     {
         c.CSOSN = csosn101;
         // An empty origin still produces an empty orig element in ICMSSN101, whereas the next row
         // expects ICMSSN102 to omit it.
         c.orig = oeVazio;
         c.pCredSN = m("1.25");
         c.vCredICMSSN = m("0.5");
     },
     "<ICMSSN101><orig></orig><CSOSN>101</CSOSN><pCredSN>1.2500</pCredSN><vCredICMSSN>0.50</vCredICMSSN>"
     "</ICMSSN101>"},
    {"sn102_empty_origin", 4.00, crtSimplesNacional,
     [](TNFe &, TICMS &c)
     {
         c.CSOSN = csosn102;
         c.orig = oeVazio;
     },
     "<ICMSSN102><CSOSN>102</CSOSN></ICMSSN102>"},
    {"sn400_named_102", 4.00, crtSimplesNacional, [](TNFe &, TICMS &c) { c.CSOSN = csosn400; },
     "<ICMSSN102><orig>0</orig><CSOSN>400</CSOSN></ICMSSN102>"},
    {"sn201", 4.00, crtSimplesNacional,
     [](TNFe &, TICMS &c)
     {
         c.CSOSN = csosn201;
         st(c);
         // A rate alone brings in the FCP substitution trio, with base and amount as zeros.
         c.pFCPST = m("2");
         c.pCredSN = m("1.5");
         c.vCredICMSSN = m("1.5");
     },
     "<ICMSSN201><orig>0</orig><CSOSN>201</CSOSN><modBCST>4</modBCST><pMVAST>40.0000</pMVAST>"
     "<vBCST>140.00</vBCST><pICMSST>18.0000</pICMSST><vICMSST>7.20</vICMSST><vBCFCPST>0.00</vBCFCPST>"
     "<pFCPST>2.0000</pFCPST><vFCPST>0.00</vFCPST><pCredSN>1.5000</pCredSN><vCredICMSSN>1.50</vCredICMSSN>"
     "</ICMSSN201>"},
    {"sn203_named_202", 3.10, crtSimplesNacional,
     [](TNFe &, TICMS &c)
     {
         // CSOSN 203 is written inside ICMSSN202, so the element name alone does not identify the
         // code.
         c.CSOSN = csosn203;
         st(c);
         // The same rate that produces three elements in the sn201 row must produce none at 3.10.
         c.pFCPST = m("2");
     },
     "<ICMSSN202><orig>0</orig><CSOSN>203</CSOSN><modBCST>4</modBCST><pMVAST>40.0000</pMVAST>"
     "<vBCST>140.00</vBCST><pICMSST>18.0000</pICMSST><vICMSST>7.20</vICMSST></ICMSSN202>"},
    {"sn500_v310_cst_ignored", 3.10, crtMEI,
     [](TNFe &, TICMS &c)
     {
         // A valid CST is filled to show that it has no effect here: the form comes from CSOSN
         // 500. The pST and vFCPSTRet values are also dropped at 3.10.
         c.CST = cst60;
         c.CSOSN = csosn500;
         c.vBCSTRet = m("20");
         c.pST = m("18");
         c.vICMSSTRet = m("3.6");
         c.vFCPSTRet = m("1");
     },
     "<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>20.00</vBCSTRet><vICMSSTRet>3.60</vICMSSTRet>"
     "</ICMSSN500>"},
    {"sn900_everything_zero", 4.00, crtSimplesNacional, [](TNFe &, TICMS &c) { c.CSOSN = csosn900; },
     "<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN></ICMSSN900>"},
    {"sn900_fcp_st_without_st", 4.00, crtSimplesNacional,
     [](TNFe &, TICMS &c)
     {
         c.CSOSN = csosn900;
         // FCP on substitution does not depend on the other substitution fields: this amount alone
         // yields the trio, with no modBCST or vBCST.
         c.vFCPST = m("1");
         // The credit amount is not enough by itself; with pCredSN at zero, neither credit element
         // is expected.
         c.vCredICMSSN = m("3");
     },
     "<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><vBCFCPST>0.00</vBCFCPST><pFCPST>0.0000</pFCPST>"
     "<vFCPST>1.00</vFCPST></ICMSSN900>"},
    {"sn900_full", 4.00, crtSimplesNacional,
     [](TNFe &, TICMS &c)
     {
         c.CSOSN = csosn900;
         base(c);
         st(c);
         // With the rate above zero both credit elements appear, after the substitution group; 2%
         // of 100 is 2.00.
         c.pCredSN = m("2");
         c.vCredICMSSN = m("2");
     },
     "<ICMSSN900><orig>0</orig><CSOSN>900</CSOSN><modBC>3</modBC><vBC>100.00</vBC><pICMS>18.0000</pICMS>"
     "<vICMS>18.00</vICMS><modBCST>4</modBCST><pMVAST>40.0000</pMVAST><vBCST>140.00</vBCST>"
     "<pICMSST>18.0000</pICMSST><vICMSST>7.20</vICMSST><pCredSN>2.0000</pCredSN><vCredICMSSN>2.00</vCredICMSSN>"
     "</ICMSSN900>"},
    {"sn_empty_csosn", 4.00, crtSimplesNacional, [](TNFe &, TICMS &) {},
     "<ICMSSN><orig>0</orig><CSOSN></CSOSN></ICMSSN>"},
};

// The generator uses each row's name in place of an index, giving names such as
// Writer/FormasDoICMS.ElementosNaOrdemDaForma/cst60_v400_effective that can be filtered.
INSTANTIATE_TEST_SUITE_P(Writer, FormasDoICMS, ::testing::ValuesIn(casos),
                         [](const auto &info) { return std::string(info.param.nome); });

// The elements tied to the authority's rejections 938 (substitute's ICMS) and 906 (effective ICMS), forced by option.
TEST(FormasDoICMSForcadas, RetainedAndEffectiveElementsFollowTheOptionsAndTheEnvironment)
{
    struct Caso
    {
        TForcarGeracaoTag opcao938;
        TForcarGeracaoTag opcao906;
        TDOVaTipoAmbiente tpAmb;
        TpcnConsumidorFinal indFinal;
        // The text expected after CST inside ICMS60; an empty string means that the options add
        // nothing.
        const char *esperado;
    };
    // Everything is zero because the note has no retained values, so these elements can only come
    // from the option.
    const char *retidos = "<vBCSTRet>0.00</vBCSTRet><pST>0.0000</pST><vICMSSubstituto>0.00</vICMSSubstituto>"
                          "<vICMSSTRet>0.00</vICMSSTRet>";
    const char *efetivos = "<pRedBCEfet>0.0000</pRedBCEfet><vBCEfet>0.00</vBCEfet><pICMSEfet>0.0000</pICMSEfet>"
                           "<vICMSEfet>0.00</vICMSEfet>";
    // The environment-limited settings act only when tpAmb matches. The effective group also needs
    // a final consumer: the last row sets fgtSempre and still expects nothing because of cfNao.
    const Caso casosForcados[] = {
        {fgtNunca, fgtNunca, taProducao, cfConsumidorFinal, ""},
        {fgtSempre, fgtNunca, taProducao, cfConsumidorFinal, retidos},
        {fgtSomenteHomologacao, fgtNunca, taProducao, cfConsumidorFinal, ""},
        {fgtSomenteHomologacao, fgtNunca, taHomologacao, cfConsumidorFinal, retidos},
        {fgtNunca, fgtSomenteProducao, taProducao, cfConsumidorFinal, efetivos},
        {fgtNunca, fgtSempre, taProducao, cfNao, ""},
    };
    for (const Caso &caso : casosForcados)
    {
        TNFe nfe;
        notas::UmItem(nfe);
        nfe.Ide.tpAmb = caso.tpAmb;
        nfe.Ide.indFinal = caso.indFinal;
        nfe.Det[0].Imposto.ICMS.CST = cst60;
        // The options are changed through the callback for this note alone, so each iteration
        // starts from a new note and its own settings.
        const notas::Escrita e = notas::Escrever(nfe,
                                                 [&](TNFeXmlWriterOptions &op)
                                                 {
                                                     op.ForcarGerarTagRejeicao938 = caso.opcao938;
                                                     op.ForcarGerarTagRejeicao906 = caso.opcao906;
                                                 });
        // The streamed numbers identify the failing row, since all iterations share one test. They
        // print without separators, in the order of the struct's fields.
        EXPECT_EQ(icmsDoItem(e.xml), QStringLiteral("<ICMS><ICMS60><orig>0</orig><CST>60</CST>") +
                                         QString::fromLatin1(caso.esperado) + QStringLiteral("</ICMS60></ICMS>"))
            << int(caso.opcao938) << int(caso.opcao906) << int(caso.tpAmb) << int(caso.indFinal);
    }

    // Effective values above zero are written even when the rule does not force them.
    TNFe nfe;
    notas::UmItem(nfe);
    // Not a final consumer, the condition that blocked forcing in the table's last row, so the
    // element below must come from its value.
    nfe.Ide.indFinal = cfNao;
    nfe.Det[0].Imposto.ICMS.CST = cst60;
    nfe.Det[0].Imposto.ICMS.vICMSEfet = m("1");
    // A search is enough here, because only the presence of the non-zero value matters and not the
    // rest of the group.
    EXPECT_TRUE(notas::Escrever(nfe).xml.contains(QStringLiteral("<vICMSEfet>1.00</vICMSEfet>")));
}
} // namespace
