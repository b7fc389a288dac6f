#include "core/VarGlobais.h"

void LimpaEstadoLogin()
{
    sessao() = SessaoUsuario{};
    Publico_Mensagem.clear();
    configuracao().revisaoFiscal.clear();
}
