#pragma once

#include "sped/efd/DOVaEFDBloco_9.h"

namespace efd
{
using sped::TBloco_9;
}
