#pragma once

#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <optional>

namespace db
{
class DbConnection;
}

// Agreements and their items (convenios, conveniositens) and the products they name. Every value is bound.
namespace convenios
{
struct Produto
{
    QString id, descricao;
    Money venda;
    QString familia, grupoFamilia;
};

struct Item
{
    QString convenio, produto, descricao;
    Money venda, promo;
    QString qtdMaxima;
};

struct Convenio
{
    QString id, descricao, inicio, fim; // dates "yymmdd" or empty
};

class ConveniosSql
{
public:
    explicit ConveniosSql(db::DbConnection &conexao) : m_c(conexao) {}

    std::optional<Produto> produto(qint64 id);
    QList<Produto> familia(const QString &familia); // the products flagged as members, by id
    bool itemExiste(int convenio, qint64 produto);
    QList<Item> itens(int convenio);
    // New agreement dated today; answers its id.
    int insereConvenio(const QString &descricao, const QString &inicio, const QString &fim, const QString &hoje);
    // Writes the item through its (agreement, product) key: a stored one takes the new price and quantity. The
    // product is locked until the caller commits; one not registered raises its refusal (VQ001).
    void gravaItem(int convenio, qint64 produto, Money preco, int qtdMaxima);
    // The agreement (a new one dated today when `convenio` is 0) and its items, in one transaction: nothing is
    // kept unless all of them are. Answers the agreement's id.
    int gravaConvenio(int convenio, const Convenio &novo, const QString &hoje, const QList<Produto> &membros,
                      Money preco, int qtdMaxima);
    void excluiItem(int convenio, qint64 produto);
    void alteraValidade(int convenio, const QString &inicio, const QString &fim);
    // Customers naming the agreement in conv1..conv3.
    int clientesVinculados(int convenio);
    void excluiConvenio(int convenio); // items and agreement, in one transaction
    // Most recently written first for the list, by description for the look-up.
    QList<Convenio> lista(bool consulta, bool recarga);

private:
    db::DbConnection &m_c;
};
} // namespace convenios
