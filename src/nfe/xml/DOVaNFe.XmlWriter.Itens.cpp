// Items of the note: det, prod and the product-specific groups.

#include "nfe/DOVaDFeUtil.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/DOVaNFe.XmlWriter.h"
#include "nfe/xml/DOVaNFe.XmlWriterHelpers.h"

#include <QDate>

using namespace nfewriter;
using namespace pcnConversaoNFe;

namespace
{
// Serves twice: as the text GerarDetProd puts into a blank barcode and as the marker that makes
// its gtin lambda skip validation. Both uses must share the same text, since the comparison is
// exact; "sem gtin" in lower case would go on to mensagemGTIN and be reported for its letters.
const QString SemGTIN = QStringLiteral("SEM GTIN");
// Replaces the description of item 1 under the test-environment condition in GerarDetProd. It has
// 65 characters, within the maximum of 120 passed for xProd.
const QString HomologacaoProd = QStringLiteral("NOTA FISCAL EMITIDA EM AMBIENTE DE HOMOLOGACAO - SEM VALOR FISCAL");
// Handed to several AlertaOcorrencias calls as the description of what has been exceeded. The
// calls for rastro, arma and origComb pass an empty QString instead.
const QString NumeroDoItem = QStringLiteral("Numero do item");
// The one cProdANP value for which GerarDetProdComb writes the pGLP, pGNn, pGNi and vPart fields.
// The match is on the whole number, so any other product code skips those fields even when the
// shares are filled.
constexpr int CodigoANPGLP = 210203001;

// The GTIN check's own words for what is wrong with a code.
QString mensagemGTIN(const QString &codigo)
{
    // Works on a trimmed copy, so blanks around the code are not reported, although the caller
    // writes the untrimmed value into the node.
    const QString s = codigo.trimmed();
    // A string made only of blanks ends up here and gets the invalid-characters message. The gtin
    // lambda filters out just the truly empty string, so on a note where no "SEM GTIN" was filled
    // in, a code of three spaces reaches this test.
    if (s.isEmpty() || digitos(s) != s)
        return QStringLiteral("GTIN com caracteres inválidos");
    // Must come before the check digit test so that the message names the real cause. "7891"
    // consists of digits but has 4 of them, so it is reported for its size and ValidarGTIN is not
    // called.
    if (s.size() != 8 && s.size() != 12 && s.size() != 13 && s.size() != 14)
        return QStringLiteral("GTIN com tamanho inválido");
    if (!DOVaDFeUtil::ValidarGTIN(s))
        return QStringLiteral("Dígito verificador do GTIN inválido");
    // An empty message means that no problem was found; the caller forwards it to wAlerta without
    // testing it.
    return QString();
}
} // namespace

// Builds one det node per item and returns them as a list, leaving it to the caller to attach
// them. The sub-generators receive the index rather than the item, and each one looks up
// FNFe->Det[i] again. Calling this can change the note, because GerarDetProd fills in barcodes and
// may replace a description. The append order is the element order in the XML, which the NF-e
// layout fixes, so new fields must go in at their layout position.
TDOVaXmlNodeList TNFeXmlWriter::GerarDet()
{
    TDOVaXmlNodeList lista;
    TDetCollection &itens = FNFe->Det;
    for (int i = 0; i < itens.Count(); ++i)
    {
        const TDetCollectionItem &item = itens[i];
        TDOVaXmlNode n = CreateElement(QStringLiteral("det"));
        // The number comes from the item's own nItem field, not from the loop position.
        // Renumbering, removing or reordering items therefore needs nItem to be updated before
        // this runs.
        n.setAttribute(QStringLiteral("nItem"), QString::number(item.Prod.nItem));
        n.appendChild(GerarDetProd(i));
        n.appendChild(GerarDetImposto(i));
        // The returned-goods group depends on its percentage alone: with pDevol at zero
        // GerarDetDevol is not called, whatever else the item holds.
        if (positivo(item.pDevol))
            n.appendChild(GerarDetDevol(i));
        n.appendChild(AddNode(tcStr, QStringLiteral("V01"), QStringLiteral("infAdProd"), 1, 500, 0, item.infAdProd,
                              QStringLiteral("Informações adicionais do Produto")));
        n.appendChild(GerarDetObsItem(i));
        n.appendChild(AddNode(tcDe2, QStringLiteral("V01"), QStringLiteral("vItem"), 1, 15, 0, valor(item.vItem),
                              QStringLiteral("Valor total do Item")));
        n.appendChild(Gerar_DFeReferenciado(item.DFeReferenciado));
        lista.append(n);
    }
    // Exceeding the limit raises an alert but cuts nothing: with 991 items the alert is given and
    // all 991 nodes are still returned. The other list generators here treat their limits the same
    // way.
    if (itens.Count() > 990)
        AlertaOcorrencias(QStringLiteral("H02"), QStringLiteral("nItem"), NumeroDoItem, 990);
    return lista;
}

// Builds the prod group for item i, in layout order, delegating the nested groups to the
// GerarDetProd... methods. Some of these return a list, which may be empty, and others a single
// node, which is a default-constructed one when the group does not apply; that node is appended
// without a test. The item is taken by non-const reference because the first steps write defaults
// back into the note. Those steps must stay ahead of the AddNode calls that read the same fields.
TDOVaXmlNode TNFeXmlWriter::GerarDetProd(int i)
{
    TNFe &nfe = *FNFe;
    TProd &prod = nfe.Det[i].Prod;
    // The layout version as an integer, compared below with 200 and 400 to decide which fields
    // exist and which are mandatory. Integers avoid comparing fractional version numbers.
    const int v = versao100(Versao());

    // The comparison is strict, so a note issued on 1 December 2018 keeps its blank barcodes and
    // one issued on 2 December gets the default. Only the date part of dEmi counts; the time of
    // day has no influence.
    if (v >= 400 && nfe.Ide.dEmi.date() > QDate(2018, 12, 1))
    {
        // The default is stored in the item itself, so code that reads the note after generation
        // sees "SEM GTIN" too. Running the generator again changes nothing further, since the
        // field is no longer blank.
        if (prod.cEAN.trimmed().isEmpty())
            prod.cEAN = SemGTIN;
        if (prod.cEANTrib.trimmed().isEmpty())
            prod.cEANTrib = SemGTIN;
    }
    // Applies to the item whose nItem is 1, which need not be the first in the collection. In the
    // test environment model 65 qualifies with any print type, but model 55 only with
    // tiSimplificadoTipo2. The original description is overwritten in the note, so a caller that
    // needs it later must keep its own copy.
    if (prod.nItem == 1 && nfe.Ide.tpAmb == taHomologacao &&
        (nfe.Ide.modelo == 65 || (nfe.Ide.modelo == 55 && nfe.Ide.tpImp == tiSimplificadoTipo2)))
        prod.xProd = HomologacaoProd;

    TDOVaXmlNode n = CreateElement(QStringLiteral("prod"));
    n.appendChild(AddNode(tcStr, QStringLiteral("I02"), QStringLiteral("cProd"), 1, 60, 1, prod.cProd,
                          QStringLiteral("Código do produto ou serviço")));
    // Writes a barcode and then checks it, for both the commercial and the taxable unit. It
    // appends to n through the reference capture, so the place where it is called decides where
    // the element lands in prod; that is why cEANTrib is handled further down, after vProd.
    const auto gtin = [&](const QString &id, const QString &tag, const QString &codigo, const QString &descricao)
    {
        n.appendChild(AddNode(tcStr, id, tag, 0, 14, 1, codigo, descricao));
        // Neither the "SEM GTIN" marker nor an empty code is a barcode to verify. For anything
        // else wAlerta is called every time, with an empty message when mensagemGTIN finds nothing
        // wrong.
        if (codigo != SemGTIN && !codigo.isEmpty())
            wAlerta(id, tag, descricao, mensagemGTIN(codigo));
    };
    gtin(QStringLiteral("I03"), QStringLiteral("cEAN"), prod.cEAN, QStringLiteral("Código de Barra do Item"));
    n.appendChild(AddNode(tcStr, QStringLiteral("I03a"), QStringLiteral("cBarra"), 3, 30, 0, prod.cBarra,
                          QStringLiteral("Código de Barras próprio ou de terceiros")));
    n.appendChild(AddNode(tcStr, QStringLiteral("I04"), QStringLiteral("xProd"), 1, 120, 1, prod.xProd,
                          QStringLiteral("Descrição do Produto ou Serviço")));
    // NCM becomes mandatory from layout 2.00 on: version 110 passes 0 in the occurrence position,
    // version 200 passes 1.
    n.appendChild(AddNode(tcStr, QStringLiteral("I05"), QStringLiteral("NCM"), 2, 8, v >= 200 ? 1 : 0, prod.NCM,
                          QStringLiteral("Código NCM")));
    for (TDOVaXmlNode nve : GerarDetProdNVE(i))
        n.appendChild(nve);

    // Punctuation has to go before the length is judged, because the field takes exactly 7
    // characters: "12.345.67" has 9 as typed and becomes "1234567".
    const QString cest = digitos(prod.CEST);
    const QString descricaoCEST = QStringLiteral("Código Identificador da Substitução Tributária");
    // Before 4.00 CEST stands alone as an optional field. From 4.00 on it heads a small group, so
    // indEscala and CNPJFab are written only together with it: a manufacturer's CNPJ on an item
    // without CEST is left out.
    if (v < 400)
        n.appendChild(AddNode(tcStr, QStringLiteral("I05w"), QStringLiteral("CEST"), 7, 7, 0, cest, descricaoCEST));
    else if (!cest.isEmpty())
    {
        n.appendChild(AddNode(tcStr, QStringLiteral("I05c"), QStringLiteral("CEST"), 7, 7, 1, cest, descricaoCEST));
        n.appendChild(AddNode(tcStr, QStringLiteral("I05d"), QStringLiteral("indEscala"), 1, 1, 0,
                              IndEscalaToStr(prod.indEscala), QStringLiteral("Indicador de Escala de Produção")));
        n.appendChild(AddNode(tcStr, QStringLiteral("I05e"), QStringLiteral("CNPJFab"), 14, 14, 0, prod.CNPJFab,
                              QStringLiteral("CNPJ do Fabricante da Mercadoria")));
    }
    // The benefit code and the gCred groups belong to layout 4.00, so with an earlier version
    // their values are ignored even when filled.
    if (v >= 400)
    {
        n.appendChild(AddNode(tcStr, QStringLiteral("I05f"), QStringLiteral("cBenef"), 8, 10, 0, prod.cBenef,
                              QStringLiteral("Código de Benefício Fiscal na UF aplicado ao item")));
        for (TDOVaXmlNode cred : GerarDetProdgCred(i))
            n.appendChild(cred);
    }
    n.appendChild(AddNode(tcStr, QStringLiteral("I06"), QStringLiteral("tpCredPresIBSZFM"), 1, 1, 0,
                          DOVaDFe::Conversao::TpCredPresIBSZFMToStr(prod.tpCredPresIBSZFM),
                          QStringLiteral("Classificação de acordo com o art. 450, § 1º, da LC 214/25 para o "
                                         "cálculo do crédito presumido na ZFM")));
    n.appendChild(AddNode(tcStr, QStringLiteral("I06"), QStringLiteral("EXTIPI"), 2, 3, 0, prod.EXTIPI,
                          QStringLiteral("EX_TIPI")));
    // Reduced to digits for the same reason as CEST: "5.102" has five characters, while the field
    // takes exactly four, "5102".
    n.appendChild(AddNode(tcEsp, QStringLiteral("I08"), QStringLiteral("CFOP"), 4, 4, 1, digitos(prod.CFOP),
                          QStringLiteral("CFOP")));
    n.appendChild(AddNode(tcStr, QStringLiteral("I09"), QStringLiteral("uCom"), 1, 6, 1, prod.uCom,
                          QStringLiteral("Unidade Comercial")));
    n.appendChild(AddNode(tcDe4, QStringLiteral("I10"), QStringLiteral("qCom"), 0, 15, 1, valor(prod.qCom),
                          QStringLiteral("Quantidade Comercial")));
    // Unit prices take their format from FormatoValor10ou4 and not from a fixed type, and the
    // amount is passed without going through valor(). The same holds for vUnTrib; keep the two
    // alike, as they describe the same price in two units.
    n.appendChild(AddNode(FormatoValor10ou4, QStringLiteral("I10a"), QStringLiteral("vUnCom"), 0, 21, 1, prod.vUnCom,
                          QStringLiteral("Valor Unitário de Comercialização")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("I11"), QStringLiteral("vProd"), 0, 15, 1, valor(prod.vProd),
                          QStringLiteral("Valor Total Bruto dos Produtos ou Serviços")));
    gtin(QStringLiteral("I12"), QStringLiteral("cEANTrib"), prod.cEANTrib,
         QStringLiteral("Código de Barra do Item Tributação"));
    n.appendChild(AddNode(tcStr, QStringLiteral("I12a"), QStringLiteral("cBarraTrib"), 3, 30, 0, prod.cBarraTrib,
                          QStringLiteral("Código de Barras próprio ou de terceiros (Tributação)")));
    n.appendChild(AddNode(tcStr, QStringLiteral("I13"), QStringLiteral("uTrib"), 1, 6, 1, prod.uTrib,
                          QStringLiteral("Unidade Tributável")));
    n.appendChild(AddNode(tcDe4, QStringLiteral("I14"), QStringLiteral("qTrib"), 0, 15, 1, valor(prod.qTrib),
                          QStringLiteral("Quantidade Tributável")));
    n.appendChild(AddNode(FormatoValor10ou4, QStringLiteral("I14a"), QStringLiteral("vUnTrib"), 0, 21, 1, prod.vUnTrib,
                          QStringLiteral("Valor unitário de Tributação")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("I15"), QStringLiteral("vFrete"), 0, 15, 0, valor(prod.vFrete),
                          QStringLiteral("Valor Total do Frete")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("I16"), QStringLiteral("vSeg"), 0, 15, 0, valor(prod.vSeg),
                          QStringLiteral("Valor Total do Seguro")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("I17"), QStringLiteral("vDesc"), 0, 15, 0, valor(prod.vDesc),
                          QStringLiteral("Valor do desconto")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("I17a"), QStringLiteral("vOutro"), 0, 15, 0, valor(prod.vOutro),
                          QStringLiteral("Outras Despesas Acessórias")));
    // Totals indicator, present from layout 2.00 on and mandatory there.
    if (v >= 200)
        n.appendChild(AddNode(tcStr, QStringLiteral("I17b"), QStringLiteral("indTot"), 1, 1, 1,
                              indTotToStr(prod.IndTot), QStringLiteral("Indicador de soma no total da NFe")));
    // Written as a flag: the element is there with "1" or not there at all. Any state other than
    // tieSim, an explicit no included, produces no element.
    if (v >= 400 && prod.indBemMovelUsado == tieSim)
        n.appendChild(AddNode(tcStr, QStringLiteral("I17c"), QStringLiteral("indBemMovelUsado"), 1, 1, 1,
                              QStringLiteral("1"), QStringLiteral("Indicador de fornecimento de bem móvel usado")));
    for (TDOVaXmlNode di : GerarDetProdDI(i))
        n.appendChild(di);
    for (TDOVaXmlNode exp : GerarDetProddetExport(i))
        n.appendChild(exp);
    n.appendChild(
        AddNode(tcStr, QStringLiteral("I30"), QStringLiteral("xPed"), 1, 15, 0, prod.xPed, QStringLiteral("Pedido")));
    n.appendChild(AddNode(tcStr, QStringLiteral("I31"), QStringLiteral("nItemPed"), 1, 6, 0, digitos(prod.nItemPed),
                          QStringLiteral("Item do Pedido de Compra da DI – adição")));
    n.appendChild(AddNode(tcStr, QStringLiteral("I70"), QStringLiteral("nFCI"), 36, 36, 0, prod.nFCI,
                          QStringLiteral("Número de Controle da FCI")));
    // Lot tracking goes here from 4.00 on. In earlier layouts the lot, its quantity and its dates
    // are carried by the med group, so the version tests here and in GerarDetProdMed have to be
    // changed together.
    if (v >= 400)
    {
        for (TDOVaXmlNode r : GerarDetProdRastro(i))
            n.appendChild(r);
        n.appendChild(GerarDetProdInfProdNFF(i));
        n.appendChild(GerarDetProdInfProdEmb(i));
    }
    // The specific groups are not exclusive: every one that is filled is written.
    n.appendChild(GerarDetProdVeicProd(i));
    for (TDOVaXmlNode m : GerarDetProdMed(i))
        n.appendChild(m);
    for (TDOVaXmlNode a : GerarDetProdArma(i))
        n.appendChild(a);
    n.appendChild(GerarDetProdComb(i));
    const QString descricaoRECOPI = QStringLiteral("Número do RECOPI");
    n.appendChild(
        AddNode(tcStr, QStringLiteral("L109"), QStringLiteral("nRECOPI"), 20, 20, 0, prod.nRECOPI, descricaoRECOPI));
    // The blank test comes first because RECOPI is optional; without it every item lacking the
    // number would be sent to validation. A number that fails is still written and the alert is
    // raised in addition.
    if (!prod.nRECOPI.trimmed().isEmpty() && !DOVaDFeUtil::ValidaRECOPI(prod.nRECOPI))
        wAlerta(QStringLiteral("L109"), QStringLiteral("nRECOPI"), descricaoRECOPI, ConteudoInvalido);
    return n;
}

// Turns each NVE code of the item into a node of its own. Every entry is validated, an empty one
// too, so a blank row left in the collection is not passed over silently. More than 8 codes raise
// an alert and all of them are still returned.
TDOVaXmlNodeList TNFeXmlWriter::GerarDetProdNVE(int i)
{
    const TNVECollection &lista = FNFe->Det[i].Prod.NVE;
    const QString descricao = QStringLiteral("Nomenclatura de Valor Aduaneiro e Estatística");
    TDOVaXmlNodeList nodes;
    for (const TNVECollectionItem &nve : lista)
    {
        nodes.append(AddNode(tcStr, QStringLiteral("I05a"), QStringLiteral("NVE"), 6, 6, 0, nve.NVE, descricao));
        if (!DOVaDFeUtil::ValidaNVE(nve.NVE))
            wAlerta(QStringLiteral("I05a"), QStringLiteral("NVE"), descricao, ConteudoInvalido);
    }
    if (lista.Count() > 8)
        AlertaOcorrencias(QStringLiteral("I05a"), QStringLiteral("NVE"), NumeroDoItem, 8);
    return nodes;
}

// Builds one DI node per import declaration. The loop runs on an index because GerarDetProdDIadi
// needs the pair (i, j) to find the additions belonging to this declaration; it returns them as a
// list that is appended last, after cExportador.
TDOVaXmlNodeList TNFeXmlWriter::GerarDetProdDI(int i)
{
    const TDICollection &lista = FNFe->Det[i].Prod.DI;
    const int v = versao100(Versao());
    TDOVaXmlNodeList nodes;
    for (int j = 0; j < lista.Count(); ++j)
    {
        const TDICollectionItem &di = lista[j];
        TDOVaXmlNode n = CreateElement(QStringLiteral("DI"));
        n.appendChild(AddNode(tcStr, QStringLiteral("I19"), QStringLiteral("nDI"), 1, 15, 1, di.nDi,
                              QStringLiteral("Numero do Documento de Importação DI/DSI/DA")));
        n.appendChild(AddNode(tcDat, QStringLiteral("I20"), QStringLiteral("dDI"), 10, 10, 1, di.dDi,
                              QStringLiteral("Data de registro da DI/DSI/DA")));
        n.appendChild(AddNode(tcStr, QStringLiteral("I21"), QStringLiteral("xLocDesemb"), 1, 60, 1, di.xLocDesemb,
                              QStringLiteral("Local de Desembaraço")));
        const QString descricaoUF = QStringLiteral("Sigla da UF onde ocorreu o Desembaraço Aduaneiro");
        n.appendChild(
            AddNode(tcStr, QStringLiteral("I22"), QStringLiteral("UFDesemb"), 2, 2, 1, di.UFDesemb, descricaoUF));
        // Validated without a blank test, unlike UFTerceiro below, because the clearance state is
        // mandatory: an empty value has to be checked as well.
        if (!DOVaDFeUtil::ValidarUF(di.UFDesemb))
            wAlerta(QStringLiteral("I22"), QStringLiteral("UFDesemb"), descricaoUF, ConteudoInvalido);
        n.appendChild(AddNode(tcDat, QStringLiteral("I23"), QStringLiteral("dDesemb"), 10, 10, 1, di.dDesemb,
                              QStringLiteral("Data do Desembaraço Aduaneiro")));
        // Transport, AFRMM and intermediation data exist from layout 3.00 on; for earlier versions
        // the DI goes straight from dDesemb to cExportador.
        if (v >= 300)
        {
            n.appendChild(AddNode(tcStr, QStringLiteral("I23a"), QStringLiteral("tpViaTransp"), 2, 2, 1,
                                  TipoViaTranspToStr(di.tpViaTransp),
                                  QStringLiteral("Via de Transporte Internacional")));
            // AFRMM is a charge on sea freight, so the field is mandatory only when the transport
            // is tvMaritima. With other means of transport it is passed as optional, and a zero
            // amount need not appear.
            n.appendChild(AddNode(tcDe2, QStringLiteral("I23b"), QStringLiteral("vAFRMM"), 0, 15,
                                  di.tpViaTransp == tvMaritima ? 1 : 0, valor(di.vAFRMM),
                                  QStringLiteral("Valor da AFRMM")));
            n.appendChild(AddNode(tcStr, QStringLiteral("I23c"), QStringLiteral("tpIntermedio"), 1, 1, 1,
                                  TipoIntermedioToStr(di.tpIntermedio), QStringLiteral("Forma de Importação")));
            n.appendChild(AddNodeCNPJCPF(QStringLiteral("I23d"), QStringLiteral("I23d1"), di.CNPJ, false, true));
            n.appendChild(AddNode(tcStr, QStringLiteral("I23e"), QStringLiteral("UFTerceiro"), 2, 2, 0, di.UFTerceiro,
                                  QStringLiteral("Sigla da UF")));
            // The third party's state is optional, so only a filled value is validated. The test
            // does not trim, which means that a value of blanks counts as filled.
            if (!di.UFTerceiro.isEmpty() && !DOVaDFeUtil::ValidarUF(di.UFTerceiro))
                wAlerta(QStringLiteral("I23e"), QStringLiteral("UFTerceiro"), QStringLiteral("Sigla da UF"),
                        ConteudoInvalido);
        }
        n.appendChild(AddNode(tcStr, QStringLiteral("I24"), QStringLiteral("cExportador"), 1, 60, 1, di.cExportador,
                              QStringLiteral("Código do exportador")));
        for (TDOVaXmlNode adi : GerarDetProdDIadi(i, j))
            n.appendChild(adi);
        nodes.append(n);
    }
    if (lista.Count() > 100)
        AlertaOcorrencias(QStringLiteral("I18"), QStringLiteral("DI"), NumeroDoItem, 100);
    return nodes;
}

// Builds the additions of declaration j of item i. Both indexes must be valid positions, since
// neither is checked here. A declaration without additions gives an empty list, and the caller's
// loop then appends nothing.
TDOVaXmlNodeList TNFeXmlWriter::GerarDetProdDIadi(int i, int j)
{
    const TAdiCollection &lista = FNFe->Det[i].Prod.DI[j].adi;
    const QString descricaoDrawback = QStringLiteral("Número do Drawback");
    TDOVaXmlNodeList nodes;
    for (const TAdiCollectionItem &adi : lista)
    {
        TDOVaXmlNode n = CreateElement(QStringLiteral("adi"));
        n.appendChild(AddNode(tcInt, QStringLiteral("I26"), QStringLiteral("nAdicao"), 1, 3, 0, adi.nAdicao,
                              QStringLiteral("Numero da Adição")));
        n.appendChild(AddNode(tcInt, QStringLiteral("I27"), QStringLiteral("nSeqAdic"), 1, 3, 1, adi.nSeqAdi,
                              QStringLiteral("Numero seqüencial do item dentro da adição")));
        n.appendChild(AddNode(tcStr, QStringLiteral("I28"), QStringLiteral("cFabricante"), 1, 60, 1, adi.cFabricante,
                              QStringLiteral("Fabricante")));
        n.appendChild(AddNode(tcDe2, QStringLiteral("I29"), QStringLiteral("vDescDI"), 0, 15, 0, valor(adi.vDescDI),
                              QStringLiteral("Valor do desconto do item da DI – adição")));
        n.appendChild(
            AddNode(tcStr, QStringLiteral("I29a"), QStringLiteral("nDraw"), 9, 20, 0, adi.nDraw, descricaoDrawback));
        // The drawback number is written in any case and validated only when it has something
        // other than blanks. GerarDetProddetExport applies the same rule to its own nDraw.
        if (!adi.nDraw.trimmed().isEmpty() && !DOVaDFeUtil::ValidaDrawback(adi.nDraw))
            wAlerta(QStringLiteral("I29a"), QStringLiteral("nDraw"), descricaoDrawback, ConteudoInvalido);
        nodes.append(n);
    }
    // The same limit as "more than 999", written the other way round: 999 additions pass, 1000
    // raise the alert, and the alert quotes 999 as the maximum.
    if (lista.Count() >= 1000)
        AlertaOcorrencias(QStringLiteral("I25"), QStringLiteral("adi"), NumeroDoItem, 999);
    return nodes;
}

// Builds one detExport node per export entry. The drawback number stands directly in the node,
// while the indirect export data goes into a nested exportInd that is created only when there is
// something to identify it.
TDOVaXmlNodeList TNFeXmlWriter::GerarDetProddetExport(int i)
{
    const TdetExportCollection &lista = FNFe->Det[i].Prod.detExport;
    const QString descricaoDrawback = QStringLiteral("Número do Drawback");
    TDOVaXmlNodeList nodes;
    for (const TdetExportCollectionItem &exp : lista)
    {
        TDOVaXmlNode n = CreateElement(QStringLiteral("detExport"));
        n.appendChild(
            AddNode(tcStr, QStringLiteral("I51"), QStringLiteral("nDraw"), 9, 20, 0, exp.nDraw, descricaoDrawback));
        if (!exp.nDraw.trimmed().isEmpty() && !DOVaDFeUtil::ValidaDrawback(exp.nDraw))
            wAlerta(QStringLiteral("I51"), QStringLiteral("nDraw"), descricaoDrawback, ConteudoInvalido);
        // Either the export registration or the key opens the group, and then both are written as
        // mandatory and both are validated. An entry with only chNFe filled therefore also sends
        // its empty nRE to ValidaRE. A quantity alone does not open the group, so qExport is left
        // out when both identifiers are empty.
        if (!exp.nRE.isEmpty() || !exp.chNFe.isEmpty())
        {
            // AddChild already attaches the new node to n, so ind is filled afterwards and must
            // not be appended again.
            TDOVaXmlNode ind = AddChild(n, QStringLiteral("exportInd"));
            const QString descricaoRE = QStringLiteral("Número do Registro de Exportação");
            ind.appendChild(
                AddNode(tcStr, QStringLiteral("I53"), QStringLiteral("nRE"), 0, 12, 1, exp.nRE, descricaoRE));
            if (!DOVaDFeUtil::ValidaRE(exp.nRE))
                wAlerta(QStringLiteral("I53"), QStringLiteral("nRE"), descricaoRE, ConteudoInvalido);
            const QString descricaoChave = QStringLiteral("Chave de acesso das NF-e referenciadas");
            // The written key passes through RemoverLiteralChave because the field takes exactly
            // 44 characters. The validation that follows receives the key as it is stored in the
            // note, not the reduced one.
            ind.appendChild(AddNode(tcStr, QStringLiteral("I54"), QStringLiteral("chNFe"), 44, 44, 1,
                                    DOVaDFeUtil::RemoverLiteralChave(exp.chNFe), descricaoChave));
            if (!DOVaDFeUtil::ValidarChave(exp.chNFe))
                wAlerta(QStringLiteral("I54"), QStringLiteral("chNFe"), descricaoChave, ConteudoInvalido);
            ind.appendChild(AddNode(tcDe4, QStringLiteral("I55"), QStringLiteral("qExport"), 0, 15, 1,
                                    valor(exp.qExport), QStringLiteral("Qtde Exportada")));
        }
        nodes.append(n);
    }
    if (lista.Count() > 500)
        AlertaOcorrencias(QStringLiteral("I50"), QStringLiteral("detExport"), NumeroDoItem, 500);
    return nodes;
}

// Builds one node per lot. The version is not tested here: GerarDetProd calls this only from
// layout 4.00 on, and a new caller would have to keep to that. Lot number, quantity and both dates
// are mandatory for each lot, and only the aggregation code is optional. The alert starts at 501
// lots.
TDOVaXmlNodeList TNFeXmlWriter::GerarDetProdRastro(int i)
{
    const TRastroCollection &lista = FNFe->Det[i].Prod.rastro;
    TDOVaXmlNodeList nodes;
    for (const TRastroCollectionItem &r : lista)
    {
        TDOVaXmlNode n = CreateElement(QStringLiteral("rastro"));
        n.appendChild(AddNode(tcStr, QStringLiteral("I81"), QStringLiteral("nLote"), 1, 20, 1, r.nLote,
                              QStringLiteral("Número do Lote do medicamento")));
        n.appendChild(AddNode(tcDe3, QStringLiteral("I82"), QStringLiteral("qLote"), 0, 11, 1, valor(r.qLote),
                              QStringLiteral("Quantidade de produto no Lote do medicamento")));
        n.appendChild(AddNode(tcDat, QStringLiteral("I83"), QStringLiteral("dFab"), 10, 10, 1, r.dFab,
                              QStringLiteral("Data de fabricação")));
        n.appendChild(AddNode(tcDat, QStringLiteral("I84"), QStringLiteral("dVal"), 10, 10, 1, r.dVal,
                              QStringLiteral("Data de validade")));
        n.appendChild(AddNode(tcStr, QStringLiteral("I85"), QStringLiteral("cAgreg"), 1, 20, 0, r.cAgreg,
                              QStringLiteral("Código de Agregação")));
        nodes.append(n);
    }
    if (lista.Count() > 500)
        AlertaOcorrencias(QStringLiteral("I80"), QStringLiteral("rastro"), QString(), 500);
    return nodes;
}

// Written only when read from a note that has them: the issuing windows fill neither.
TDOVaXmlNode TNFeXmlWriter::GerarDetProdInfProdNFF(int i)
{
    const TinfProdNFF &nff = FNFe->Det[i].Prod.infProdNFF;
    // One filled field is enough to write the group, and then both fields go out as mandatory.
    // Only when both are blank does the caller get an empty node.
    if (nff.cProdFisco.trimmed().isEmpty() && nff.cOperNFF.trimmed().isEmpty())
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("infProdNFF"));
    n.appendChild(AddNode(tcStr, QStringLiteral("I86"), QStringLiteral("cProdFisco"), 14, 14, 1, nff.cProdFisco,
                          QStringLiteral("Código Fiscal do Produto")));
    n.appendChild(AddNode(tcStr, QStringLiteral("I87"), QStringLiteral("cOperNFF"), 1, 5, 1, nff.cOperNFF,
                          QStringLiteral("Código da operação da NFF")));
    return n;
}

// Describes the packaging of the product. The group is dropped only if both texts are blank and
// the volume is zero; a volume of 0.5 with no texts still writes all three fields as mandatory.
// Called for layout 4.00 and later, which GerarDetProd decides.
TDOVaXmlNode TNFeXmlWriter::GerarDetProdInfProdEmb(int i)
{
    const TinfProdEmb &emb = FNFe->Det[i].Prod.infProdEmb;
    if (emb.xEmb.trimmed().isEmpty() && emb.uEmb.trimmed().isEmpty() && emb.qVolEmb.isZero())
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("infProdEmb"));
    n.appendChild(AddNode(tcStr, QStringLiteral("I89"), QStringLiteral("xEmb"), 1, 8, 1, emb.xEmb,
                          QStringLiteral("Embalagem do produto")));
    n.appendChild(AddNode(tcDe3, QStringLiteral("I90"), QStringLiteral("qVolEmb"), 0, 11, 1, valor(emb.qVolEmb),
                          QStringLiteral("Volume do produto na embalagem")));
    n.appendChild(AddNode(tcStr, QStringLiteral("I91"), QStringLiteral("uEmb"), 1, 8, 1, emb.uEmb,
                          QStringLiteral("Unidade de medida da embalagem")));
    return n;
}

TDOVaXmlNode TNFeXmlWriter::GerarDetProdVeicProd(int i)
{
    const TveicProd &vp = FNFe->Det[i].Prod.veicProd;
    // The chassis number decides whether the item is a vehicle. Without it the other vehicle
    // fields are ignored, however many are filled.
    if (vp.chassi.trimmed().isEmpty())
        return {};
    const bool v200 = versao100(Versao()) >= 200;
    TDOVaXmlNode n = CreateElement(QStringLiteral("veicProd"));
    // Every field of the group goes through this lambda with occurrence 1, so none is treated as
    // optional. The descriptions are narrow literals with accents, hence fromUtf8, while the ids
    // are plain ASCII and can use QLatin1String. The parameter named valor hides the valor()
    // helper inside the lambda, so an amount needing that conversion must be converted by the
    // caller.
    const auto add = [&](TDOVaTipoCampo tipo, const char *id, const QString &tag, short min, short max,
                         const QVariant &valor, const char *descricao)
    { n.appendChild(AddNode(tipo, QLatin1String(id), tag, min, max, 1, valor, QString::fromUtf8(descricao))); };
    add(tcStr, "J02", QStringLiteral("tpOp"), 1, 1, tpOPToStr(vp.tpOP), "Tipo da operação");
    add(tcStr, "J03", QStringLiteral("chassi"), 17, 17, vp.chassi, "Número do chassi");
    add(tcStr, "J04", QStringLiteral("cCor"), 1, 4, vp.cCor, "Cor do Veículo");
    add(tcStr, "J05", QStringLiteral("xCor"), 1, 40, vp.xCor, "Descrição da Cor");
    add(tcStr, "J06", QStringLiteral("pot"), 1, 4, vp.pot, "Potência Motor");
    // Layout 2.00 renamed this element and the one for towing capacity: below 200 they are CM3 and
    // CMKG, from 200 on cilin and CMT. The ids, lengths and source fields stay the same, so only
    // the tag is chosen here.
    add(tcStr, "J07", v200 ? QStringLiteral("cilin") : QStringLiteral("CM3"), 4, 4, vp.Cilin, "Cilindradas");
    add(tcStr, "J08", QStringLiteral("pesoL"), 0, 9, vp.pesoL, "Peso Líquido (em toneladas)");
    add(tcStr, "J09", QStringLiteral("pesoB"), 0, 9, vp.pesoB, "Peso Bruto (em toneladas)");
    add(tcStr, "J10", QStringLiteral("nSerie"), 0, 9, vp.nSerie, "Número de série");
    add(tcStr, "J11", QStringLiteral("tpComb"), 1, 2, vp.tpComb, "Tipo de combustível");
    add(tcStr, "J12", QStringLiteral("nMotor"), 0, 21, vp.nMotor, "Número de Motor");
    add(tcStr, "J13", v200 ? QStringLiteral("CMT") : QStringLiteral("CMKG"), 9, 9, vp.CMT,
        "Capacidade Máxima de Tração");
    add(tcStr, "J14", QStringLiteral("dist"), 0, 4, vp.dist, "Distância entre os eixos");
    add(tcInt, "J16", QStringLiteral("anoMod"), 0, 4, vp.anoMod, "Ano do Modelo de Fabricação");
    add(tcInt, "J17", QStringLiteral("anoFab"), 0, 4, vp.anoFab, "Ano de Fabricação");
    add(tcStr, "J18", QStringLiteral("tpPint"), 0, 1, vp.tpPint, "Tipo de Pintura");
    add(tcInt, "J19", QStringLiteral("tpVeic"), 0, 2, vp.tpVeic, "Tipo de Veículo");
    add(tcInt, "J20", QStringLiteral("espVeic"), 0, 1, vp.espVeic, "Espécie de veículo");
    add(tcStr, "J21", QStringLiteral("VIN"), 0, 1, vp.VIN, "Condição do VIN");
    add(tcStr, "J22", QStringLiteral("condVeic"), 0, 1, condVeicToStr(vp.condVeic), "Condições do Veículo");
    add(tcStr, "J23", QStringLiteral("cMod"), 0, 6, vp.cMod, "Modelo do Veículo");
    // DENATRAN colour, seating capacity and restriction were added to the group with 2.00, so an
    // older layout ends at cMod.
    if (v200)
    {
        add(tcStr, "J24", QStringLiteral("cCorDENATRAN"), 0, 2, vp.cCorDENATRAN, "Código da Cor DENATRAN");
        add(tcInt, "J25", QStringLiteral("lota"), 1, 3, vp.lota, "Indicador de lotação");
        add(tcInt, "J26", QStringLiteral("tpRest"), 1, 1, vp.tpRest, "Restrição");
    }
    return n;
}

// Builds the medicine groups, whose content depends on the layout. From 4.00 on a node identifies
// the product by its ANVISA code; before that it describes a lot, with number, quantity and dates.
// The maximum price closes the node in both cases.
TDOVaXmlNodeList TNFeXmlWriter::GerarDetProdMed(int i)
{
    const TMedCollection &lista = FNFe->Det[i].Prod.med;
    const bool v400 = versao100(Versao()) >= 400;
    TDOVaXmlNodeList nodes;
    for (const TMedCollectionItem &med : lista)
    {
        TDOVaXmlNode n = CreateElement(QStringLiteral("med"));
        if (v400)
        {
            n.appendChild(AddNode(tcStr, QStringLiteral("K01a"), QStringLiteral("cProdANVISA"), 6, 13, 1,
                                  med.cProdANVISA, QStringLiteral("Código de Produto da ANVISA")));
            n.appendChild(AddNode(tcStr, QStringLiteral("K01b"), QStringLiteral("xMotivoIsencao"), 1, 255, 0,
                                  med.xMotivoIsencao, QStringLiteral("Código de Produto da ANVISA")));
        }
        else
        {
            n.appendChild(AddNode(tcStr, QStringLiteral("K02"), QStringLiteral("nLote"), 1, 20, 1, med.nLote,
                                  QStringLiteral("Número do Lote do medicamento")));
            n.appendChild(AddNode(tcDe3, QStringLiteral("K03"), QStringLiteral("qLote"), 0, 11, 1, valor(med.qLote),
                                  QStringLiteral("Quantidade de produto no Lote do medicamento")));
            n.appendChild(AddNode(tcDat, QStringLiteral("K04"), QStringLiteral("dFab"), 10, 10, 1, med.dFab,
                                  QStringLiteral("Data de fabricação")));
            n.appendChild(AddNode(tcDat, QStringLiteral("K05"), QStringLiteral("dVal"), 10, 10, 1, med.dVal,
                                  QStringLiteral("Data de validade")));
        }
        n.appendChild(AddNode(tcDe2, QStringLiteral("K06"), QStringLiteral("vPMC"), 0, 15, 1, valor(med.vPMC),
                              QStringLiteral("Preço Máximo ao Consumidor")));
        nodes.append(n);
    }
    // The limit follows from the content: before 4.00 there is one med per lot, so up to 500 are
    // accepted, whereas from 4.00 on a single med describes the product. Two entries in layout
    // 4.00 raise the alert, yet both are returned.
    const int maximo = v400 ? 1 : 500;
    if (lista.Count() > maximo)
        AlertaOcorrencias(QStringLiteral("K01"), QStringLiteral("med"), NumeroDoItem, maximo);
    return nodes;
}

// Builds one node per firearm, with all four fields mandatory. An item without firearms yields an
// empty list, so prod gets no arma element. With 501 entries the alert is raised and all 501 nodes
// are returned.
TDOVaXmlNodeList TNFeXmlWriter::GerarDetProdArma(int i)
{
    const TArmaCollection &lista = FNFe->Det[i].Prod.arma;
    TDOVaXmlNodeList nodes;
    for (const TArmaCollectionItem &arma : lista)
    {
        TDOVaXmlNode n = CreateElement(QStringLiteral("arma"));
        n.appendChild(AddNode(tcStr, QStringLiteral("L02"), QStringLiteral("tpArma"), 1, 1, 1, tpArmaToStr(arma.tpArma),
                              QStringLiteral("Indicador do tipo de arma de fogo")));
        n.appendChild(AddNode(tcStr, QStringLiteral("L03"), QStringLiteral("nSerie"), 1, 15, 1, arma.nSerie,
                              QStringLiteral("Número de série")));
        n.appendChild(AddNode(tcStr, QStringLiteral("L04"), QStringLiteral("nCano"), 1, 15, 1, arma.nCano,
                              QStringLiteral("Numero de série do cano")));
        n.appendChild(AddNode(tcStr, QStringLiteral("L05"), QStringLiteral("descr"), 1, 256, 1, arma.descr,
                              QStringLiteral("Descrição completa")));
        nodes.append(n);
    }
    if (lista.Count() > 500)
        AlertaOcorrencias(QStringLiteral("L01"), QStringLiteral("arma"), QString(), 500);
    return nodes;
}

// Builds the fuel group, which takes one of two forms. Old layouts with ICMS amounts filled close
// with the CIDE and ICMS groups and return early; all other cases go on to the consumption state,
// CIDE, pump readings, biodiesel share and fuel origins. The fields before that fork are common to
// both.
TDOVaXmlNode TNFeXmlWriter::GerarDetProdComb(int i)
{
    const TComb &comb = FNFe->Det[i].Prod.comb;
    // The ANP code is what marks an item as fuel. With zero or a negative code nothing else in
    // comb is looked at.
    if (comb.cProdANP <= 0)
        return {};
    const int v = versao100(Versao());
    TDOVaXmlNode n = CreateElement(QStringLiteral("comb"));
    n.appendChild(AddNode(tcInt, QStringLiteral("L102"), QStringLiteral("cProdANP"), 9, 9, 1, comb.cProdANP,
                          QStringLiteral("Código do produto ANP")));
    if (v < 400)
        n.appendChild(AddNode(tcDe4, QStringLiteral("L102a"), QStringLiteral("pMixGN"), 0, 6, 0, valor(comb.pMixGN),
                              QStringLiteral("Percentual de Gás Natural")));
    else
    {
        n.appendChild(AddNode(tcStr, QStringLiteral("LA03"), QStringLiteral("descANP"), 2, 95, 1, comb.descANP,
                              QStringLiteral("Descrição do produto conforme ANP")));
        if (comb.cProdANP == CodigoANPGLP)
        {
            // A share of exactly 100 is written with two decimals.
            const auto percentual =
                [&](const char *id, const QString &tag, Money valorPercentual, const char *descricao)
            {
                // With four decimals 100 would need eight characters, "100.0000", against the
                // maximum of 7 passed here, while "100.00" needs six. The largest share below it,
                // "99.9999", fits exactly. The occurrence value changes as well, from 1 to 0 when
                // the share is 100.
                const bool cem = valorPercentual == Money(100);
                n.appendChild(AddNode(cem ? tcDe2 : tcDe4, QLatin1String(id), tag, 1, 7, cem ? 0 : 1,
                                      valor(valorPercentual), QString::fromUtf8(descricao)));
            };
            percentual("LA03a", QStringLiteral("pGLP"), comb.pGLP,
                       "Percentual do GLP derivado do petróleo no produto GLP");
            percentual("LA03b", QStringLiteral("pGNn"), comb.pGNn,
                       "Percentual de Gás Natural Nacional – GLGNn para o produto GLP");
            percentual("LA03c", QStringLiteral("pGNi"), comb.pGNi,
                       "Percentual de Gás Natural Importado – GLGNi para o produto GLP");
            n.appendChild(AddNode(tcDe2, QStringLiteral("LA03d"), QStringLiteral("vPart"), 1, 15, 0, valor(comb.vPart),
                                  QStringLiteral("Valor de partida")));
        }
    }
    // Optional group member handled by the outer test: a blank CODIF produces no call, and a
    // filled one is passed as mandatory. qTemp below works the same way, with zero standing for
    // "not informed".
    if (!comb.CODIF.trimmed().isEmpty())
        n.appendChild(AddNode(tcEsp, QStringLiteral("L103"), QStringLiteral("CODIF"), 0, 21, 1, comb.CODIF,
                              QStringLiteral("Código de autorização / registro do CODIF")));
    if (!comb.qTemp.isZero())
        n.appendChild(AddNode(tcDe4, QStringLiteral("L104"), QStringLiteral("qTemp"), 1, 16, 1, valor(comb.qTemp),
                              QStringLiteral("Quantidade de combustível faturada à temperatura ambiente.")));

    // Both conditions are needed. Version 110 with vICMS at 5.00 takes the old form; version 110
    // with all eight amounts at zero, or version 200 with any amounts, takes the newer one. The
    // state in ICMSCons is not among the values tested, so on its own it does not select the old
    // form.
    const bool gruposAntigos =
        v < 200 && algumPositivo({comb.ICMS.vBCICMS, comb.ICMS.vICMS, comb.ICMS.vBCICMSST, comb.ICMS.vICMSST,
                                  comb.ICMSInter.vBCICMSSTDest, comb.ICMSInter.vICMSSTDest, comb.ICMSCons.vBCICMSSTCons,
                                  comb.ICMSCons.vICMSSTCons});
    if (gruposAntigos)
    {
        n.appendChild(GerarDetProdCombCIDE(i));
        n.appendChild(GerarDetProdCombICMS(i));
        n.appendChild(GerarDetProdCombICMSInter(i));
        n.appendChild(GerarDetProdCombICMSCons(i));
        // Leaving here keeps the UFCons element of comb itself out of the old form, where the
        // state is written inside ICMSCons. It also avoids a second CIDE, since the newer path
        // calls GerarDetProdCombCIDE too.
        return n;
    }
    const QString descricaoUF = QStringLiteral("Sigla da UF de consumo");
    n.appendChild(AddNode(tcStr, QStringLiteral("L120"), QStringLiteral("UFCons"), 2, 2, 1, comb.UFcons, descricaoUF));
    if (!DOVaDFeUtil::ValidarUF(comb.UFcons))
        wAlerta(QStringLiteral("L120"), QStringLiteral("UFcons"), descricaoUF, ConteudoInvalido);
    n.appendChild(GerarDetProdCombCIDE(i));
    // The nozzle number decides whether there are pump readings. The test has to be made here
    // because GerarDetProdCombencerrante builds its node unconditionally.
    if (comb.encerrante.nBico > 0)
        n.appendChild(GerarDetProdCombencerrante(i));
    n.appendChild(AddNode(tcDe4, QStringLiteral("LA17"), QStringLiteral("pBio"), 1, 7, 0, valor(comb.pBio),
                          QStringLiteral("Percentual do índice de mistura do Biodiesel")));
    // The origins are appended to comb, not to encerrante, despite the method's name. They do not
    // depend on nBico, so fuel sold without pump readings can still list them.
    for (TDOVaXmlNode orig : GerarDetProdCombencerranteOrigComb(i))
        n.appendChild(orig);
    return n;
}

// Serves both forms of comb. Any positive value among base, rate and amount writes the group with
// all three fields as mandatory: a base of 10 with a zero rate still yields three fields. If none
// is positive the caller receives an empty node.
TDOVaXmlNode TNFeXmlWriter::GerarDetProdCombCIDE(int i)
{
    const TCIDE &cide = FNFe->Det[i].Prod.comb.CIDE;
    if (!algumPositivo({cide.qBCProd, cide.vAliqProd, cide.vCIDE}))
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("CIDE"));
    n.appendChild(AddNode(tcDe4, QStringLiteral("L106"), QStringLiteral("qBCProd"), 1, 16, 1, valor(cide.qBCProd),
                          QStringLiteral("BC da CIDE")));
    n.appendChild(AddNode(tcDe4, QStringLiteral("L107"), QStringLiteral("vAliqProd"), 1, 15, 1, valor(cide.vAliqProd),
                          QStringLiteral("Valor da alíquota (em reais)")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("L108"), QStringLiteral("vCIDE"), 1, 15, 1, valor(cide.vCIDE),
                          QStringLiteral("Valor da CIDE")));
    return n;
}

// Assumes that the caller has already found nBico greater than zero. The pump number is the only
// optional field, since nozzle, tank and both meter readings are passed as mandatory. Readings use
// three decimals.
TDOVaXmlNode TNFeXmlWriter::GerarDetProdCombencerrante(int i)
{
    const Tencerrante &enc = FNFe->Det[i].Prod.comb.encerrante;
    TDOVaXmlNode n = CreateElement(QStringLiteral("encerrante"));
    n.appendChild(AddNode(tcInt, QStringLiteral("LA12"), QStringLiteral("nBico"), 1, 3, 1, enc.nBico,
                          QStringLiteral("Número de identificação do bico")));
    n.appendChild(AddNode(tcInt, QStringLiteral("LA13"), QStringLiteral("nBomba"), 1, 3, 0, enc.nBomba,
                          QStringLiteral("Número de identificação da bomba")));
    n.appendChild(AddNode(tcInt, QStringLiteral("LA14"), QStringLiteral("nTanque"), 1, 3, 1, enc.nTanque,
                          QStringLiteral("Número de identificação do tanque")));
    n.appendChild(AddNode(tcDe3, QStringLiteral("LA15"), QStringLiteral("vEncIni"), 1, 15, 1, valor(enc.vEncIni),
                          QStringLiteral("Valor do Encerrante no início do abastecimento")));
    n.appendChild(AddNode(tcDe3, QStringLiteral("LA16"), QStringLiteral("vEncFin"), 1, 15, 1, valor(enc.vEncFin),
                          QStringLiteral("Valor do Encerrante no final do abastecimento")));
    return n;
}

// Builds one node per origin of the fuel, giving the import indicator, the state of origin as a
// two-digit code and the share. The shares are written as they stand; no check is made that they
// add up to 100. More than 30 origins raise an alert without shortening the list.
TDOVaXmlNodeList TNFeXmlWriter::GerarDetProdCombencerranteOrigComb(int i)
{
    const TorigCombCollection &lista = FNFe->Det[i].Prod.comb.origComb;
    TDOVaXmlNodeList nodes;
    for (const TorigCombCollectionItem &o : lista)
    {
        TDOVaXmlNode n = CreateElement(QStringLiteral("origComb"));
        n.appendChild(
            AddNode(tcStr, QStringLiteral("LA19"), QStringLiteral("indImport"), 1, 1, 1, indImportToStr(o.indImport)));
        n.appendChild(AddNode(tcInt, QStringLiteral("LA20"), QStringLiteral("cUFOrig"), 2, 2, 1, o.cUFOrig));
        n.appendChild(AddNode(tcDe4, QStringLiteral("LA21"), QStringLiteral("pOrig"), 1, 7, 1, valor(o.pOrig)));
        nodes.append(n);
    }
    if (lista.Count() > 30)
        AlertaOcorrencias(QStringLiteral("LA18"), QStringLiteral("origComb"), QString(), 30);
    return nodes;
}

// Has no test of its own, unlike the two ICMS groups after it: once GerarDetProdComb takes the old
// form this node is present, even if only an amount in ICMSInter or ICMSCons was positive and
// these four are zero.
TDOVaXmlNode TNFeXmlWriter::GerarDetProdCombICMS(int i)
{
    const TICMSComb &icms = FNFe->Det[i].Prod.comb.ICMS;
    TDOVaXmlNode n = CreateElement(QStringLiteral("ICMSComb"));
    n.appendChild(AddNode(tcDe2, QStringLiteral("L110"), QStringLiteral("vBCICMS"), 1, 15, 1, valor(icms.vBCICMS),
                          QStringLiteral("BC do ICMS")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("L111"), QStringLiteral("vICMS"), 1, 15, 1, valor(icms.vICMS),
                          QStringLiteral("Valor do ICMS")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("L112"), QStringLiteral("vBCICMSST"), 1, 15, 1, valor(icms.vBCICMSST),
                          QStringLiteral("BC do ICMS ST retido")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("L113"), QStringLiteral("vICMSST"), 1, 15, 1, valor(icms.vICMSST),
                          QStringLiteral("Valor do ICMS Substituição Tributaria")));
    return n;
}

// Covers the destination state's share. One positive amount of the two is enough to write both;
// when neither is, the node is empty and the old form goes on to ICMSCons.
TDOVaXmlNode TNFeXmlWriter::GerarDetProdCombICMSInter(int i)
{
    const TICMSInter &inter = FNFe->Det[i].Prod.comb.ICMSInter;
    if (!algumPositivo({inter.vBCICMSSTDest, inter.vICMSSTDest}))
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("ICMSInter"));
    n.appendChild(AddNode(tcDe2, QStringLiteral("L115"), QStringLiteral("vBCICMSSTDest"), 1, 15, 1,
                          valor(inter.vBCICMSSTDest), QStringLiteral("BC do ICMS ST da UF de destino")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("L116"), QStringLiteral("vICMSSTDest"), 1, 15, 1,
                          valor(inter.vICMSSTDest),
                          QStringLiteral("Valor do ICMS Substituição Tributaria da UF de Destino")));
    return n;
}

// Covers the state of consumption in the old form, which is the only place that calls it.
TDOVaXmlNode TNFeXmlWriter::GerarDetProdCombICMSCons(int i)
{
    const TICMSCons &cons = FNFe->Det[i].Prod.comb.ICMSCons;
    // A filled state is enough to write the group, with both amounts then possibly zero. This
    // matters when another ICMS amount has already selected the old form: the state of consumption
    // would otherwise be lost, as that path writes no UFCons outside this group.
    if (!algumPositivo({cons.vBCICMSSTCons, cons.vICMSSTCons}) && cons.UFcons.trimmed().isEmpty())
        return {};
    TDOVaXmlNode n = CreateElement(QStringLiteral("ICMSCons"));
    n.appendChild(AddNode(tcDe2, QStringLiteral("L118"), QStringLiteral("vBCICMSSTCons"), 1, 15, 1,
                          valor(cons.vBCICMSSTCons), QStringLiteral("Valor do ICMS ST da UF de consumo")));
    n.appendChild(AddNode(tcDe2, QStringLiteral("L119"), QStringLiteral("vICMSSTCons"), 1, 15, 1,
                          valor(cons.vICMSSTCons),
                          QStringLiteral("Valor do ICMS Substituição Tributaria da UF de Consumo")));
    const QString descricaoUF = QStringLiteral("Sigla da UF de consumo");
    n.appendChild(AddNode(tcStr, QStringLiteral("L120"), QStringLiteral("UFCons"), 2, 2, 1, cons.UFcons, descricaoUF));
    // Runs even when the group was opened by an amount and the state is blank, because UFCons is
    // mandatory once the group exists.
    if (!DOVaDFeUtil::ValidarUF(cons.UFcons))
        wAlerta(QStringLiteral("L120"), QStringLiteral("UFcons"), descricaoUF, ConteudoInvalido);
    return n;
}
