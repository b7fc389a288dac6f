#pragma once

#include <QString>
#include <QStringList>

// Kinds of payment of the tenders: the codes of the NF-e payment-means table.
namespace pos
{
const QStringList &tiposPagamento(); // "01 - Dinheiro", ...
// Name shown in the grids for a stored code; any other code shows "Outros".
QString nomeDoTipo(const QString &codigo);
// "SIM" for "S", "NÃO" for "N", empty otherwise.
QString simNao(const QString &flag);
} // namespace pos
