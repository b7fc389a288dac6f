#include "sped/efd/DOVaEFDBloco_C_Class.h"

namespace efd
{
TBloco_C::TBloco_C()
{
    CriaRegistros();
}

TBloco_C::~TBloco_C()
{
    LiberaRegistros();
}
}
