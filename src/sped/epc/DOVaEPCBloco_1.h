#pragma once

#include "sped/epc/DOVaEPCBlocos.h"

// Register tree of block 1 (complementary controls) of the EFD-Contribuições file.
namespace epc
{
struct TRegistro1001 : TOpenBlocos
{
};

struct TRegistro1990
{
    int QTD_LIN_1 = 0;
};
}
