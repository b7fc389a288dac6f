#include "finance/Registro.h"

#include "core/FormRegistry.h"
#include "finance/bancos/RegistroBancos.h"

namespace finance
{
void registraJanelas()
{
    registraBancos();
}
} // namespace finance
