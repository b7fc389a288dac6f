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
