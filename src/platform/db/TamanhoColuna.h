#pragma once

#include <QString>

namespace db
{
class DbConnection;

// The declared length of a column of the program's schema, "table.column"; 0 for a column without a length (text,
// numbers) or none of that name. A failure of the statement: DbError.
int tamanhoColuna(DbConnection &conexao, const QString &tabelaColuna);
} // namespace db
