#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace db
{
class DbConnection;
}

namespace padroniza
{
// The error log's place of a failed reading.
extern const QString LocalLeitura;

// The five bulk standardisation windows.
enum class Padrao
{
    Nome,
    Marca,
    Gramatura,
    Complemento,
    Categoria
};

// How the product list is searched.
enum class Filtro
{
    Categoria,  // the masked category
    Fabricante, // the manufacturer's CNPJ
    Descricao   // a piece of the description
};

class PadronizaSql
{
public:
    explicit PadronizaSql(db::DbConnection &conexao);

    // Entries of the standard-value list ("description-id"; units "description-abbreviation-id").
    QStringList padroes(Padrao p);
    // Product rows in the window's grid columns (the selection cell empty).
    QList<QStringList> produtos(Padrao p, Filtro f, const QString &valor);
    // Calls the window's server function with the packed text.
    void grava(Padrao p, const QString &tripa);

    static QString funcao(Padrao p);

private:
    db::DbQuery m_q;
};
} // namespace padroniza
