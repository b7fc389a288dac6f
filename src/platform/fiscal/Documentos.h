#pragma once

#include <QString>

// Tax-document numbers as the files and windows show them: masks, the numeric checks, the GTIN check digit and the
// CFOP of an entry. The windows reach them through TFuncGerais, the runs without windows directly.
namespace fiscal
{
bool isCNPJ(const QString &CNPJ); // numeric only, punctuation allowed
bool isCPF(const QString &CPF);
QString mascaraCNPJ(const QString &CNPJ);
QString mascaraInscricao(const QString &Inscricao, const QString &Estado);
// Digits with their leading zeros dropped ("0" when none).
QString significantDigits(const QString &text);
// Removes the first "." three times, then the first "-" and the first "/".
QString stripDocPunctuation(QString text);
// Length of the state's registrations: its fixed length, 0 for the states with two lengths (BA, RN, RO), -1 for a
// text that is no state.
int inscricaoLength(const QString &uf);
// The digits in the state's mask: fixed-length states pad and cut them to their length, the others take the mask
// of that many digits; empty when there is none.
QString inscricaoMasked(const QString &uf, const QString &digits);
QString Dv_Ean(const QString &Cod); // the check digit of a body of digits; empty for anything else
// Whether the issuer inside an access key (its 14 characters from the seventh: a CNPJ, or a CPF after three zeros)
// is that partner, whatever form its key takes (a CNPJ's 14 characters, a CPF's 11 digits or zero-padded to 14,
// punctuated or not).
bool emitenteDaChave(const QString &chave, const QString &documento);
// The entry CFOP of an issued note's CFOP and CST.
QString Refaz_CFOP(const QString &lCfop, const QString &lCST);
} // namespace fiscal
