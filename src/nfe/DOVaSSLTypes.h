#pragma once

#include <cstdint>

// Digest and canonicalisation kinds of the signing layer.
enum TSSLDgst : std::uint8_t
{
    dgstMD2, dgstMD4, dgstMD5, dgstRMD160, dgstSHA, dgstSHA1, dgstSHA256, dgstSHA512
};

enum TSSLC14NMode : std::uint8_t
{
    cmC14N_1_0, cmC14N_EXCLUSIVE
};
