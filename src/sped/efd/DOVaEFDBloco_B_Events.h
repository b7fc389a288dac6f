#pragma once

namespace efd
{
// Write hooks of block B: the block has none; the file component hands out the block's own (empty) set.
struct TEventsBloco_B
{
};
}
