#pragma once

#include <QString>

// Texts that more than one unit of the product-in-store window uses.
namespace prodlojas
{
inline const QString CaptionProdLojas = QStringLiteral(" Dados Complementares Produto Lojas");
} // namespace prodlojas
