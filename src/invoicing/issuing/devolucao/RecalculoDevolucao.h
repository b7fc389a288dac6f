#pragma once

#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>

// The proportional recompute of a returned item: the row keeps the received item's rates and bases and gets the
// new unit value, ICMS by its CST, PIS, COFINS and IPI for its new units U and value V. A row is the list of the
// item grid's cells, column 0 first; cells are read as the grid's money texts (empty is 0) and written back with a
// decimal comma. Products and quotients are taken to four decimals, values rounded half up to two.
namespace devolucao
{
// False, the row untouched, when U is 0: the quantity must be given again.
bool RecalculaImpostos(Money units, Money value, QStringList &linha);
void Calc00(Money units, Money value, QStringList &linha);
void Calc20(Money units, Money value, QStringList &linha);
void Calc40(Money units, Money value, QStringList &linha);
// Without received units the base per unit is unknown: the ICMS columns stay as received.
void Calc51(Money units, Money value, QStringList &linha);
// Without a received ICMS base no margin is derived from it.
void Calc103070(Money units, Money value, QStringList &linha);
// Rates adding up to 100 % leave the received relief.
void CalcDeson(Money units, Money value, QStringList &linha);
void CalcPisCof(const QString &cstPis, const QString &cstCofins, Money units, Money value, QStringList &linha);
void CalcIpi(const QString &cstIpi, Money units, Money value, QStringList &linha);

// The row after its quantity cells changed: units := packing × quantity, value := "Custo NF" × units (columns 4
// and 5), then the taxes. False, the row untouched, when the units come to 0.
bool RecalculaLinha(QStringList &linha);
} // namespace devolucao
