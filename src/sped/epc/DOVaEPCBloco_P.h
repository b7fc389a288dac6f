#pragma once

#include "sped/epc/DOVaEPCBlocos.h"

// Register tree of block P (payroll-based contribution on revenue) of the EFD-Contribuições file.
namespace epc
{
struct TRegistroP001 : TOpenBlocos
{
};

struct TRegistroP990
{
    int QTD_LIN_P = 0;
};
}
