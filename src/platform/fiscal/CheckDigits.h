#pragma once

#include <QString>
#include <QStringView>

// Check digits of the Brazilian tax numbers and barcodes. The checks take a number as it is stored: no
// punctuation, letters in upper case; each caller cleans what its users type in its own way.
namespace fiscal
{
// The number without ".", "/", "-" and blanks.
QString semPontuacao(const QString &numero);

// Modulo 11 over the characters from the last to the first, weighted minWeight, minWeight + 1, ... maxWeight and
// starting again; each character counts as its code minus 48, so the letters of an alphanumeric CNPJ count too.
// 0 when the remainder is 0 or 1, otherwise 11 minus the remainder.
int digitoModulo11(QStringView body, int minWeight = 2, int maxWeight = 9);

// The two check digits of a 14-character CNPJ hold for the twelve characters before them.
bool digitosCnpjConferem(QStringView cnpj);
// A CNPJ, numeric or alphanumeric: twelve digits or upper-case letters and two check digits that hold; fourteen
// times the same character is none.
bool cnpjValido(QStringView cnpj);
// Eleven digits, not all the same, whose two check digits hold.
bool cpfValido(QStringView cpf);

// The GS1 check digit of a body of digits: weights 3 and 1 alternating from its last digit.
int digitoGtin(QStringView body);
// A GTIN-8, 12, 13 or 14: digits only, its last one the check digit of the others.
bool gtinValido(QStringView gtin);
} // namespace fiscal
