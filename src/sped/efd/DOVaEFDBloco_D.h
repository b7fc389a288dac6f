/*
 * Holds the data of block D in memory as a tree of plain records, nested in the way the registers
 * follow each other in the written file. A parent carries its child registers as list members, and
 * TRegistroD001 is the root from which the writer starts. Callers fill the fields and lists first;
 * TBloco_D then walks the tree and turns the records into lines through field tables that point at
 * these members. Those tables fix the field order in the file, so the member order here is free.
 * Apart from D190's CFOP the fields are plain members, with no check on assignment.
 */
#pragma once

#include "sped/efd/DOVaEFDBlocos.h"
#include "sped/txt/SpedList.h"

#include <QDate>

// Register tree of block D (transport and communication services) of the EFD ICMS/IPI file.
namespace efd
{
// Transport documents (D100 group).
struct TRegistroD101
{
    Money VL_FCP_UF_DEST, VL_ICMS_UF_DEST, VL_ICMS_UF_REM;
};
using TRegistroD101List = TDOVaRegistroList<TRegistroD101>;

// Child of D110, not of D100: its lines are written straight after the item they belong to.
struct TRegistroD120
{
    QString COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID, UF_ID;
};
using TRegistroD120List = TDOVaRegistroList<TRegistroD120>;

struct TRegistroD110
{
    QString COD_ITEM;
    // Feeds the field that the layout calls NUM_ITEM. Nothing here counts the items, so the caller
    // has to number them, or the value stays 0.
    int MUN_ITEM = 0;  // the item's number
    Money VL_SERV, VL_OUT;
    TRegistroD120List RegistroD120;
};
using TRegistroD110List = TDOVaRegistroList<TRegistroD110>;

struct TRegistroD130
{
    QString COD_PART_CONSG, COD_PART_RED;
    // Used as an index into a five-entry code table when the line is written, so it needs a
    // defined value from the start and must stay within 0 to 4.
    TDOVaTipoFreteRedespacho IND_FRT_RED = frSemRedespacho;
    QString COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID;
    Money VL_LIQ_FRT, VL_SEC_CAT, VL_DESP, VL_PEDG, VL_OUT, VL_FRT;
    QString UF_ID;
};
using TRegistroD130List = TDOVaRegistroList<TRegistroD130>;

struct TRegistroD140
{
    QString COD_PART_CONSG, COD_MUN_ORIG, COD_MUN_DEST;
    // The enumerator's own number is written as the code, so reordering TDOVaTipoVeiculo would
    // change the file. IND_NAV below works the same way.
    TDOVaTipoVeiculo IND_VEIC = tvEmbarcacao;
    QString VEIC_ID;
    TDOVaTipoNavegacao IND_NAV = tnInterior;
    QString VIAGEM;
    Money VL_FRT_LIQ, VL_DESP_PORT, VL_DESP_CAR_DESC, VL_OUT, VL_FRT_BRT, VL_FRT_MM;
};
using TRegistroD140List = TDOVaRegistroList<TRegistroD140>;

struct TRegistroD150
{
    QString COD_MUN_ORIG, COD_MUN_DEST, VEIC_ID, VIAGEM;
    // Written as its enumerator number, except for tipOutra, which becomes 9 wherever it stands in
    // the enum.
    TDOVaTipoTarifa IND_TFA = tipExp;
    Money VL_PESO_TX, VL_TX_TERR, VL_TX_RED, VL_OUT, VL_TX_ADV;
};
using TRegistroD150List = TDOVaRegistroList<TRegistroD150>;

struct TRegistroD161
{
    TDOVaTipoTransporte IND_CARGA = ttRodoviario;
    // CNPJ_COL and CNPJ_ENTG are written to the fields CNPJ_CPF_COL and CNPJ_CPF_ENTG, so either
    // kind of number belongs in them.
    QString CNPJ_COL, IE_COL, COD_MUN_COL, CNPJ_ENTG, IE_ENTG, COD_MUN_ENTG;
};
using TRegistroD161List = TDOVaRegistroList<TRegistroD161>;

struct TRegistroD162
{
    QString COD_MOD, SER, NUM_DOC;
    QDate DT_DOC;
    Money VL_DOC, VL_MERC;
    int QTD_VOL = 0;
    Money PESO_BRT, PESO_LIQ;
};
using TRegistroD162List = TDOVaRegistroList<TRegistroD162>;

// Has two sibling lists: under each D160 the D161 lines come first, then the D162 lines.
struct TRegistroD160
{
    QString DESPACHO, CNPJ_CPF_REM, IE_REM, COD_MUN_ORI, CNPJ_CPF_DEST, IE_DEST, COD_MUN_DEST;
    TRegistroD161List RegistroD161;
    TRegistroD162List RegistroD162;
};
using TRegistroD160List = TDOVaRegistroList<TRegistroD160>;

struct TRegistroD170
{
    QString COD_PART_CONSG, COD_PART_RED, COD_MUN_ORIG, COD_MUN_DEST, OTM;
    TDOVaNaturezaFrete IND_NAT_FRT = nfNegociavel;
    Money VL_LIQ_FRT, VL_GRIS, VL_PDG, VL_OUT, VL_FRT;
    QString VEIC_ID, UF_ID;
};
using TRegistroD170List = TDOVaRegistroList<TRegistroD170>;

struct TRegistroD180
{
    QString NUM_SEQ;
    // Describes the document on this D180 line. It is not taken over from the D100 above, so it
    // has to be set for each record.
    TDOVaIndEmit IND_EMIT = edEmissaoPropria;
    QString CNPJ_EMIT, UF_EMIT, IE_EMIT, COD_MUN_ORIG, CNPJ_CPF_TOM, UF_TOM, IE_TOM, COD_MUN_DEST, COD_MOD, SER, SUB,
        NUM_DOC;
    QDate DT_DOC;
    Money VL_DOC;
};
using TRegistroD180List = TDOVaRegistroList<TRegistroD180>;

struct TRegistroD190
{
    QString CST_ICMS;
    // Stored without blanks and punctuation: "5.933" is kept as "5933".
    const QString &CFOP() const { return m_CFOP; }
    // Strips punctuation and blanks before storing, but checks neither length nor digits. The
    // member is private so that each assignment passes through here, and the table can write
    // CFOP() as it stands.
    void SetCFOP(const QString &value);
    Money ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS;

private:
    QString m_CFOP;
};
using TRegistroD190List = TDOVaRegistroList<TRegistroD190>;

struct TRegistroD197
{
    QString COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
    Money VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
using TRegistroD197List = TDOVaRegistroList<TRegistroD197>;

// The D197 records hang below the observation they belong to and are written directly after it.
struct TRegistroD195
{
    QString COD_OBS, TXT_COMPL;
    TRegistroD197List RegistroD197;
};
using TRegistroD195List = TDOVaRegistroList<TRegistroD195>;

struct TRegistroD100
{
    TDOVaIndOper IND_OPER = tpEntradaAquisicao;
    TDOVaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD;
    // Chooses between two line layouts. If documentoAnulado() accepts the situation, the amounts,
    // dates and most texts are left blank, whatever the record holds.
    TDOVaCodSit COD_SIT = sdRegular;
    QString SER, SUB, NUM_DOC, CHV_CTE;
    QDate DT_DOC, DT_A_P;
    QString TP_CT_e, CHV_CTE_REF;
    Money VL_DOC, VL_DESC;
    // Index into two six-entry code tables, one for periods before July 2012 and one from then on,
    // so the same stored value can give different codes. tfNenhum is handled apart and gives no
    // code.
    TDOVaIndFrt IND_FRT = tfPorContaEmitente;
    Money VL_SERV, VL_BC_ICMS, VL_ICMS, VL_NT;
    // COD_MUN_ORIG and COD_MUN_DEST are part of the line only for periods from January 2018.
    // Filled in for an earlier period, they do not reach the file.
    QString COD_INF, COD_CTA, COD_MUN_ORIG, COD_MUN_DEST;

    // These child lists are written under each D100 in the order of the calls in
    // WriteRegistroD100; a new list needs a call there as well as a member here.
    TRegistroD101List RegistroD101;
    TRegistroD110List RegistroD110;
    TRegistroD130List RegistroD130;
    TRegistroD140List RegistroD140;
    TRegistroD150List RegistroD150;
    TRegistroD160List RegistroD160;
    TRegistroD170List RegistroD170;
    TRegistroD180List RegistroD180;
    TRegistroD190List RegistroD190;
    TRegistroD195List RegistroD195;
};
using TRegistroD100List = TDOVaRegistroList<TRegistroD100>;

// Passenger transport (D300, D350 and D400 groups).
struct TRegistroD301
{
    QString NUM_DOC_CANC;
};
using TRegistroD301List = TDOVaRegistroList<TRegistroD301>;

struct TRegistroD310
{
    QString COD_MUN_ORIG;
    Money VL_SERV, VL_BC_ICMS, VL_ICMS;
};
using TRegistroD310List = TDOVaRegistroList<TRegistroD310>;

struct TRegistroD300
{
    // Unlike in D190, CFOP is a plain string here, so assigning it removes no punctuation.
    QString COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN, CST_ICMS, CFOP;
    Money ALIQ_ICMS;
    QDate DT_DOC;
    Money VL_OPR, VL_DESC, VL_SERV, VL_SEG, VL_OUT_DESP, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS, COD_CTA;
    TRegistroD301List RegistroD301;
    TRegistroD310List RegistroD310;
};
using TRegistroD300List = TDOVaRegistroList<TRegistroD300>;

struct TRegistroD360
{
    Money VL_PIS, VL_COFINS;
};
using TRegistroD360List = TDOVaRegistroList<TRegistroD360>;

struct TRegistroD370
{
    QString COD_MUN_ORIG;
    Money VL_SERV;
    int QTD_BILH = 0;
    Money VL_BC_ICMS, VL_ICMS;
};
using TRegistroD370List = TDOVaRegistroList<TRegistroD370>;

struct TRegistroD365
{
    QString COD_TOT_PAR;
    Money VLR_ACUM_TOT;
    QString NR_TOT, DESCR_NR_TOT;
    TRegistroD370List RegistroD370;
};
using TRegistroD365List = TDOVaRegistroList<TRegistroD365>;

struct TRegistroD390
{
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_OPR, VL_BC_ISSQN, ALIQ_ISSQN, VL_ISSQN, VL_BC_ICMS, VL_ICMS;
    QString COD_OBS;
};
using TRegistroD390List = TDOVaRegistroList<TRegistroD390>;

// Part of the deepest branch of the block: D350 holds D355, which holds D365, which holds D370.
struct TRegistroD355
{
    QDate DT_DOC;
    // The initial zeros matter: a plain int without one would hold an indeterminate value if the
    // caller left it unset.
    int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
    Money GT_FIN, VL_BRT;
    TRegistroD360List RegistroD360;
    TRegistroD365List RegistroD365;
    TRegistroD390List RegistroD390;
};
using TRegistroD355List = TDOVaRegistroList<TRegistroD355>;

struct TRegistroD350
{
    QString COD_MOD, ECF_MOD, ECF_FAB, ECF_CX;
    TRegistroD355List RegistroD355;
};
using TRegistroD350List = TDOVaRegistroList<TRegistroD350>;

struct TRegistroD411
{
    QString NUM_DOC_CANC;
};
using TRegistroD411List = TDOVaRegistroList<TRegistroD411>;

struct TRegistroD410
{
    QString COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN;
    QDate DT_DOC;
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_OPR, VL_DESC, VL_SERV, VL_BC_ICMS, VL_ICMS;
    TRegistroD411List RegistroD411;
};
using TRegistroD410List = TDOVaRegistroList<TRegistroD410>;

struct TRegistroD420
{
    QString COD_MUN_ORIG;
    Money VL_SERV, VL_BC_ICMS, VL_ICMS;
};
using TRegistroD420List = TDOVaRegistroList<TRegistroD420>;

// D410 and D420 are siblings below D400, whereas the cancelled numbers of D411 sit one level
// deeper, below D410.
struct TRegistroD400
{
    QString COD_PART, COD_MOD;
    TDOVaCodSit COD_SIT = sdRegular;
    QString SER, SUB, NUM_DOC;
    QDate DT_DOC;
    Money VL_DOC, VL_DESC, VL_SERV, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
    QString COD_CTA;
    TRegistroD410List RegistroD410;
    TRegistroD420List RegistroD420;
};
using TRegistroD400List = TDOVaRegistroList<TRegistroD400>;

// Communication and telecommunication bills (D500 group).
struct TRegistroD510
{
    QString NUM_ITEM, COD_ITEM, COD_CLASS;
    Money QTD;
    QString UNID;
    Money VL_ITEM, VL_DESC;
    QString CST_ICMS, CFOP;
    Money VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF;
    // Written as its enumerator number, with recTerceiroOutras turned into 9.
    TDOVaIndReceita IND_REC = recServicoPrestado;
    QString COD_PART;
    Money VL_PIS, VL_COFINS;
    QString COD_CTA;
};
using TRegistroD510List = TDOVaRegistroList<TRegistroD510>;

struct TRegistroD530
{
    // Written as its enumerator number, with spOutros turned into 9.
    TDOVaServicoPrestado IND_SERV = spTelefonia;
    QDate DT_INI_SERV, DT_FIN_SERV;
    QString PER_FISCAL, COD_AREA, TERMINAL;
};
using TRegistroD530List = TDOVaRegistroList<TRegistroD530>;

struct TRegistroD590
{
    QString CST_ICMS, CFOP;
    // VL_BC_ICMS_ST and VL_ICMS_ST hold the layout's other-state base and tax (VL_BC_ICMS_UF, VL_ICMS_UF).
    Money ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC;
    QString COD_OBS;
};
using TRegistroD590List = TDOVaRegistroList<TRegistroD590>;

struct TRegistroD500
{
    TDOVaIndOper IND_OPER = tpEntradaAquisicao;
    TDOVaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD;
    // Selects the void line as in D100, with one difference: a void D500 still writes DT_DOC.
    TDOVaCodSit COD_SIT = sdRegular;
    QString SER, SUB, NUM_DOC;
    QDate DT_DOC, DT_A_P;
    Money VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
    QString COD_INF;
    Money VL_PIS, VL_COFINS;
    QString COD_CTA;
    TDOVaTpAssinante TP_ASSINANTE = assNenhum;

    TRegistroD510List RegistroD510;
    TRegistroD530List RegistroD530;
    TRegistroD590List RegistroD590;
};
using TRegistroD500List = TDOVaRegistroList<TRegistroD500>;

// Consolidated communication services (D600 and D695 groups).
struct TRegistroD610
{
    // A number here but a text in D510, so leading zeros cannot be stored; the table entry states
    // the width of 4 instead.
    int COD_CLASS = 0;
    QString COD_ITEM;
    Money QTD;
    QString UNID;
    Money VL_ITEM;
    // The rest of the layout's item line.
    Money VL_DESC;
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC, VL_PIS, VL_COFINS;
    QString COD_CTA;
};
using TRegistroD610List = TDOVaRegistroList<TRegistroD610>;

struct TRegistroD690
{
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC;
    QString COD_OBS;
};
using TRegistroD690List = TDOVaRegistroList<TRegistroD690>;

// Not allowed when register 0000 of block 0 has profile A: a list with records then makes the
// writer throw.
struct TRegistroD600
{
    QString COD_MOD, COD_MUN, SER;
    int SUB = 0, COD_CONS = 0, QTD_CONS = 0;
    QDate DT_DOC;
    Money VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
    TRegistroD610List RegistroD610;
    TRegistroD690List RegistroD690;
};
using TRegistroD600List = TDOVaRegistroList<TRegistroD600>;

struct TRegistroD697
{
    QString UF;
    Money VL_BC_ICMS, VL_ICMS;
};
using TRegistroD697List = TDOVaRegistroList<TRegistroD697>;

struct TRegistroD696
{
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_UF, VL_ICMS_UF, VL_RED_BC;
    QString COD_OBS;
    TRegistroD697List RegistroD697;
};
using TRegistroD696List = TDOVaRegistroList<TRegistroD696>;

struct TRegistroD695
{
    QString COD_MOD, SER;
    // Nine digits fit in an int, since 999999999 lies below its limit of 2147483647.
    int NRO_ORD_INI = 0, NRO_ORD_FIN = 0;
    QDate DT_DOC_INI, DT_DOC_FIN;
    QString NOM_MEST, CHV_COD_DIG;
    TRegistroD696List RegistroD696;
};
using TRegistroD695List = TDOVaRegistroList<TRegistroD695>;

// Electronic communication invoices, model "62" (D700 and D750 groups).
struct TRegistroD731
{
    Money VL_FCP_OP;
};
using TRegistroD731List = TDOVaRegistroList<TRegistroD731>;

struct TRegistroD730
{
    Money ALIQ_ICMS;
    QString CFOP, COD_OBS, CST_ICMS;
    Money VL_BC_ICMS, VL_ICMS, VL_OPR, VL_RED_BC;
    TRegistroD731List RegistroD731;
};
using TRegistroD730List = TDOVaRegistroList<TRegistroD730>;

struct TRegistroD737
{
    Money ALIQ_ICMS;
    QString COD_AJ, COD_ITEM, DESCR_COMPL_AJ;
    Money VL_BC_ICMS, VL_ICMS, VL_OUTROS;
};
using TRegistroD737List = TDOVaRegistroList<TRegistroD737>;

struct TRegistroD735
{
    QString COD_OBS, TXT_COMPL;
    TRegistroD737List RegistroD737;
};
using TRegistroD735List = TDOVaRegistroList<TRegistroD735>;

// The members stand in alphabetical order, not in that of the file: IND_OPER is declared late but
// written first. The writer checks that COD_MOD is "62" and that COD_SIT converts to "00" or "08".
struct TRegistroD700
{
    QString CHV_DOCe, CHV_DOCe_REF, COD_INF, COD_MOD, COD_MOD_DOC_REF, COD_MUN_DEST, COD_PART;
    TDOVaCodSit COD_SIT = sdRegular;
    // Enters the line only from vlVersao118 on; with an older layout the value is not written.
    Money DED;
    QDate DT_DOC, DT_E_S;
    TDOVaFinEmissaoFaturaEletronica FIN_DOCe = ffcNaoDefinida;
    QString HASH_DOC_REF;
    TDOVaIndEmit IND_EMIT = edEmissaoPropria;
    TDOVaIndOper IND_OPER = tpEntradaAquisicao;
    QString MES_DOC_REF, NUM_DOC, NUM_DOC_REF, SER, SER_DOC_REF;
    TDOVaTipoFaturamentoDocumentoEletronico TIP_FAT = tfdeFaturamentoNormal;
    Money VL_BC_ICMS, VL_COFINS, VL_DA, VL_DESC, VL_DOC, VL_ICMS, VL_PIS, VL_SERV, VL_SERV_NT, VL_TERC;
    TRegistroD730List RegistroD730;
    TRegistroD735List RegistroD735;
};
using TRegistroD700List = TDOVaRegistroList<TRegistroD700>;

struct TRegistroD761
{
    Money VL_FCP_OP;
};
using TRegistroD761List = TDOVaRegistroList<TRegistroD761>;

struct TRegistroD760
{
    Money ALIQ_ICMS;
    QString CFOP, COD_OBS, CST_ICMS;
    Money VL_BC_ICMS, VL_ICMS, VL_OPR, VL_RED_BC;
    TRegistroD761List RegistroD761;
};
using TRegistroD760List = TDOVaRegistroList<TRegistroD760>;

struct TRegistroD750
{
    QString COD_MOD;
    Money DED;
    QDate DT_DOC;
    TDOVaIndicadorFormaPagto IND_PREPAGO = fpgPrePago;
    // Holds a count although its type allows decimals. It is rounded to a whole number on writing.
    Money QTD_CONS;
    QString SER;
    Money VL_BC_ICMS, VL_COFINS, VL_DA, VL_DESC, VL_DOC, VL_ICMS, VL_PIS, VL_SERV, VL_SERV_NT, VL_TERC;
    TRegistroD760List RegistroD760;
};
using TRegistroD750List = TDOVaRegistroList<TRegistroD750>;

struct TRegistroD001 : TOpenBlocos
{
    // Adding records to the lists below does not change this indicator by itself.
    TRegistroD001() { IND_MOV = imSemDados; }

    // WriteFilhos() writes these lists in this order. D700 and D750 are emptied once written; with
    // a layout before vlVersao116 they are skipped and stay filled.
    TRegistroD100List RegistroD100;
    TRegistroD300List RegistroD300;
    TRegistroD350List RegistroD350;
    TRegistroD400List RegistroD400;
    TRegistroD500List RegistroD500;
    TRegistroD600List RegistroD600;
    TRegistroD695List RegistroD695;
    TRegistroD700List RegistroD700;
    TRegistroD750List RegistroD750;
};

struct TRegistroD990
{
    // Grows while the block is written, so it is complete only after the last child register. The
    // loops for D100, D500 and D700 add one per parent line themselves.
    int QTD_LIN_D = 0;
};
}
