#pragma once

#include <QString>

namespace db
{
class DbQuery;
}

namespace fiscal::relatorios
{
// A store's sales of a period (yymmdd), one row per product: the product's own ICMS rate (not a sum over its
// sales), the barcode of its first sale row; the limit :LIM (bound by the caller) counts products.
void vendasPorIcms(db::DbQuery &q, int loja, const QString &ini, const QString &fim);
} // namespace fiscal::relatorios
