#include "sped/efd/DOVaEFDBloco_E_Class.h"

namespace efd
{
TBloco_E::TBloco_E()
{
    CriaRegistros();
}

TBloco_E::~TBloco_E()
{
    LiberaRegistros();
}
}
