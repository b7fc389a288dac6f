#pragma once

#include "sped/txt/DOVaSped.h"

namespace efd
{
// Write hooks of block C; the file component hands out the block's own set, so setting one here sets the block's.
struct TEventsBloco_C
{
    TWriteRegistroEvent OnBeforeWriteRegistroC111, OnBeforeWriteRegistroC120, OnBeforeWriteRegistroC170,
        OnBeforeWriteRegistroC470, OnBeforeWriteRegistroC465, OnBeforeWriteRegistroC510;
    TWriteRegistroEvent OnWriteRegistroC111, OnWriteRegistroC120, OnWriteRegistroC170, OnWriteRegistroC470,
        OnWriteRegistroC465, OnWriteRegistroC510;
    TWriteRegistroEvent OnAfterWriteRegistroC111, OnAfterWriteRegistroC120, OnAfterWriteRegistroC170,
        OnAfterWriteRegistroC470, OnAfterWriteRegistroC465, OnAfterWriteRegistroC510;
    TWriteRegistroEvent OnWriteRegistroC460;
};

// Check hook of block C: sees each C100 before it is written and may skip it (and, the flag staying set, the
// documents after it).
struct TChecksBloco_C
{
    TCheckRegistroEvent OnCheckRegistroC100;
};
}
