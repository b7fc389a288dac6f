#pragma once

#include "core/Meios.h"

// The registry windows open and close the shared connection around each step.
namespace registros
{
inline bool conecta(janelas::Banco &banco)
{
    return banco.Conecta();
}

inline void desconecta(janelas::Banco &banco)
{
    banco.Desconecta();
}
} // namespace registros
