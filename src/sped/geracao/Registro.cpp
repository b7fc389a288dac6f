#include "sped/geracao/Registro.h"

#include "core/FormRegistry.h"

namespace sped::geracao
{
void registraJanelas()
{
}
} // namespace sped::geracao
