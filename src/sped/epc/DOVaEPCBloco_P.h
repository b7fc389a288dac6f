#pragma once

#include "sped/epc/DOVaEPCBlocos.h"
#include "sped/txt/SpedList.h"

#include <QDate>

// Register tree of block P (contribution on gross revenue) of the EFD-Contribuições file. REG is a field of each
// register below P001 that nothing fills; the writer writes the code itself.
namespace epc
{
struct TRegistroP110
{
    QString REG, NUM_CAMPO, COD_DET;
    Money DET_VALOR;
    QString INF_COMPL;
};

struct TRegistroP199
{
    QString REG, NUM_PROC, IND_PROC;
};

struct TRegistroP100
{
    QString REG;
    QDate DT_INI, DT_FIM;
    Money VL_REC_TOT_EST;
    QString COD_ATIV_ECON;
    Money VL_REC_ATIV_ESTAB, VL_EXC, VL_BC_CONT, ALIQ_CONT, VL_CONT_APU;
    QString COD_CTA, INFO_COMPL;
    TDOVaRegistroList<TRegistroP110> RegistroP110;
    TDOVaRegistroList<TRegistroP199> RegistroP199;
};

struct TRegistroP010
{
    QString REG, CNPJ;
    TDOVaRegistroList<TRegistroP100> RegistroP100;
};

struct TRegistroP210
{
    QString REG, IND_AJ;
    Money VL_AJ;
    QString COD_AJ, NUM_DOC, DESCR_AJ;
    QDate DT_REF;
};

struct TRegistroP200
{
    QString REG, PER_REF;
    Money VL_TOT_CONT_APU, VL_TOT_AJ_REDUC, VL_TOT_AJ_ACRES, VL_TOT_CONT_DEV;
    QString COD_REC;
    TDOVaRegistroList<TRegistroP210> RegistroP210;
};

struct TRegistroP001 : TOpenBlocos
{
    TDOVaRegistroList<TRegistroP010> RegistroP010;
    TDOVaRegistroList<TRegistroP200> RegistroP200;
};

struct TRegistroP990
{
    int QTD_LIN_P = 0;
};
}
