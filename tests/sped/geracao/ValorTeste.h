#pragma once

#include "platform/sys/Money.h"

namespace testsped
{
// A value of the tests' own arithmetic, as the runs take it.
inline Money m(double v)
{
    return Money::fromDouble(v);
}
} // namespace testsped
