#pragma once

#include "platform/db/DbQuery.h"

#include <QString>
#include <functional>

namespace db
{
class DbConnection;
}

// The statements of the issued-notes reports, set on the report module's query with their values bound.
namespace gestao
{
// Dates yymmdd; `tipo` a note type code, empty for every own note; `loja` two digits, empty for every store.
struct FiltroEmitidas
{
    QString ini, fim, tipo, loja;
};

// Whether the own notes of the filter have a row; their items.
void existenciaEmissaoPropria(db::DbQuery &q, const FiltroEmitidas &f);
void relatorioEmissaoPropria(db::DbQuery &q, const FiltroEmitidas &f);
// The status rows of the notes sent in the period, of one store or all.
void relatorioStatusNFe(db::DbQuery &q, const FiltroEmitidas &f);

// Whether the statement `liga` sets (values bound) has a row, read on a query of its own; a failure throws
// db::DbError.
bool temLinha(db::DbConnection &conexao, const std::function<void(db::DbQuery &)> &liga);
} // namespace gestao
