#pragma once

#include "sped/txt/DOVaSped.h"

namespace efd
{
// Write hooks of block D; the file component hands out the block's own set, so setting one here sets the block's.
struct TEventsBloco_D
{
    TWriteRegistroEvent OnBeforeWriteRegistroD100, OnBeforeWriteRegistroD110, OnBeforeWriteRegistroD510;
    TWriteRegistroEvent OnWriteRegistroD100, OnWriteRegistroD110, OnWriteRegistroD510;
    TWriteRegistroEvent OnAfterWriteRegistroD100, OnAfterWriteRegistroD110, OnAfterWriteRegistroD510;
};
}
