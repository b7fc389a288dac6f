#include "finance/Registro.h"

#include "core/FormRegistry.h"

namespace finance
{
void registraJanelas()
{
}
} // namespace finance
