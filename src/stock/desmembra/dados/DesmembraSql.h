#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace desmembra
{
// The items of the base products ("Reclassificacao").
class DesmembraSql
{
public:
    explicit DesmembraSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // Every base with items: id, description, sorted by id.
    QList<QStringList> bases();
    // A base's items: id_reclass, id_item, descricao, participacao, markup, indice_custo (decimal comma, no trailing
    // zeros), by id_reclass.
    QList<QStringList> itens(qint64 base);
    qint64 excluiItem(qint64 idReclass);
    qint64 excluiBase(qint64 base);
    std::optional<QString> produto(qint64 id);
    bool temItens(qint64 base);
    bool temPar(qint64 base, qint64 item);
    // ins_desagrega_001's answer.
    QString grava(const QString &tripa);

private:
    db::DbQuery m_q;
};

// The statements on the central module's first connection, as the caller hands it.
DesmembraSql dados(db::DbConnection &conexao);
} // namespace desmembra
