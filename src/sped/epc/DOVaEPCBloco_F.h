#pragma once

#include "sped/epc/DOVaEPCBlocos.h"

// Register tree of block F (other operations) of the EFD-Contribuições file.
namespace epc
{
struct TRegistroF001 : TOpenBlocos
{
};

struct TRegistroF990
{
    int QTD_LIN_F = 0;
};
}
