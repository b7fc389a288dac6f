#include "sped/efd/DOVaEFDBloco_D_Class.h"

namespace efd
{
TBloco_D::TBloco_D()
{
    CriaRegistros();
}

TBloco_D::~TBloco_D()
{
    LiberaRegistros();
}
}
