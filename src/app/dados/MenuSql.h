#pragma once

#include "core/ResultadoBanco.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

class TDataModulo1;

// The main menu's reads, on the central module's shared query as the menu always ran them.
namespace menu
{
// The fiscal-revision integration in use, kept by the central module; an unreachable server reads nothing.
void leRevisaoFiscal(TDataModulo1 &dm);
// How many of the day's reminders the user sees; none when the day has no reminder. The failure comes back as
// the answer; a row the reminders cannot take throws.
ResultadoBanco contaLembretes(TDataModulo1 &dm, const QDate &dia, int idUsuario, std::optional<int> &quantos);
// The menu entries whose caption holds the text literally ("caption - class"), in the server's order or by class.
QStringList buscaComponentes(TDataModulo1 &dm, const QString &texto, bool porClasse);
} // namespace menu
