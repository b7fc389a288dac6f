/*
 * Thin forwards to the settings and the database means; the administrator test trims only the
 * given login and compares it case-sensitively.
 */
#include "core/usuarios/UsuariosComum.h"

namespace usuarios
{
QString loginAdministrador(janelas::Leituras &leituras)
{
    return leituras.LoginAdministrador();
}

bool ehAdministrador(janelas::Leituras &leituras, const QString &login)
{
    return login.trimmed() == loginAdministrador(leituras);
}

bool conecta(janelas::Banco &banco)
{
    return banco.Conecta();
}

void desconecta(janelas::Banco &banco)
{
    banco.Desconecta();
}
} // namespace usuarios
