#include "sped/geracao/comum/ContextoModulo.h"

#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"

namespace sped::geracao
{
db::DbConnection &ContextoModulo::conexao()
{
    return m_dados.FDConnection1;
}

bool ContextoModulo::usuarioNaLoja(const QString &loja)
{
    return m_dados.ChecaUsuLoja(loja);
}

void ContextoModulo::gravaErro(const QString &onde, const QString &texto)
{
    m_dados.GravaErro(onde, texto);
}

execucao::TaxasSped ContextoModulo::taxas()
{
    const auto &c = m_dados.configuracao();
    return {.pisPresumido = c.pisPresumido,
            .cofPresumido = c.cofPresumido,
            .pisReal = c.pisReal,
            .cofReal = c.cofReal,
            .fecp = c.fecp};
}
} // namespace sped::geracao
