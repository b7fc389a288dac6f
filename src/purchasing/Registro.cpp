#include "purchasing/Registro.h"

#include "core/FormRegistry.h"

namespace purchasing
{
void registraJanelas()
{
}
} // namespace purchasing
