#pragma once

#include "core/ResultadoBanco.h"
#include "core/dados/FalhaModulo.h"
#include "platform/db/DbError.h"

#include <functional>

// A data unit's step for a caller that takes its failure as a value (the database's text in `erro`), where the
// caller's window says nothing of it or is no window of the kit.
inline ResultadoBanco resultadoDe(const std::function<void()> &passo)
{
    try
    {
        passo();
        return {};
    }
    catch (const db::DbError &e)
    {
        return ResultadoBanco::falha(modulo::textoErro(e));
    }
}
