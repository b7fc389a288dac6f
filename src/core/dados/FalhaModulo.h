#pragma once

#include "platform/db/DbError.h"
#include "platform/db/SemConexao.h"

namespace janelas
{
class Leituras;
}

// The central module's steps on its shared query that tell a failure as a value (OpenQry, QueryExecSQL), for the
// data units that throw: the failure raised with the module's text of it (the database's message and detail, or
// its wording of a deletion a table still names), as an error a window can tell from the others of its step.
namespace modulo
{
class FalhaModulo : public db::DbError
{
public:
    explicit FalhaModulo(const QString &texto) : db::DbError(QString(), texto) {}
};

// The shared query opened as the module opens it; its failure raised.
void abreCompartilhada(janelas::Leituras &leituras);
// The shared query's statement run as the module runs an update; its failure raised.
void executaCompartilhada(janelas::Leituras &leituras);

// Whether the error is such a failure of the module's step.
bool falhaModulo(const db::DbError &e);

// The database's own text of a failure, as messages and the error log take it.
QString textoErro(const db::DbError &e);

// What a step raises when it finds no connection, so that its caller meets it as any database failure.
db::DbError erroSemConexao(const QString &texto = db::SemConexao);
} // namespace modulo
