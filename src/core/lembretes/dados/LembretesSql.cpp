#include "core/lembretes/dados/LembretesSql.h"

#include "core/Data_Modulo1.h"
#include "core/dados/FalhaModulo.h"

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

void prepara(TDataModulo1 &dm, Gravacao g, const Digitado &d)
{
    db::DbQuery &q = dm.Qry1;
    q.Close();
    q.setSql(g == Gravacao::Inclui ? SqlInsere : g == Gravacao::Altera ? SqlAltera : SqlExclui);
    if (g != Gravacao::Exclui)
    {
        q.ParamByName(QStringLiteral("dt_evento")).setAsString(d.dtEvento);
        q.ParamByName(QStringLiteral("repeticao")).setAsInteger(d.repeticao);
        q.ParamByName(QStringLiteral("visibilitade")).setAsInteger(d.visibilitade);
        q.ParamByName(QStringLiteral("id_usu")).setAsInteger(d.idUsu);
        q.ParamByName(QStringLiteral("descricao")).setAsString(d.descricao);
        q.ParamByName(QStringLiteral("id_semana")).setAsInteger(d.idSemana);
    }
    if (g != Gravacao::Inclui)
        q.ParamByName(QStringLiteral("id")).setAsInteger(d.id);
}

QString grava(TDataModulo1 &dm, Gravacao g)
{
    if (!dm.FDConnection1.connected())
        dm.FDConnection1.open();
    QString id;
    if (g == Gravacao::Inclui)
    {
        modulo::abreCompartilhada(dm);
        id = dm.Qry1.FieldByName(QStringLiteral("id_lembrete")).AsString();
    }
    else
    {
        modulo::executaCompartilhada(dm);
        if (dm.Qry1.RowsAffected() == 0)
            throw modulo::FalhaModulo(QStringLiteral("Lembrete não encontrado."));
    }
    dm.Qry1.Close();
    return id;
}

QList<Lembrete> leDoDia(TDataModulo1 &dm, const QDate &dia, int idUsuario)
{
    try
    {
        if (!dm.FDConnection1.connected())
            dm.FDConnection1.open();
        dm.Qry1.Close();
        dm.Qry1.setSql(sqlDoDia());
        for (const auto &[nome, valor] : parametrosDoDia(dia))
            dm.Qry1.ParamByName(nome).setValue(valor);
    }
    catch (const db::DbError &e)
    {
        // the window tells a connection that would not open as a statement that failed
        throw modulo::FalhaModulo(modulo::textoErro(e));
    }
    modulo::abreCompartilhada(dm);
    const auto fecha = qScopeGuard([&dm] { dm.Qry1.Close(); });
    try
    {
        return dm.Qry1.Eof() ? QList<Lembrete>() : leVisiveis(dm.Qry1, idUsuario);
    }
    catch (const std::exception &e)
    {
        throw db::DbError(QString(), QString::fromUtf8(e.what()));
    }
}
} // namespace lembretes
