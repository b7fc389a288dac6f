#include "sales/Registro.h"

#include "core/FormRegistry.h"

namespace sales
{
void registraJanelas()
{
}
} // namespace sales
