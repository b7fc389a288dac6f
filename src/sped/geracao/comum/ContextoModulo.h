#pragma once

#include "sped/execucao/ContextoSped.h"

class TDataModulo1;

namespace sped::geracao
{
// The program's session as a SPED run takes it: the data module's connection, its store rights check and error
// log, and the configuration's rates.
class ContextoModulo : public execucao::ContextoSped
{
public:
    explicit ContextoModulo(TDataModulo1 &dados) : m_dados(dados) {}

    db::DbConnection &conexao() override;
    bool usuarioNaLoja(const QString &loja) override;
    void gravaErro(const QString &onde, const QString &texto) override;
    execucao::TaxasSped taxas() override;

private:
    TDataModulo1 &m_dados;
};
} // namespace sped::geracao
