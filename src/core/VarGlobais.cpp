#include "core/VarGlobais.h"

void LimpaEstadoLogin()
{
    sessao() = SessaoUsuario{};
    Publico_Mensagem.clear();
    configuracao().revisaoFiscal.clear();
    pTabela.clear();
    Public_Matriz_Alt.clear();
    PublicLogComplementar.clear();
    pTabelaTrab.clear();
    Public_Matriz_Trab.clear();
}
