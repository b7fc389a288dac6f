#include "sped/epc/DOVaEPCBloco_F_Class.h"

namespace epc
{
TBloco_F::TBloco_F()
{
    CriaRegistros();
}

TBloco_F::~TBloco_F()
{
    LiberaRegistros();
}
}
