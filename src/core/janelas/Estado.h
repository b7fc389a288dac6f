#pragma once

#include <QString>
#include <QStringView>
#include <iosfwd>
#include <optional>

namespace janelas
{
// What a registry window is doing with the record shown. The screens and the change log know each state by its
// code ("INC", "ALT", ...): `codigo` gives it where a state is written or shown, `estadoDoCodigo` reads one back.
enum class Estado
{
    Nenhum,   // "": no button used yet
    Repouso,  // "NUL": at rest
    Inclui,   // "INC": including a new record
    Altera,   // "ALT": altering the record shown
    Exclui,   // "EXC": deleting
    Gravado,  // "GRV": just saved
    Senha,    // "SEN": setting a password (users, buyers)
    Clona,    // "CLO": cloning a layout (DRE layouts)
    Gravando, // "GRAV": a save under way (DRE layouts)
};

QString codigo(Estado estado);
// The state of a code, regardless of case; none for a code no window uses.
std::optional<Estado> estadoDoCodigo(QStringView codigo);

// A state equals its code, so a state reads against the code a screen or the change log shows ("INC" == Inclui).
inline bool operator==(Estado estado, const QString &codigo)
{
    return janelas::codigo(estado) == codigo;
}
inline bool operator==(Estado estado, const char *codigo)
{
    return janelas::codigo(estado) == QLatin1String(codigo);
}
std::ostream &operator<<(std::ostream &out, Estado estado);
} // namespace janelas
