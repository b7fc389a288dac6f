#include "registries/Registro.h"

namespace registries
{
void registraJanelas()
{
    registraFiscal();
}
} // namespace registries
