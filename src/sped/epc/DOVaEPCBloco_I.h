#pragma once

#include "sped/epc/DOVaEPCBlocos.h"

// Register tree of block I (financial and insurance entities) of the EFD-Contribuições file.
namespace epc
{
struct TRegistroI001 : TOpenBlocos
{
};

struct TRegistroI990
{
    int QTD_LIN_I = 0;
};
}
