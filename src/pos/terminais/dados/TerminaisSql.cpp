#include "pos/terminais/dados/TerminaisSql.h"

#include "core/Meios.h"
#include "platform/db/DbQuery.h"
#include "registries/comum/Exclusao.h"

namespace terminais
{
namespace
{
const QString SqlLista =
    QStringLiteral("SELECT id_pdvloja, id_loja, numpdv, ultcomunica, datasolicita, horasolicita, datacarga, horacarga "
                   "FROM pdv_loja WHERE id_loja = :loja ORDER BY id_loja, numpdv, ultcomunica");
const QString SqlMesmoNumero =
    QStringLiteral("SELECT id_pdvloja, numpdv FROM pdv_loja WHERE numpdv = :numero AND id_loja = :loja");
const QString SqlInclui = QStringLiteral(
    "INSERT INTO pdv_loja (id_loja, numpdv, ultcomunica, datasolicita, horasolicita, datacarga, horacarga) "
    "VALUES (:loja, :numero, :agora, :hoje, :hora, :hoje, :hora)");

QString dataTexto(const db::DbField &f)
{
    return f.IsNull() ? QString() : f.AsDate().toString(QStringLiteral("yyyy-MM-dd"));
}

QString hora(const db::DbField &f)
{
    return f.IsNull() ? QString() : f.AsString().left(8);
}
} // namespace

QList<QStringList> daLoja(db::DbConnection &conn, int loja)
{
    db::DbQuery q(&conn);
    q.setSql(SqlLista);
    q.ParamByName(QStringLiteral("loja")).setValue(loja);
    q.Open();
    QList<QStringList> linhas;
    for (; !q.Eof(); q.Next())
        linhas << QStringList{
            q.Fields(0).AsString(),
            q.Fields(1).AsString(),
            q.Fields(2).AsString(),
            q.Fields(3).IsNull() ? QString() : q.Fields(3).AsDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
            dataTexto(q.Fields(4)),
            hora(q.Fields(5)),
            dataTexto(q.Fields(6)),
            hora(q.Fields(7))};
    return linhas;
}

bool numeroUsado(db::DbConnection &conn, int numero, int loja)
{
    db::DbQuery q(&conn);
    q.setSql(SqlMesmoNumero);
    q.ParamByName(QStringLiteral("numero")).setValue(numero);
    q.ParamByName(QStringLiteral("loja")).setValue(loja);
    q.Open();
    return !q.Eof();
}

void inclui(db::DbConnection &conn, int loja, int numero, const QDateTime &agora)
{
    db::DbQuery q(&conn);
    q.setSql(SqlInclui);
    q.ParamByName(QStringLiteral("loja")).setValue(loja);
    q.ParamByName(QStringLiteral("numero")).setValue(numero);
    q.ParamByName(QStringLiteral("agora")).setValue(agora.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")));
    q.ParamByName(QStringLiteral("hoje")).setValue(agora.date());
    q.ParamByName(QStringLiteral("hora")).setValue(agora.time().toString(QStringLiteral("hh:mm:ss")));
    q.ExecSQL();
}

ResultadoLog exclui(db::DbConnection &conn, janelas::Alteracoes &alteracoes, const QString &id,
                    db::FunctionAnswer &recusa)
{
    return alteracoes.excluiRegistrando(
        [&]
        {
            recusa = registros::excluiCadastro(conn, QStringLiteral("pdv_loja"), id.trimmed());
            return bool(recusa);
        },
        QStringLiteral("Pdv_Loja"), QString::number(id.toInt()),
        QStringLiteral("Id ") + id + QStringLiteral(" Descrição: Sem descrição"));
}
} // namespace terminais
