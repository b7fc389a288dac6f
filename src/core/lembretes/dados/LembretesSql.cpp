/*
 * Reads and writes reminders on the one query that the banco shares. A write takes two calls:
 * `prepara` leaves the statement and its values in that query, then `grava` runs what it finds
 * there, so both need the same Gravacao and nothing else may use the query in between. A day's
 * read is done whole inside `leDoDia`, which loads, opens, copies the rows out and closes.
 */
#include "core/lembretes/dados/LembretesSql.h"

#include "core/Meios.h"
#include "core/dados/FalhaModulo.h"
#include "platform/db/DbQuery.h"

#include <QScopeGuard>

namespace lembretes
{
namespace
{
const QString SqlInsere =
    QStringLiteral("INSERT INTO lembretes (dt_evento, repeticao, visibilitade, id_usu, descricao, id_semana) "
                   "VALUES (:dt_evento, :repeticao, :visibilitade, :id_usu, :descricao, :id_semana) "
                   "RETURNING id_lembrete");
const QString SqlAltera = QStringLiteral("UPDATE lembretes SET dt_evento = :dt_evento, repeticao = :repeticao, "
                                         "visibilitade = :visibilitade, id_usu = :id_usu, descricao = :descricao, "
                                         "id_semana = :id_semana WHERE id_lembrete = :id");
const QString SqlExclui = QStringLiteral("DELETE FROM lembretes WHERE id_lembrete = :id");
} // namespace

void prepara(janelas::Banco &banco, Gravacao g, const Digitado &d)
{
    db::DbQuery &q = banco.compartilhada();
    q.Close();
    q.setSql(g == Gravacao::Inclui ? SqlInsere : g == Gravacao::Altera ? SqlAltera : SqlExclui);
    // The delete statement names only :id, so the column values are bound just for an insert or a
    // change.
    if (g != Gravacao::Exclui)
    {
        q.ParamByName(QStringLiteral("dt_evento")).setAsString(d.dtEvento);
        q.ParamByName(QStringLiteral("repeticao")).setAsInteger(d.repeticao);
        q.ParamByName(QStringLiteral("visibilitade")).setAsInteger(d.visibilitade);
        q.ParamByName(QStringLiteral("id_usu")).setAsInteger(d.idUsu);
        q.ParamByName(QStringLiteral("descricao")).setAsString(d.descricao);
        q.ParamByName(QStringLiteral("id_semana")).setAsInteger(d.idSemana);
    }
    // The insert has no :id to bind: its key comes back from RETURNING.
    if (g != Gravacao::Inclui)
        q.ParamByName(QStringLiteral("id")).setAsInteger(d.id);
}

QString grava(janelas::Banco &banco, janelas::Leituras &leituras, Gravacao g)
{
    banco.abre();
    db::DbQuery &q = banco.compartilhada();
    QString id;
    if (g == Gravacao::Inclui)
    {
        // RETURNING makes the insert answer a row, so it is opened like a select, and the id is
        // read before the Close below.
        modulo::abreCompartilhada(leituras);
        id = q.FieldByName(QStringLiteral("id_lembrete")).AsString();
    }
    else
    {
        modulo::executaCompartilhada(leituras);
        if (q.RowsAffected() == 0)
            throw modulo::FalhaModulo(QStringLiteral("Lembrete não encontrado."));
    }
    q.Close();
    return id;
}

QList<Lembrete> leDoDia(janelas::Banco &banco, janelas::Leituras &leituras, const QDate &dia, int idUsuario)
{
    db::DbQuery &q = banco.compartilhada();
    try
    {
        banco.abre();
        q.Close();
        q.setSql(sqlDoDia());
        for (const auto &[nome, valor] : parametrosDoDia(dia))
            q.ParamByName(nome).setValue(valor);
    }
    catch (const db::DbError &e)
    {
        // the window tells a connection that would not open as a statement that failed
        throw modulo::FalhaModulo(modulo::textoErro(e));
    }
    modulo::abreCompartilhada(leituras);
    // Set only once the query is open; it closes it after the rows are in the list, and also when
    // reading them throws.
    const auto fecha = qScopeGuard([&q] { q.Close(); });
    try
    {
        return q.Eof() ? QList<Lembrete>() : leVisiveis(q, idUsuario);
    }
    catch (const std::exception &e)
    {
        // Rethrown under another type than the opening's failures, so the caller can tell the two
        // apart.
        throw db::DbError(QString(), QString::fromUtf8(e.what()));
    }
}
} // namespace lembretes
