#include "sped/efd/DOVaEFDBloco_1_Class.h"

namespace efd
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
