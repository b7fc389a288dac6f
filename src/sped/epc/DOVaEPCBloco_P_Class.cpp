#include "sped/epc/DOVaEPCBloco_P_Class.h"

namespace epc
{
TBloco_P::TBloco_P()
{
    CriaRegistros();
}

TBloco_P::~TBloco_P()
{
    LiberaRegistros();
}
}
