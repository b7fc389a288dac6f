#pragma once

#include "core/Meios.h"
#include "sped/execucao/ContextoSped.h"

namespace sped::geracao
{
// The program's session as a SPED run takes it: the central connection, the store rights check and error log,
// and the configuration's rates.
class ContextoModulo : public execucao::ContextoSped
{
public:
    explicit ContextoModulo(const janelas::MeiosJanela &m)
        : m_banco(m.banco), m_acessos(m.acessos), m_erros(m.erros), m_configuracao(m.configuracao)
    {
    }

    db::DbConnection &conexao() override;
    bool usuarioNaLoja(const QString &loja) override;
    void gravaErro(const QString &onde, const QString &texto) override;
    execucao::TaxasSped taxas() override;

private:
    janelas::Banco &m_banco;
    janelas::Acessos &m_acessos;
    janelas::RegistroErros &m_erros;
    ConfiguracaoPrograma &m_configuracao;
};
} // namespace sped::geracao
