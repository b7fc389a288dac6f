#pragma once

#include "sped/efd/DOVaEFDBlocos.h"

// Register tree of block B (ISS) of the EFD ICMS/IPI file.
namespace efd
{
struct TRegistroB001 : TOpenBlocos
{
    TRegistroB001() { IND_MOV = imSemDados; }
};

struct TRegistroB990
{
    int QTD_LIN_B = 0;
};
}
