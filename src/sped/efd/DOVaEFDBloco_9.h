#pragma once

#include "sped/txt/DOVaSpedBloco_9.h"

namespace efd
{
using sped::TRegistro9001;
using sped::TRegistro9900;
using sped::TRegistro9900List;
using sped::TRegistro9990;
using sped::TRegistro9999;
}
