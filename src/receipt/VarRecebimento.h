#pragma once

#include <QString>

namespace receipt
{
// The text after the marker in a store entry ("Loja | UF Regime: ..."), up to its end or the given length.
inline QString aposMarca(const QString &entrada, const QString &marca, int tamanho = -1)
{
    const qsizetype i = entrada.indexOf(marca);
    return i < 0 ? QString() : entrada.mid(i + marca.size(), tamanho);
}
} // namespace receipt
