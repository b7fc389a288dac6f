#pragma once

#include "core/janelas/FormPadrao.h"

#include <QString>

// What more than one unit of the purchase-order windows' base uses.
namespace pedidobase
{
inline const QString FormatoTotal = QStringLiteral("###,###,###,##0.00");

inline int inteiro(const QString &t)
{
    return TFormBase::So_Numeros(t).toInt();
}
} // namespace pedidobase
