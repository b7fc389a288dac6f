#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace db
{
class DbConnection;
}

namespace catalog::visao
{
// The few statements the product views run beside the whole-product read.
class VisaoSql
{
public:
    explicit VisaoSql(db::DbConnection &conexao);

    // CBS/IBS rates of an id: CST, class, CBS %, CBS reduction %, IS %; nullopt without a row.
    std::optional<QStringList> cbs(qint64 id);
    // Products of a family key: id, description, family-group flag; in the table's order of ids.
    QList<QStringList> familia(const QString &chave);

private:
    db::DbQuery m_q;
};
} // namespace catalog::visao
