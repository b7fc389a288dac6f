#pragma once

#include <QString>
#include <QStringList>

namespace db
{
class DbConnection;
}

// Statements of the count sheets and count reports. Every value is bound; the orders come from a fixed list.
namespace relbalanco
{
enum class Ordem
{
    Descricao,  // product description
    Categorias, // category code
    Intervalo   // category range, in category order
};

enum class Relatorio
{
    Digitacao,     // count sheets: stock and barcodes
    InvData,       // counted products with date, time and type of the count
    InvProd        // counted products, quantity only
};

// Fourth-level categories in code order as "code - description".
QStringList categorias(db::DbConnection &conexao);
// The statement of one print; binds :loja, :cat1 and :cat2 (range order) and :limite when `limite` is above 0.
QString consulta(Relatorio r, Ordem o, int limite);
// The line field: its number, 0 (every row) when empty.
int linhas(const QString &campo);
// The category code of a list entry: the text before its first "-", trimmed.
QString codigoCategoria(const QString &entrada);
// The code with its dots removed, as a number.
qint64 numeroCategoria(const QString &codigo);
// The store name of an entry "NN-NAME | ...": after the code and hyphen, before the " |".
QString nomeLoja(const QString &entrada);
} // namespace relbalanco
