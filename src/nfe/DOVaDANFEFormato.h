#pragma once

// The one formatter of the DANFE texts: numbers always with decimal comma and "." grouping, documents, postal
// codes, telephones, dates and times always with "/" and ":", whatever the locale.

#include "platform/sys/Money.h"

#include <QDateTime>
#include <QString>

namespace danfefmt
{
inline const QString CRLF = QStringLiteral("\r\n");

// Picture mask: "0" digit always shown, "#" digit shown when significant, "." decimal position, "," anywhere asks
// for thousands grouping.
QString mascara(double valor, const QString &mask);
QString mascara(Money valor, const QString &mask);
// ",0.00": 1234.5 gives 1.234,50.
QString padrao(Money valor);
QString padrao(double valor);
// ",0.00##": two to four decimals.
QString aliquota(double valor);
// The mask of n fixed decimals: "," + "0." + n zeros (n > 0); "0" for none.
QString mascaraDecimais(int casas);
// A value with n fixed decimals and grouping.
QString decimais(double valor, int casas);
// The plain number text: an integral value without grouping (1500), a fraction with a decimal comma.
QString numero(double valor);

// Letters and digits only; 14 with the CNPJ mask, 11 with the CPF mask, any other length as stored.
QString cnpjCpf(const QString &doc);
// Eight digits with a hyphen before the last three; empty for zero.
QString cep(int valor);
// Digits without leading zeros, masked by length: 8 NNNN-NNNN, 9 NNNNN-NNNN, 10 (DD)NNNN-NNNN,
// 11 (DD)NNNNN-NNNN, 12 (DDD)NNNNN-NNNN; other lengths as the digits.
QString fone(const QString &valor);
// DD/MM/YYYY, DD/MM/YYYY hh:nn:ss and hh:nn:ss; empty for a null value.
QString data(const QDateTime &valor);
QString dataHora(const QDateTime &valor);
QString hora(const QTime &valor);
}
