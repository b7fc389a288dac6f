#pragma once

#include "core/Data_Modulo1.h"

// The registry windows open and close the shared connection around each step.
namespace registros
{
inline bool conecta(TDataModulo1 &dados)
{
    return dados.Conecta();
}

inline void desconecta(TDataModulo1 &dados)
{
    dados.Desconecta();
}
} // namespace registros
