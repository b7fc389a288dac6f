#pragma once

#include "sped/efd/DOVaEFDBlocos.h"

// Register tree of block K (production and stock) of the EFD ICMS/IPI file.
namespace efd
{
struct TRegistroK001 : TOpenBlocos
{
    TRegistroK001() { IND_MOV = imSemDados; }
};

struct TRegistroK990
{
    int QTD_LIN_K = 0;
};
}
