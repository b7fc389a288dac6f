#include "core/janelas/Meios.h"

#include "core/Data_Modulo1.h"
#include "core/janelas/Contexto.h"

namespace janelas
{
Meios meiosDe(TDataModulo1 &dados, TDataModule1R *relatorios)
{
    return {dados, dados, dados, dados, dados.sessao(), dados.configuracao(), dados, relatorios};
}

Meios meiosDe(const QObject *objeto)
{
    TDataModulo1 &dados = dadosDe(objeto);
    const Contexto *c = contextoDe(objeto);
    return {dados, dados, dados, dados, sessaoDe(objeto), configuracaoDe(objeto), dados, c->relatorios};
}

void anexaMeios(QObject *janela, const Meios &meios)
{
    anexa(janela, {&meios.dados, meios.relatorios, &meios.sessao, &meios.configuracao});
}
} // namespace janelas
