#pragma once

// The in-memory NF-e / NFC-e of layout 4.00: a tree of plain value groups mirroring infNFe, plus the signature,
// the QR-code group, the payment-authority group and the protocol of a processed note.
//
// Kinds: text QString; integer int; decimal Money (four places); floating double; date/time QDateTime, null when
// not informed. Every group and list always exists; whether an element is written follows from its values.
// Copying a group, a list or the document is a deep copy; Assign does the same.

#include "nfe/DOVaObjectList.h"
#include "nfe/model/pcnAutXML.h"
#include "nfe/model/pcnNFeGruposEspeciais.h"
#include "nfe/model/pcnNFeIBSCBS.h"
#include "nfe/model/pcnProcDFe.h"
#include "nfe/model/pcnSignature.h"
#include "nfe/pcnConversaoNFe.h"
#include "platform/sys/Money.h"

#include <QDateTime>
#include <QString>

struct TinfNFe
{
    QString ID;         // "NFe" followed by the 44-character access key
    double Versao = 0;  // layout version, such as 4.00
};

// Identification and its referenced documents.
struct TRefNF
{
    int cUF = 0;
    QString AAMM;
    QString CNPJ;
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
};

struct TRefNFP
{
    int cUF = 0;
    QString AAMM;
    QString CNPJCPF;
    QString IE;
    QString modelo;
    int serie = 0;
    int nNF = 0;
};

struct TRefECF
{
    TpcnECFModRef modelo = ECFModRefVazio;
    QString nECF;
    QString nCOO;
};

// The alternative an entry stands for follows from which of them is filled.
struct TNFrefCollectionItem
{
    QString refNFe;
    QString refNFeSig;
    QString refCTe;
    TRefNF RefNF;
    TRefECF RefECF;
    TRefNFP RefNFP;
};
using TNFrefCollection = TDOVaObjectList<TNFrefCollectionItem>;

struct TIde
{
    int cUF = 0;
    int cNF = 0;  // numeric code of the access key; 0 and -1 ask the key builder for a random one
    QString natOp;
    TpcnIndicadorPagamento indPag = ipVista;
    int modelo = 0;
    int serie = 0;
    int nNF = 0;
    QDateTime dEmi;
    QDateTime dSaiEnt;
    QDateTime hSaiEnt;
    TTipoNFe tpNF = tnEntrada;
    TpcnDestinoOperacao idDest = doInterna;
    int cMunFG = 0;
    TNFrefCollection NFref;
    TDOVaTipoImpressao tpImp = tiSemGeracao;
    TDOVaTipoEmissao tpEmis = teNormal;
    int cDV = 0;
    TDOVaTipoAmbiente tpAmb = taProducao;
    TpcnFinalidadeNFe finNFe = fnNormal;
    TpcnConsumidorFinal indFinal = cfNao;
    TpcnPresencaComprador indPres = pcNao;
    TindIntermed indIntermed = iiSemOperacao;
    QString cIndOp;
    TDOVaProcessoEmissao procEmi = peAplicativoContribuinte;
    QString verProc;
    QDateTime dhCont;
    QString xJust;
    QDateTime dPrevEntrega;
    int cMunFGIBS = 0;
    TtpNFDebito tpNFDebito = tdNenhum;
    TtpNFCredito tpNFCredito = tcNenhum;
    TgCompraGov gCompraGov;
    TgPagAntecipado gPagAntecipado;
};

// Parties and places.
struct TenderEmit
{
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    int CEP = 0;
    int cPais = 0;
    QString xPais;
    QString fone;
};

struct TEnderDest : TenderEmit
{
};

struct TEmit
{
    QString CNPJCPF;
    QString xNome;
    QString xFant;
    TenderEmit EnderEmit;
    QString IE;
    QString IEST;
    QString IM;
    QString CNAE;
    TpcnCRT CRT = crtRegimeNormal;
    QString ISUFEmit;
};

// Note issued by the tax office.
struct TAvulsa
{
    QString CNPJ;
    QString xOrgao;
    QString matr;
    QString xAgente;
    QString fone;
    QString UF;
    QString nDAR;
    QDateTime dEmi;
    Money vDAR;
    QString repEmi;
    QDateTime dPag;
};

struct TDest
{
    QString CNPJCPF;
    QString idEstrangeiro;
    QString xNome;
    TEnderDest EnderDest;
    TindIEDest indIEDest = inContribuinte;
    QString IE;
    QString ISUF;
    QString IM;
    QString Email;
};

// Pick-up place; the delivery place has the same fields.
struct TRetirada
{
    QString CNPJCPF;
    QString xNome;
    QString xLgr;
    QString nro;
    QString xCpl;
    QString xBairro;
    int cMun = 0;
    QString xMun;
    QString UF;
    int CEP = 0;
    int cPais = 0;
    QString xPais;
    QString fone;
    QString Email;
    QString IE;
};

struct TEntrega : TRetirada
{
};

using TautXMLCollection = TDOVaObjectList<TautXMLCollectionItem>;

// Item detail of the simplified note (infProdNFF) and of its packaging (infProdEmb).
struct TinfProdNFF
{
    QString cProdFisco;
    QString cOperNFF;
};

struct TinfProdEmb
{
    QString xEmb;
    Money qVolEmb;
    QString uEmb;
};

// Items.
struct TProd
{
    QString cProd;
    int nItem = 0;  // the det attribute, set by whoever fills the item; not kept in step with the list
    QString cEAN;
    QString cBarra;
    QString xProd;
    QString NCM;
    TNVECollection NVE;
    QString EXTIPI;
    QString CFOP;  // digits as text, stored unchanged
    QString uCom;
    Money qCom;
    double vUnCom = 0;  // up to ten decimals
    Money vProd;
    QString cEANTrib;
    QString cBarraTrib;
    QString uTrib;
    Money qTrib;
    double vUnTrib = 0;
    Money vFrete;
    Money vSeg;
    Money vDesc;
    Money vOutro;
    TpcnIndicadorTotal IndTot = itSomaTotalNFe;
    TDICollection DI;
    QString xPed;
    QString nItemPed;
    TdetExportCollection detExport;
    TRastroCollection rastro;
    TinfProdNFF infProdNFF;
    TinfProdEmb infProdEmb;
    TveicProd veicProd;
    TMedCollection med;
    TArmaCollection arma;
    TComb comb;
    QString nRECOPI;
    QString nFCI;
    QString CEST;
    TpcnIndEscala indEscala = ieNenhum;
    QString CNPJFab;
    QString cBenef;
    TCredPresumidoCollection CredPresumido;
    TIndicadorEx indBemMovelUsado = tieNenhum;
    TTpCredPresIBSZFM tpCredPresIBSZFM = tcpNenhum;
};

// Every ICMS form of the layout (ICMS00 ... ICMS90, ICMSPart, ICMSST, ICMSSN101 ... ICMSSN900); the form follows
// from CST or CSOSN.
struct TICMS
{
    TOrigemMercadoria orig = oeNacional;
    TCSTIcms CST = cstVazio;
    TCSOSNIcms CSOSN = csosnVazio;
    TpcnDeterminacaoBaseIcms modBC = dbiMargemValorAgregado;
    Money pRedBC, vBC, pICMS, vICMS;
    TpcnDeterminacaoBaseIcmsST modBCST = dbisPrecoTabelado;
    Money pMVAST, pRedBCST, vBCST, pICMSST, vICMSST;
    QString UFST;
    Money pBCOp, vBCSTRet, vICMSSTRet;
    TpcnMotivoDesoneracaoICMS motDesICMS = mdiTaxi;
    Money pCredSN, vCredICMSSN, vBCSTDest, vICMSSTDest, vICMSDeson, vICMSOp, pDif, vICMSDif, vBCFCP, pFCP, vFCP,
        vBCFCPST, pFCPST, vFCPST, vBCFCPSTRet, pFCPSTRet, vFCPSTRet, pST, pRedBCEfet, vBCEfet, pICMSEfet, vICMSEfet,
        vICMSSubstituto, vICMSSTDeson;
    TpcnMotivoDesoneracaoICMS motDesICMSST = mdiTaxi;
    Money pFCPDif, vFCPDif, vFCPEfet, adRemICMS, vICMSMono, qBCMono, adRemICMSReten, vICMSMonoReten, qBCMonoReten,
        pRedAdRem;
    TmotRedAdRem motRedAdRem = motTranspColetivo;
    Money vICMSMonoOp, qBCMonoDif, adRemICMSDif, vICMSMonoDif, adRemICMSRet, vICMSMonoRet, qBCMonoRet;
    TIndicadorEx indDeduzDeson = tieNenhum;
    QString cBenefRBC;
};

struct TIPI
{
    QString clEnq;
    QString CNPJProd;
    QString cSelo;
    int qSelo = 0;
    QString cEnq;
    TpcnCstIpi CST = ipi00;
    Money vBC;
    Money qUnid;
    Money vUnid;
    Money pIPI;
    Money vIPI;
};

// Import tax.
struct TII
{
    Money vBc;
    Money vDespAdu;
    Money vII;
    Money vIOF;
};

struct TPIS
{
    TCSTPis CST = pis01;
    Money vBC;
    Money pPIS;
    Money vPIS;
    Money qBCProd;
    Money vAliqProd;
};

struct TPISST
{
    Money vBc;
    Money pPis;
    Money qBCProd;
    Money vAliqProd;
    Money vPIS;
    TIndSomaPISST indSomaPISST = ispNenhum;
};

struct TCOFINS
{
    TCSTCofins CST = cof01;
    Money vBC;
    Money pCOFINS;
    Money vCOFINS;
    Money vBCProd;
    Money vAliqProd;
    Money qBCProd;
};

struct TCOFINSST
{
    Money vBC;
    Money pCOFINS;
    Money qBCProd;
    Money vAliqProd;
    Money vCOFINS;
    TIndSomaCOFINSST indSomaCOFINSST = iscNenhum;
};

struct TISSQN
{
    Money vBC;
    Money vAliq;
    Money vISSQN;
    int cMunFG = 0;
    QString cListServ;
    TpcnISSQNcSitTrib cSitTrib = ISSQNcSitTribVazio;
    Money vDeducao;
    Money vOutro;
    Money vDescIncond;
    Money vDescCond;
    TpcnindISSRet indISSRet = iirSim;
    Money vISSRet;
    TpcnindISS indISS = iiExigivel;
    QString cServico;
    int cMun = 0;
    int cPais = 0;
    QString nProcesso;
    TindIncentivo indIncentivo = iiSim;
};

// ICMS due to the destination state.
struct TICMSUFDest
{
    Money vBCUFDest;
    Money vBCFCPUFDest;
    Money pFCPUFDest;
    Money pICMSUFDest;
    Money pICMSInter;
    Money pICMSInterPart;
    Money vFCPUFDest;
    Money vICMSUFDest;
    Money vICMSUFRemet;
};

struct TImposto
{
    Money vTotTrib;
    TICMS ICMS;
    TIPI IPI;
    TII II;
    TPIS PIS;
    TPISST PISST;
    TCOFINS COFINS;
    TCOFINSST COFINSST;
    TISSQN ISSQN;
    TICMSUFDest ICMSUFDest;
    TgIS ISel;  // element IS
    TIBSCBS IBSCBS;
};

// obsCont and obsFisco of an item.
struct TobsItem
{
    QString xCampo;
    QString xTexto;
};

struct TDetCollectionItem
{
    TProd Prod;
    TImposto Imposto;
    Money pDevol;
    Money vIPIDevol;
    QString infAdProd;
    TobsItem obsCont;
    TobsItem obsFisco;
    Money vItem;  // item total of the tax-reform layout
    TDFeReferenciado DFeReferenciado;
};
using TDetCollection = TDOVaObjectList<TDetCollectionItem>;

// Totals.
struct TICMSTot
{
    Money vBC, vICMS, vICMSDeson, vFCPUFDest, vICMSUFDest, vICMSUFRemet, vFCP, vBCST, vST, vFCPST, vFCPSTRet, vProd,
        vFrete, vSeg, vDesc, vII, vIPI, vIPIDevol, vPIS, vCOFINS, vOutro, vNF, vTotTrib, vICMSMono, vICMSMonoReten,
        vICMSMonoRet, qBCMono, qBCMonoReten, qBCMonoRet;
};

struct TISSQNtot
{
    Money vServ;
    Money vBC;
    Money vISS;
    Money vPIS;
    Money vCOFINS;
    QDateTime dCompet;
    Money vDeducao;
    Money vOutro;
    Money vDescIncond;
    Money vDescCond;
    Money vISSRet;
    TRegTribISSQN cRegTrib = RTISSMicroempresaMunicipal;
};

struct TretTrib
{
    Money vRetPIS, vRetCOFINS, vRetCSLL, vBCIRRF, vIRRF, vBCRetPrev, vRetPrev;
};

struct TTotal
{
    TICMSTot ICMSTot;
    TISSQNtot ISSQNtot;
    TretTrib retTrib;
    TISTot ISTot;
    TIBSCBSTot IBSCBSTot;
    double vNFTot = 0;  // note total of the tax-reform layout
};

// Transport.
struct TTransporta
{
    QString CNPJCPF;
    QString xNome;
    QString IE;
    QString xEnder;
    QString xMun;
    QString UF;
};

struct TretTransp
{
    Money vServ;
    Money vBCRet;
    Money pICMSRet;
    Money vICMSRet;
    QString CFOP;
    int cMunFG = 0;
};

struct TveicTransp
{
    QString placa;
    QString UF;
    QString RNTC;
};

struct TReboqueCollectionItem : TveicTransp
{
};
using TReboqueCollection = TDOVaObjectList<TReboqueCollectionItem>;

struct TLacresCollectionItem
{
    QString nLacre;
};
using TLacresCollection = TDOVaObjectList<TLacresCollectionItem>;

struct TVolCollectionItem
{
    int qVol = 0;
    QString esp;
    QString marca;
    QString nVol;
    Money pesoL;
    Money pesoB;
    TLacresCollection Lacres;
};
using TVolCollection = TDOVaObjectList<TVolCollectionItem>;

struct TTransp
{
    TpcnModalidadeFrete modFrete = mfContaEmitente;
    TTransporta Transporta;
    TretTransp retTransp;
    TveicTransp veicTransp;
    TVolCollection Vol;
    TReboqueCollection Reboque;
    QString vagao;
    QString balsa;
};

// Billing and payment.
struct TFat
{
    QString nFat;
    Money vOrig;
    Money vDesc;
    Money vLiq;
};

struct TDupCollectionItem
{
    QString nDup;
    QDateTime dVenc;
    Money vDup;
};
using TDupCollection = TDOVaObjectList<TDupCollectionItem>;

struct TCobr
{
    TFat Fat;
    TDupCollection Dup;
};

// No card brand: a value outside the brand type that converts to the empty code.
inline constexpr TpcnBandeiraCartao bcNenhuma = static_cast<TpcnBandeiraCartao>(255);

// One detPag; tpIntegra, CNPJ, tBand and cAut form the card group.
struct TpagCollectionItem
{
    TpcnIndicadorPagamento indPag = ipNenhum;
    TpcnFormaPagamento tPag = fpDinheiro;
    QString xPag;
    Money vPag;
    TtpIntegra tpIntegra = tiNaoInformado;
    QString CNPJ;
    TpcnBandeiraCartao tBand = bcNenhuma;
    QString cAut;
    QDateTime dPag;
    QString CNPJPag;
    QString UFPag;
    QString CNPJReceb;
    QString idTermPag;
};

struct TpagCollection : TDOVaObjectList<TpagCollectionItem>
{
    Money vTroco;

    // The change travels with the payments, so a copy never keeps a stale change amount.
    void Assign(const TpagCollection &Source)
    {
        TDOVaObjectList::Assign(Source);
        vTroco = Source.vTroco;
    }
};

// Other groups of infNFe and beside it.
struct TinfIntermed
{
    QString CNPJ;
    QString idCadIntTran;
};

struct TobsContCollectionItem : TobsItem
{
};
using TobsContCollection = TDOVaObjectList<TobsContCollectionItem>;

struct TobsFiscoCollectionItem : TobsItem
{
};
using TobsFiscoCollection = TDOVaObjectList<TobsFiscoCollectionItem>;

struct TprocRefCollectionItem
{
    QString nProc;
    TpcnIndicadorProcesso indProc = ipSEFAZ;
    TtpAto tpAto = taNenhum;
};
using TprocRefCollection = TDOVaObjectList<TprocRefCollectionItem>;

struct TInfAdic
{
    QString infAdFisco;
    QString infCpl;
    TobsContCollection obsCont;
    TobsFiscoCollection obsFisco;
    TprocRefCollection procRef;
};

struct TExporta
{
    QString UFembarq;
    QString xLocEmbarq;
    QString UFSaidaPais;
    QString xLocExporta;
    QString xLocDespacho;
};

struct TCompra
{
    QString xNEmp;
    QString xPed;
    QString xCont;
};

struct TinfRespTec
{
    QString CNPJ;
    QString xContato;
    QString email;
    QString fone;
    int idCSRT = 0;
    QString hashCSRT;
};

// NFC-e QR code.
struct TinfNFeSupl
{
    QString qrCode;
    QString urlChave;
};

class TNFe
{
public:
    // The whole tree in its initial state, with Brazil as the country of both addresses.
    TNFe();

    TinfNFe infNFe;
    TIde Ide;
    TEmit Emit;
    TAvulsa Avulsa;
    TDest Dest;
    TRetirada Retirada;
    TEntrega Entrega;
    TautXMLCollection autXML;
    TDetCollection Det;
    TTotal Total;
    TTransp Transp;
    TCobr Cobr;
    TpagCollection pag;
    TinfIntermed infIntermed;
    TInfAdic InfAdic;
    TExporta exporta;
    TCompra compra;
    Tcana cana;
    TinfNFeSupl infNFeSupl;
    TSignature signature;
    TProcDFe procNFe;
    TinfRespTec infRespTec;
    Tagropecuario agropecuario;
    TinfPAA infPAA;

    // A deep copy of every group, the tax-reform groups included; the protocol keeps its own creation texts.
    void Assign(const TNFe &Source);
};
