#pragma once

#include "core/frm_InfPesquisa.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

namespace db
{
class DbConnection;
class DbQuery;
} // namespace db

// The order grid's statements and its search: the searchable columns, and how the conditions typed in the argument
// dialog become statement text. Column names and operators come only from the fixed lists; every typed value is a
// bound parameter.
namespace purchasing::grade
{
// One searchable column: result column, caption, format code, the column as the statement names it.
struct ColunaPesquisa
{
    QString coluna;
    QString titulo;
    QString codigo;
    QString expressao;
};

// The 30 searchable columns (pMatriz_Pesquisa), in the list's column order.
const QList<ColunaPesquisa> &pMatriz_Pesquisa();
// Row whose column is exactly `coluna`; -1 when none.
int buscaPesquisa(const QString &coluna);

// The 31 columns with their tables (pSQL), and the default list: the 20 latest orders (pSqlFixo).
extern const QString pSQL;
extern const QString pSqlFixo;
inline constexpr int LinhasPadrao = 20;
inline constexpr int LinhasPesquisa = 30;

using Binds = QList<std::pair<QString, QVariant>>;
struct Consulta
{
    QString sql;
    Binds binds;
};

// The filtered list: conditions joined by " and ", a condition on an unknown column or with an operator not among
// the dialog's six left out; with no condition left, the default list.
Consulta consultaPedidos(const QList<CondicaoPesquisa> &condicoes);

// The list's rows, the first `colunas` columns of each as text, read on a query of its own over `conexao` (the
// central module's second connection, opened when closed). Throws db::DbError.
QList<QStringList> linhas(db::DbConnection &conexao, const Consulta &consulta, int colunas);
// An order's receipt date (dt_rec); none when there is no such order.
std::optional<QString> recebido(db::DbConnection &conexao, qint64 pedido);
// The order marked closed (dat_imp) on `dia` ("yymmdd").
void fecha(db::DbConnection &conn, const QString &pedido, const QString &dia);
} // namespace purchasing::grade
