#include "sped/epc/DOVaEPCBloco_M_Class.h"

namespace epc
{
TBloco_M::TBloco_M()
{
    CriaRegistros();
}

TBloco_M::~TBloco_M()
{
    LiberaRegistros();
}
}
