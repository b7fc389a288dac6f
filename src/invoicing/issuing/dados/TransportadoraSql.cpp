#include "invoicing/issuing/dados/TransportadoraSql.h"

#include "core/dados/FalhaModulo.h"
#include "core/Data_Modulo1.h"
#include "platform/db/DbError.h"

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

std::optional<QStringList> leParceiro(TDataModulo1 &dm, const QString &cnpj)
{
    db::DbQuery &q = dm.Qry1;
    q.Close();
    q.setSql(SqlParceiro);
    q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    const auto fecha = qScopeGuard([&q] { q.Close(); });
    // the module's open, with its pause after a failure
    modulo::abreCompartilhada(dm);
    if (q.Eof())
        return std::nullopt;
    QStringList l;
    for (int i = 0; i < ColunasParceiro; ++i)
        l << q.Fields(i).AsString();
    return l;
}
} // namespace emissao
