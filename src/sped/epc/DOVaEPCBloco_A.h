#pragma once

#include "sped/epc/DOVaEPCBlocos.h"

// Register tree of block A (services (ISS)) of the EFD-Contribuições file.
namespace epc
{
struct TRegistroA001 : TOpenBlocos
{
};

struct TRegistroA990
{
    int QTD_LIN_A = 0;
};
}
