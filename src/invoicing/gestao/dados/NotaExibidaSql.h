#pragma once

#include "platform/db/DbQuery.h"

#include <QString>

// The statements of the NF-e viewer: the note's items, its instalments and its deletion. Each opens the given
// query (the window reads the rows); every value is bound.
namespace gestao
{
// The items of the note with this key, with the note's totals on every row.
void abreItensNota(db::DbQuery &q, const QString &chave);
// The note's instalments (datpag, vlpago, parcela) by number.
void abreParcelasNota(db::DbQuery &q, const QString &cnpj, const QString &nota, const QString &serie);
// Deletes the note through the server function; its answer in column "retorno".
void abreExclusaoNota(db::DbQuery &q, const QString &cnpj, const QString &nota, const QString &serie);
} // namespace gestao
