#pragma once

#include "catalog/padroniza/CondicoesBusca.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace db
{
class DbConnection;
}

// Reads of the advanced search. A failure raises db::DbError.
namespace busca::dados
{
// The selection shown before the table's columns are known.
extern const QString InicioSelecao;

struct Coluna
{
    QString nome;
    QString tipo; // information_schema's data_type
};

// The columns of a table of the public schema (named in any case), in the server's order.
QList<Coluna> colunas(db::DbConnection &conexao, const QString &tabela);
// Every column of the table, quoted, from the table named in lower case.
QString selecao(const QStringList &colunas, const QString &tabela);
// The product rows of a finished selection (its values bound by name), at most `limite` (the statement limited), each
// handed to `linha` with the product columns the list shows, in their order; the rows handed before a failure stay
// handed.
void produtos(db::DbConnection &conexao, const QString &sql, const Valores &valores, int limite,
              const std::function<void(const QStringList &)> &linha);
} // namespace busca::dados
