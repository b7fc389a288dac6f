#pragma once

#include "platform/db/DbQuery.h"

#include <QString>
#include <optional>

// What the NF-e reprint window reads: the issued note's row and the NF-e folder of the settings.
namespace gestao
{
struct NotaEmitida
{
    QString dataOcor, cnpjDest, protocolo, status, mensagem, chave;
};

class ReimpressaoSql
{
public:
    explicit ReimpressaoSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // The note of this id (store, series and number); none when it was never issued here.
    std::optional<NotaEmitida> nota(const QString &id);
    // The NF-e folder of the settings as kept (trimmed); none without a settings row.
    std::optional<QString> pastaNFe();

private:
    db::DbQuery m_q;
};
} // namespace gestao
