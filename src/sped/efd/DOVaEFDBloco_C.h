#pragma once

#include "sped/efd/DOVaEFDBlocos.h"

// Register tree of block C (goods and services documents) of the EFD ICMS/IPI file.
namespace efd
{
struct TRegistroC001 : TOpenBlocos
{
    TRegistroC001() { IND_MOV = imSemDados; }
};

struct TRegistroC990
{
    int QTD_LIN_C = 0;
};
}
