#pragma once

#include "platform/db/DbQuery.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace db
{
class DbConnection;
}
class TDataModule1R;

namespace transferencia
{
struct Destino
{
    QString id, despesa, descricao;
    // The list entry: id, " - ", expense code, " - ", description.
    QString entrada() const;
};

struct ProdutoTransf
{
    QString id, descricao, ean, perfil;
};

// What the save hands to the server function; every value is text.
struct NovaTransferencia
{
    QString idDestino, descDestino, usuario, data, hora, lojaOrigem, linhas;
};

// The transfer windows' statements, on a query of their own.
class TransferenciasSql
{
public:
    explicit TransferenciasSql(db::DbConnection &conexao);

    QList<Destino> destinos();
    // Expense code and description; nullopt without a row.
    std::optional<QStringList> despesa(const QString &codigo);
    // The product with one of its barcodes; nullopt without a row.
    std::optional<ProdutoTransf> produto(qint64 id);
    // Stores the transfer; answers the function's text.
    QString grava(const NovaTransferencia &t);

private:
    db::DbConnection &m_conexao;
    db::DbQuery m_q;
};

// The listing's statements, set with their values on the report module's query.
namespace listagem
{
// Headers of a period ("yymmdd"), of one store or of all ("00").
void cabecalhos(db::DbQuery &q, const QString &ini, const QString &fim, const QString &loja);
// The one header of a transfer.
void cabecalho(db::DbQuery &q, qint64 id);

// The print and export rows.
enum class Escolha
{
    PorDestino,       // every transfer of one destination in the period
    UmPorDestino,     // one transfer, destination order
    UmPorDestinoSemOrdem,
    UmPorProduto,     // one transfer, product order
    TodosPorDestino,
    TodosPorProduto
};
void linhas(db::DbQuery &q, Escolha e, const QString &loja, const QString &ini, const QString &fim, qint64 id,
            const QString &destino);

// The same opened on the report module's query (the template's dataset), which the window reads and the report
// prints from.
db::DbQuery &abreCabecalhos(TDataModule1R &relatorio, const QString &ini, const QString &fim, const QString &loja);
db::DbQuery &abreCabecalho(TDataModule1R &relatorio, qint64 id);
void abreLinhas(TDataModule1R &relatorio, Escolha e, const QString &loja, const QString &ini, const QString &fim,
                qint64 id, const QString &destino);
} // namespace listagem
} // namespace transferencia
