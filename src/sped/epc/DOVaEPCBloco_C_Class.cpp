#include "sped/epc/DOVaEPCBloco_C_Class.h"

namespace epc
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
