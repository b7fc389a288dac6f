/*
 * Holds the data of block G as plain structs nested through lists: the opening register owns the
 * G110s, a G110 its G125s, a G125 both its G126s and G130s, and a G130 its G140s. A child is
 * therefore reached only through its parent. Nothing here computes or checks a value, so totals
 * are whatever was set.
 */
#pragma once

#include "sped/efd/DOVaEFDBlocos.h"
#include "sped/txt/SpedList.h"

#include <QDate>

// Register tree of block G (ICMS credit on fixed assets, CIAP) of the EFD ICMS/IPI file.
namespace efd
{
// Before layout "014" only NUM_ITEM and COD_ITEM reach the file; the other fields may be set but
// are left out.
struct TRegistroG140
{
    QString NUM_ITEM, COD_ITEM;
    double QTDE = 0;
    QString UNID;
    double VL_ICMS_OP_APLICADO = 0, VL_ICMS_ST_APLICADO = 0, VL_ICMS_FRT_APLICADO = 0, VL_ICMS_DIF_APLICADO = 0;
};
using TRegistroG140List = TDOVaRegistroList<TRegistroG140>;

struct TRegistroG130
{
    TDOVaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD, SERIE, NUM_DOC, CHV_NFE_CTE;
    QDate DT_DOC;
    QString NUM_DA;
    TRegistroG140List RegistroG140;
};
using TRegistroG130List = TDOVaRegistroList<TRegistroG130>;

struct TRegistroG126
{
    QDate DT_INI, DT_FIN;
    int NUM_PARC = 0;
    Money VL_PARC_PASS, VL_TRIB_OC, VL_TOTAL;
    double IND_PER_SAI = 0;
    Money VL_PARC_APROP;
};
using TRegistroG126List = TDOVaRegistroList<TRegistroG126>;

struct TRegistroG125
{
    QString COD_IND_BEM;
    QDate DT_MOV;
    TDOVaMovimentoBens TIPO_MOV = mbcSI;
    Money VL_IMOB_ICMS_OP, VL_IMOB_ICMS_ST, VL_IMOB_ICMS_FRT, VL_IMOB_ICMS_DIF;
    int NUM_PARC = 0;
    Money VL_PARC_PASS, VL_PARC_APROP;
    TRegistroG130List RegistroG130;
    // Written before the G130 list although declared after it, and only from layout "004" on.
    TRegistroG126List RegistroG126;
};
using TRegistroG125List = TDOVaRegistroList<TRegistroG125>;

struct TRegistroG110
{
    QDate DT_INI, DT_FIN;
    QString MODO_CIAP;
    Money SALDO_IN_ICMS, SALDO_FN_ICMS, SOM_PARC, VL_TRIB_EXP, VL_TOTAL;
    double IND_PER_SAI = 0;
    Money ICMS_APROP, SOM_ICMS_OC;
    TRegistroG125List RegistroG125;
};
using TRegistroG110List = TDOVaRegistroList<TRegistroG110>;

struct TRegistroG001 : TOpenBlocos
{
    TRegistroG001() { IND_MOV = imSemDados; }
    TRegistroG110List RegistroG110;
};

struct TRegistroG990
{
    int QTD_LIN_G = 0;
};
}
