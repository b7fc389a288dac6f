#pragma once

#include "sped/efd/DOVaEFDBlocos.h"
#include "sped/txt/SpedList.h"

namespace efd
{
struct TRegistro9001 : TOpenBlocos
{
};

// One 9900 line: a register type and its number of lines in the file.
struct TRegistro9900
{
    QString REG_BLC;
    int QTD_REG_BLC = 0;
};
using TRegistro9900List = TDOVaRegistroList<TRegistro9900>;

struct TRegistro9990
{
    int QTD_LIN_9 = 0;
};

struct TRegistro9999
{
    int QTD_LIN = 0;
};
}
