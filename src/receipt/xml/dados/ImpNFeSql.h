#pragma once

#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The statements of the XML receipt: supplier, duplicate note, store CNPJ, the supplier's automatic registration,
// and the item match through a temporary table of the connection. Every value is bound; the temporary table's name
// is built only from the workstation's 12 hex digits.
namespace receipt::xml
{
struct FornecedorXml
{
    QString estado, inscricao, despesa, prazos;
};

// The row of an automatic registration, already cut to the columns' sizes.
struct FornecedorNovo
{
    QString idCnpj, inscricao, razao, fantasia, endereco, numero, complemento, bairro, cidade, estado, cep, codUf,
        codMun, fones, tipoId;
    QDate data;
    int crt = 1;
};

struct ItemTmp
{
    QString codfor, eantrib, cnpj, lj, sequencia;
};

// One row of the match, as the match list keeps it.
struct LinhaCasamento
{
    QString codigo, venda, custunit, ncm, cfop, cstPisCofins, icms, cst, redbc, fecp, credIcms, descricao, vv, zz,
        codfor, sequencia, qtdcaixa, ativo, custoper;
};

// An order as the divergence check compares it: the supplier of its first row and its items by item, each as
// product, units per box and unit cost (decimal texts, empty when null) and item id.
struct PedidoXml
{
    QString cnpjFornecedor, razao;
    QList<QStringList> itens;
};

class ImpNFeSql
{
public:
    explicit ImpNFeSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // "Tmp_" + the 12 hex digits + "01"; any other address gives twelve zeros.
    static QString nomeTabela(const QString &mac);

    std::optional<FornecedorXml> fornecedor(const QString &cnpj);
    // The rows written: 1, or 0 when the key is registered already (by another workstation importing a note of
    // the same new partner at the same time, whose registration stands).
    qint64 insereFornecedor(const FornecedorNovo &f);
    // The typing date (yymmdd) of a recorded note.
    std::optional<QString> nota(const QString &idNf);
    // The store's CNPJ as registered; empty when the store has no row.
    QString cnpjLoja(int loja);

    void apagaTabela(const QString &nome);
    void criaTabela(const QString &nome);
    void insereItens(const QString &nome, const QList<ItemTmp> &itens);
    QList<LinhaCasamento> casamento(const QString &nome, bool eanPrimeiro);

    // The order's items of the store opened on this unit's query, then read (the query closed after, also when
    // the read fails).
    void abreItensPedido(const QString &pedido, int loja);
    void leItensPedido(PedidoXml &pedido);

private:
    db::DbQuery m_q;
};
} // namespace receipt::xml
