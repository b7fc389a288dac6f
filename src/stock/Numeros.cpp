/*
 * Writes a Money as text, dropping trailing zeros of the fraction but never those of a whole
 * number.
 */
#include "stock/Numeros.h"

namespace stock
{
QString textoCurto(Money v)
{
    QString t = v.toString();
    while (t.contains(u'.') && (t.endsWith(u'0') || t.endsWith(u'.')))
        t.chop(1);
    return t.replace(u'.', u',');
}
} // namespace stock
