#pragma once

#include "platform/db/DbQuery.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class TDataModule1R;

namespace db
{
class DbConnection;
}

namespace catalog::visao
{
// The choices of the product register report.
struct FiltroProdCad
{
    QString descInicial, descFinal; // description range, applied when both have more than 2 characters
    int estoque = 0;                // 0 all, 1 zero, 2 negative, 3 positive
    int margem = 0;                 // 1: unit cost not below the sale price
    int semVenda = 0;               // 1: no sale or purchase for 180 days, 2: for 13 months
};
// The cut-off date of the "no movement" choice: 180 days before `hoje` for choice 1, 395 otherwise.
QDate corteProdCad(int semVenda, const QDate &hoje);
// The statement: conditions in a fixed order, every value bound (:ini, :fim, :corte).
QString sqlProdCad(const FiltroProdCad &f);
// Opens the report's rows on the report module's shared query.
void abreProdCad(TDataModule1R &relatorios, const FiltroProdCad &f, const QDate &corte);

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
