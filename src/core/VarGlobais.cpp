#include "core/VarGlobais.h"

void LimpaEstadoLogin()
{
    sessao() = SessaoUsuario{};
    Publico_Mensagem.clear();
    vetCupom.clear();
    configuracao().revisaoFiscal.clear();
    Public_Tabela.clear();
    Lista.clear();
}
