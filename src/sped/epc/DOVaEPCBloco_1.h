/*
 * Defines the data that block 1 is written from, as a tree of plain structs whose root is the 1001
 * register. A parent holds its repeatable children in lists and its single children as embedded
 * members, so filling the tree needs no separate links between records. The PIS and COFINS halves
 * mirror each other: where their fields agree they share a base struct, and where a field name
 * differs they are separate structs. The structs hold values and defaults; the layout, with widths
 * and decimals, lies in the field tables that point to these members.
 */
#pragma once

#include "sped/epc/DOVaEPCBlocos.h"
#include "sped/txt/SpedList.h"

#include <QDate>
#include <QVariant>

// Register tree of block 1 (complementary controls) of the EFD-Contribuições file.
namespace epc
{
// Bases, rates and contribution values are QVariant, which can be left unset and so tells "not
// informed" from zero. The CST codes are plain ints and start at 0, with no such distinction.
struct TRegistro1011
{
    QString REG_REF, CHAVE_DOC, COD_PART, COD_ITEM;
    QDate DT_OPER;
    Money VL_OPER;
    int CST_PIS = 0;
    QVariant VL_BC_PIS, ALIQ_PIS, VL_PIS;
    int CST_COFINS = 0;
    QVariant VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    int CST_PIS_SUSP = 0;
    QVariant VL_BC_PIS_SUSP, ALIQ_PIS_SUSP, VL_PIS_SUSP;
    int CST_COFINS_SUSP = 0;
    QVariant VL_BC_COFINS_SUSP, ALIQ_COFINS_SUSP, VL_COFINS_SUSP;
    QString COD_CTA, COD_CCUS, DESC_DOC_OPER;
};

struct TRegistro1010
{
    QString NUM_PROC, ID_SEC_JUD, ID_VARA;
    int IND_NAT_ACAO = 0;
    QString DESC_DEC_JUD;
    QDate DT_SENT_JUD;
    // Each process carries its own list of detailed operations, written straight after its 1010
    // line.
    TDOVaRegistroList<TRegistro1011> Registro1011;
};

struct TRegistro1020
{
    QString NUM_PROC;
    int IND_NAT_ACAO = 0;
    QDate DT_DEC_ADM;
};

struct TRegistro1050
{
    QDate DT_REF;
    // The enum has a default, so an adjustment whose kind is never set is still written, as
    // tcaVendasCanceladas. The same holds for IND_APROP below.
    TDOVaTabCodAjBaseCalcContrib IND_AJ_BC = tcaVendasCanceladas;
    // May stay empty: the field table then writes 14 zeros.
    QString CNPJ;
    Money VL_AJ_TOT, VL_AJ_CST01, VL_AJ_CST02, VL_AJ_CST03, VL_AJ_CST04, VL_AJ_CST05, VL_AJ_CST06, VL_AJ_CST07,
        VL_AJ_CST08, VL_AJ_CST09, VL_AJ_CST49, VL_AJ_CST99;
    TDOVaIndicadorApropAjuste IND_APROP = iaaRefPisCofins;
    QString NUM_REC, INFO_COMPL;
};

// Credit control of a period (1100 for PIS, 1500 for COFINS): the same fields.
struct TRegistroControleCredito
{
    // An int keeps no leading zeros, so the field table passes the width along: 6 for the period
    // and 2 for the origin.
    int PER_APU_CRED = 0, ORIG_CRED = 0;
    QString CNPJ_SUC;
    int COD_CRED = 0;
    Money VL_CRED_APU, VL_CRED_EXT_APU, VL_TOT_CRED_APU, VL_CRED_DESC_PA_ANT, VL_CRED_PER_PA_ANT,
        VL_CRED_DCOMP_PA_ANT, SD_CRED_DISP_EFD, VL_CRED_DESC_EFD, VL_CRED_PER_EFD, VL_CRED_DCOMP_EFD, VL_CRED_TRANS,
        VL_CRED_OUT, SLD_CRED_FIM;
};

// The revenue split of one 1101, embedded there. It reaches the file just when the CST_PIS of that
// 1101 calls for it; values filled in for another CST are not written.
struct TRegistro1102
{
    QVariant VL_CRED_PIS_TRIB_MI, VL_CRED_PIS_NT_MI, VL_CRED_PIS_EXP;
};

struct TRegistro1502
{
    QVariant VL_CRED_COFINS_TRIB_MI, VL_CRED_COFINS_NT_MI, VL_CRED_COFINS_EXP;
};

// The document fields before and after the contribution's own, shared by 1101 and 1501.
struct TRegistroDocCredito
{
    QString COD_PART, COD_ITEM, COD_MOD, SER, SUB_SER;
    int NUM_DOC = 0;
    QDate DT_OPER;
    QString CHV_NFE;
    Money VL_OPER;
    int CFOP = 0;
    QString NAT_BC_CRED;
    int IND_ORIG_CRED = 0;
    QString COD_CTA, COD_CCUS, DESC_COMPL;
    int PER_ESCRIT = 0;
    QString CNPJ;
};

struct TRegistro1101 : TRegistroDocCredito
{
    // Decides whether the embedded 1102 is written: 53 writes it, while the default 0 does not.
    int CST_PIS = 0;
    Money VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TRegistro1102 Registro1102;
};

struct TRegistro1501 : TRegistroDocCredito
{
    int CST_COFINS = 0;
    Money VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    TRegistro1502 Registro1502;
};

// Adds just the list of documents to the shared fields, so the 1100 line itself can be written
// through the base struct.
struct TRegistro1100 : TRegistroControleCredito
{
    TDOVaRegistroList<TRegistro1101> Registro1101;
};

struct TRegistro1500 : TRegistroControleCredito
{
    TDOVaRegistroList<TRegistro1501> Registro1501;
};

struct TRegistro1210
{
    QString CNPJ;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    QString COD_PART;
    QDate DT_OPER;
    Money VL_OPER, VL_BC_PIS, ALIQ_PIS, VL_PIS;
    QString COD_CTA, DESC_COMPL;
};

struct TRegistro1610
{
    QString CNPJ;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QString COD_PART;
    QDate DT_OPER;
    Money VL_OPER, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA, DESC_COMPL;
};

// Credit used to pay a contribution of an earlier period (1220 for PIS, 1620 for COFINS).
struct TRegistroCreditoUtilizado
{
    int PER_APU_CRED = 0, ORIG_CRED = 0, COD_CRED = 0;
    Money VL_CRED;
};
// Adds no fields. The separate type gives 1220 a list type of its own, while its lines use the
// field table of the base; 1620 below works the same way.
struct TRegistro1220 : TRegistroCreditoUtilizado
{
};
struct TRegistro1620 : TRegistroCreditoUtilizado
{
};

// Differs from 1600 in the name of the credit field and in the types of the two child lists, which
// is why each has its own struct and table.
struct TRegistro1200
{
    int PER_APUR_ANT = 0;
    QString NAT_CONT_REC;
    Money VL_CONT_APUR, VL_CRED_PIS_DESC, VL_CONT_DEV, VL_OUT_DED, VL_CONT_EXT, VL_MUL, VL_JUR;
    QDate DT_RECOL;
    TDOVaRegistroList<TRegistro1210> Registro1210;
    TDOVaRegistroList<TRegistro1220> Registro1220;
};

struct TRegistro1600
{
    int PER_APUR_ANT = 0;
    QString NAT_CONT_REC;
    Money VL_CONT_APUR, VL_CRED_COFINS_DESC, VL_CONT_DEV, VL_OUT_DED, VL_CONT_EXT, VL_MUL, VL_JUR;
    QDate DT_RECOL;
    TDOVaRegistroList<TRegistro1610> Registro1610;
    TDOVaRegistroList<TRegistro1620> Registro1620;
};

// Withholdings at source (1300 for PIS, 1700 for COFINS).
struct TRegistro1300
{
    int IND_NAT_RET = 0, PR_REC_RET = 0;
    Money VL_RET_APU, VL_RET_DED, VL_RET_PER, VL_RET_DCOMP, SLD_RET;
};
// Inherits the withholding fields unchanged, so a 1700 can be passed wherever a TRegistro1300
// reference is expected, as its writer does.
struct TRegistro1700 : TRegistro1300
{
};

struct TRegistro1809
{
    QString NUM_PROC;
    TDOVaOrigemProcesso IND_PROC = opJusticaFederal;
};

struct TRegistro1800
{
    QString INC_IMOB;
    Money REC_RECEB_RET, REC_FIN_RET, BC_RET, ALIQ_RET, VL_REC_UNI;
    QDate DT_REC_UNI;
    QString COD_REC;
    TDOVaRegistroList<TRegistro1809> Registro1809;
};

struct TRegistro1900
{
    QString CNPJ, COD_MOD, SER, SUB_SER;
    TDOVaCodSitF COD_SIT = csffRegular;
    Money VL_TOT_REC;
    int QUANT_DOC = 0;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    int CFOP = 0;
    QString INF_COMPL, COD_CTA;
};

// Root of the tree. The lists are declared in the order in which the block is written, although
// the order in the file comes from the writer and not from here.
struct TRegistro1001 : TOpenBlocos
{
    TDOVaRegistroList<TRegistro1010> Registro1010;
    TDOVaRegistroList<TRegistro1020> Registro1020;
    TDOVaRegistroList<TRegistro1050> Registro1050;
    TDOVaRegistroList<TRegistro1100> Registro1100;
    TDOVaRegistroList<TRegistro1200> Registro1200;
    TDOVaRegistroList<TRegistro1300> Registro1300;
    TDOVaRegistroList<TRegistro1500> Registro1500;
    TDOVaRegistroList<TRegistro1600> Registro1600;
    TDOVaRegistroList<TRegistro1700> Registro1700;
    TDOVaRegistroList<TRegistro1800> Registro1800;
    TDOVaRegistroList<TRegistro1900> Registro1900;
};

struct TRegistro1990
{
    int QTD_LIN_1 = 0;
};
}
