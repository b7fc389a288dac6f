#pragma once

// Product-specific groups of an item (import, export, traceability, vehicle, medicine, arms, fuel, NVE, presumed
// credit) and the sugar-cane, agricultural and payment-authority groups of the note.

#include "nfe/DOVaObjectList.h"
#include "nfe/pcnConversaoNFe.h"
#include "platform/sys/Money.h"

#include <QDateTime>
#include <QString>

// Import declaration and its additions.
struct TAdiCollectionItem
{
    int nAdicao = 0;
    int nSeqAdi = 0;
    QString cFabricante;
    Money vDescDI;
    QString nDraw;
};
using TAdiCollection = TDOVaObjectList<TAdiCollectionItem>;

struct TDICollectionItem
{
    QString nDi;
    QDateTime dDi;
    QString xLocDesemb;
    QString UFDesemb;
    QDateTime dDesemb;
    TpcnTipoViaTransp tpViaTransp = tvMaritima;
    Money vAFRMM;
    TpcnTipoIntermedio tpIntermedio = tiContaPropria;
    QString CNPJ;
    QString UFTerceiro;
    QString cExportador;
    TAdiCollection adi;
};
using TDICollection = TDOVaObjectList<TDICollectionItem>;

// nRE, chNFe and qExport are the indirect-export sub-group exportInd.
struct TdetExportCollectionItem
{
    QString nDraw;
    QString nRE;
    QString chNFe;
    Money qExport;
};
using TdetExportCollection = TDOVaObjectList<TdetExportCollectionItem>;

struct TRastroCollectionItem
{
    QString nLote;
    Money qLote;
    QDateTime dFab;
    QDateTime dVal;
    QString cAgreg;
};
using TRastroCollection = TDOVaObjectList<TRastroCollectionItem>;

// New vehicle. Power, displacement, weights, traction and axle distance are texts as the layout keeps them.
struct TveicProd
{
    TpcnTipoOperacao tpOP = toVendaConcessionaria;
    QString chassi;
    QString cCor;
    QString xCor;
    QString pot;
    QString Cilin;
    QString pesoL;
    QString pesoB;
    QString nSerie;
    QString tpComb;
    QString nMotor;
    QString CMT;
    QString dist;
    int anoMod = 0;
    int anoFab = 0;
    QString tpPint;
    int tpVeic = 0;
    int espVeic = 0;
    QString VIN;
    TpcnCondicaoVeiculo condVeic = cvAcabado;
    QString cMod;
    QString cCorDENATRAN;
    int lota = 0;
    int tpRest = 0;

    // The fuel's fixed description for codes 1 to 18; any other code, or a text that is no number, as it is.
    QString CombDescricao() const;
};

struct TMedCollectionItem
{
    QString cProdANVISA;
    QString xMotivoIsencao;
    QString nLote;
    Money qLote;
    QDateTime dFab;
    QDateTime dVal;
    Money vPMC;
};
using TMedCollection = TDOVaObjectList<TMedCollectionItem>;

struct TArmaCollectionItem
{
    TpcnTipoArma tpArma = taUsoPermitido;
    QString nSerie;
    QString nCano;
    QString descr;
};
using TArmaCollection = TDOVaObjectList<TArmaCollectionItem>;

// Fuel.
struct TCIDE
{
    Money qBCProd;
    Money vAliqProd;
    Money vCIDE;
};

// The three ICMS groups of fuel of the older layouts.
struct TICMSComb
{
    Money vBCICMS;
    Money vICMS;
    Money vBCICMSST;
    Money vICMSST;
};

struct TICMSInter
{
    Money vBCICMSSTDest;
    Money vICMSSTDest;
};

struct TICMSCons
{
    Money vBCICMSSTCons;
    Money vICMSSTCons;
    QString UFcons;
};

// Pump meter readings.
struct Tencerrante
{
    int nBico = 0;
    int nBomba = 0;
    int nTanque = 0;
    Money vEncIni;
    Money vEncFin;
};

struct TorigCombCollectionItem
{
    TindImport indImport = iiNacional;
    int cUFOrig = 0;
    Money pOrig;
};
using TorigCombCollection = TDOVaObjectList<TorigCombCollectionItem>;

struct TComb
{
    int cProdANP = 0;
    Money pMixGN;
    QString descANP;
    Money pGLP;
    Money pGNn;
    Money pGNi;
    Money vPart;
    QString CODIF;
    Money qTemp;
    QString UFcons;
    TCIDE CIDE;
    TICMSComb ICMS;
    TICMSInter ICMSInter;
    TICMSCons ICMSCons;
    Tencerrante encerrante;
    Money pBio;
    TorigCombCollection origComb;
};

struct TNVECollectionItem
{
    QString NVE;
};
using TNVECollection = TDOVaObjectList<TNVECollectionItem>;

// Presumed credit (element gCred).
struct TCredPresumidoCollectionItem
{
    QString cCredPresumido;
    double pCredPresumido = 0;
    double vCredPresumido = 0;
};
using TCredPresumidoCollection = TDOVaObjectList<TCredPresumidoCollectionItem>;

// Sugar-cane supply.
struct TForDiaCollectionItem
{
    int dia = 0;
    Money qtde;
};
using TForDiaCollection = TDOVaObjectList<TForDiaCollectionItem>;

struct TDeducCollectionItem
{
    QString xDed;
    Money vDed;
};
using TDeducCollection = TDOVaObjectList<TDeducCollectionItem>;

struct Tcana
{
    QString safra;
    QString ref;
    TForDiaCollection fordia;
    double qTotMes = 0;
    double qTotAnt = 0;
    double qTotGer = 0;
    TDeducCollection deduc;
    Money vFor;
    Money vTotDed;
    Money vLiqFor;
};

// Agricultural products.
struct TdefensivoCollectionItem
{
    QString nReceituario;
    QString CPFRespTec;
};
using TdefensivoCollection = TDOVaObjectList<TdefensivoCollectionItem>;

struct TguiaTransito
{
    QString UFGuia;
    TtpGuia tpGuia = tpgNenhum;
    QString serieGuia;
    QString nGuia;
};

struct Tagropecuario
{
    TdefensivoCollection defensivo;
    TguiaTransito guiaTransito;
};

// Payment-authority signature, beside infNFe.
struct TinfPAA
{
    QString CNPJPAA;
    QString SignatureValue;
    QString Modulus;
    QString Exponent;
};
