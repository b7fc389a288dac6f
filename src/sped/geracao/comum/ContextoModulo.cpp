/*
 * Forwards what a SPED run asks for to the session objects it holds by reference, so those must
 * outlive it; the rates are read from the configuration at each call.
 */
#include "sped/geracao/comum/ContextoModulo.h"

#include "core/VarGlobais.h"

namespace sped::geracao
{
db::DbConnection &ContextoModulo::conexao()
{
    return m_banco.conexao();
}

bool ContextoModulo::usuarioNaLoja(const QString &loja)
{
    return m_acessos.ChecaUsuLoja(loja);
}

void ContextoModulo::gravaErro(const QString &onde, const QString &texto)
{
    m_erros.GravaErro(onde, texto);
}

execucao::TaxasSped ContextoModulo::taxas()
{
    const auto &c = m_configuracao;
    return {.pisPresumido = c.pisPresumido,
            .cofPresumido = c.cofPresumido,
            .pisReal = c.pisReal,
            .cofReal = c.cofReal,
            .fecp = c.fecp};
}
} // namespace sped::geracao
