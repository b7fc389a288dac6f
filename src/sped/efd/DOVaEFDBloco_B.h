/*
 * Holds the data of block B between the caller filling it and the writer printing it.
 * TRegistroB001 is the root and owns a list for each register directly below it; B020, B030 and
 * B500 in turn own the list of their children, so the tree is at most two levels below the root.
 * The structures calculate and check nothing, and the field tables of the writer, not the order of
 * members here, decide the order on the line.
 */
#pragma once

#include "sped/efd/DOVaEFDBlocos.h"
#include "sped/txt/SpedList.h"

#include <QDate>

// Register tree of block B (ISS of the Federal District) of the EFD ICMS/IPI file.
namespace efd
{
// B025 and B035: the values of a document per service and rate.
struct TRegistroB025
{
    Money VL_CONT_P, VL_BC_ISS_P, ALIQ_ISS, VL_ISS_P, VL_ISNT_ISS_P;
    QString COD_SERV;
};
using TRegistroB035 = TRegistroB025;
using TRegistroB025List = TDOVaRegistroList<TRegistroB025>;
using TRegistroB035List = TDOVaRegistroList<TRegistroB035>;

struct TRegistroB020
{
    // An untouched record counts as an entry, issued by the declarant and regular. Set these three
    // for other documents, since a default looks the same as a chosen value once written.
    TDOVaIndOper IND_OPER = tpEntradaAquisicao;
    TDOVaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD;
    TDOVaCodSit COD_SIT = sdRegular;
    QString SER, NUM_DOC, CHV_NFE;
    QDate DT_DOC;
    QString COD_MUN_SERV;
    Money VL_CONT, VL_MAT_TERC, VL_SUB, VL_ISNT_ISS, VL_DED_BC, VL_BC_ISS, VL_BC_ISS_RT, VL_ISS_RT, VL_ISS;
    QString COD_INF_OBS;
    TRegistroB025List RegistroB025;
};
using TRegistroB020List = TDOVaRegistroList<TRegistroB020>;

struct TRegistroB030
{
    // One record covers a range of document numbers, from NUM_DOC_INI to NUM_DOC_FIN, on a single
    // date.
    QString COD_MOD, SER, NUM_DOC_INI, NUM_DOC_FIN;
    QDate DT_DOC;
    Money QTD_CANC, VL_CONT, VL_ISNT_ISS, VL_BC_ISS, VL_ISS;
    QString COD_INF_OBS;
    TRegistroB035List RegistroB035;
};
using TRegistroB030List = TDOVaRegistroList<TRegistroB030>;

struct TRegistroB350
{
    QString COD_CTD, CTA_ISS, CTA_COSIF;
    // A count kept as Money; the writer prints it with no decimals.
    Money QTD_OCOR;
    QString COD_SERV;
    Money VL_CONT, VL_BC_ISS, ALIQ_ISS, VL_ISS;
    QString COD_INF_OBS;
};
using TRegistroB350List = TDOVaRegistroList<TRegistroB350>;

struct TRegistroB420
{
    Money VL_CONT, VL_BC_ISS, ALIQ_ISS, VL_ISNT_ISS, VL_ISS;
    QString COD_SERV;
};
using TRegistroB420List = TDOVaRegistroList<TRegistroB420>;

struct TRegistroB440
{
    TDOVaIndOper IND_OPER = tpEntradaAquisicao;
    QString COD_PART;
    Money VL_CONT_RT, VL_BC_ISS_RT, VL_ISS_RT;
};
using TRegistroB440List = TDOVaRegistroList<TRegistroB440>;

struct TRegistroB460
{
    TDOVaIndicadorDeducao IND_DED = tidCompensacaoISS;
    Money VL_DED;
    QString NUM_PROC;
    TDOVaIndicadorProcesso IND_PROC = tipSefin;
    QString PROC, COD_INF_OBS;
    TDOVaIndicadorObrigacao IND_OBR = tioISSProprio;
};
using TRegistroB460List = TDOVaRegistroList<TRegistroB460>;

struct TRegistroB470
{
    // The totals are not derived from the documents in B020 or B030; the caller supplies each one.
    Money VL_CONT, VL_MAT_TERC, VL_MAT_PROP, VL_SUB, VL_ISNT, VL_DED_BC, VL_BC_ISS, VL_BC_ISS_RT, VL_ISS, VL_ISS_RT,
        VL_DED, VL_ISS_REC, VL_ISS_ST, VL_ISS_REC_UNI;
};
using TRegistroB470List = TDOVaRegistroList<TRegistroB470>;

struct TRegistroB510
{
    QString IND_PROF, IND_ESC, IND_SOC, CPF, NOME;
};
using TRegistroB510List = TDOVaRegistroList<TRegistroB510>;

struct TRegistroB500
{
    // QTD_PROF is independent of the number of entries in RegistroB510, so the caller must keep
    // the two in step.
    Money VL_REC, QTD_PROF, VL_OR;
    TRegistroB510List RegistroB510;
};
using TRegistroB500List = TDOVaRegistroList<TRegistroB500>;

struct TRegistroB001 : TOpenBlocos
{
    // The block starts as having no data. Its child registers are written only once IND_MOV has
    // become imComDados.
    TRegistroB001() { IND_MOV = imSemDados; }
    TRegistroB020List RegistroB020;
    TRegistroB030List RegistroB030;
    TRegistroB350List RegistroB350;
    TRegistroB420List RegistroB420;
    TRegistroB440List RegistroB440;
    TRegistroB460List RegistroB460;
    TRegistroB470List RegistroB470;
    TRegistroB500List RegistroB500;
};

struct TRegistroB990
{
    // Zero also tells the writer that the B001 line has not gone out yet.
    int QTD_LIN_B = 0;
};
}
