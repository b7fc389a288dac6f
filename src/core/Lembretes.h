#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace db
{
class DbQuery;
}

// The reminders of a day: one selection shared by the main menu's counter and the reminder lists.
namespace lembretes
{
struct Lembrete
{
    int id_lembrete = 0;
    QString dt_evento;    // "yymmdd"
    int repeticao = 0;    // 0 once, 1 weekly, 2 monthly, 3 yearly
    int visibilitade = 0; // 0 the author only, 1 everybody
    int id_semana = 0;    // 1 Sunday .. 7 Saturday
    int id_usu = 0;
    QString descricao;
    QString nome_usuario; // empty when the author no longer exists
};

// The statement and its bound values. A reminder is due on day D when it is dated D; weekly, on D's weekday and
// dated D or earlier; monthly, on D's day of the month and dated D or earlier; yearly, on D's month and day in
// any year.
QString sqlDoDia();
QList<std::pair<QString, QVariant>> parametrosDoDia(const QDate &dia);

// Everybody sees a reminder of visibility 1; its author sees every one of his own.
bool visivel(int visibilitade, int id_usu, int idUsuario);

// The visible rows of an open query of that statement, in the order read. Throws db::DbError on a read error.
QList<Lembrete> leVisiveis(db::DbQuery &query, int idUsuario);
} // namespace lembretes
