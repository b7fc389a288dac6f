#pragma once

namespace db
{
class DbQuery;
}

// The chart listings' statements, set on the query the report reads.
namespace finance::dre
{
// Every expense (revenue) category with its four accounts, in code order, at most `limite` rows.
void listagemDespesas(db::DbQuery &q, int limite);
void listagemReceitas(db::DbQuery &q, int limite);
} // namespace finance::dre
