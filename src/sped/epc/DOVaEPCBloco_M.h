#pragma once

#include "sped/epc/DOVaEPCBlocos.h"

// Register tree of block M (assessment of the contributions) of the EFD-Contribuições file.
namespace epc
{
struct TRegistroM001 : TOpenBlocos
{
};

struct TRegistroM990
{
    int QTD_LIN_M = 0;
};
}
