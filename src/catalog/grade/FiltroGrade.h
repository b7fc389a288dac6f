#pragma once

#include "core/frm_InfPesquisa.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>
#include <utility>

// The product grid's statements and its filter: which columns can be filtered, how a condition typed in the
// argument dialog becomes statement text. Column names, aliases and operators come only from the fixed lists
// below; every typed value is a bound parameter.
namespace janelas
{
class Banco;
}

namespace db
{
class DbConnection;
}

namespace catalog::grade
{
// One row of the filter table: result column, caption, type code, table alias (empty: none).
struct LinhaFiltro
{
    QString coluna;
    QString titulo;
    QString codigo;
    QString alias;
};

// The 32 filterable columns, in the grid's column order (markup and id_cbsibs are not among them).
const QList<LinhaFiltro> &tabelaFiltro();
// Row of the filter table whose column is exactly `coluna`; -1 when none.
int buscaMatriz(const QString &coluna);

// A type code read: "N" with integer digits and decimals ("N052": 5 and 2); "C" and "A" with the maximum length
// in `inteiros` ("C030": 30). Only digits count; none count as 0.
struct TipoFiltro
{
    QString tipo;
    int inteiros = 0;
    int decimais = 0;
};
TipoFiltro tipoDoCodigo(const QString &codigo);

// The six operators of the argument dialog.
bool operadorValido(const QString &operador);

// The select list with its joins (no condition, order or limit), and the default list: the 50 active products
// with the highest ids.
extern const QString SqlGrade;
extern const QString SqlPadrao;
// A reference that forbids a deletion, by the grid's command: "VE" (sales), "NF" (a note's items) or "CD"
// (a supplier's codes), read on the central module's shared query: none without a row; with one, for "NF" the
// note number, an empty text for the others.
std::optional<QString> primeiraReferencia(janelas::Banco &banco, const QString &comando, qint64 id);
// The product row an alteration opens from, read on `conexao`: false when there is none.
bool produtoParaAlteracao(db::DbConnection &conexao, qint64 id);
inline constexpr int LinhasPadrao = 50;
inline constexpr int LinhasPesquisa = 4000;

using Binds = QList<std::pair<QString, QVariant>>;

// A filtered statement: the text and its bound values (":f1", ":f2", ... in condition order).
struct Consulta
{
    QString sql = {};
    Binds binds = {};
};

// Conditions joined with AND; a condition whose column is not in the filter table or whose operator is not one of
// the six is left out. A filtered list carries no condition on `ativo`: inactive products are listed too.
Consulta consultaFiltrada(const QList<CondicaoPesquisa> &condicoes);
// The default list (SqlPadrao).
Consulta consultaPadrao();

class ModeloGrade;
// Opens the grid's connection (the central module's second) when it is closed; throws db::DbError.
void abreConexao(db::DbConnection &conexao);
// The statement's rows into the grid's model, read on a query of its own; throws db::DbError.
void leGrade(db::DbConnection &conexao, const Consulta &consulta, ModeloGrade &modelo);

// The condition box's text: "caption op "value" " per condition, from the second on preceded by "& ".
QString textoCondicoes(const QList<CondicaoPesquisa> &condicoes);
} // namespace catalog::grade
