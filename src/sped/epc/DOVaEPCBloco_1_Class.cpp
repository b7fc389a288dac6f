#include "sped/epc/DOVaEPCBloco_1_Class.h"

namespace epc
{
TBloco_1::TBloco_1()
{
    CriaRegistros();
}

TBloco_1::~TBloco_1()
{
    LiberaRegistros();
}
}
