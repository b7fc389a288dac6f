/*
 * Holds the data of block A until it is written: an establishment (A010) owns its service
 * documents (A100), and each document owns its four lists of details. The lists are members by
 * value, so emptying a list of documents removes their details as well.
 */
#pragma once

#include "sped/epc/DOVaEPCBlocos.h"
#include "sped/txt/SpedList.h"

#include <QDate>
#include <QVariant>

// Register tree of block A (services (ISS)) of the EFD-Contribuições file.
namespace epc
{
struct TRegistroA110
{
    QString COD_INF, TXT_COMPL;
};

struct TRegistroA111
{
    QString NUM_PROC;
    TDOVaOrigemProcesso IND_PROC = opJusticaFederal;
};

struct TRegistroA120
{
    QVariant VL_TOT_SERV, VL_BC_PIS, VL_PIS_IMP;
    QDate DT_PAG_PIS;
    QVariant VL_BC_COFINS, VL_COFINS_IMP;
    QDate DT_PAG_COFINS;
    TDOVaLocalExecServico LOC_EXE_SERV = lesExecutPais;
};

struct TRegistroA170
{
    int NUM_ITEM = 0;
    QString COD_ITEM, DESCR_COMPL;
    QVariant VL_ITEM, VL_DESC;
    TDOVaNatBcCred NAT_BC_CRED = bccVazio;
    TDOVaIndOrigCred IND_ORIG_CRED = opcMercadoInterno;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    QVariant VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA, COD_CCUS;
};

struct TRegistroA100
{
    TDOVaIndOper IND_OPER = itoContratado;
    TDOVaIndEmit IND_EMIT = iedfProprio;
    QString COD_PART;
    TDOVaCodSit COD_SIT = sdfRegular;
    QString SER, SUB, NUM_DOC, CHV_NFSE;
    QDate DT_DOC, DT_EXE_SERV;
    QVariant VL_DOC;
    TDOVaIndPgto IND_PGTO = tpVista;
    // A QVariant can be empty as well as zero, and the writer depends on that: WriteRegistroA100
    // turns empty amounts into zero for a regular document and zero amounts into empty for a
    // cancelled one.
    QVariant VL_DESC, VL_BC_PIS, VL_PIS, VL_BC_COFINS, VL_COFINS, VL_PIS_RET, VL_COFINS_RET, VL_ISS;

    TDOVaRegistroList<TRegistroA110> RegistroA110;
    TDOVaRegistroList<TRegistroA111> RegistroA111;
    TDOVaRegistroList<TRegistroA120> RegistroA120;
    TDOVaRegistroList<TRegistroA170> RegistroA170;
};

struct TRegistroA010
{
    QString CNPJ;
    TDOVaRegistroList<TRegistroA100> RegistroA100;
};

struct TRegistroA001 : TOpenBlocos
{
    TDOVaRegistroList<TRegistroA010> RegistroA010;
};

struct TRegistroA990
{
    int QTD_LIN_A = 0;
};
}
