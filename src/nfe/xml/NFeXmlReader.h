#pragma once

// Reads the XML of one NF-e or NFC-e (root NFe) or of a processed note (root nfeProc or procNFe, the protocol
// before or after the note) into a TNFe. Every failure raises; what was read before it stays in the document.

#include "nfe/xml/DFeRTCXmlReader.h"

class TNFe;
struct TDetCollectionItem;
struct TImposto;
struct TinfPAA;

class TNFeXmlReader : public TDFeRTCXmlReader
{
public:
    // The reader fills the document; it does not own it.
    explicit TNFeXmlReader(TNFe *AOwner) : NFe(AOwner) {}

    TNFe *NFe;
    static constexpr qsizetype MaxItens = 990; // items of one note in the layout

    bool LerXml() override;

    // Header, parties and the groups beside infNFe.
    void LerProtNFe(const TDOVaXmlNode &ANode);
    void LerInfNFe(const TDOVaXmlNode &ANode);
    void LerIde(const TDOVaXmlNode &ANode);
    void LerIdeNFref(const TDOVaXmlNode &ANode);
    void LerEmit(const TDOVaXmlNode &ANode);
    void LerEmitEnderEmit(const TDOVaXmlNode &ANode);
    void LerAvulsa(const TDOVaXmlNode &ANode);
    void LerDest(const TDOVaXmlNode &ANode); // also when there is no dest
    void LerDestEnderDest(const TDOVaXmlNode &ANode);
    void LerRetirada(const TDOVaXmlNode &ANode);
    void LerEntrega(const TDOVaXmlNode &ANode);
    void LerInfNFeSupl(const TDOVaXmlNode &ANode);
    void LerInfPAA(const TDOVaXmlNode &ANode, TinfPAA &infPAA);

    // Items.
    void LerDet(const TDOVaXmlNode &ANode);
    void LerDetProd(TDetCollectionItem &Item, const TDOVaXmlNode &ANode);
    void LerDetProdDI(TDetCollectionItem &Item, const TDOVaXmlNode &ANode);
    void LerDetProdDetExport(TDetCollectionItem &Item, const TDOVaXmlNode &ANode);
    void LerDetProdRastro(TDetCollectionItem &Item, const TDOVaXmlNode &ANode);
    void LerDetProdVeicProd(TDetCollectionItem &Item, const TDOVaXmlNode &ANode);
    void LerDetProdMed(TDetCollectionItem &Item, const TDOVaXmlNode &ANode);
    void LerDetProdArma(TDetCollectionItem &Item, const TDOVaXmlNode &ANode);
    void LerDetProdComb(TDetCollectionItem &Item, const TDOVaXmlNode &ANode);
    void LerDetImposto(TDetCollectionItem &Item, const TDOVaXmlNode &ANode);
    // The groups of an item's taxes, each read from the item's imposto node.
    void LerDetImpostoICMS(TDetCollectionItem &Item, const TDOVaXmlNode &ANode);
    void LerDetImpostoIPI(TImposto &imposto, const TDOVaXmlNode &ipiNode);
    void LerDetImpostoPIS(TImposto &imposto, const TDOVaXmlNode &ANode);
    void LerDetImpostoCOFINS(TImposto &imposto, const TDOVaXmlNode &ANode);
    void LerDetImpostoISSQN(TImposto &imposto, const TDOVaXmlNode &iss);
    void LerDetObsItem(TDetCollectionItem &Item, const TDOVaXmlNode &ANode);

    // Totals and the closing groups.
    void LerTotal(const TDOVaXmlNode &ANode);
    void LerTransp(const TDOVaXmlNode &ANode);
    void LerTranspVol(const TDOVaXmlNode &ANode);
    void LerCobr(const TDOVaXmlNode &AInfNFe); // billing and payment
    void LerInfIntermed(const TDOVaXmlNode &ANode);
    void LerInfAdic(const TDOVaXmlNode &ANode);
    void LerExporta(const TDOVaXmlNode &ANode);
    void LerCompra(const TDOVaXmlNode &ANode);
    void LerCana(const TDOVaXmlNode &ANode);
    void LerInfRespTec(const TDOVaXmlNode &ANode);
    void LerAgropecuario(const TDOVaXmlNode &ANode);

private:
    void LerNota();
    // One alert for each element of the document that no reader looked at.
    void AlertarNaoLidos(const TDOVaXmlNode &ADocumento);
    // Layout-version gates, by the versao attribute of infNFe.
    bool aPartirDe3() const;
    bool aPartirDe4() const;
    void LerICMS(TDetCollectionItem &Item, const TDOVaXmlNode &AICMS, const char *grupo);
};
