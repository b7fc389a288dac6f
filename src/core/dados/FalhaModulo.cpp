/*
 * Turns the result values of the shared query's steps into exceptions, and gives callers the means
 * to recognise and word them.
 */
#include "core/dados/FalhaModulo.h"

#include "core/Meios.h"

namespace modulo
{
void abreCompartilhada(janelas::Leituras &leituras)
{
    if (const ResultadoBanco r = leituras.OpenQry(); !r)
        throw FalhaModulo(r.erro);
}

void executaCompartilhada(janelas::Leituras &leituras)
{
    if (const ResultadoBanco r = leituras.QueryExecSQL(); !r)
        throw FalhaModulo(r.erro);
}

bool falhaModulo(const db::DbError &e)
{
    // The cast needs the error caught by reference: a copy made as DbError loses the derived type.
    return dynamic_cast<const FalhaModulo *>(&e) != nullptr;
}

QString textoErro(const db::DbError &e)
{
    return e.message().trimmed();
}

db::DbError erroSemConexao(const QString &texto)
{
    // the class of SQLSTATE for a connection that does not exist
    return db::DbError(QStringLiteral("08000"), texto);
}
} // namespace modulo
