#pragma once

#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace pedidos
{
// One row of the route statement: a route once per salesman link and helper link.
struct RegRota
{
    int idRota = 0;
    QString descricao, area, cpfVendedor, nomeVendedor, cpfAjudante, nomeAjudante;
};

// A product as the item entry shows it, with store 1's price and stock.
struct ProdutoPedido
{
    QString descricao, nomeProduto, marca, unidadeDesc, unidade, vendaFidel, pesoLiq, especProduto;
    std::optional<Money> venda, qtest, qtdCaixa;
};

// An item of an order as the order windows read it back.
struct ItemPedido
{
    qint64 idPedVendas = 0;
    QString idProduto, descricao, pesoLiq, vendaFidel;
    Money valorUnit, qtdRetirada, qtdVendida;
};

// The header values of a new order, as the creation function takes them (texts).
struct NovoPedido
{
    QString idRota, dataDoc, horaDoc, cpfVendedor, cpfConferente, nomeConf, cpfAjudante, nomeAjudante;
    Money total;
    QString veiculo, tripa;
};

// People, vehicle and total written by a window's header save.
struct Cabecalho
{
    QString cpfVendedor, cpfConferente, nomeConf, cpfAjudante, nomeAjudante, veiculo;
    Money total;
};

// What a write on an order answers.
enum class Escrita
{
    Feita,
    Bloqueado, // data_imp set meanwhile
    Conferido, // settled meanwhile
    SemLinha,  // the item or the store row the write needed is not there
};

// Route orders (pedidos_vendas, pedidos_venda_itens) and what their windows read of the neighbours. Every order
// moves store 1's stock.
class PedidosSql
{
public:
    explicit PedidosSql(db::DbConnection &conexao);

    // The 38 most recent orders: the 19 grid columns as the database's text (dates still inverted).
    QList<QStringList> grade();
    QList<RegRota> rotas();
    // Checkers (class 2): key and name; a null in either gives an empty pair.
    QList<QPair<QString, QString>> conferentes();
    // Salesmen (class 0) and checkers (class 2) of the orders report, in the database's order: key, name, class.
    QList<QStringList> pessoas();
    // Vehicles by model: "plate make model colour", empty when any part is null.
    QStringList veiculos();
    // nullopt when there is no such product.
    std::optional<ProdutoPedido> produto(qint64 id);
    // The creation function's answer text; throws on a database error.
    QString cria(const NovoPedido &p);
    QList<ItemPedido> itens(qint64 pedido);

    // An item and store 1's stock lowered by its quantity, in one transaction, while the order is not blocked.
    Escrita incluiItem(qint64 pedido, int rota, qint64 produto, Money valor, Money quantidade, qint64 &novo);
    // The item and store 1's stock raised by its stored quantity, in one transaction, while the order is not blocked.
    Escrita excluiItem(qint64 pedido, qint64 item);
    // The order, its items and their quantities back into store 1's stock, while it is not blocked.
    Escrita exclui(qint64 pedido);
    // Sets data_imp and hora_imp unless the order is blocked already.
    Escrita bloqueia(qint64 pedido, const QString &data, const QString &hora);
    // Alteration save, while the order is not blocked.
    Escrita gravaAlteracao(qint64 pedido, const Cabecalho &c);
    // Return save (the checker as the return checker), while the order is not settled.
    Escrita gravaRetorno(qint64 pedido, const Cabecalho &c);
    // Settlement with the checker and the vehicle, unless settled already.
    Escrita encerra(qint64 pedido, const QString &cpfConf, const QString &nomeConf, const QString &veiculo,
                    const QString &data, const QString &hora);

private:
    Escrita recusa(qint64 pedido);
    // The header's people, vehicle and total; false when the condition of `sql` left the order alone.
    bool atualiza(const QString &sql, qint64 pedido, const Cabecalho &c);
    db::DbConnection &m_conexao;
    db::DbQuery m_q;
};

// The manifests' and the orders report's statements, bound on the report module's query.
namespace relatorio
{
// 1 dispatch, 2 return.
void manifesto(db::DbQuery &q, int tipo, qint64 pedido);
// tipo 0 all, 1 pending, 2 settled; an empty key narrows nothing; faltas: only items with something left over.
void pedidos(db::DbQuery &q, const QString &dia, int tipo, const QString &vendedor, const QString &conferente,
             bool faltas);
} // namespace relatorio
} // namespace pedidos
