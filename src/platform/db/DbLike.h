#pragma once

#include <QString>

namespace db
{
// A LIKE pattern (escape '\') for the values that begin with the text, taken literally.
QString prefixoLike(QString texto);
} // namespace db
