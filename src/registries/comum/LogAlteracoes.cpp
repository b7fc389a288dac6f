#include "registries/comum/LogAlteracoes.h"

#include "core/Meios.h"

namespace registros
{
ResultadoLog alteraComLog(janelas::Alteracoes &alteracoes, const std::function<bool()> &muda,
                          const AntesAlteracao &antes, const QString &sql, const BindsLog &binds,
                          const QString &complemento)
{
    return alteracoes.GravaComLog(muda, [&]
                                  { return alteracoes.registraAlteracao(antes, sql, antes.codigo, binds, complemento); });
}

ResultadoLog excluiComLog(janelas::Alteracoes &alteracoes, const std::function<bool()> &exclui, const QString &tabela,
                          const QString &codigo, const QString &descricao, const QString &complemento)
{
    return alteracoes.GravaComLog(exclui, [&]
                                  { return alteracoes.registraExclusao(tabela, codigo, descricao, complemento); });
}
} // namespace registros
