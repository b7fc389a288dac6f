#include "sped/efd/DOVaEFDBloco_K_Class.h"

namespace efd
{
TBloco_K::TBloco_K()
{
    CriaRegistros();
}

TBloco_K::~TBloco_K()
{
    LiberaRegistros();
}
}
