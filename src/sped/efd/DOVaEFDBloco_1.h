#pragma once

#include "sped/efd/DOVaEFDBlocos.h"

// Register tree of block 1 (other information) of the EFD ICMS/IPI file.
namespace efd
{
struct TRegistro1001 : TOpenBlocos
{
    TRegistro1001() { IND_MOV = imSemDados; }
};

struct TRegistro1990
{
    int QTD_LIN_1 = 0;
};
}
