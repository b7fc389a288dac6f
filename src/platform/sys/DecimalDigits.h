#pragma once

#include "platform/sys/Money.h"

#include <QString>

// A number as its decimal digits, for writers that round and lay out numbers as text (the Brazilian display
// formats and the SPED fields): the one place where decimals are rounded on the digits.
namespace decimal
{
struct Digits
{
    bool negative = false;
    QString intDigits;  // no leading zeros ("" for zero)
    QString fracDigits; // as many as known
};

Digits digitsOf(Money value);
// A double read with the given number of significant digits (15 reads 2.675 back as 2.675).
Digits digitsOf(double value, int significantDigits);

// Keeps n decimals, rounding half away from zero (a dropped part of half or more rounds the magnitude up).
void roundHalfUp(Digits &d, int n);

bool isZero(const Digits &d);
} // namespace decimal
