#pragma once

#include <QString>

namespace db
{
class DbConnection;
class DbQuery;
} // namespace db

// The closing reports' statements over the operator closings of the business dates d1 .. d2 (yymmdd), of one
// store when `loja` (two digits) is given.
namespace pos::relatorios::fechamento
{
enum class Relatorio
{
    Analitico,  // every tender of every closing
    Sintetico,  // one line per closing and terminal
    Modalidade, // the total per tender description
};

// `q` opened on the report's statement; a failure raises db::DbError.
void abre(db::DbQuery &q, Relatorio r, const QString &d1, const QString &d2, const QString &loja);
// Whether the report has a row; a failure raises db::DbError.
bool temMovimento(db::DbConnection &conexao, Relatorio r, const QString &d1, const QString &d2, const QString &loja);
} // namespace pos::relatorios::fechamento
