#pragma once

#include <QString>
#include <QStringList>

namespace db
{
class DbQuery;
}

// The ABC reports' statements over the period's sales :DTI .. :DTF, for a store :LOJ (0: all stores).
namespace abc::sql
{
// The curve per product by value (else by quantity), as lines; the limit :LIM cuts only the listing.
QStringList curva(bool porValor, int loja);
// The curve per product in category order; with `faixa`, the categories :CAT1 .. :CAT2 only, with quantities.
QString porSecao(int loja, bool faixa);
} // namespace abc::sql

// The customer reports over the identified customers' coupons of every store, sold ini .. fim (yymmdd).
namespace abc::clientes
{
// CLI005: each customer's total, largest first.
void abreClientes(db::DbQuery &q, const QString &ini, const QString &fim);
// CLI006: the thousand products the customers spent most on.
void abreProdutos(db::DbQuery &q, const QString &ini, const QString &fim);
// CLI007: every product bought by each customer, or by `cliente` (14 digits) only.
void abreClienteProdutos(db::DbQuery &q, const QString &ini, const QString &fim, const QString &cliente);
// The registry's row of the customer `id` (14 digits, padded forms compared).
void abreCliente(db::DbQuery &q, const QString &id);
} // namespace abc::clientes
