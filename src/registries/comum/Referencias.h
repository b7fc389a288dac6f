#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace db
{
class DbConnection;
}

// A document written by a data unit locks the registry rows it names until its transaction ends (the server's
// trava_parceiro, trava_produtos, trava_conta): a deletion of the row meanwhile waits and then finds the document,
// or ran first and the row is found gone. Each answers the refusal ("Fornecedor/Cliente não cadastrado: <chave>",
// "Produto não cadastrado: <id>", "Banco/Agência/Conta não Cadastrados: <banco>.<agência>.<conta>") when the row
// is not registered, nullopt when it is there and locked. Inside the caller's transaction; a DbError passes
// through.
namespace registros
{
std::optional<QString> travaParceiro(db::DbConnection &conexao, const QString &chave);
std::optional<QString> travaProdutos(db::DbConnection &conexao, const QList<qint64> &ids);
std::optional<QString> travaConta(db::DbConnection &conexao, const QString &banco, const QString &agencia,
                                  const QString &conta);
} // namespace registros
