#pragma once

// Writer of the consumption-tax reform groups (IBS, CBS, IS) shared by the fiscal-document writers; base of the
// NF-e writer. The document model being written (FModelosDFe) decides which item sub-groups a CST gets.

#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/xml/DOVaXmlWriter.h"

struct TgIS;
struct TIBSCBS;
struct TgIBSCBS;
struct TgIBSUFValores;
struct TgIBSMunValores;
struct TgCBSValores;
struct TgDif;
struct TgDevTrib;
struct TgRed;
struct TgALCZFMCBS;
struct TgTribRegular;
struct TgTribCompraGov;
struct TgEstornoCred;
struct TgCredPresOper;
struct TgIBSCBSCredPres;
struct TCredPresIBSZFM;
struct TgIBSCBSMono;
struct TgIBSMonoAdRem;
struct TgIBSMonoAdValorem;
struct TgCBSMonoAdRem;
struct TgCBSMonoAdValorem;
struct TgMonoPadraoIBSQtde;
struct TgMonoRetenIBSQtde;
struct TgMonoRetIBS;
struct TgpBioDiferencaIBS;
struct TgMonoPadraoIBSAliq;
struct TgMonoRetenIBSAliq;
struct TgMonoPadraoCBSQtde;
struct TgMonoRetenCBSQtde;
struct TgMonoRetCBS;
struct TgpBioDiferencaCBS;
struct TgMonoPadraoCBSAliq;
struct TgMonoRetenCBSAliq;
struct TgTransfCred;
struct TgAjusteCompet;
struct TIBSCBSTot;
struct TgIBS;
struct TgIBSUFTot;
struct TgIBSMunTot;
struct TgCBS;
struct TgMono;
struct TISTot;
struct TgCompraGov;
struct TgCompraGovReduzido;
struct TgPagAntecipado;
struct TgPagAntecipadoProd;
struct TpgtoVinc;
struct TpgtoCollectionItem;
struct TgIBSCBSSemProcJud;
struct TDFeReferenciado;

class TDFeRTCXmlWriter : public TDOVaXmlWriter
{
public:
    TDFeRTCXmlWriter();

    // Item groups, appended last in the item's imposto.
    TDOVaXmlNode Gerar_ISel(const TgIS &ISel);
    TDOVaXmlNode Gerar_IBSCBS(const TIBSCBS &IBSCBS);

    // The sub-group of each document model for a CST, or nothing.
    TDOVaXmlNode Gerar_IBSCBSNFe(const TIBSCBS &IBSCBS);
    TDOVaXmlNode Gerar_IBSCBSBPe(const TIBSCBS &IBSCBS);
    TDOVaXmlNode Gerar_IBSCBSCTe(const TIBSCBS &IBSCBS);
    TDOVaXmlNode Gerar_IBSCBSNF3e(const TIBSCBS &IBSCBS);
    TDOVaXmlNode Gerar_IBSCBSNFAg(const TIBSCBS &IBSCBS);
    TDOVaXmlNode Gerar_IBSCBSNFCom(const TIBSCBS &IBSCBS);
    TDOVaXmlNode Gerar_IBSCBSNFeABI(const TIBSCBS &IBSCBS);
    TDOVaXmlNode Gerar_IBSCBSNFGas(const TIBSCBS &IBSCBS);

    TDOVaXmlNode Gerar_gIBSCBS(const TgIBSCBS &gIBSCBS);
    TDOVaXmlNode Gerar_gIBSCBSNFeABI(const TgIBSCBS &gIBSCBS);
    TDOVaXmlNode Gerar_gIBSUF(const TgIBSUFValores &gIBSUF);
    TDOVaXmlNode Gerar_gIBSMun(const TgIBSMunValores &gIBSMun);
    TDOVaXmlNode Gerar_gCBS(const TgCBSValores &gCBS);
    TDOVaXmlNode Gerar_gDif(const TgDif &gDif);
    TDOVaXmlNode Gerar_gDevTrib(const TgDevTrib &gDevTrib);
    TDOVaXmlNode Gerar_gRed(const TgRed &gRed);
    TDOVaXmlNode Gerar_gALCZFMCBS(const TgALCZFMCBS &gALCZFMCBS);
    TDOVaXmlNode Gerar_gTribRegular(const TgTribRegular &gTribRegular);
    TDOVaXmlNode Gerar_gTribCompraGov(const TgTribCompraGov &gTribCompraGov);
    TDOVaXmlNode Gerar_gEstornoCred(const TgEstornoCred &gEstornoCred);
    TDOVaXmlNode Gerar_gCredPresOper(const TgCredPresOper &gCredPresOper);
    TDOVaXmlNode Gerar_gIBSCBSCredPres(const TgIBSCBSCredPres &gCredPres, const QString &Grupo);
    TDOVaXmlNode Gerar_gCredPresIBSZFM(const TCredPresIBSZFM &gCredPresIBSZFM);
    TDOVaXmlNode Gerar_gIBSCBSMono(const TgIBSCBSMono &gIBSCBSMono);
    TDOVaXmlNode Gerar_gIBSMonoAdRem(const TgIBSMonoAdRem &g);
    TDOVaXmlNode Gerar_gIBSMonoAdValorem(const TgIBSMonoAdValorem &g);
    TDOVaXmlNode Gerar_gCBSMonoAdRem(const TgCBSMonoAdRem &g);
    TDOVaXmlNode Gerar_gCBSMonoAdValorem(const TgCBSMonoAdValorem &g);
    TDOVaXmlNode Gerar_gMonoPadraoIBSQtde(const TgMonoPadraoIBSQtde &g);
    TDOVaXmlNode Gerar_gMonoRetenIBSQtde(const TgMonoRetenIBSQtde &g);
    TDOVaXmlNode Gerar_gMonoRetIBS(const TgMonoRetIBS &g);
    TDOVaXmlNode Gerar_gpBioDiferencaIBS(const TgpBioDiferencaIBS &g);
    TDOVaXmlNode Gerar_gMonoPadraoIBSAliq(const TgMonoPadraoIBSAliq &g);
    TDOVaXmlNode Gerar_gMonoRetenIBSAliq(const TgMonoRetenIBSAliq &g);
    TDOVaXmlNode Gerar_gMonoPadraoCBSQtde(const TgMonoPadraoCBSQtde &g);
    TDOVaXmlNode Gerar_gMonoRetenCBSQtde(const TgMonoRetenCBSQtde &g);
    TDOVaXmlNode Gerar_gMonoRetCBS(const TgMonoRetCBS &g);
    TDOVaXmlNode Gerar_gpBioDiferencaCBS(const TgpBioDiferencaCBS &g);
    TDOVaXmlNode Gerar_gMonoPadraoCBSAliq(const TgMonoPadraoCBSAliq &g);
    TDOVaXmlNode Gerar_gMonoRetenCBSAliq(const TgMonoRetenCBSAliq &g);
    TDOVaXmlNode Gerar_gTransfCred(const TgTransfCred &gTransfCred);
    TDOVaXmlNode Gerar_gAjusteCompet(const TgAjusteCompet &gAjusteCompet);

    // Totals, inside total; the IBS/CBS totals only when some item wrote its group.
    TDOVaXmlNode Gerar_ISTot(const TISTot &ISTot);
    TDOVaXmlNode Gerar_IBSCBSTot(const TIBSCBSTot &IBSCBSTot);
    TDOVaXmlNode Gerar_gIBSTot(const TgIBS &gIBS);
    TDOVaXmlNode Gerar_gIBSUFTot(const TgIBSUFTot &gIBSUFTot);
    TDOVaXmlNode Gerar_gIBSMunTot(const TgIBSMunTot &gIBSMunTot);
    TDOVaXmlNode Gerar_gCBSTot(const TgCBS &gCBS);
    TDOVaXmlNode Gerar_gMonoTot(const TgMono &gMono);
    TDOVaXmlNode Gerar_gEstornoCredTot(const TgEstornoCred &gEstornoCred);

    // Identification groups; gCompraGov also records the reducer and the body type for the item groups.
    TDOVaXmlNode Gerar_gCompraGov(const TgCompraGov &gCompraGov);
    TDOVaXmlNode Gerar_gPagAntecipado(const TgPagAntecipado &gPagAntecipado);
    // Closes an item.
    TDOVaXmlNode Gerar_DFeReferenciado(const TDFeReferenciado &DFeReferenciado);

    // Forms of the other fiscal documents of the family.
    TDOVaXmlNode Gerar_gCompraGovReduzido(const TgCompraGovReduzido &gCompraGov);
    TDOVaXmlNode Gerar_gPagAntecipadoIde(const TgPagAntecipado &gPagAntecipado);
    TDOVaXmlNode Gerar_gPagAntecipadoProd(const TgPagAntecipadoProd &gPagAntecipado);
    TDOVaXmlNode Gerar_pgtoVinc(const TpgtoVinc &pgtoVinc, const QString &Grupo, const QString &Item);
    TDOVaXmlNode Gerar_pgto(const TpgtoCollectionItem &pgto, const QString &Item);
    TDOVaXmlNode Gerar_gIBSCBSSemProcJur(const TgIBSCBSSemProcJud &gIBSCBS);

protected:
    std::unique_ptr<TDOVaXmlWriterOptions> CreateOptions() override;

    bool FpGerarGrupoIBSCBSTot = false; // some item wrote IBSCBS, so its totals are due
    double FpRedutor = 0;
    TtpEnteGov FtpEnteGov = tcgNenhum;
    TModelosDFe FModelosDFe = mdfNFe;
    TtpNFDebito FtpNFDebito = tdNenhum;
    // Occurrence of the total sub-groups gIBS, gCBS, gMono: 1 always, 0 when a value is above zero, else never.
    int FNrOcorrgIBSTot = 0;
    int FNrOcorrgCBSTot = 0;
    int FNrOcorrgMonoTot = 0;

private:
    // An element of the document without the writer's prefix.
    TDOVaXmlNode Elemento(const QString &nome);
    // gIBSCBSMono in the single groups of the 2025 layout.
    TDOVaXmlNode gIBSCBSMonoEmGruposUnicos(const TgIBSCBSMono &g);
    void GruposDaAliquota(TDOVaXmlNode &n, const TgDif &gDif, const TgDevTrib &gDevTrib, const TgRed &gRed);
    TDOVaXmlNode Valor(const QString &ID, const QString &TAG, double v, const QString &Descricao, short occ = 1);
    TDOVaXmlNode Aliquota(const QString &ID, const QString &TAG, double v, const QString &Descricao, short occ = 1);
    TDOVaXmlNode gCompraGovComChaves(const QString &grupo, TtpEnteGov tpEnteGov, double pRedutor, TtpOperGov tpOperGov,
                                     const QStringList &chaves);
    TDOVaXmlNode gPagAntecipadoComChaves(const QStringList &chaves, const QString &tag);
};
