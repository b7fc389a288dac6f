#include "nfe/DOVaException.h"
#include "nfe/model/pcnNFe.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <type_traits>

namespace
{
// The first item of a list, created when the list is empty.
template <typename L>
auto &first(L &list)
{
    return list.Count() ? list[0] : list.New();
}

TEST(NFeModel, NewDocumentStartsEmptyWithBrazilAsCountry)
{
    const TNFe nfe;
    EXPECT_EQ(nfe.Emit.EnderEmit.cPais, 1058);
    EXPECT_EQ(nfe.Emit.EnderEmit.xPais, "BRASIL");
    EXPECT_EQ(nfe.Dest.EnderDest.cPais, 1058);
    EXPECT_EQ(nfe.Dest.EnderDest.xPais, "BRASIL");
    EXPECT_EQ(nfe.Retirada.cPais, 0);  // only the two addresses get the country
    EXPECT_EQ(nfe.Emit.CRT, crtRegimeNormal);
    EXPECT_EQ(nfe.Ide.tpNF, tnEntrada);
    EXPECT_EQ(nfe.Ide.tpAmb, taProducao);
    EXPECT_EQ(nfe.Ide.indPag, ipVista);
    EXPECT_EQ(nfe.Ide.tpNFDebito, tdNenhum);
    EXPECT_EQ(nfe.Ide.gCompraGov.tpOperGov, togNenhum);
    EXPECT_EQ(nfe.infNFe.Versao, 0.0);
    EXPECT_TRUE(nfe.Ide.dEmi.isNull());
    EXPECT_EQ(nfe.Det.Count(), 0);
    EXPECT_EQ(nfe.pag.Count(), 0);
    EXPECT_EQ(nfe.autXML.Count(), 0);
    EXPECT_EQ(nfe.Ide.NFref.Count(), 0);
    EXPECT_TRUE(nfe.Total.ICMSTot.vNF.isZero());
    EXPECT_TRUE(nfe.pag.vTroco.isZero());
    EXPECT_EQ(nfe.Total.vNFTot, 0.0);
    EXPECT_EQ(nfe.agropecuario.guiaTransito.tpGuia, tpgNenhum);
    EXPECT_EQ(nfe.Transp.modFrete, mfContaEmitente);
    EXPECT_EQ(nfe.Total.ISSQNtot.cRegTrib, RTISSMicroempresaMunicipal);
    EXPECT_EQ(nfe.procNFe.cStat, 0);
}

TEST(NFeModel, NewItemHoldsEveryGroupInItsInitialState)
{
    TNFe nfe;
    const TDetCollectionItem &item = nfe.Det.New();
    EXPECT_EQ(item.Prod.indEscala, ieNenhum);
    EXPECT_EQ(item.Prod.IndTot, itSomaTotalNFe);
    EXPECT_EQ(item.Prod.tpCredPresIBSZFM, tcpNenhum);
    EXPECT_EQ(item.Imposto.ICMS.CST, cstVazio);
    EXPECT_EQ(item.Imposto.ICMS.CSOSN, csosnVazio);
    EXPECT_EQ(item.Imposto.ICMS.orig, oeNacional);
    EXPECT_EQ(item.Imposto.ICMS.modBC, dbiMargemValorAgregado);
    EXPECT_EQ(item.Imposto.ICMS.indDeduzDeson, tieNenhum);
    EXPECT_EQ(item.Imposto.PIS.CST, pis01);
    EXPECT_EQ(item.Imposto.COFINS.CST, cof01);
    EXPECT_EQ(item.Imposto.IPI.CST, ipi00);
    EXPECT_EQ(item.Imposto.ISSQN.indISSRet, iirSim);
    EXPECT_EQ(item.Imposto.ISSQN.indIncentivo, iiSim);
    EXPECT_EQ(item.Prod.comb.cProdANP, 0);
    EXPECT_EQ(item.Prod.veicProd.tpOP, toVendaConcessionaria);
    for (const int count : {item.Prod.arma.Count(), item.Prod.med.Count(), item.Prod.DI.Count(),
                            item.Prod.rastro.Count(), item.Prod.detExport.Count(), item.Prod.NVE.Count(),
                            item.Prod.CredPresumido.Count(), item.Prod.comb.origComb.Count()})
        EXPECT_EQ(count, 0);
    // The tax-reform groups are there too, each at its none value.
    const TIBSCBS &ibscbs = item.Imposto.IBSCBS;
    EXPECT_EQ(ibscbs.CST, cstNenhum);
    EXPECT_EQ(ibscbs.gIBSCBS.gCBS.gALCZFMCBS.tpALCZFMCBS, tpALCZFMCBSnOpInd);
    EXPECT_EQ(ibscbs.gIBSCBS.gTribRegular.CSTReg, cstNenhum);
    EXPECT_EQ(ibscbs.gCredPresOper.cCredPres, cpNenhum);
    EXPECT_EQ(ibscbs.gIBSCBS.vBC, 0.0);
    EXPECT_EQ(ibscbs.gIBSCBS.gIBSUF.gRed.pAliqEfet, 0.0);
    EXPECT_TRUE(ibscbs.gAjusteCompet.competApur.isNull());
}

TEST(NFeModel, NewPaymentHasNoIndicatorAndNoCardBrand)
{
    TNFe nfe;
    const TpagCollectionItem &pag = nfe.pag.New();
    EXPECT_EQ(pag.indPag, ipNenhum);
    EXPECT_EQ(pag.tPag, fpDinheiro);
    EXPECT_EQ(static_cast<int>(pag.tBand), 255);
    EXPECT_EQ(pcnConversaoNFe::BandeiraCartaoToStr(pag.tBand), "");  // so no brand is written
    EXPECT_EQ(pcnConversaoNFe::IndpagToStr(pag.indPag), "");
}

TEST(NFeModel, NewReturnsAReferenceThatStaysValidAsTheListGrows)
{
    TDetCollection det;
    TDetCollectionItem &firstItem = det.New();
    firstItem.Prod.cProd = QStringLiteral("1");
    for (int i = 2; i <= 100; ++i)
        det.Add().Prod.cProd = QString::number(i);
    firstItem.Prod.xProd = QStringLiteral("still here");
    EXPECT_EQ(det.Count(), 100);
    EXPECT_EQ(det.Items(0).Prod.xProd, "still here");
    QStringList order;
    for (const auto &item : det)
        order << item.Prod.cProd;
    EXPECT_EQ(order.first(), "1");
    EXPECT_EQ(order.last(), "100");
}

TEST(NFeModel, ListIndexOutsideTheItemsIsAnError)
{
    TDupCollection dup;
    dup.New().nDup = QStringLiteral("001");
    EXPECT_THROW(dup.Items(1), EDOVaException);
    EXPECT_THROW(dup.Items(-1), EDOVaException);
    EXPECT_THROW(dup.Delete(1), EDOVaException);
    EXPECT_EQ(dup.Items(0).nDup, "001");
}

TEST(NFeModel, SetItemDeleteAndClear)
{
    TDupCollection dup;
    for (const char *n : {"001", "002", "003"})
        dup.New().nDup = QString::fromLatin1(n);
    TDupCollectionItem other;
    other.nDup = QStringLiteral("XYZ");
    other.vDup = Money(10);
    dup.SetItem(1, other);
    other.nDup = QStringLiteral("changed later");
    EXPECT_EQ(dup[1].nDup, "XYZ");
    EXPECT_EQ(dup[1].vDup, Money(10));
    dup.Delete(0);
    ASSERT_EQ(dup.Count(), 2);
    EXPECT_EQ(dup[0].nDup, "XYZ");
    EXPECT_EQ(dup[1].nDup, "003");
    dup.Clear();
    EXPECT_EQ(dup.Count(), 0);
}

TEST(NFeModel, ListAssignReplacesItsItemsWithCopiesInOrder)
{
    TDetCollection target;
    target.New().Prod.cProd = QStringLiteral("old");
    TDetCollection source;
    for (const char *c : {"A", "B", "C"})
        source.New().Prod.cProd = QString::fromLatin1(c);

    target.Assign(source);
    ASSERT_EQ(target.Count(), 3);
    EXPECT_EQ(target[0].Prod.cProd, "A");
    EXPECT_EQ(target[2].Prod.cProd, "C");
    target[0].Prod.cProd = QStringLiteral("Z");
    EXPECT_EQ(source[0].Prod.cProd, "A");

    target.Assign(target);  // itself: unchanged
    EXPECT_EQ(target.Count(), 3);
}

TEST(NFeModel, CopiedImportDeclarationOwnsItsAdditionsInOrder)
{
    TDetCollectionItem item;
    TDICollectionItem &di = item.Prod.DI.New();
    di.nDi = QStringLiteral("DI-1");
    for (int n = 1; n <= 3; ++n)
        di.adi.New().nAdicao = n;

    auto source = std::make_unique<TDetCollectionItem>(item);
    TDetCollectionItem copy = *source;
    source->Prod.DI[0].adi[0].nAdicao = 99;
    source.reset();

    ASSERT_EQ(copy.Prod.DI.Count(), 1);
    ASSERT_EQ(copy.Prod.DI[0].adi.Count(), 3);
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(copy.Prod.DI[0].adi[n].nAdicao, n + 1);
}

TEST(NFeModel, CopiedGovernmentPurchaseKeepsItsOwnKeysAfterTheSourceIsGone)
{
    auto source = std::make_unique<TgCompraGov>();
    source->tpEnteGov = tcgMunicipios;
    source->pRedutor = 0.1;
    source->refDFeAnt.New().refDFeChave = QStringLiteral("k1");
    source->refDFeAnt.New().refDFeChave = QStringLiteral("k2");
    const TgCompraGov copy = *source;
    source.reset();
    ASSERT_EQ(copy.refDFeAnt.Count(), 2);
    EXPECT_EQ(copy.refDFeAnt[1].refDFeChave, "k2");
    EXPECT_EQ(copy.tpEnteGov, tcgMunicipios);
    EXPECT_EQ(copy.pRedutor, 0.1);  // a rate keeps every decimal
}

// One field somewhere in the tree, set and read through a small integer marker.
void put(QString &f, int v) { f = QString::number(v); }
void put(Money &f, int v) { f = Money(v); }
void put(double &f, int v) { f = v + 0.125; }
void put(int &f, int v) { f = v; }
void put(QDateTime &f, int v) { f = QDateTime(QDate(2025, 1, v), QTime(8, 0)); }
template <typename E>
    requires std::is_enum_v<E>
void put(E &f, int v)
{
    f = static_cast<E>(v);
}
int get(const QString &f) { return f.toInt(); }
int get(const Money &f) { return int(f.raw() / Money::Scale); }
int get(double f) { return int(f); }
int get(int f) { return f; }
int get(const QDateTime &f) { return f.isNull() ? 0 : f.date().day(); }
template <typename E>
    requires std::is_enum_v<E>
int get(E f)
{
    return static_cast<int>(f);
}

struct Probe
{
    const char *name;
    std::function<void(TNFe &, int)> set;
    std::function<int(TNFe &)> read;
};

template <typename F>
Probe probe(const char *name, F field)
{
    return {name, [field](TNFe &n, int v) { put(field(n), v); }, [field](TNFe &n) { return get(field(n)); }};
}

#define FIELD(path) [](TNFe &n) -> auto & { return path; }
#define ITEM first(n.Det)

const std::vector<Probe> &everyListAndReformGroup()
{
    static const std::vector<Probe> probes = {
        probe("autXML", FIELD(first(n.autXML).CNPJCPF)),
        probe("Det", FIELD(ITEM.Prod.cProd)),
        probe("pag", FIELD(first(n.pag).vPag)),
        probe("pag.vTroco", FIELD(n.pag.vTroco)),
        probe("Ide.NFref", FIELD(first(n.Ide.NFref).refNFe)),
        probe("Ide.NFref.RefNF", FIELD(first(n.Ide.NFref).RefNF.nNF)),
        probe("Prod.NVE", FIELD(first(ITEM.Prod.NVE).NVE)),
        probe("Prod.DI", FIELD(first(ITEM.Prod.DI).nDi)),
        probe("Prod.DI.adi", FIELD(first(first(ITEM.Prod.DI).adi).nAdicao)),
        probe("Prod.detExport", FIELD(first(ITEM.Prod.detExport).qExport)),
        probe("Prod.rastro", FIELD(first(ITEM.Prod.rastro).dFab)),
        probe("Prod.med", FIELD(first(ITEM.Prod.med).vPMC)),
        probe("Prod.arma", FIELD(first(ITEM.Prod.arma).nSerie)),
        probe("Prod.comb.origComb", FIELD(first(ITEM.Prod.comb.origComb).cUFOrig)),
        probe("Prod.CredPresumido", FIELD(first(ITEM.Prod.CredPresumido).vCredPresumido)),
        probe("Prod.veicProd", FIELD(ITEM.Prod.veicProd.tpComb)),
        probe("Prod.tpCredPresIBSZFM", FIELD(ITEM.Prod.tpCredPresIBSZFM)),
        probe("Cobr.Dup", FIELD(first(n.Cobr.Dup).dVenc)),
        probe("Transp.Vol", FIELD(first(n.Transp.Vol).pesoB)),
        probe("Transp.Vol.Lacres", FIELD(first(first(n.Transp.Vol).Lacres).nLacre)),
        probe("Transp.Reboque", FIELD(first(n.Transp.Reboque).placa)),
        probe("InfAdic.obsCont", FIELD(first(n.InfAdic.obsCont).xTexto)),
        probe("InfAdic.obsFisco", FIELD(first(n.InfAdic.obsFisco).xCampo)),
        probe("InfAdic.procRef", FIELD(first(n.InfAdic.procRef).tpAto)),
        probe("cana.fordia", FIELD(first(n.cana.fordia).qtde)),
        probe("cana.deduc", FIELD(first(n.cana.deduc).vDed)),
        probe("agropecuario.defensivo", FIELD(first(n.agropecuario.defensivo).nReceituario)),
        probe("Ide.dPrevEntrega", FIELD(n.Ide.dPrevEntrega)),
        probe("Ide.gCompraGov.refDFeAnt", FIELD(first(n.Ide.gCompraGov.refDFeAnt).refDFeChave)),
        probe("Ide.gPagAntecipado.refNFe", FIELD(first(n.Ide.gPagAntecipado.refNFe).refDFEChave)),
        probe("IBSCBS.CST", FIELD(ITEM.Imposto.IBSCBS.CST)),
        probe("IBSCBS.gCBS", FIELD(ITEM.Imposto.IBSCBS.gIBSCBS.gCBS.pCBS)),
        probe("IBSCBS.gIBSUF.gRed", FIELD(ITEM.Imposto.IBSCBS.gIBSCBS.gIBSUF.gRed.pAliqEfet)),
        probe("IBSCBS.gTribRegular", FIELD(ITEM.Imposto.IBSCBS.gIBSCBS.gTribRegular.cClassTribReg)),
        probe("IBSCBS.gIBSCBSMono",
              FIELD(ITEM.Imposto.IBSCBS.gIBSCBSMono.gCBSMonoAdValorem.gMonoPadrao.vCBSMono)),
        probe("IBSCBS.gCredPresOper", FIELD(ITEM.Imposto.IBSCBS.gCredPresOper.gIBSCredPres.vCredPres)),
        probe("IBSCBS.gCredPresIBSZFM", FIELD(ITEM.Imposto.IBSCBS.gCredPresIBSZFM.competApur)),
        probe("Imposto.ISel", FIELD(ITEM.Imposto.ISel.vIS)),
        probe("DFeReferenciado", FIELD(ITEM.DFeReferenciado.nItem)),
        probe("Total.IBSCBSTot.gIBS", FIELD(n.Total.IBSCBSTot.gIBS.gIBSUFTot.vIBSUF)),
        probe("Total.IBSCBSTot.gMono", FIELD(n.Total.IBSCBSTot.gMono.vCBSMonoRet)),
        probe("Total.IBSCBSTot.gEstornoCred", FIELD(n.Total.IBSCBSTot.gEstornoCred.vIBSEstCred)),
        probe("Total.ISTot", FIELD(n.Total.ISTot.vIS)),
        probe("Total.vNFTot", FIELD(n.Total.vNFTot)),
        probe("signature", FIELD(n.signature.DigestValue)),
        probe("procNFe", FIELD(n.procNFe.nProt)),
    };
    return probes;
}

TEST(NFeModel, AssignCopiesEveryGroupDeeplyTaxReformIncluded)
{
    for (const Probe &p : everyListAndReformGroup())
    {
        TNFe source;
        p.set(source, 1);
        TNFe target;
        p.set(target, 3);  // a value of its own that must not survive the copy

        target.Assign(source);
        EXPECT_EQ(p.read(target), 1) << p.name << ": copied";
        p.set(target, 2);
        EXPECT_EQ(p.read(source), 1) << p.name << ": the source is left alone";

        TNFe constructed(source);
        p.set(source, 4);
        EXPECT_EQ(p.read(constructed), 1) << p.name << ": a copied document is its own";
    }
}

TEST(NFeModel, AssignedProtocolKeepsOnlyTheSourceData)
{
    TNFe source;
    source.procNFe.chDFe = QStringLiteral("35190412345678000195550010000001231425405057");
    source.procNFe.cStat = 100;
    source.procNFe.dhRecbto = QDateTime(QDate(2025, 3, 4), QTime(10, 11, 12));
    TNFe target;
    target.procNFe.xMsg = QStringLiteral("stale");
    target.Assign(source);
    EXPECT_EQ(target.procNFe.cStat, 100);
    EXPECT_EQ(target.procNFe.chDFe, source.procNFe.chDFe);
    EXPECT_EQ(target.procNFe.dhRecbto, source.procNFe.dhRecbto);
    EXPECT_EQ(target.procNFe.xMsg, "");
}

struct CombCase
{
    const char *tpComb;
    const char *descricao;
};

void PrintTo(const CombCase &c, std::ostream *os)
{
    *os << '"' << c.tpComb << '"';
}

class CombDescricao : public testing::TestWithParam<CombCase>
{
};

TEST_P(CombDescricao, FixedTextForCodesOneToEighteenElseTheCodeItself)
{
    TveicProd veic;
    veic.tpComb = QString::fromLatin1(GetParam().tpComb);
    EXPECT_EQ(veic.CombDescricao(), QString::fromLatin1(GetParam().descricao));
}

INSTANTIATE_TEST_SUITE_P(NFeModel, CombDescricao,
                         testing::Values(CombCase{"1", "01 - ALCOOL"}, CombCase{"01", "01 - ALCOOL"},
                                         CombCase{"6", "06 - ELETRICO/FONTE INTERNA"},
                                         CombCase{"08", "08 - GASOL/GAS NATURAL COMBUSTIVEL"},
                                         CombCase{"11", "11 - VIDE/CAMPO/OBSERVACAO"},
                                         CombCase{"17", "17 - GASOLINA/ALCOOL/GAS NATURAL"},
                                         CombCase{"18", "18 - GASOLINA/ELETRICO"}, CombCase{"19", "19"},
                                         CombCase{"0", "0"}, CombCase{"-1", "-1"}, CombCase{"X", "X"},
                                         CombCase{"", ""}));
}
