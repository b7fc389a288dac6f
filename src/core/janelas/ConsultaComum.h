#pragma once

#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"

// What a window does with the central module's shared query when it is done with it.
namespace janelas
{
// The shared query closed, its fetch block kept.
inline void fechaConsulta(TDataModulo1 &dm)
{
    dm.Qry1.Close();
}

// The shared query closed and back to its usual fetch block.
inline void soltaConsulta(TDataModulo1 &dm)
{
    dm.Qry1.setFetchBlock(2000);
    dm.Qry1.Close();
}

// The report module's shared query closed.
inline void fechaConsulta(TDataModule1R &dmr)
{
    dmr.Qry1.Close();
}

// A window's close: the shared query let go, then the connection closed.
inline void fechaJanela(TDataModulo1 &dm)
{
    soltaConsulta(dm);
    dm.Desconecta();
}
} // namespace janelas
