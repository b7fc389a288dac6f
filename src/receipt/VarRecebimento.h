#pragma once

#include <QString>

// Process-wide state of goods receipt.
// The state (two letters) of the store a receipt window works on; each window sets it when a store is chosen.
inline QString Public_UF_Loja;

// Set by the purchase-order grid before it opens the XML receipt for an order, cleared right after.
inline bool Public_Pedidos_Boolean = false;
inline QString Public_Pedidos_Numero;
// The CNPJ of the store the XML receipt checked last, as registered.
inline QString Publico_CNPJ_Loja;
// The received date "dd/mm/yyyy" of the order the order grid hands to the order views, cleared right after.
inline QString Public_Recebimento;

namespace receipt
{
// The text after the marker in a store entry ("Loja | UF Regime: ..."), up to its end or the given length.
inline QString aposMarca(const QString &entrada, const QString &marca, int tamanho = -1)
{
    const qsizetype i = entrada.indexOf(marca);
    return i < 0 ? QString() : entrada.mid(i + marca.size(), tamanho);
}
} // namespace receipt
