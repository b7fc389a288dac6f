#include "registries/comum/Exclusao.h"

#include "platform/db/DbQuery.h"

namespace registros
{
db::FunctionAnswer excluiCadastro(db::DbConnection &conexao, const QString &cadastro, const QString &chave)
{
    db::DbQuery q(&conexao);
    q.setSql(QStringLiteral("SELECT del_cadastro_001(:cadastro, :chave)"));
    q.ParamByName(QStringLiteral("cadastro")).setAsString(cadastro);
    q.ParamByName(QStringLiteral("chave")).setAsString(chave);
    q.Open();
    const QString texto = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    return db::wholeAnswerOf(texto, u"Ok");
}
} // namespace registros
