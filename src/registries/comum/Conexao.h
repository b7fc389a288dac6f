#pragma once

#include "core/Data_Modulo1.h"

// The registry windows open and close the shared connection around each step; no data module, no connection.
namespace registros
{
inline bool conecta()
{
    return DataModulo1 && DataModulo1->Conecta();
}

inline void desconecta()
{
    if (DataModulo1)
        DataModulo1->Desconecta();
}
} // namespace registros
