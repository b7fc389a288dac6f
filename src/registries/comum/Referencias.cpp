#include "registries/comum/Referencias.h"

#include "platform/db/DbQuery.h"

#include <QStringList>
#include <initializer_list>
#include <utility>

namespace registros
{
namespace
{
// The first column of `sql` with its named values bound: the server's refusal, nullopt for its NULL.
std::optional<QString> recusa(db::DbConnection &conexao, const QString &sql,
                              std::initializer_list<std::pair<const char *, QString>> valores)
{
    db::DbQuery q(&conexao);
    q.setSql(sql);
    for (const auto &[nome, valor] : valores)
        q.ParamByName(QString::fromLatin1(nome)).setAsString(valor);
    q.Open();
    std::optional<QString> r;
    if (!q.Eof() && !q.Fields(0).IsNull())
        r = q.Fields(0).AsString();
    q.Close();
    return r;
}
} // namespace

std::optional<QString> travaParceiro(db::DbConnection &conexao, const QString &chave)
{
    return recusa(conexao, QStringLiteral("SELECT trava_parceiro(:chave)"), {{"chave", chave}});
}

std::optional<QString> travaProdutos(db::DbConnection &conexao, const QList<qint64> &ids)
{
    QStringList lista;
    for (qint64 id : ids)
        lista << QString::number(id);
    return recusa(conexao, QStringLiteral("SELECT trava_produtos(CAST(:ids AS bigint[]))"),
                  {{"ids", u'{' + lista.join(u',') + u'}'}});
}

std::optional<QString> travaConta(db::DbConnection &conexao, const QString &banco, const QString &agencia,
                                  const QString &conta)
{
    return recusa(conexao, QStringLiteral("SELECT trava_conta(:banco, :agencia, :conta)"),
                  {{"banco", banco}, {"agencia", agencia}, {"conta", conta}});
}
} // namespace registros
