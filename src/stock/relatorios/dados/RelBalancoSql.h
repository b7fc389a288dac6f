#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace db
{
class DbConnection;
class DbQuery;
} // namespace db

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
// Opens one print's statement on `q` (the report module's query) for store `loja`; the range cat1 .. cat2 only
// in range order.
void abre(db::DbQuery &q, Relatorio r, Ordem o, int limite, int loja, const QString &cat1, const QString &cat2);

// The collector file's products (stock-controlled; of `categoria` only when given): id, barcode (14 characters,
// empty when none) and description, one row per barcode, by description.
QList<QStringList> produtosColetor(db::DbConnection &conexao, const std::optional<QString> &categoria);
} // namespace relbalanco
