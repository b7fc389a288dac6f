#include "sped/efd/DOVaEFDBloco_B_Class.h"

namespace efd
{
TBloco_B::TBloco_B()
{
    CriaRegistros();
}

TBloco_B::~TBloco_B()
{
    LiberaRegistros();
}
}
