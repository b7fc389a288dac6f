#include "core/VarGlobais.h"

void LimpaEstadoLogin()
{
    sessao() = SessaoUsuario{};
    configuracao().revisaoFiscal.clear();
}
