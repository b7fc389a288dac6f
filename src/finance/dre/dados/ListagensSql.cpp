/*
 * Prepares the expense and revenue listings on a query owned by the caller: the statement is
 * replaced and its row limit bound, but the query stays closed until the caller opens it.
 */
#include "finance/dre/dados/ListagensSql.h"

#include "platform/db/DbQuery.h"

namespace finance::dre
{
namespace
{
const QString SqlDespesas = QStringLiteral("SELECT id_despesa, desc_desp, prov_debito, prov_credito, efet_debito, "
                                           "efet_credito FROM despesas ORDER BY id_despesa LIMIT :LIM");
const QString SqlReceitas = QStringLiteral("SELECT id_receita, desc_rece, prov_debito, prov_credito, efet_debito, "
                                           "efet_credito FROM receitas ORDER BY id_receita LIMIT :LIM");

void listagem(db::DbQuery &q, const QString &sql, int limite)
{
    // The query may still be open on an earlier listing, so it is closed before its statement
    // changes.
    q.Close();
    q.setSql(sql);
    q.ParamByName(QStringLiteral("LIM")).setAsInteger(limite);
}
} // namespace

void listagemDespesas(db::DbQuery &q, int limite)
{
    listagem(q, SqlDespesas, limite);
}

void listagemReceitas(db::DbQuery &q, int limite)
{
    listagem(q, SqlReceitas, limite);
}
} // namespace finance::dre
