#pragma once

#include <QStringView>

#include <algorithm>

// Digit tests shared by the check-digit and state-registration rules.
namespace fiscal::digits
{
inline bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Not empty and nothing but 0-9.
inline bool allDigits(QStringView s)
{
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), isDigit);
}
} // namespace fiscal::digits
