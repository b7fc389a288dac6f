#include "invoicing/issuing/dados/TransportadoraSql.h"

#include "core/Meios.h"
#include "core/dados/FalhaModulo.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"

#include <QScopeGuard>

namespace emissao
{
namespace
{
const QString SqlParceiro =
    QStringLiteral("SELECT id_cnpj,inscricao,razaosocial,fantasia,tip_icms,endereco,tipo_id,crt,estado,cd_despesa,"
                   "numero,complemento,bairro,cidade,cep,cod_uf,cod_mun,fones,endereco,email "
                   "FROM public.fornecclientes WHERE id_cnpj = :cnpj");
constexpr int ColunasParceiro = 20;
} // namespace

std::optional<QStringList> leParceiro(janelas::Banco &banco, janelas::Leituras &leituras, const QString &cnpj)
{
    db::DbQuery &q = banco.compartilhada();
    q.Close();
    q.setSql(SqlParceiro);
    q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    const auto fecha = qScopeGuard([&q] { q.Close(); });
    // the module's open, with its pause after a failure
    modulo::abreCompartilhada(leituras);
    if (q.Eof())
        return std::nullopt;
    QStringList l;
    for (int i = 0; i < ColunasParceiro; ++i)
        l << q.Fields(i).AsString();
    return l;
}
} // namespace emissao
