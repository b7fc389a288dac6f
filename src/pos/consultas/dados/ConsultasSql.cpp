/*
 * Reads one product and its barcodes in a single query; the left join still returns a row for a
 * product without barcodes.
 */
#include "pos/consultas/dados/ConsultasSql.h"

#include "platform/db/DbQuery.h"

namespace pos::consultas
{
namespace
{
const QString SqlProduto = QStringLiteral("SELECT id_produto, descricao, ean FROM produtos LEFT JOIN ean ON "
                                          "(id_produto = id_prod) WHERE id_produto = :id");
} // namespace

std::optional<ProdutoEans> produtoComEans(db::DbConnection &conexao, qlonglong id)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlProduto);
    q.ParamByName(QStringLiteral("id")).setAsInteger(id);
    q.Open();
    if (q.Eof())
        return std::nullopt;
    ProdutoEans p{
        q.FieldByName(QStringLiteral("descricao")).AsString(), q.FieldByName(QStringLiteral("ean")).AsString(), {}};
    // Starts on the row already used for descricao and ean, so the first barcode is in eans as
    // well.
    for (; !q.Eof(); q.Next())
        p.eans << q.FieldByName(QStringLiteral("ean")).AsString().trimmed();
    return p;
}
} // namespace pos::consultas
