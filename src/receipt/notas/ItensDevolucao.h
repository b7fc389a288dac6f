#pragma once

#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>

namespace db
{
class DbField;
class DbQuery;
}

// How a received note's item becomes a line of the return-to-supplier item grid.
namespace receipt::notas
{
// A field as its plain text: numbers with the decimal comma and no trailing zeros ("12,5"), empty for null.
QString textoCampo(const db::DbField &f);
// First digit of the received CFOP, then "411" for goods under ICMS ST (CST "10", or a received CFOP x405 or
// x403) and "202" otherwise.
QString cfopDevolucao(const QString &cfop, const QString &cst);
// Quantity entered over the units in one package (receipt::unidadesPorEmbalagem): the packages, cut to two
// decimals; 0 when the package holds none.
Money qtdTributavel(Money qtdEntrada, Money qtrib);
// Item value without ICMS ST and FCP ST over the quantity entered; 0 when the quantity is 0.
Money valorUnitario(Money vprod, Money vicmsst, Money fecpst, Money qtdEntrada);
// The 83 cells of the current row of the items statement: the empty mark, then the return grid's 82 columns.
QStringList linhaDevolucao(const db::DbQuery &q);
} // namespace receipt::notas
