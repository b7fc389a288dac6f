#pragma once

#include "core/ResultadoBanco.h"
#include "platform/db/DbConnection.h"

#include <QHash>
#include <QString>
#include <optional>

// The issuing store's registry row as the NF-e client data window shows it.
namespace gestao
{
// The row of the store (column name -> text); none when there is no such store. The failure comes back as the
// answer, with the database's text.
ResultadoBanco leDadosLoja(db::DbConnection &conexao, int loja, std::optional<QHash<QString, QString>> &linha);
} // namespace gestao
