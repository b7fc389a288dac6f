#pragma once

#include "sped/epc/DOVaEPCRegistros.h"
#include "sped/txt/SpedList.h"

// Register tree of block I (financial and insurance entities) of the EFD-Contribuições file. Amounts are Money, as
// in every other block.
namespace epc
{
// Process references (I199, I299, I399).
struct TRegistroI199 : TRegistroProcesso
{
};
struct TRegistroI299 : TRegistroProcesso
{
};
struct TRegistroI399 : TRegistroProcesso
{
};

struct TRegistroI300
{
    QString COD_COMP;
    Money DET_VALOR;
    QString COD_CTA, INFO_COMPL;
    TDOVaRegistroList<TRegistroI399> RegistroI399;
};

struct TRegistroI200
{
    QString NUM_CAMPO, COD_DET;
    Money DET_VALOR;
    QString COD_CTA, INFO_COMPL;
    TDOVaRegistroList<TRegistroI299> RegistroI299;
    TDOVaRegistroList<TRegistroI300> RegistroI300;
};

struct TRegistroI100
{
    Money VL_REC;
    TDOVaCstPisCofins CST_PIS_COFINS = stpiscofinsOperTribuComAliqBasica;
    Money VL_TOT_DED_GER, VL_TOT_DED_ESP, VL_BC_PIS, ALIQ_PIS, VL_PIS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString INFO_COMPL;
    TDOVaRegistroList<TRegistroI199> RegistroI199;
    TDOVaRegistroList<TRegistroI200> RegistroI200;
};

struct TRegistroI010
{
    QString CNPJ;
    int IND_ATIV = 0;
    QString INFO_COMPL;
    TDOVaRegistroList<TRegistroI100> RegistroI100;
};

struct TRegistroI001 : TOpenBlocos
{
    TDOVaRegistroList<TRegistroI010> RegistroI010;
};

struct TRegistroI990
{
    int QTD_LIN_I = 0;
};
}
