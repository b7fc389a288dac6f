#include "core/dados/FalhaModulo.h"

#include "core/Data_Modulo1.h"

namespace modulo
{
void abreCompartilhada(TDataModulo1 &dm)
{
    if (const ResultadoBanco r = dm.OpenQry(); !r)
        throw FalhaModulo(r.erro);
}

void executaCompartilhada(TDataModulo1 &dm)
{
    if (const ResultadoBanco r = dm.QueryExecSQL(); !r)
        throw FalhaModulo(r.erro);
}

bool falhaModulo(const db::DbError &e)
{
    return dynamic_cast<const FalhaModulo *>(&e) != nullptr;
}
} // namespace modulo
