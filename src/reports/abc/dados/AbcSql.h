#pragma once

#include <QString>
#include <QStringList>

// The ABC reports' statements over the period's sales :DTI .. :DTF, for a store :LOJ (0: all stores).
namespace abc::sql
{
// The curve per product by value (else by quantity), as lines; the limit :LIM cuts only the listing.
QStringList curva(bool porValor, int loja);
// The curve per product in category order; with `faixa`, the categories :CAT1 .. :CAT2 only, with quantities.
QString porSecao(int loja, bool faixa);
} // namespace abc::sql
