#include "sped/efd/DOVaEFDBloco_G_Class.h"

namespace efd
{
TBloco_G::TBloco_G()
{
    CriaRegistros();
}

TBloco_G::~TBloco_G()
{
    LiberaRegistros();
}
}
