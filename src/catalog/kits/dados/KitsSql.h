#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace db
{
class DbConnection;
}
namespace janelas
{
class Alteracoes;
class Banco;
} // namespace janelas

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
    // The item's cost in store 01 refreshed and the item inserted, both or neither. A composite item's cost is
    // summed from its components' store rows as they stand when written, those rows locked by the same statement
    // (a note storing a new cost meanwhile is waited for, then read); any other item keeps its own cost. Base and
    // item are locked until stored; the answer is empty, or the refusal of a product not registered.
    QString incluiItem(const ItemComposto &i);
    qint64 excluiItem(qint64 base, qint64 item);

private:
    db::DbQuery m_q;
};

// The item's removal and its change-log row (`descricao`, under the base's code as shown), kept together or not at
// all; nada() when the item was no longer there.
ResultadoLog excluiItemComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, qint64 base, qint64 item,
                              const QString &codigo, const QString &descricao);
} // namespace kits
