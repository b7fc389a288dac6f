#include "core/Meios.h"

#include "core/Data_Modulo1.h"

#include <stdexcept>

namespace janelas
{
Meios meiosDe(TDataModulo1 &dados, TDataModule1R *relatorios)
{
    return {{dados, dados, dados, dados.sessao(), dados.configuracao()}, dados, dados, dados, relatorios};
}

TDataModule1R &detalhe::relatorioDe(const Meios &meios)
{
    if (!meios.relatorios)
        throw std::logic_error("janela que imprime aberta sem o módulo de relatórios");
    return *meios.relatorios;
}
} // namespace janelas
