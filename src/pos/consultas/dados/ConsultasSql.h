#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace db
{
class DbConnection;
}

// Reads of the point-of-sale enquiries. A failure raises db::DbError.
namespace pos::consultas
{
// A product with its barcodes: the description, the first barcode read and every one of them trimmed.
struct ProdutoEans
{
    QString descricao;
    QString ean;
    QStringList eans;
};

// The product `id` and its barcodes; none when there is no such product.
std::optional<ProdutoEans> produtoComEans(db::DbConnection &conexao, qlonglong id);
} // namespace pos::consultas
