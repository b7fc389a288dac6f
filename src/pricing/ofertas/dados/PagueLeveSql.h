#pragma once

#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <optional>

// Statements of the buy-X-take-Y windows, on a query of their own.
namespace pagueleve
{
struct Promocao
{
    int id = 0;
    QString inicio; // yymmdd
    QString fim;
    Money qtComp;
    Money qtLeva;
    Money perDesc;
    QString descricao;
    QString loja;   // two digits, "00" every store
};

struct ItemPromocao
{
    QString produto;
    QString ean;
    QString descricao;
    QString tipo;   // P, A or O
    QString item;   // id_promo_it
};

struct ProdutoEan
{
    QString produto;
    QString descricao;
};

class PagueLeveSql
{
public:
    explicit PagueLeveSql(db::DbConnection &conexao);

    // The latest promotions of every store, newest first.
    QList<Promocao> promocoes(int limite);
    std::optional<Promocao> promocao(int id, QList<ItemPromocao> &itens);
    std::optional<ProdutoEan> produto(const QString &ean);
    // espec_produto of the barcode's product; nullopt without a product.
    std::optional<QString> especProduto(const QString &ean);
    // The newest other promotion holding the barcode in a period that meets [inicio, fim], for the store ("00"
    // meets every store); 0 when none.
    int conflito(const QString &ean, const QString &inicio, const QString &fim, const QString &loja, int propria);

    db::FunctionAnswer inclui(const Promocao &p, int usuario, const QString &dia, const QString &hora,
                              const QString &tripa);
    // Answers "Ok " followed by the new item id.
    db::FunctionAnswer acrescenta(const Promocao &p, const ItemPromocao &i, const QString &dia, const QString &hora);
    bool altera(const QString &item, const QString &produto, const QString &tipo, const QString &dia,
                const QString &hora);
    bool exclui(const QString &item);

private:
    db::DbQuery m_q;
    db::DbConnection &m_conexao;
};
} // namespace pagueleve
