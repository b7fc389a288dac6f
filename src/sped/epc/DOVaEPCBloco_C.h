#pragma once

#include "sped/epc/DOVaEPCBlocos.h"

// Register tree of block C (goods documents) of the EFD-Contribuições file.
namespace epc
{
struct TRegistroC001 : TOpenBlocos
{
};

struct TRegistroC990
{
    int QTD_LIN_C = 0;
};
}
