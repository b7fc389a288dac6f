#pragma once

#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <optional>

class TDataModule1R;
struct ResultadoBanco;

namespace db
{
class DbConnection;
}
namespace janelas
{
class Banco;
class Leituras;
} // namespace janelas

// The reads of the finance reports (takings by day, stock movement at cost, statement by chart range).
namespace finance::relatorios
{
// Takings by day: the customers' coupons per key (store, day yymmdd, terminal) of the period, whose bounds carry
// the store's two digits before the date.
struct ClientesPdv
{
    QString chave;
    int quantidade = 0;
};
QList<ClientesPdv> clientesPorPdv(db::DbConnection &conexao, const QString &ini, const QString &fim);
// One operator closing of a terminal and day (yymmdd), in day, terminal and closing order.
struct FechamentoPdv
{
    QString pdv, dia;
    Money valor, dinheiro, diferenca;
};
QList<FechamentoPdv> fechamentos(db::DbConnection &conexao, int loja, const QString &ini, const QString &fim);

// Stock movement at cost: the store's snapshot of a day (yymmdd) at unit and average cost, of every item or only
// of those with a negative or a positive stock.
enum class Itens
{
    Todos,
    Negativos,
    Positivos
};
struct CustoEstoque
{
    Money custo, medio;
};
CustoEstoque estoqueDoDia(db::DbConnection &conexao, const QString &dia, int loja, Itens itens = Itens::Todos);
// The received notes' total of the period; the store as the notes keep it (two digits).
Money entradas(db::DbConnection &conexao, const QString &ini, const QString &fim, const QString &loja);
struct SaidasEstoque
{
    Money vendas, custo, medio;
};
SaidasEstoque saidas(db::DbConnection &conexao, const QString &ini, const QString &fim, int loja);
// The store's end-of-day runs of the period opened on the report module's query; false when there is none.
bool abreFimDia(TDataModule1R &relatorio, const QString &ini, const QString &fim, int loja);

// Statement movements by chart range: an expense or revenue range, the period (yymmdd) and a store (none: all).
struct FaixaPlano
{
    bool receitas = false;
    QString primeira, ultima, ini, fim;
    std::optional<int> loja;
};
// The description of a category of the chart; none when it is not registered.
std::optional<QString> descricaoCategoria(db::DbConnection &conexao, bool receitas, const QString &id);
int contaMovimentos(db::DbConnection &conexao, const FaixaPlano &faixa);
// The range's movements opened on the report module's query, by category and date.
void abreMovimentos(TDataModule1R &relatorio, const FaixaPlano &faixa);

// Cash flow and sales against expenses: one sum per day of the period (yymmdd).
enum class SomaDia
{
    Vendas,
    Devolucoes,       // customers' returns (notes of type d) by issue
    ParcelasDiversas, // instalments of the other-expense notes by due date
    ParcelasCompras,  // instalments of the goods notes by due date
    Recebimentos,     // receivable instalments by due date
    ComprasRecebidas, // notes by receipt
    NotasDiversas,    // every note by issue
    ParcelasPagas,    // paid instalments by payment
    VendasNFe,        // sales notes by issue
    Transferencias    // transfer notes by issue
};
struct ValorDia
{
    QString dia; // yymmdd
    Money valor;
};
// Read on the central module's shared query as its steps read it (a failed statement waits before it answers);
// a failure throws db::DbError with the database's text.
QList<ValorDia> somasPorDia(janelas::Banco &banco, janelas::Leituras &leituras, SomaDia soma, const QString &ini,
                            const QString &fim);
} // namespace finance::relatorios
