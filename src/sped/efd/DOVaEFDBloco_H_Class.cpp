#include "sped/efd/DOVaEFDBloco_H_Class.h"

namespace efd
{
TBloco_H::TBloco_H()
{
    CriaRegistros();
}

TBloco_H::~TBloco_H()
{
    LiberaRegistros();
}
}
