#pragma once

#include "sped/efd/DOVaEFDBlocos.h"

// Register tree of block D (transport and communication services) of the EFD ICMS/IPI file.
namespace efd
{
struct TRegistroD001 : TOpenBlocos
{
    TRegistroD001() { IND_MOV = imSemDados; }
};

struct TRegistroD990
{
    int QTD_LIN_D = 0;
};
}
