#include "app/Registro.h"

#include "app/MenuPrincipal.h"
#include "core/FormRegistry.h"

namespace app
{
void registraJanelas()
{
    // The main menu, opened by name by the login.
    forms::registra<TFormMenuPrincipal>(QStringLiteral("TFormMenuPrincipal"));
}
} // namespace app
