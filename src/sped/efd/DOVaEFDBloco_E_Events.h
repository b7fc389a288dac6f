#pragma once

#include "sped/txt/DOVaSped.h"

namespace efd
{
// Write hooks of block E; the file component hands out the block's own set, so setting one here sets the block's.
// Before and after E990 a hook may add a line of its own (counted nowhere); the write hook gets the E990 line
// without its closing "|" and may change or empty it.
struct TEventsBloco_E
{
    TWriteRegistroEvent OnBeforeWriteRegistroE990, OnWriteRegistroE990, OnAfterWriteRegistroE990;
};
}
