#pragma once

#include "core/ResultadoBanco.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <optional>

class TDataModule1R;

namespace orcamentos
{
// One row of a loaded quotation: the header repeated on every item (item columns empty without items).
struct LinhaOrcamento
{
    int idOrca = 0;
    int idLoja = 0;
    QString cnpjCli;
    QString razaoSocial;
    QString dataOrca;
    Money vlTotal;
    QString idItem; // empty for a quotation without items
    QString idProd;
    QString descricao;
    Money venda;
    Money qtde;
};

struct Item
{
    qint64 idProd = 0;
    Money venda;
    Money qtde;
};

struct Cabecalho
{
    int idLoja = 0;
    QString cnpjCli;
    QString dataOrca; // yymmdd
    Money vlTotal;
    QString datLimite; // yymmdd
};

struct ProdutoOrcado
{
    QString descricao;
    QString venda; // the store's price as the database's text; empty without a store row
};

// What a write stored: the new row's id, or why nothing was (a customer or product not registered).
struct Gravacao
{
    int id = 0;
    QString recusa;
};

// A row of the quotation search: id, store, customer, name, date (yymmdd), total as the database's text.
struct Achado
{
    QString idOrca, idLoja, cnpjCli, razaoSocial, dataOrca, vlTotal;
};

// The quotations (orca, orca_itens) and what their windows read beside them.
class OrcamentosSql
{
public:
    explicit OrcamentosSql(db::DbConnection &conexao);

    std::optional<QString> cliente(const QString &cnpj14); // razaosocial
    std::optional<ProdutoOrcado> produto(qint64 id, int loja);
    QList<LinhaOrcamento> carrega(int idOrca);
    // Header and items in one transaction, the customer and products locked: the new quotation's id.
    // nosItens, when given, tells whether a failure came after the header was written (the items or the commit)
    Gravacao grava(const Cabecalho &c, const QList<Item> &itens, bool *nosItens = nullptr);
    // Items and header in one transaction; false when the quotation was already gone.
    bool exclui(int idOrca);
    // The new item's id, its product locked; inside the caller's transaction.
    Gravacao insereItem(int idOrca, int loja, const Item &item);
    bool excluiItem(int idItem);
    // Stores the total of the stored items, the quotation's row held; inside the caller's transaction.
    void recalculaTotal(int idOrca);
    // The three above as the alteration window saves them, each with the quotation's new total in one
    // transaction: an item refused (its product gone) changes nothing.
    // noTotal, when given, tells whether a failure came at the new total (or the commit) rather than at the item
    Gravacao incluiItem(int idOrca, int loja, const Item &item, bool *noTotal = nullptr);
    void retiraItem(int idOrca, int idItem, bool *noTotal = nullptr);
    void gravaTotal(int idOrca);
    // Quotations from `ini` to `fim` (yymmdd; an empty start sets no lower bound), of one customer when given.
    QList<Achado> busca(const QString &ini, const QString &fim, const QString &cnpj);
    // "cnpj" and "razao_soc" of a store; nullopt when it has no row.
    std::optional<std::pair<QString, QString>> loja(int idLoja);

private:
    db::DbConnection &m_conexao;
    db::DbQuery m_q;
};

// The print's rows opened on the report module's shared query.
void abreImpressao(TDataModule1R &relatorios, int idOrca);
} // namespace orcamentos
