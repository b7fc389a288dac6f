#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

namespace db
{
class DbConnection;
}

// The over/short parameters (row 8 of par_sobrafalta) and the registers their codes are checked in. A failure
// raises db::DbError.
namespace pos::relatorios::sobrafalta
{
// The parameters' columns, in the order `le` answers and `grava` takes them.
inline const QStringList Colunas = {QStringLiteral("banco"),   QStringLiteral("agencia"), QStringLiteral("conta"),
                                    QStringLiteral("nomebco"), QStringLiteral("nomeage"), QStringLiteral("receita"),
                                    QStringLiteral("despesa"), QStringLiteral("descrec"), QStringLiteral("descdes")};

// The stored values, as stored (not trimmed); nullopt without row 8.
std::optional<QStringList> le(db::DbConnection &conexao);
// Row 8 rewritten with `valores`; the rows changed.
int grava(db::DbConnection &conexao, const QStringList &valores);

enum class Cadastro
{
    Despesa, // :id, its description
    Receita, // :id, its description
    Banco,   // :banco, its name
    Agencia, // :banco, :agencia, its name
    Conta,   // :banco, :agencia, :conta, the account
};
// The register's first column for the code; nullopt when it is not registered.
std::optional<QString> busca(db::DbConnection &conexao, Cadastro c, const QList<std::pair<QString, QString>> &binds);
} // namespace pos::relatorios::sobrafalta
