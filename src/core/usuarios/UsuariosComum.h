#pragma once

#include "core/Meios.h"

// What the users, store-link, profile, rights, screen-registry and own-password windows share besides the
// window kit (core/janelas).
namespace usuarios
{
// The built-in administrator, by the login kept in the settings.
QString loginAdministrador(janelas::Leituras &leituras);
bool ehAdministrador(janelas::Leituras &leituras, const QString &login);

// Opens the first connection when it is closed; Conecta has shown its message when this answers false.
bool conecta(janelas::Banco &banco);
void desconecta(janelas::Banco &banco);
} // namespace usuarios
