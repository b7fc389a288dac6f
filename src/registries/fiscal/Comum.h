#pragma once

#include "core/FuncoesGerais.h"
#include "platform/sys/BrFormat.h"
#include "registries/comum/Conexao.h"

namespace fiscal
{
using registros::conecta;
using registros::desconecta;

// A typed rate: cleaned to digits and the decimal comma, read as a decimal number; empty or unreadable is 0.
inline Money valorDe(const QString &texto)
{
    return br::parseMoney(TFuncGerais::So_Numerosv(texto)).value_or(Money());
}
} // namespace fiscal
