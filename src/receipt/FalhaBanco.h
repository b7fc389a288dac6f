#pragma once

#include "core/Meios.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"

namespace receipt
{
// A failure of the receipt windows, whose error log keeps the database's text as it came (untrimmed) at `local`,
// written after the messages and before what `f` does after.
inline janelas::Falha registraBruto(janelas::RegistroErros &erros, janelas::Falha f, const QString &local,
                                    const db::DbError &e)
{
    f.registra = false;
    f.depois = [&erros, local, erro = e.message(), depois = f.depois]
    {
        erros.GravaErro(local, erro);
        if (depois)
            depois();
    };
    return f;
}
} // namespace receipt
