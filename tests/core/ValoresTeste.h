#pragma once

#include "platform/sys/Money.h"

#include <QString>

namespace testcore
{
// A value written as the tests write it ("12.5"); a text that is no value fails the test's run.
inline Money m(const char *text)
{
    return Money::fromString(QString::fromLatin1(text)).value();
}
} // namespace testcore
