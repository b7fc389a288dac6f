#include "stock/Registro.h"

#include "core/FormRegistry.h"

namespace stock
{
void registraJanelas()
{
}
} // namespace stock
