#pragma once

#include "platform/sys/Money.h"

#include <QString>

// Values read from the item grid and the header edits while a note is built: a text that does not read as a
// number raises, so the building stops with its message instead of writing a wrong value.
namespace grade
{
// Digits, one decimal separator and a minus sign (So_Numerosv); an empty text is 0.
Money valor(const QString &texto);
// A whole number; raises for a blank text or one with anything but digits.
int inteiro(const QString &texto);
// A plain decimal with a comma and no trailing zeros ("100", "2,5").
QString texto(Money valor);
}
