#include "sped/epc/DOVaEPCBloco_A_Class.h"

namespace epc
{
TBloco_A::TBloco_A()
{
    CriaRegistros();
}

TBloco_A::~TBloco_A()
{
    LiberaRegistros();
}
}
