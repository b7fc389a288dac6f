#pragma once

#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>

// The login's switch of offer prices into the stores' product rows.
namespace ofertas
{
enum class Troca
{
    Entrada, // the offer begins: promotional price, ini_real stamped
    Saida    // the offer ended: return price, fim_real stamped
};

struct ItemPendente
{
    int item = 0;
    QString produto; // empty when the product has no Produtos row
    QString ean;
    QString descricao;
    Money promocao;
    Money retorno;
    int oferta = 0;
    QString loja;
};

// Every item pending for the run, in item order (groups of type 6 never).
QList<ItemPendente> pendentes(db::DbConnection &conexao, Troca troca, const QString &hoje);

// Stamps the listed items that are still pending and writes the price of exactly those into their store's rows
// (every store's for "00"), in list order, all in one transaction: an item another login stamped meanwhile is
// left alone. Items without a product are skipped. Answers the number switched; passo names the step running
// ("AtuPromo" the stamping and the commit, "AltPreco" the prices), so a failure says which one it was.
int aplica(db::DbConnection &conexao, Troca troca, const QList<ItemPendente> &itens, const QString &hoje,
           const QString &hora, QString *passo = nullptr);
} // namespace ofertas
