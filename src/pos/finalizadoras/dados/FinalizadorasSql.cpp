#include "pos/finalizadoras/dados/FinalizadorasSql.h"

#include "platform/db/DbQuery.h"

namespace pos::finalizadoras
{
namespace
{
const QString SqlLista = QStringLiteral(
    "SELECT id_finalizadora, codigo_final, descricao, tipo, p_troco, e_contra_v, e_complemento FROM finalizadoras");
}

QList<QStringList> lista(db::DbConnection &conexao)
{
    db::DbQuery q(&conexao);
    q.Open(SqlLista);
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next())
    {
        QStringList l;
        for (int c = 0; c < 7; ++c)
            l << q.Fields(c).AsString();
        linhas << l;
    }
    return linhas;
}
} // namespace pos::finalizadoras
