#pragma once

#include "sped/txt/DOVaSped.h"

namespace efd
{
// Write hooks of block 0; the file component hands out the block's own set, so setting one here sets the block's.
struct TEventsBloco_0
{
    TWriteRegistroEvent OnBeforeWriteRegistro0000, OnBeforeWriteRegistro0200, OnBeforeWriteRegistro0206,
        OnBeforeWriteRegistro0500, OnBeforeWriteRegistro0600, OnBeforeWriteRegistro0990;
    TWriteRegistroEvent OnWriteRegistro0000, OnWriteRegistro0200, OnWriteRegistro0206, OnWriteRegistro0500,
        OnWriteRegistro0600, OnWriteRegistro0990;
    TWriteRegistroEvent OnAfterWriteRegistro0000, OnAfterWriteRegistro0200, OnAfterWriteRegistro0206,
        OnAfterWriteRegistro0500, OnAfterWriteRegistro0600, OnAfterWriteRegistro0990;
};
}
