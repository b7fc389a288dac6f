#pragma once

#include "core/Data_Modulo1.h"

// The central module's shared query as a window sets it up and leaves it: the window itself never names it.
namespace janelas
{
// Rows the shared query fetches per round trip while the window is open.
inline void blocoConsultaCompartilhada(int linhas)
{
    if (DataModulo1)
        DataModulo1->Qry1.setFetchBlock(linhas);
}

// Nothing left open on it.
inline void fechaConsultaCompartilhada()
{
    if (DataModulo1)
        DataModulo1->Qry1.Close();
}

// Back to its usual fetch size, nothing left open.
inline void soltaConsultaCompartilhada()
{
    blocoConsultaCompartilhada(2000);
    fechaConsultaCompartilhada();
}
} // namespace janelas
