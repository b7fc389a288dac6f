/*
 * Reads the municipalities of one state into rows of text for a look-up list.
 */
#include "registries/enderecos/dados/MunicipiosSql.h"

namespace enderecos
{
namespace
{
const QString SqlMunicipios = QStringLiteral("SELECT cod_municipio, nome_municipio, uf FROM municipios "
                                             "WHERE uf = :codcli ORDER BY nome_municipio, cod_municipio");
} // namespace

QList<QStringList> MunicipiosSql::doEstado(const QString &uf)
{
    m_q.setSql(SqlMunicipios);
    m_q.ParamByName(QStringLiteral("codcli")).setAsString(uf);
    m_q.Open();
    QList<QStringList> linhas;
    // Reorders the selected columns: the code is selected first but goes last in the row, after
    // name and state.
    for (; !m_q.Eof(); m_q.Next())
        linhas << QStringList{m_q.Fields(1).AsString(), m_q.Fields(2).AsString(), m_q.Fields(0).AsString()};
    m_q.Close();
    return linhas;
}
} // namespace enderecos
