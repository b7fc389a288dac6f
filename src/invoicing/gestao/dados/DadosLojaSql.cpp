/*
 * Fetches one store's registry row by id and turns it into a map from column name to text. The
 * query is local to the call, so no result open elsewhere is disturbed.
 */
#include "invoicing/gestao/dados/DadosLojaSql.h"

#include "platform/db/DbQuery.h"

#include <QStringList>

namespace gestao
{
namespace
{
const QString SqlDadosLoja =
    QStringLiteral("SELECT id_loja, cnpj, inscricao, razao_soc, fantasia, endereco, numero, complemen, bairro, cidade, "
                   "uf, cep, fone, cod_uf, cod_mun, num_func, num_check, metros, regime, email, gerente, "
                   "validade, caminho, leitura, gravacao FROM lojas WHERE id_loja = :IDNU");
// Values are fetched by name, so the order here is free, but each name must also be in the SELECT
// above. The certificate's series and password live in the same table and are left out of both.
const QStringList ColunasDadosLoja = {
    QStringLiteral("id_loja"),   QStringLiteral("cnpj"),     QStringLiteral("inscricao"), QStringLiteral("razao_soc"),
    QStringLiteral("fantasia"),  QStringLiteral("endereco"), QStringLiteral("numero"),    QStringLiteral("complemen"),
    QStringLiteral("bairro"),    QStringLiteral("cidade"),   QStringLiteral("uf"),        QStringLiteral("cep"),
    QStringLiteral("fone"),      QStringLiteral("cod_uf"),   QStringLiteral("cod_mun"),   QStringLiteral("num_func"),
    QStringLiteral("num_check"), QStringLiteral("metros"),   QStringLiteral("regime"),    QStringLiteral("email"),
    QStringLiteral("gerente"),   QStringLiteral("validade"), QStringLiteral("caminho"),   QStringLiteral("leitura"),
    QStringLiteral("gravacao")};
} // namespace

std::optional<QHash<QString, QString>> leDadosLoja(db::DbConnection &conexao, int loja)
{
    db::DbQuery q(&conexao);
    q.setSql(SqlDadosLoja);
    q.ParamByName(QStringLiteral("IDNU")).setAsInteger(loja);
    q.Open();
    // No row gives nullopt, which keeps an unknown store distinct from a store whose columns are
    // blank.
    if (q.IsEmpty())
        return std::nullopt;
    QHash<QString, QString> l;
    for (const QString &c : ColunasDadosLoja)
        l.insert(c, q.FieldByName(c).AsString());
    return l;
}
} // namespace gestao
