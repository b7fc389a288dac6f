#include "sped/epc/DOVaEPCBloco_I_Class.h"

namespace epc
{
TBloco_I::TBloco_I()
{
    CriaRegistros();
}

TBloco_I::~TBloco_I()
{
    LiberaRegistros();
}
}
