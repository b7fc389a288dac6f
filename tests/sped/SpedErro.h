#pragma once

#include "sped/txt/DOVaTXTClass.h"

#include <functional>

namespace testsped
{
// The message of the error a call raises; empty when it raises none.
inline QString mensagemDe(const std::function<void()> &run)
{
    try
    {
        run();
    }
    catch (const EDOVaException &e)
    {
        return e.message();
    }
    return {};
}
}
