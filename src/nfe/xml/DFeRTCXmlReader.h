/*
 * Declares the methods that take the IBS, CBS and IS groups out of an XML tree and into the model
 * structures. A method receives its source node by const reference and fills the object passed as
 * its second argument, so the caller owns the data and chooses where it lands. They return void,
 * so a caller learns from the filled object, not from a result, whether a group was there. The
 * class declares no fields of its own, and the split into identification, items, totals and
 * payments follows the layout of the document.
 */
#pragma once

// Readers of the tax-reform groups (IBS, CBS and the selective tax IS) shared by the fiscal documents. Each works
// only on the node and the object it is given; a missing node leaves the object as it was.

#include "nfe/model/pcnNFeIBSCBS.h"
#include "nfe/xml/DOVaXmlReader.h"

class TDFeRTCXmlReader : public TDOVaXmlReader
{
public:
    // Identification.
    void Ler_gCompraGov(const TDOVaXmlNode &ANode, TgCompraGov &gCompraGov);
    void Ler_gCompraGovReduzido(const TDOVaXmlNode &ANode, TgCompraGovReduzido &gCompraGovReduzido);
    void Ler_gPagAntecipado(const TDOVaXmlNode &ANode, TgPagAntecipado &gPagAntecipado);
    // Fills the same type as Ler_gPagAntecipado. The writer has a matching pair that differs in
    // the child tag holding each key, refNFe in one and chDFePagAnt in the other, so the two
    // readers are not interchangeable.
    void Ler_gPagAntecipadoIde(const TDOVaXmlNode &ANode, TgPagAntecipado &gPagAntecipado);
    void Ler_gPagAntecipadoProd(const TDOVaXmlNode &ANode, TgPagAntecipadoProd &gPagAntecipadoProd);

    // Items.
    void Ler_DFeReferenciado(const TDOVaXmlNode &ANode, TDFeReferenciado &DFeReferenciado);
    void Ler_ISel(const TDOVaXmlNode &ANode, TgIS &ISel);
    void Ler_IBSCBS(const TDOVaXmlNode &ANode, TIBSCBS &IBSCBS);
    void Ler_gIBSCBS(const TDOVaXmlNode &ANode, TgIBSCBS &gIBSCBS);
    // The writer uses the element names gIBSUF, gIBSMun and gCBS both here and in the totals, with
    // different children. The types differ too, so an item node belongs with this reader and a
    // total node with Ler_gIBSUFTot.
    void Ler_gIBSUF(const TDOVaXmlNode &ANode, TgIBSUFValores &gIBSUF);
    void Ler_gIBSMun(const TDOVaXmlNode &ANode, TgIBSMunValores &gIBSMun);
    void Ler_gCBS(const TDOVaXmlNode &ANode, TgCBSValores &gCBS);
    void Ler_gDif(const TDOVaXmlNode &ANode, TgDif &gDif);
    void Ler_gDevTrib(const TDOVaXmlNode &ANode, TgDevTrib &gDevTrib);
    void Ler_gRed(const TDOVaXmlNode &ANode, TgRed &gRed);
    void Ler_gALCZFMCBS(const TDOVaXmlNode &ANode, TgALCZFMCBS &gALCZFMCBS);
    void Ler_gTribRegular(const TDOVaXmlNode &ANode, TgTribRegular &gTribRegular);
    void Ler_gTribCompraGov(const TDOVaXmlNode &ANode, TgTribCompraGov &gTribCompraGov);
    void Ler_gIBSCBSMono(const TDOVaXmlNode &ANode, TgIBSCBSMono &gIBSCBSMono);
    void Ler_gIBSMonoAdRem(const TDOVaXmlNode &ANode, TgIBSMonoAdRem &gIBSMonoAdRem);
    void Ler_gIBSMonoAdValorem(const TDOVaXmlNode &ANode, TgIBSMonoAdValorem &gIBSMonoAdValorem);
    void Ler_gCBSMonoAdRem(const TDOVaXmlNode &ANode, TgCBSMonoAdRem &gCBSMonoAdRem);
    void Ler_gCBSMonoAdValorem(const TDOVaXmlNode &ANode, TgCBSMonoAdValorem &gCBSMonoAdValorem);
    // The writer gives the name gMonoPadrao to the IBS and CBS groups, by quantity and by value
    // alike. The node name alone therefore does not select the reader; its parent group does.
    void Ler_gMonoPadraoIBSQtde(const TDOVaXmlNode &ANode, TgMonoPadraoIBSQtde &gMonoPadrao);
    void Ler_gMonoRetenIBSQtde(const TDOVaXmlNode &ANode, TgMonoRetenIBSQtde &gMonoReten);
    void Ler_gMonoRetIBS(const TDOVaXmlNode &ANode, TgMonoRetIBS &gMonoRet);
    void Ler_gpBioDiferencaIBS(const TDOVaXmlNode &ANode, TgpBioDiferencaIBS &gpBioDiferenca);
    void Ler_gMonoPadraoIBSAliq(const TDOVaXmlNode &ANode, TgMonoPadraoIBSAliq &gMonoPadrao);
    void Ler_gMonoRetenIBSAliq(const TDOVaXmlNode &ANode, TgMonoRetenIBSAliq &gMonoReten);
    void Ler_gMonoPadraoCBSQtde(const TDOVaXmlNode &ANode, TgMonoPadraoCBSQtde &gMonoPadrao);
    void Ler_gMonoRetenCBSQtde(const TDOVaXmlNode &ANode, TgMonoRetenCBSQtde &gMonoReten);
    void Ler_gMonoRetCBS(const TDOVaXmlNode &ANode, TgMonoRetCBS &gMonoRet);
    void Ler_gpBioDiferencaCBS(const TDOVaXmlNode &ANode, TgpBioDiferencaCBS &gpBioDiferenca);
    void Ler_gMonoPadraoCBSAliq(const TDOVaXmlNode &ANode, TgMonoPadraoCBSAliq &gMonoPadrao);
    void Ler_gMonoRetenCBSAliq(const TDOVaXmlNode &ANode, TgMonoRetenCBSAliq &gMonoReten);
    void Ler_gTransfCred(const TDOVaXmlNode &ANode, TgTransfCred &gTransfCred);
    void Ler_gAjusteCompet(const TDOVaXmlNode &ANode, TgAjusteCompet &gAjusteCompet);
    void Ler_gEstornoCred(const TDOVaXmlNode &ANode, TgEstornoCred &gEstornoCred);
    void Ler_gCredPresOper(const TDOVaXmlNode &ANode, TgCredPresOper &gCredPresOper);
    // IBS and CBS credits share one type, so the compiler will not notice if the two destinations
    // are swapped.
    void Ler_gIBSCredPres(const TDOVaXmlNode &ANode, TgIBSCBSCredPres &gIBSCredPres);
    void Ler_gCBSCredPres(const TDOVaXmlNode &ANode, TgIBSCBSCredPres &gCBSCredPres);
    void Ler_gCredPresIBSZFM(const TDOVaXmlNode &ANode, TCredPresIBSZFM &gCredPresIBSZFM);

    // Totals.
    void Ler_ISTot(const TDOVaXmlNode &ANode, TISTot &ISTot);
    void Ler_IBSCBSTot(const TDOVaXmlNode &ANode, TIBSCBSTot &IBSCBSTot);
    void Ler_gIBSTot(const TDOVaXmlNode &ANode, TgIBS &gIBS);
    void Ler_gIBSUFTot(const TDOVaXmlNode &ANode, TgIBSUFTot &gIBSUFTot);
    void Ler_gIBSMunTot(const TDOVaXmlNode &ANode, TgIBSMunTot &gIBSMunTot);
    void Ler_gCBSTot(const TDOVaXmlNode &ANode, TgCBS &gCBS);
    void Ler_gMonoTot(const TDOVaXmlNode &ANode, TgMono &gMono);
    // Takes the same type as the item reader Ler_gEstornoCred, as the writer produces the same
    // group in both places.
    void Ler_gEstornoCredTot(const TDOVaXmlNode &ANode, TgEstornoCred &gEstornoCred);

    // Payment link and judicial groups of the family.
    void Ler_pgtoVinc(const TDOVaXmlNode &ANode, TpgtoVinc &pgtoVinc);
    void Ler_pgto(const TDOVaXmlNode &ANode, TpgtoCollection &pgto);
    void Ler_gIBSCBSSemProcJur(const TDOVaXmlNode &ANode, TgIBSCBSSemProcJud &gIBSCBSSemProcJud);
};
