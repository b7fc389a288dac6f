#include "pricing/Registro.h"

#include "core/FormRegistry.h"

namespace pricing
{
void registraJanelas()
{
}
} // namespace pricing
