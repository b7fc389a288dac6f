#pragma once

#include <QString>

namespace db
{
class DbConnection;
class DbQuery;
} // namespace db

// FIS001's statements: a store's purchases (note items received) and sales of a period (yymmdd).
namespace fiscal::relatorios::compvend
{
enum class Grupo
{
    EntradasIcms,   // purchases by CFOP and CST
    SaidasIcms,     // sales by CFOP, CST and rate, with each sale's ICMS
    PisEntradas,    // purchases by PIS CST
    CofinsEntradas, // purchases by COFINS CST
    PisCofinsSaidas // sales by PIS/COFINS CST
};

// The store's tax regime as registered, trimmed; empty for an unknown store. A failure raises db::DbError.
QString regime(db::DbConnection &conexao, int loja);
// `q` opened on the group's rows; a failure raises db::DbError.
void abreGrupo(db::DbQuery &q, Grupo g, const QString &ini, const QString &fim, const QString &loja);
} // namespace fiscal::relatorios::compvend
