#pragma once

#include "platform/db/DbQuery.h"

#include <QString>
#include <QStringList>
#include <optional>

// Statements of the price reports; each one is set on the query the report reads, its values bound.
namespace relprecos
{
// Every store's price changes of a period (yymmdd), of one product when `produto` holds its id.
void alteracoes(db::DbQuery &q, const QString &inicio, const QString &fim, const QString &produto);
// The store's products whose last price change lies in the period, latest first.
void ultimasAlteracoes(db::DbQuery &q, const QString &inicio, const QString &fim, int loja, int limite);
// Every store's price changes of a period by category, latest first in each.
void alteracoesPorSecao(db::DbQuery &q, const QString &inicio, const QString &fim, int limite);
// The store's priced products by description.
void produtosPrecos(db::DbQuery &q, int loja, int limite);
// The product of the report's filter: id, description, family, family flag.
void produto(db::DbQuery &q, qint64 id);
// The store's CNPJ; none when there is no such store.
std::optional<QString> cnpjLoja(db::DbConnection &conexao, int loja);

// A typed row limit: 0, nothing or no number stands for every row (50000).
int limite(const QString &texto);

// The seven values a row of the last-changes report hands to its template: id, description, price, change date
// (yymmdd), unit cost, family ("SIM"/"NÃO") and ABC class ("---" when empty).
QStringList registroUltimaAlteracao(db::DbQuery &q);
// The value of element1 ... element7 of such a row; null for any other name.
QVariant elemento(const QStringList &registro, const QString &nome);
} // namespace relprecos
