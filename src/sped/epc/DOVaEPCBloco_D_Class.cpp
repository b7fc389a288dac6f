#include "sped/epc/DOVaEPCBloco_D_Class.h"

namespace epc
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
