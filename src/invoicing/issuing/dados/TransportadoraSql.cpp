#include "invoicing/issuing/dados/TransportadoraSql.h"

#include "core/Data_Modulo1.h"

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

ResultadoBanco leParceiro(TDataModulo1 &dm, const QString &cnpj, std::optional<QStringList> &linha)
{
    linha.reset();
    db::DbQuery &q = dm.Qry1;
    q.Close();
    q.setSql(SqlParceiro);
    q.ParamByName(QStringLiteral("cnpj")).setAsString(cnpj);
    const ResultadoBanco r = dm.OpenQry();
    if (r && !q.Eof())
    {
        QStringList l;
        for (int i = 0; i < ColunasParceiro; ++i)
            l << q.Fields(i).AsString();
        linha = std::move(l);
    }
    q.Close();
    return r;
}
} // namespace emissao
