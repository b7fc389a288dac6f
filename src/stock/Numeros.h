#pragma once

#include "platform/sys/Money.h"

#include <QString>

namespace stock
{
// Shortest decimal text with a comma: 60 gives "60", 3.3335 gives "3,3335", 100.5 gives "100,5".
QString textoCurto(Money v);
} // namespace stock
