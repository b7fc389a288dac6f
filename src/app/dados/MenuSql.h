#pragma once

#include "core/ResultadoBanco.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace janelas
{
class Banco;
class Leituras;
} // namespace janelas

// The main menu's reads, on the central module's shared query as the menu always ran them.
namespace menu
{
// The fiscal-revision integration in use, kept by the central module; an unreachable server reads nothing.
void leRevisaoFiscal(janelas::Leituras &leituras);
// The day's reminders opened on the shared query; a failure throws.
void abreLembretes(janelas::Banco &banco, janelas::Leituras &leituras, const QDate &dia);
// How many of the opened reminders the user sees, none when the day has no reminder; the query closed. A row the
// reminders cannot take throws.
std::optional<int> contaAbertos(janelas::Banco &banco, int idUsuario);
// A screen the menu search lists: its caption, its class, and the main menu's tile that opens it when the search
// found it among the tiles.
struct Rotina
{
    QString legenda;
    QString classe;
    QString quadro;
};
// Whether a caption answers the typed text as a user means it: every word typed stands in the caption, letter case
// and accents aside; a text without words answers every caption.
bool casaBusca(const QString &texto, const QString &legenda);
// The screen registry's entries whose caption answers the text, in the server's order or by class.
QList<Rotina> buscaComponentes(janelas::Banco &banco, const QString &texto, bool porClasse);
} // namespace menu
