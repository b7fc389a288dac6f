#include "core/Meios.h"

#include "core/Data_Modulo1.h"

namespace janelas
{
Meios meiosDe(TDataModulo1 &dados, TDataModule1R *relatorios)
{
    return {dados, dados, dados, dados, dados, dados, dados.sessao(), dados.configuracao(), relatorios};
}
} // namespace janelas
