#pragma once

#include "sped/epc/DOVaEPCBlocos.h"

// Register tree of block D (transport and communication documents) of the EFD-Contribuições file.
namespace epc
{
struct TRegistroD001 : TOpenBlocos
{
};

struct TRegistroD990
{
    int QTD_LIN_D = 0;
};
}
