/*
 * Reads a column's declared character length from information_schema, with both names bound as
 * parameters.
 */
#include "platform/db/TamanhoColuna.h"

#include "platform/db/DbQuery.h"

namespace db
{
int tamanhoColuna(DbConnection &conexao, const QString &tabelaColuna)
{
    DbQuery q(&conexao);
    q.setSql(QStringLiteral("SELECT coalesce(max(character_maximum_length), 0) FROM information_schema.columns "
                            "WHERE table_schema = 'public' AND table_name = :tabela AND column_name = :coluna"));
    // Split at the first dot; without one the column name is empty, no row matches and coalesce
    // turns the null max into 0.
    q.ParamByName(QStringLiteral("tabela")).setAsString(tabelaColuna.section(u'.', 0, 0));
    q.ParamByName(QStringLiteral("coluna")).setAsString(tabelaColuna.section(u'.', 1));
    q.Open();
    const int n = q.Eof() ? 0 : int(q.Fields(0).AsInteger());
    q.Close();
    return n;
}
} // namespace db
