#pragma once

#include "sped/efd/DOVaEFDBlocos.h"

// Register tree of block H (inventory) of the EFD ICMS/IPI file.
namespace efd
{
struct TRegistroH001 : TOpenBlocos
{
    TRegistroH001() { IND_MOV = imSemDados; }
};

struct TRegistroH990
{
    int QTD_LIN_H = 0;
};
}
