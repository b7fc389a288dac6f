#include "core/Lembretes.h"

#include "core/FuncoesGeraisBase.h"
#include "platform/db/DbQuery.h"

namespace lembretes
{
QString sqlDoDia()
{
    // Inverted dates of this century compare as text.
    return QStringLiteral(
        "SELECT l.id_lembrete, l.dt_evento, l.repeticao, l.visibilitade, l.id_semana, l.id_usu, l.descricao, "
        "u.nome_usuario FROM lembretes l LEFT JOIN usuarios u ON l.id_usu = u.id_usuario "
        "WHERE l.dt_evento = :dia "
        "OR (l.repeticao = 1 AND l.id_semana = :semana AND l.dt_evento <= :dia) "
        "OR (l.repeticao = 2 AND substr(l.dt_evento, 5, 2) = :diames AND l.dt_evento <= :dia) "
        "OR (l.repeticao = 3 AND substr(l.dt_evento, 3, 4) = :mesdia) "
        "ORDER BY l.id_lembrete");
}

QList<std::pair<QString, QVariant>> parametrosDoDia(const QDate &dia)
{
    const QString t = TFuncGeraisBase::Dat_Car(dia);
    const int semana = dia.dayOfWeek() % 7 + 1; // Qt counts from Monday, the table from Sunday
    return {{QStringLiteral("dia"), t},
            {QStringLiteral("semana"), semana},
            {QStringLiteral("diames"), t.mid(4, 2)},
            {QStringLiteral("mesdia"), t.mid(2, 4)}};
}

bool visivel(int visibilitade, int id_usu, int idUsuario)
{
    return visibilitade == 1 || id_usu == idUsuario;
}

QList<Lembrete> leVisiveis(db::DbQuery &query, int idUsuario)
{
    QList<Lembrete> rows;
    for (query.First(); !query.Eof(); query.Next())
    {
        Lembrete l;
        l.visibilitade = int(query.FieldByName(QStringLiteral("visibilitade")).AsInteger());
        l.id_usu = int(query.FieldByName(QStringLiteral("id_usu")).AsInteger());
        if (!visivel(l.visibilitade, l.id_usu, idUsuario))
            continue;
        l.id_lembrete = int(query.FieldByName(QStringLiteral("id_lembrete")).AsInteger());
        l.dt_evento = query.FieldByName(QStringLiteral("dt_evento")).AsString();
        l.repeticao = int(query.FieldByName(QStringLiteral("repeticao")).AsInteger());
        l.id_semana = int(query.FieldByName(QStringLiteral("id_semana")).AsInteger());
        l.descricao = query.FieldByName(QStringLiteral("descricao")).AsString();
        l.nome_usuario = query.FieldByName(QStringLiteral("nome_usuario")).AsString();
        rows.append(l);
    }
    return rows;
}
} // namespace lembretes
