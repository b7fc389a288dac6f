#include "reports/Registro.h"

#include "core/FormRegistry.h"

namespace reports
{
void registraJanelas()
{
}
} // namespace reports
