#pragma once

#include "sped/efd/DOVaEFDBlocos.h"

// Register tree of block E (tax assessments) of the EFD ICMS/IPI file.
namespace efd
{
struct TRegistroE001 : TOpenBlocos
{
    TRegistroE001() { IND_MOV = imSemDados; }
};

struct TRegistroE990
{
    int QTD_LIN_E = 0;
};
}
