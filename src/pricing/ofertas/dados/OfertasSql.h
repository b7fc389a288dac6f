#pragma once

#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <optional>

// Statements of the offer windows, on a query of their own.
namespace ofertas
{
// The product typed in the entry panel, with its price and cost in one store.
struct ProdutoOferta
{
    qint64 id = 0;
    QString ean;
    QString descricao;
    QString familia;
    QString grupoFamilia; // "1" = the product belongs to a family
    Money venda;
    Money custo;          // custimpo, or custunit when custimpo is not above 0
};

struct MembroFamilia
{
    qint64 id = 0;
    QString descricao;
    bool temDescricao = false;
    Money venda;
    QString loja;
    QString ean;
};

// An item of another offer of the product whose period meets the new one.
struct OfertaAtiva
{
    QString descricao;
    QString inicio; // yymmdd
    QString fim;
    Money promocao;
    Money retorno;
};

struct ResumoOferta
{
    int id = 0;
    QString descricao;
    QString inicio; // yymmdd
    QString fim;
    int tipo = 0;
};

struct ItemGrade
{
    QString item;
    QString produto;
    QString ean;
    QString descricao;
    Money promocao;
    Money retorno;
};

// The header values every offer function takes.
struct Cabecalho
{
    QString descricao;
    QString inicio; // yymmdd
    QString fim;
    int tipo = 0;
    QString loja;   // two digits, "00" every store
    int usuario = 0;
};

class OfertasSql
{
public:
    explicit OfertasSql(db::DbConnection &conexao);

    // A 14-digit barcode, or a product id; loja is the store whose price and cost are read.
    std::optional<ProdutoOferta> produtoPorEan(const QString &ean, int loja);
    std::optional<ProdutoOferta> produtoPorId(qint64 id, int loja);
    QList<MembroFamilia> familia(const QString &chave, int loja);
    // Every item of the product whose period overlaps [inicio, fim]; for a store other than "00" only the items
    // of that store and of every store.
    QList<OfertaAtiva> ativas(qint64 produto, const QString &inicio, const QString &fim, const QString &loja);
    // The latest offers of a store and of every store, newest first.
    QList<ResumoOferta> ofertas(const QString &loja, int limite);
    // An offer's items, one row per product.
    QList<ItemGrade> itens(int oferta);

    db::FunctionAnswer inclui(const Cabecalho &c, const QString &listap);
    db::FunctionAnswer acrescenta(const Cabecalho &c, int oferta, const QString &listap);
    db::FunctionAnswer exclui(const QString &item);

private:
    std::optional<ProdutoOferta> produto(const QString &sql, const QVariant &valor, int loja);
    db::DbQuery m_q;
    db::DbConnection &m_conexao;
};
} // namespace ofertas
