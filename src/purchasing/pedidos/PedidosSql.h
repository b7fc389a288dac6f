#pragma once

#include "core/ResultadoBanco.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace db
{
class DbConnection;
class DbQuery;
} // namespace db

class TDataModule1R;

namespace purchasing
{
// A buyer as the new order checks him: the password in its stored form (senhausuario).
struct CompradorSenha
{
    QString id, nome, senha, limite;
};
struct FornecedorPedido
{
    QString cnpj, razao, endereco, estado, tipoId, crt;
};
// A product of a product line in one store, as the line preparation reads it.
struct ProdutoDaLinha
{
    QString loja, produto, descricao, unidade, qtdCaixa, estoque, ultCompra, ultVenda, venda, custo;
};
struct VendaDaLinha
{
    QString loja, produto, total;
};

// One stored line of an order with its header; store, stock and dates empty when the product has no row in the
// line's store.
struct LinhaLida
{
    // header
    QString pedido, comprador, cnpj, limite, prazo, total, obs1, obs2, datImp, diasEstat, tipoVenc, parcelas;
    QStringList prazos; // pr1..pr7
    QString tipoSugest, diasGiro, tipoEntrega, crt, loja, cifFob, frete;
    QString nomeComprador, razao, endereco, estado;
    // line
    QString idLoja, produto, caixas, unidades, custo, diasEstoq, fator, media, idItens, descricao;
    QString estoque, ultCompra, ultVenda;
    // receipt
    QString icms, recUnid, recVl, icmsRec;
};

// What the new order and the alteration both send: the terms, the lines (texts as packed) and the day, time and
// user of the typing or of the alteration.
struct TermosPedido
{
    QString tipoVenc, parcelas;
    QStringList prazos; // seven
    QString limite, prazoEntrega, tipoEntrega, diasGiro, tipoSugest, diasEstat, total, dia, hora, usuario, obs1, obs2,
        tripa;
    int linhas = 0;
    int cifFob = 0;
    QString frete;
};
struct NovoPedido
{
    TermosPedido termos;
    QString comprador, fornecedor, crt, datImp, loja;
};
struct PedidoAlterado
{
    TermosPedido termos;
    qint64 pedido = 0;
};

// The purchase-order windows' statements, every value bound.
class PedidosSql
{
public:
    explicit PedidosSql(db::DbConnection &conn) : m_conn(conn) {}

    QList<CompradorSenha> compradores();
    // A buyer's old password form replaced by the new one, only while the old one is still there: a change made
    // meanwhile is not overwritten.
    void refazSenhaComprador(const QString &id, const QString &nova, const QString &antiga);
    std::optional<FornecedorPedido> fornecedor(const QString &cnpj);
    // The line's products with their store rows; one store only when loja > 0.
    QList<ProdutoDaLinha> produtosDaLinha(qint64 linha, int loja);
    // Units sold per store and product of the line between two inverted dates; every store when loja is 0.
    QList<VendaDaLinha> vendasDaLinha(qint64 linha, const QString &inicio, const QString &fim, int loja);
    // The new order's number; "0" when nothing was stored.
    QString inclui(const NovoPedido &p);
    // The server's answer: "Ok" when rewritten.
    QString altera(const PedidoAlterado &p);
    QString exclui(qint64 pedido);
    // The order's lines by description, then store; a line without its product's store row is read all the same.
    QList<LinhaLida> lePedido(qint64 pedido);
    // Deletes one stored line of an open order and stores the order's new total, in one transaction, the order's
    // row held meanwhile. Answers nothing when done, an empty text when the line is gone, or why the order may no
    // longer change (received or closed meanwhile on another workstation).
    // noTotal, when given, tells whether a failure came after the line was deleted (the total or the commit)
    std::optional<QString> removeLinha(qint64 pedido, qint64 idItens, const QString &total, bool *noTotal = nullptr);
    // The invoice that answered the order: "cnpj razão Nf N. número", empty when none.
    QString notaRecebida(qint64 pedido);
    // Opens the print rows of the order on the report module's query (the template's dataset).
    static void abreImpressao(TDataModule1R &relatorio, qint64 pedido, bool porLoja);

private:
    db::DbConnection &m_conn;
};
} // namespace purchasing
