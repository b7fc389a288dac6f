#pragma once

#include "core/Data_Modulo1.h"

// What the users, store-link, profile, rights, screen-registry and own-password windows share besides the
// window kit (core/janelas).
namespace usuarios
{
// The built-in administrator, by the login kept in the settings.
QString loginAdministrador(TDataModulo1 &dados);
bool ehAdministrador(TDataModulo1 &dados, const QString &login);

// Opens the first connection when it is closed; Conecta has shown its message when this answers false.
bool conecta(TDataModulo1 &dados);
void desconecta(TDataModulo1 &dados);

// The shared query loaded with a statement and its values.
db::DbQuery &qry1(TDataModulo1 &dados, const QString &sql, const TDataModulo1::Binds &binds = {});
} // namespace usuarios
