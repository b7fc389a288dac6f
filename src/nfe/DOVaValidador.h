#pragma once

// Document checks of the fiscal pack: CNPJ (numeric and alphanumeric), CPF, state registration per state, GTIN.
// Each answers true when it finds no fault.

#include <QString>

namespace DOVaValidador
{
// 14 characters after dropping ".", "/", "-" and blanks: 12 upper-case letters or digits and two check digits.
bool ValidarCNPJ(const QString &numero);
bool ValidarCPF(const QString &numero);
// State registration of the state UF (two letters); "ISENTO" passes.
bool ValidarIE(const QString &ie, const QString &uf);
// GTIN-8, 12, 13 or 14 with its check digit.
bool ValidarGTIN(const QString &numero);
// The GS1 prefix of the GTIN is one assigned to a member organisation or to books and serials.
bool ValidarPrefixoGTIN(const QString &numero);
}
