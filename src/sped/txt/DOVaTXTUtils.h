#pragma once

#include <QString>

// Validators of the writers' pre-validation checks.
bool funChecaUF(const QString &UF);                      // the 27 states and "EX"
bool funChecaCEP(const QString &CEP, const QString &UF); // eight digits within the state's postal ranges
bool funChecaCNPJ(const QString &CNPJ);                  // empty, or valid check digits
bool funChecaCPF(const QString &CPF);                    // empty, or valid check digits
bool funChecaIE(const QString &IE, const QString &UF);   // the state's registration rule; "ISENTO" and "EX" pass
bool funChecaMUN(int COD_MUN);                           // in the municipality table, or 9999999
bool funChecaGENERO(const QString &GENERO);              // "00" to "99"
bool funChecaCOD_CONS(const QString &COD_MOD, const QString &COD_CONS);
QString funStrZero(const QString &Zeros, int Quant);     // left-filled with "0" to Quant characters
