#pragma once

#include "platform/db/DbConnection.h"

#include <QHash>
#include <QString>
#include <optional>

// The issuing store's registry row as the NF-e client data window shows it.
namespace gestao
{
// The row of the store (column name -> text); none when there is no such store.
std::optional<QHash<QString, QString>> leDadosLoja(db::DbConnection &conexao, int loja);
} // namespace gestao
