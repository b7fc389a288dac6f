#pragma once

#include <QString>

// Texts that more than one unit of the product grid window uses.
namespace produtosgrade
{
inline const QString LocalSelect = QStringLiteral("Erro Select frm_ProdutosGrade, ProdutosGrade");
} // namespace produtosgrade
