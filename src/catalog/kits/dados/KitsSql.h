#pragma once

#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace db
{
class DbConnection;
}

namespace kits
{
// One item line as the table editor writes it into Composto.
struct ItemComposto
{
    qint64 base = 0;
    qint64 item = 0;
    Money qtde;
    QString nivel;
    int tipo = 0;
    Money venda;
};

class KitsSql
{
public:
    explicit KitsSql(db::DbConnection &conexao);

    // The item look-up record: the 11 columns as texts, in the order of the look-up text; nullopt without a row.
    std::optional<QStringList> produto(qint64 id);
    // Id and description of a product; nullopt without a row.
    std::optional<QStringList> idDescricao(qint64 id);
    // Whether `base` lies anywhere inside the composition of `item` (cycles in stored rows end the walk).
    bool alcanca(qint64 item, qint64 base);
    // The item's cost in store 01 refreshed and the item inserted, both or neither.
    void incluiItem(const ItemComposto &i, Money custo);
    qint64 excluiItem(qint64 base, qint64 item);

private:
    db::DbQuery m_q;
};
} // namespace kits
