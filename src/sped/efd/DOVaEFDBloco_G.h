#pragma once

#include "sped/efd/DOVaEFDBlocos.h"

// Register tree of block G (CIAP) of the EFD ICMS/IPI file.
namespace efd
{
struct TRegistroG001 : TOpenBlocos
{
    TRegistroG001() { IND_MOV = imSemDados; }
};

struct TRegistroG990
{
    int QTD_LIN_G = 0;
};
}
