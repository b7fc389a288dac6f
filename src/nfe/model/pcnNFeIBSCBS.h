#pragma once

// Tax-reform groups of the NF-e document (IBS, CBS and the selective tax IS) and the reader-only groups of the same
// family. Every value here is a double, as the layout writes them with more decimals than money keeps.

#include "nfe/DOVaDFe.Conversao.h"
#include "nfe/DOVaObjectList.h"

#include <QDateTime>
#include <QString>

struct TgDif
{
    double pDif = 0;
    double vDif = 0;
};

struct TgDevTrib
{
    double pDevTrib = 0;
    double vDevTrib = 0;
};

struct TgRed
{
    double pRedAliq = 0;
    double pAliqEfet = 0;
};

struct TgIBSUFValores
{
    double pIBSUF = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vIBSUF = 0;
};

struct TgIBSMunValores
{
    double pIBSMun = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vIBSMun = 0;
};

struct TgALCZFMCBS
{
    TtpALCZFMCBS tpALCZFMCBS = tpALCZFMCBSnOpInd;
    QString nProcSuframa;
    double pAliqEfetRegCBS = 0;
    double vTribRegCBS = 0;
};

struct TgCBSValores
{
    double pCBS = 0;
    TgDif gDif;
    TgDevTrib gDevTrib;
    TgRed gRed;
    double vCBS = 0;
    TgALCZFMCBS gALCZFMCBS;
};

struct TgTribRegular
{
    TCSTIBSCBS CSTReg = cstNenhum;
    QString cClassTribReg;
    double pAliqEfetRegIBSUF = 0;
    double vTribRegIBSUF = 0;
    double pAliqEfetRegIBSMun = 0;
    double vTribRegIBSMun = 0;
    double pAliqEfetRegCBS = 0;
    double vTribRegCBS = 0;
};

struct TgTribCompraGov
{
    double pAliqIBSUF = 0;
    double vTribIBSUF = 0;
    double pAliqIBSMun = 0;
    double vTribIBSMun = 0;
    double pAliqCBS = 0;
    double vTribCBS = 0;
};

struct TgIBSCBS
{
    double vBC = 0;
    double vIBS = 0;
    TgIBSUFValores gIBSUF;
    TgIBSMunValores gIBSMun;
    TgCBSValores gCBS;
    TgTribRegular gTribRegular;
    TgTribCompraGov gTribCompraGov;
    double vOperacIndiv = 0;
    double vTornaIndiv = 0;
    double vRedAjusteIndiv = 0;
    double vRedSocialIndiv = 0;
};

// Single-phase taxation: by quantity (AdRem) and by rate (AdValorem).
struct TgMonoPadraoIBSQtde
{
    double qBCMono = 0;
    double adRemIBS = 0;
    double vIBSMono = 0;
};

struct TgMonoPadraoCBSQtde
{
    double qBCMono = 0;
    double adRemCBS = 0;
    double vCBSMono = 0;
};

struct TgMonoRetenIBSQtde
{
    double qBCMonoReten = 0;
    double adRemIBSReten = 0;
    double vIBSMonoReten = 0;
};

struct TgMonoRetenCBSQtde
{
    double qBCMonoReten = 0;
    double adRemCBSReten = 0;
    double vCBSMonoReten = 0;
};

// The quantity and rate retained before are held only by the single monophase group of the 2025 layout.
struct TgMonoRetIBS
{
    double vIBSMonoRet = 0;
    double qBCMonoRet = 0;
    double adRemIBSRet = 0;
};

struct TgMonoRetCBS
{
    double vCBSMonoRet = 0;
    double qBCMonoRet = 0;
    double adRemCBSRet = 0;
};

// Deferral of the monophase tax (gMonoDif).
struct TgMonoDif
{
    double pDifIBS = 0;
    double vIBSMonoDif = 0;
    double pDifCBS = 0;
    double vCBSMonoDif = 0;
};

struct TgpBioDiferencaIBS
{
    double qBCBioComb = 0;
    double vIBSDiferenca = 0;
};

struct TgpBioDiferencaCBS
{
    double qBCBioComb = 0;
    double vCBSDiferenca = 0;
};

struct TgMonoPadraoIBSAliq
{
    double vBCMono = 0;
    double pAliqMonoUF = 0;
    double vIBSMonoUF = 0;
    double pAliqMonoMun = 0;
    double vIBSMonoMun = 0;
    double vIBSMono = 0;
};

struct TgMonoPadraoCBSAliq
{
    double vBCMono = 0;
    double pAliqMonoCBS = 0;
    double vCBSMono = 0;
};

struct TgMonoRetenIBSAliq
{
    double vBCMonoReten = 0;
    double pAliqMonoReten = 0;
    double vIBSMonoReten = 0;
};

struct TgMonoRetenCBSAliq
{
    double vBCMonoReten = 0;
    double pAliqMonoReten = 0;
    double vCBSMonoReten = 0;
};

struct TgIBSMonoAdRem
{
    TgMonoPadraoIBSQtde gMonoPadrao;
    TgMonoRetenIBSQtde gMonoReten;
    TgMonoRetIBS gMonoRet;
    TgpBioDiferencaIBS gpBioDiferenca;
};

struct TgCBSMonoAdRem
{
    TgMonoPadraoCBSQtde gMonoPadrao;
    TgMonoRetenCBSQtde gMonoReten;
    TgMonoRetCBS gMonoRet;
    TgpBioDiferencaCBS gpBioDiferenca;
};

struct TgIBSMonoAdValorem
{
    TgMonoPadraoIBSAliq gMonoPadrao;
    TgMonoRetenIBSAliq gMonoReten;
    TgMonoRetIBS gMonoRet;
    TgpBioDiferencaIBS gpBioDiferenca;
};

struct TgCBSMonoAdValorem
{
    TgMonoPadraoCBSAliq gMonoPadrao;
    TgMonoRetenCBSAliq gMonoReten;
    TgMonoRetCBS gMonoRet;
    TgpBioDiferencaCBS gpBioDiferenca;
};

struct TgIBSCBSMono
{
    TgIBSMonoAdRem gIBSMonoAdRem;
    TgIBSMonoAdValorem gIBSMonoAdValorem;
    TgCBSMonoAdRem gCBSMonoAdRem;
    TgCBSMonoAdValorem gCBSMonoAdValorem;
    double vTotIBSMonoItem = 0;
    double vTotCBSMonoItem = 0;
    TgMonoDif gMonoDif;
    // Read from the single groups of the 2025 layout (IBS and CBS side by side), so the note is written back in
    // that form.
    bool gruposUnicos = false;
};

struct TgTransfCred
{
    double vIBS = 0;
    double vCBS = 0;
};

struct TgAjusteCompet
{
    QDateTime competApur;  // null when not informed
    double vIBS = 0;
    double vCBS = 0;
};

// Credit reversal of an item; the totals use the same group.
struct TgEstornoCred
{
    double vIBSEstCred = 0;
    double vCBSEstCred = 0;
};

struct TgIBSCBSCredPres
{
    double pCredPres = 0;
    double vCredPres = 0;
    double vCredPresCondSus = 0;
};

struct TgCredPresOper
{
    double vBCCredPres = 0;
    TcCredPres cCredPres = cpNenhum;
    TgIBSCBSCredPres gIBSCredPres;
    TgIBSCBSCredPres gCBSCredPres;
};

struct TCredPresIBSZFM
{
    QDateTime competApur;
    TTpCredPresIBSZFM tpCredPresIBSZFM = tcpNenhum;
    double vCredPresIBSZFM = 0;
};

// Item group IBSCBS.
struct TIBSCBS
{
    TCSTIBSCBS CST = cstNenhum;
    QString cClassTrib;
    TIndicadorEx indDoacao = tieNenhum;
    TgIBSCBS gIBSCBS;
    TgIBSCBSMono gIBSCBSMono;
    TgTransfCred gTransfCred;
    TgAjusteCompet gAjusteCompet;
    TgEstornoCred gEstornoCred;
    TgCredPresOper gCredPresOper;
    TCredPresIBSZFM gCredPresIBSZFM;
};

// Selective tax of an item (element IS).
struct TgIS
{
    QString CSTIS;
    QString cClassTribIS;
    double vBCIS = 0;
    double pIS = 0;
    double adRemIS = 0;
    QString uTrib;
    double qTrib = 0;
    double vIS = 0;
    double pISEspec = 0; // the specific rate of the 2025 layout
};

struct TISTot
{
    double vIS = 0;
};

struct TgIBSUFTot
{
    double vDif = 0;
    double vDevTrib = 0;
    double vIBSUF = 0;
};

struct TgIBSMunTot
{
    double vDif = 0;
    double vDevTrib = 0;
    double vIBSMun = 0;
};

struct TgIBS
{
    TgIBSUFTot gIBSUFTot;
    TgIBSMunTot gIBSMunTot;
    double vIBS = 0;
    double vCredPres = 0;
    double vCredPresCondSus = 0;
};

struct TgCBS
{
    double vDif = 0;
    double vDevTrib = 0;
    double vCBS = 0;
    double vCredPres = 0;
    double vCredPresCondSus = 0;
};

struct TgMono
{
    double vIBSMono = 0;
    double vCBSMono = 0;
    double vIBSMonoReten = 0;
    double vCBSMonoReten = 0;
    double vIBSMonoRet = 0;
    double vCBSMonoRet = 0;
};

struct TIBSCBSTot
{
    double vBCIBSCBS = 0;
    TgIBS gIBS;
    TgCBS gCBS;
    TgMono gMono;
    TgEstornoCred gEstornoCred;
};

// Government purchase and advance payment of the identification.
struct TDFErefCollectionItem
{
    QString refDFeChave;  // access key of an earlier document
};
using TDFErefCollection = TDOVaObjectList<TDFErefCollectionItem>;

struct TgCompraGov
{
    TtpEnteGov tpEnteGov = tcgNenhum;
    double pRedutor = 0;
    TtpOperGov tpOperGov = togNenhum;
    TDFErefCollection refDFeAnt;
};

struct TrefDFePagAntCollectionItem
{
    QString refDFEChave;  // access key of the note that received the payment
};
using TrefDFePagAntCollection = TDOVaObjectList<TrefDFePagAntCollectionItem>;

struct TgPagAntecipado
{
    TrefDFePagAntCollection refNFe;
};

// Referenced document of an item.
struct TDFeReferenciado
{
    QString chaveAcesso;
    int nItem = 0;
};

// Groups of the family that the NF-e document does not hold.
struct TrefDFeAntCollectionItem
{
    QString refDFeAnt;
};
using TrefDFeAntCollection = TDOVaObjectList<TrefDFeAntCollectionItem>;

struct TgCompraGovReduzido
{
    TtpEnteGov tpEnteGov = tcgNenhum;
    double pRedutor = 0;
    TtpOperGov tpOperGov = togNenhum;
    TrefDFeAntCollection refDFe;
};

struct TgPagAntecipadoProd
{
    QString chDFePagAnt;
    int nItemPagAnt = 0;
};

struct TpgtoCollectionItem
{
    QString tpMeioPgto;
    QString CNPJReceb;
    QString CNPJBasePSP;
    int nPag = 0;
    QString idTransacao;
};
using TpgtoCollection = TDOVaObjectList<TpgtoCollectionItem>;

struct TpgtoVinc
{
    TpgtoCollection pgto;
};

struct TgIBSCBSSemProcJud
{
    double vBC = 0;
    double vIBSUF = 0;
    double vIBSMun = 0;
    double vCBS = 0;
};
