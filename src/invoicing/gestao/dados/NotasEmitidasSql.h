#pragma once

#include "platform/db/DbQuery.h"

#include <QString>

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
} // namespace gestao
