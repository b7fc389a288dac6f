#include "core/VarGlobais.h"

void LimpaEstadoLogin(SessaoUsuario &sessao, ConfiguracaoPrograma &configuracao)
{
    sessao = SessaoUsuario{};
    configuracao.revisaoFiscal.clear();
}
