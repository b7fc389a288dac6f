#pragma once

#include "platform/db/DbQuery.h"

#include <QString>
#include <optional>

// A store's NF-e series and the number its next note follows (the seed row of nfe_lojas). Every value is bound.
namespace gestao
{
class SeriesSql
{
public:
    explicit SeriesSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // The store's CNPJ; none when there is no such store.
    std::optional<QString> cnpjLoja(int loja);

    // The number of a note of the store's series after `nota`; none when there is none.
    std::optional<QString> notaPosterior(const QString &loja, const QString &serie, const QString &nota);
    // The store's series and the seed row, both or neither; the seed's date and time as given. `serieGravada`, when
    // given, turns true once the series statement ran, so a failure tells which of the two failed.
    void fixa(const QString &loja, const QString &serie, const QString &nota, const QString &cnpj, const QString &data,
              const QString &hora, bool *serieGravada = nullptr);

private:
    db::DbQuery m_q;
};
} // namespace gestao
