/*
 * Holds the data of block 1 as plain structs without behaviour, to be filled by a caller. Each
 * register that can repeat has its own list type, and a parent holds the lists of its children by
 * value, so the whole tree hangs from TRegistro1001 and is destroyed with it. Child types are
 * declared before their parents because the parent's member needs the list type. Amounts use
 * Money, volumes and most quantities use double, and codes and document numbers are text, which
 * preserves leading zeros.
 */
#pragma once

#include "sped/efd/DOVaEFDBlocos.h"
#include "sped/txt/SpedList.h"

#include <QDate>

// Register tree of block 1 (other information) of the EFD ICMS/IPI file.
namespace efd
{
// Which registers of the block the taxpayer must present: "S" or "N" each.
struct TRegistro1010
{
    // All thirteen answers start as empty strings. Nothing here supplies an "N", so the caller has
    // to fill in each of them.
    QString IND_EXP, IND_CCRF, IND_COMB, IND_USINA, IND_VA, IND_EE, IND_CART, IND_FORM, IND_AER, IND_GIAF1,
        IND_GIAF3, IND_GIAF4, IND_REST_RESSARC_COMPL_ICMS;
};
using TRegistro1010List = TDOVaRegistroList<TRegistro1010>;

// Exports: invoices of goods received for export, the export's invoices, the export document.
struct TRegistro1110
{
    QString COD_PART, COD_MOD, SER, NUM_DOC;
    QDate DT_DOC;
    QString CHV_NFE, NR_MEMO;
    // The zero is needed: a double member without an initialiser would hold an indeterminate
    // value, while QString and QDate start out empty and invalid by themselves.
    double QTD = 0;
    QString UNID;
};
using TRegistro1110List = TDOVaRegistroList<TRegistro1110>;

// Middle level of the export tree: one invoice and product of the export, holding the 1110 records
// that belong to it.
struct TRegistro1105
{
    QString COD_MOD, SERIE, NUM_DOC, CHV_NFE;
    QDate DT_DOC;
    QString COD_ITEM;
    TRegistro1110List Registro1110;
};
using TRegistro1105List = TDOVaRegistroList<TRegistro1105>;

struct TRegistro1100
{
    // The enumerated members start with real choices, not with an empty one. An untouched record
    // therefore states an export declaration, a direct export and an AWB, and the caller must set
    // all three whenever the case differs.
    TDOVaTipoDocto IND_DOC = docDeclaracaoExportacao;
    QString NRO_DE;
    QDate DT_DE;
    TDOVaExportacao NAT_EXP = exDireta;
    QString NRO_RE;
    QDate DT_RE;
    QString CHC_EMB;
    QDate DT_CHC, DT_AVB;
    TDOVaConhecEmbarque TP_CHC = ceAWB;
    QString PAIS;
    TRegistro1105List Registro1105;
};
using TRegistro1100List = TDOVaRegistroList<TRegistro1100>;

// ICMS credit control.
struct TRegistro1210
{
    QString TIPO_UTIL, NR_DOC;
    Money VL_CRED_UTIL;
    QString CHV_DOCe;
};
using TRegistro1210List = TDOVaRegistroList<TRegistro1210>;

struct TRegistro1200
{
    QString COD_AJ_APUR;
    // The opening balance, the movements and the final balance are stored as given. No code in the
    // struct derives SLD_CRED_FIM from the others, so the caller has to keep them in agreement.
    Money SLD_CRED, CRED_APR, CRED_RECEB, CRED_UTIL, SLD_CRED_FIM;
    TRegistro1210List Registro1210;
};
using TRegistro1200List = TDOVaRegistroList<TRegistro1200>;

// ICMS ST restitution, reimbursement and complement.
struct TRegistro1255
{
    QString COD_MOT_REST_COMPL;
    Money VL_CREDITO_ICMS_OP_MOT, VL_ICMS_ST_REST_MOT, VL_FCP_ST_REST_MOT, VL_ICMS_ST_COMPL_MOT, VL_FCP_ST_COMPL_MOT;
};
using TRegistro1255List = TDOVaRegistroList<TRegistro1255>;

// The five amounts return in each 1255 with the suffix _MOT, split by the reason code there. The
// struct does not add up the children.
struct TRegistro1250
{
    Money VL_CREDITO_ICMS_OP, VL_ICMS_ST_REST, VL_FCP_ST_REST, VL_ICMS_ST_COMPL, VL_FCP_ST_COMPL;
    TRegistro1255List Registro1255;
};
using TRegistro1250List = TDOVaRegistroList<TRegistro1250>;

// Daily fuel movement: per product, per tank, per nozzle.
struct TRegistro1320
{
    QString NUM_BICO, NR_INTERV, MOT_INTERV, NOM_INTERV, CNPJ_INTERV, CPF_INTERV;
    // The closing reading is declared before the opening one, so take care with positional
    // initialisation.
    double VAL_FECHA = 0, VAL_ABERT = 0, VOL_AFERI = 0, VOL_VENDAS = 0;
};
using TRegistro1320List = TDOVaRegistroList<TRegistro1320>;

struct TRegistro1310
{
    QString NUM_TANQUE;
    // The same eight volumes as in 1300, here for a single tank. The figures for the product are
    // separate members and are not summed from its tanks.
    double ESTQ_ABERT = 0, VOL_ENTR = 0, VOL_DISP = 0, VOL_SAIDAS = 0, ESTQ_ESCR = 0, VAL_AJ_PERDA = 0,
           VAL_AJ_GANHO = 0, FECH_FISICO = 0;
    // A whole number, unlike the volumes, so a fractional capacity would be cut off on assignment.
    int CAP_TANQUE = 0;
    TRegistro1320List Registro1320;
};
using TRegistro1310List = TDOVaRegistroList<TRegistro1310>;

struct TRegistro1300
{
    QString COD_ITEM;
    QDate DT_FECH;
    double ESTQ_ABERT = 0, VOL_ENTR = 0, VOL_DISP = 0, VOL_SAIDAS = 0, ESTQ_ESCR = 0, VAL_AJ_PERDA = 0,
           VAL_AJ_GANHO = 0, FECH_FISICO = 0;
    TRegistro1310List Registro1310;
};
using TRegistro1300List = TDOVaRegistroList<TRegistro1300>;

// Fuel pumps, their seals and nozzles.
struct TRegistro1360
{
    QString NUM_LACRE;
    QDate DT_APLICACAO;
};
using TRegistro1360List = TDOVaRegistroList<TRegistro1360>;

struct TRegistro1370
{
    QString NUM_BICO, COD_ITEM, NUM_TANQUE;
};
using TRegistro1370List = TDOVaRegistroList<TRegistro1370>;

// A pump owns two independent lists, seals and nozzles. They are siblings: a nozzle record has no
// link to a seal.
struct TRegistro1350
{
    QString SERIE, FABRICANTE, MODELO;
    TDOVaMedicao TIPO_MEDICAO = medAnalogico;
    TRegistro1360List Registro1360;
    TRegistro1370List Registro1370;
};
using TRegistro1350List = TDOVaRegistroList<TRegistro1350>;

// Daily production of sugar-cane mills and distilleries.
struct TRegistro1391
{
    QDate DT_REGISTRO;
    // These are quantities, yet they use Money and so take on its precision, while the residue
    // quantities below are double.
    Money QTD_MOID, ESTQ_INI, QTD_PRODUZ, ENT_ANID_HID, OUTR_ENTR, PERDA, CONS, SAI_ANI_HID, SAIDAS, ESTQ_FIN,
        ESTQ_INI_MEL, PROD_DIA_MEL, UTIL_MEL, PROD_ALC_MEL;
    QString OBS, COD_ITEM;
    int TP_RESIDUO = 0;
    double QTD_RESIDUO = 0, QTD_RESIDUO_DDG = 0, QTD_RESIDUO_WDG = 0, QTD_RESIDUO_CANA = 0;
};
using TRegistro1391List = TDOVaRegistroList<TRegistro1391>;

struct TRegistro1390
{
    QString COD_PROD;
    TRegistro1391List Registro1391;
};
using TRegistro1390List = TDOVaRegistroList<TRegistro1390>;

// Value per municipality for the municipal share of ICMS.
struct TRegistro1400
{
    QString COD_ITEM, COD_ITEM_IPM, MUN;
    Money VALOR;
};
using TRegistro1400List = TDOVaRegistroList<TRegistro1400>;

// Electricity bills of suppliers that are not the taxpayer of record, and their items.
struct TRegistro1510
{
    QString NUM_ITEM, COD_ITEM, COD_CLASS;
    double QTD = 0;
    QString UNID;
    Money VL_ITEM, VL_DESC;
    QString CST_ICMS, CFOP;
    // The two rates are held as Money too, next to the amounts they apply to.
    Money VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    TDOVaIndRec IND_REC = trPropria;
    QString COD_PART;
    Money VL_PIS, VL_COFINS;
    QString COD_CTA;
};
using TRegistro1510List = TDOVaRegistroList<TRegistro1510>;

struct TRegistro1500
{
    QString IND_OPER, IND_EMIT, COD_PART, COD_MOD;
    // Starts as a regular document, so a cancelled or otherwise special one must be marked by the
    // caller.
    TDOVaCodSit COD_SIT = sdRegular;
    QString SER, SUB;
    TDOVaClasseConsumo COD_CONS = ccComercial;
    QString NUM_DOC;
    QDate DT_DOC, DT_E_S;
    Money VL_DOC, VL_DESC, VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST;
    QString COD_INF;
    Money VL_PIS, VL_COFINS;
    // Connection type and voltage group have an explicit "none" value and start with it, so an
    // unset field can be told from a real choice. COD_CONS above has a real class as its default.
    TDOVaTpLigacao TP_LIGACAO = tlNenhum;
    TDOVaGrupoTensao COD_GRUPO_TENSAO = gtNenhum;
    TRegistro1510List Registro1510;
};
using TRegistro1500List = TDOVaRegistroList<TRegistro1500>;

// Card operations per administrator, and per payment intermediary.
struct TRegistro1600
{
    QString COD_PART;
    Money TOT_CREDITO, TOT_DEBITO;
};
using TRegistro1600List = TDOVaRegistroList<TRegistro1600>;

// Not a child of 1600: both lists hang directly from TRegistro1001 and are filled independently.
struct TRegistro1601
{
    QString COD_PART_IP, COD_PART_IT;
    Money TOT_VS, TOT_ISS, TOT_OUTROS;
};
using TRegistro1601List = TDOVaRegistroList<TRegistro1601>;

// Fiscal documents used or authorised, and their cancelled ranges.
struct TRegistro1710
{
    QString NUM_DOC_INI, NUM_DOC_FIN;
};
using TRegistro1710List = TDOVaRegistroList<TRegistro1710>;

struct TRegistro1700
{
    // The device type starts with a real value, so it has to be set for documents of another kind.
    TDOVaDispositivo COD_DISP = cdaFormSeguranca;
    QString COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN, NUM_AUT;
    TRegistro1710List Registro1710;
};
using TRegistro1700List = TDOVaRegistroList<TRegistro1700>;

// ICMS credit of air transport.
struct TRegistro1800
{
    // IND_RAT is a Money value here, not a text or enumerated indicator like the other IND_
    // members in this header.
    Money VL_CARGA, VL_PASS, VL_FAT, IND_RAT, VL_ICMS_ANT, VL_BC_ICMS, VL_ICMS_APUR, VL_BC_ICMS_APUR, VL_DIF;
};
using TRegistro1800List = TDOVaRegistroList<TRegistro1800>;

// Separate ICMS apportionments: indicator, period, apportionment, adjustments with their information and
// documents, additional values, obligations to pay.
struct TRegistro1922
{
    QString NUM_DA, NUM_PROC, IND_PROC, PROC, TXT_COMPL;
};
using TRegistro1922List = TDOVaRegistroList<TRegistro1922>;

struct TRegistro1923
{
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    QDate DT_DOC;
    QString COD_ITEM;
    Money VL_AJ_ITEM;
    QString CHV_DOCe;
};
using TRegistro1923List = TDOVaRegistroList<TRegistro1923>;

// One adjustment with two separate lists below it: 1922 for supporting information and 1923 for
// the documents concerned.
struct TRegistro1921
{
    QString COD_AJ_APUR, DESCR_COMPL_AJ;
    Money VL_AJ_APUR;
    TRegistro1922List Registro1922;
    TRegistro1923List Registro1923;
};
using TRegistro1921List = TDOVaRegistroList<TRegistro1921>;

struct TRegistro1925
{
    QString COD_INF_ADIC;
    Money VL_INF_ADIC;
    QString DESCR_COMPL_AJ;
};
using TRegistro1925List = TDOVaRegistroList<TRegistro1925>;

struct TRegistro1926
{
    QString COD_OR;
    Money VL_OR;
    QDate DT_VCTO;
    QString COD_REC, NUM_PROC, IND_PROC, PROC, TXT_COMPL, MES_REF;
};
using TRegistro1926List = TDOVaRegistroList<TRegistro1926>;

// Holds the totals of one apportionment and three sibling lists. The totals are plain members that
// do not follow the lists, so adding a 1921 or 1926 leaves them unchanged.
struct TRegistro1920
{
    Money VL_TOT_TRANSF_DEBITOS_OA, VL_TOT_AJ_DEBITOS_OA, VL_ESTORNOS_CRED_OA, VL_TOT_TRANSF_CREDITOS_OA,
        VL_TOT_AJ_CREDITOS_OA, VL_ESTORNOS_DEB_OA, VL_SLD_CREDOR_ANT_OA, VL_SLD_APURADO_OA, VL_TOT_DED,
        VL_ICMS_RECOLHER_OA, VL_SLD_CREDOR_TRANSP_OA, DEB_ESP_OA;
    TRegistro1921List Registro1921;
    TRegistro1925List Registro1925;
    TRegistro1926List Registro1926;
};
using TRegistro1920List = TDOVaRegistroList<TRegistro1920>;

struct TRegistro1910
{
    // The apportionment has its own period, stored here and not linked to that of the file.
    QDate DT_INI, DT_FIN;
    TRegistro1920List Registro1920;
};
using TRegistro1910List = TDOVaRegistroList<TRegistro1910>;

// Top of the deepest branch of the block: 1900, 1910, 1920, 1921, and then 1922 or 1923.
struct TRegistro1900
{
    QString IND_APUR_ICMS, DESCR_COMPL_OUT_APUR;
    TRegistro1910List Registro1910;
};
using TRegistro1900List = TDOVaRegistroList<TRegistro1900>;

// Pernambuco's incentive programmes (GIAF 1, 3 with its outputs per rate, 4).
struct TRegistro1960
{
    QString IND_AP;
    Money G1_01, G1_02, G1_03, G1_04, G1_05, G1_06, G1_07, G1_08, G1_09, G1_10, G1_11;
};
using TRegistro1960List = TDOVaRegistroList<TRegistro1960>;

// Continues the numbering of its parent: 1970 ends with G3_09, and G3_10 to G3_12 repeat here for
// each base rate.
struct TRegistro1975
{
    Money ALIQ_IMP_BASE, G3_10, G3_11, G3_12;
};
using TRegistro1975List = TDOVaRegistroList<TRegistro1975>;

struct TRegistro1970
{
    QString IND_AP;
    // G3_T stands between G3_07 and G3_08, so the members do not form an unbroken numbered run.
    Money G3_01, G3_02, G3_03, G3_04, G3_05, G3_06, G3_07, G3_T, G3_08, G3_09;
    TRegistro1975List Registro1975;
};
using TRegistro1970List = TDOVaRegistroList<TRegistro1970>;

struct TRegistro1980
{
    QString IND_AP;
    Money G4_01, G4_02, G4_03, G4_04, G4_05, G4_06, G4_07, G4_08, G4_09, G4_10, G4_11, G4_12;
};
using TRegistro1980List = TDOVaRegistroList<TRegistro1980>;

// Root of the block, with one list for each register directly below it. All lists start empty.
struct TRegistro1001 : TOpenBlocos
{
    // IND_MOV belongs to the base class, so it is assigned in the body, as a member initialiser
    // cannot name it. The block starts out as having no data, and adding records to the lists does
    // not change that: the caller must also set the indicator.
    TRegistro1001() { IND_MOV = imSemDados; }
    TRegistro1010List Registro1010;
    TRegistro1100List Registro1100;
    TRegistro1200List Registro1200;
    TRegistro1250List Registro1250;
    TRegistro1300List Registro1300;
    TRegistro1350List Registro1350;
    TRegistro1390List Registro1390;
    TRegistro1400List Registro1400;
    TRegistro1500List Registro1500;
    TRegistro1600List Registro1600;
    TRegistro1601List Registro1601;
    TRegistro1700List Registro1700;
    TRegistro1800List Registro1800;
    TRegistro1900List Registro1900;
    TRegistro1960List Registro1960;
    TRegistro1970List Registro1970;
    TRegistro1980List Registro1980;
};

struct TRegistro1990
{
    // Line total of the block, starting at zero as a plain int would not do by itself.
    int QTD_LIN_1 = 0;
};
}
