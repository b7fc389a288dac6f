#pragma once

// Writer of the consumption-tax reform groups (IBS, CBS, IS) shared by the fiscal-document writers; base of the
// NF-e writer. The group bodies are filled in with the reform groups; until then every group answers nothing.

#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/xml/DOVaXmlWriter.h"

struct TgIS;
struct TIBSCBS;
struct TIBSCBSTot;
struct TISTot;
struct TgCompraGov;
struct TgPagAntecipado;
struct TDFeReferenciado;

class TDFeRTCXmlWriter : public TDOVaXmlWriter
{
public:
    TDFeRTCXmlWriter();

    // Item groups, appended last in the item's imposto.
    TDOVaXmlNode Gerar_ISel(const TgIS &ISel);
    TDOVaXmlNode Gerar_IBSCBS(const TIBSCBS &IBSCBS);
    // Totals, inside total.
    TDOVaXmlNode Gerar_ISTot(const TISTot &ISTot);
    TDOVaXmlNode Gerar_IBSCBSTot(const TIBSCBSTot &IBSCBSTot);
    // Identification groups; gCompraGov also records the reducer and the body type for the item groups.
    TDOVaXmlNode Gerar_gCompraGov(const TgCompraGov &gCompraGov);
    TDOVaXmlNode Gerar_gPagAntecipado(const TgPagAntecipado &gPagAntecipado);
    // Closes an item.
    TDOVaXmlNode Gerar_DFeReferenciado(const TDFeReferenciado &DFeReferenciado);

protected:
    std::unique_ptr<TDOVaXmlWriterOptions> CreateOptions() override;

    bool FpGerarGrupoIBSCBSTot = false; // some item wrote IBSCBS, so its totals are due
    double FpRedutor = 0;
    TtpEnteGov FtpEnteGov = tcgNenhum;
    TModelosDFe FModelosDFe = mdfNFe;
    TtpNFDebito FtpNFDebito = tdNenhum;
    int FNrOcorrgIBSTot = 0;
    int FNrOcorrgCBSTot = 0;
    int FNrOcorrgMonoTot = 0;
};
