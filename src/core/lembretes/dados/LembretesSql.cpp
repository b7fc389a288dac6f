#include "core/lembretes/dados/LembretesSql.h"

#include "core/Data_Modulo1.h"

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

void prepara(Gravacao g, const Digitado &d)
{
    db::DbQuery &q = DataModulo1->Qry1;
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

ResultadoBanco grava(Gravacao g)
{
    TDataModulo1 &dm = *DataModulo1;
    if (!dm.FDConnection1.connected())
        dm.FDConnection1.open();
    ResultadoBanco ok;
    if (g == Gravacao::Inclui)
    {
        ok = dm.OpenQry();
        if (ok)
            ok.resposta = dm.Qry1.FieldByName(QStringLiteral("id_lembrete")).AsString();
    }
    else
    {
        ok = dm.QueryExecSQL();
        if (ok && dm.Qry1.RowsAffected() == 0)
            ok = ResultadoBanco::falha(QStringLiteral("Lembrete não encontrado."));
    }
    if (ok)
        dm.Qry1.Close();
    return ok;
}
} // namespace lembretes
