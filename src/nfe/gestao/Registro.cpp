#include "nfe/gestao/Registro.h"

#include "core/FormRegistry.h"

namespace nfe::gestao
{
void registraJanelas()
{
}
} // namespace nfe::gestao
