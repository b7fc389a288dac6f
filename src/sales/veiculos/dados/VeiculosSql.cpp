/*
 * Reads and writes the vehicles table through one query object, m_q, which each method loads with
 * its own SQL. Since the object is shared, methods that read rows copy what they need and close it
 * before returning. Insert and update bind their common columns through valores. grava sits on top
 * of both and turns a unique key violation into the description of the vehicle that holds the
 * plate.
 */
#include "sales/veiculos/dados/VeiculosSql.h"

#include "platform/db/DbError.h"

namespace veiculos
{
namespace
{
const QString SqlLista = QStringLiteral(
    "SELECT id_veiculo,marca,modelo,cor,placa,ano,cap_carga_kg,km_ultima_manut,dt_ult_manut,dt_prox_manut,"
    "dt_prox_oleo FROM public.veiculos ORDER BY id_veiculo");
// Leaving out :id lets a vehicle keep its own plate. coalesce keeps a null brand or model from
// making the whole text null.
const QString SqlPlaca = QStringLiteral(
    "SELECT coalesce(marca,'') || '-' || coalesce(modelo,'') FROM public.veiculos "
    "WHERE placa=:placa AND id_veiculo<>:id LIMIT 1");
// RETURNING makes the insert answer a row, which is why inclui uses Open and not ExecSQL.
const QString SqlInsere = QStringLiteral(
    "INSERT INTO public.veiculos(marca,modelo,cor,ano,placa,cap_carga_kg,dt_prox_manut,dt_ult_manut,dt_prox_oleo,"
    "km_ultima_manut) VALUES (:marca,:modelo,:cor,:ano,:placa,:cap_carga_kg,:dt_prox_manut,:dt_ult_manut,"
    ":dt_prox_oleo,:km_ultima_manut) RETURNING id_veiculo");
const QString SqlAltera = QStringLiteral(
    "UPDATE public.veiculos SET marca=:marca,modelo=:modelo,cor=:cor,ano=:ano,placa=:placa,"
    "cap_carga_kg=:cap_carga_kg,dt_prox_manut=:dt_prox_manut,dt_ult_manut=:dt_ult_manut,dt_prox_oleo=:dt_prox_oleo,"
    "km_ultima_manut=:km_ultima_manut WHERE id_veiculo=:id_veiculo");
const QString SqlPedido = QStringLiteral(
    "SELECT id_pedido FROM public.pedidos_vendas WHERE veiculo LIKE :prefixo ESCAPE '\\' LIMIT 1");
const QString SqlExclui = QStringLiteral("DELETE FROM public.veiculos WHERE id_veiculo=:id_veiculo");

// Binds what the insert and the update share. id_veiculo is left to altera, as the insert has no
// such parameter.
void valores(db::DbQuery &q, const Veiculo &v)
{
    const auto par = [&q](const char *nome, const QVariant &x) { q.ParamByName(QString::fromLatin1(nome)).setValue(x); };
    par("marca", v.marca);
    par("modelo", v.modelo);
    par("cor", v.cor);
    par("ano", v.ano);
    par("placa", v.placa);
    par("cap_carga_kg", v.carga);
    par("km_ultima_manut", v.km);
    par("dt_ult_manut", v.ultManut);
    par("dt_prox_manut", v.proxManut);
    par("dt_prox_oleo", v.proxOleo);
}
} // namespace

VeiculosSql::VeiculosSql(db::DbConnection &conexao) : m_q(&conexao) {}

QList<QStringList> VeiculosSql::lista()
{
    m_q.setSql(SqlLista);
    m_q.Open();
    QList<QStringList> linhas;
    for (; !m_q.Eof(); m_q.Next())
    {
        QStringList l;
        // The count must match the columns of SqlLista, whose order the window's grid follows.
        for (int c = 0; c < 11; ++c)
            l << m_q.Fields(c).AsString();
        linhas << l;
    }
    m_q.Close();
    return linhas;
}

std::optional<QString> VeiculosSql::outroComPlaca(const QString &placa, int id)
{
    m_q.setSql(SqlPlaca);
    m_q.ParamByName(QStringLiteral("placa")).setValue(placa);
    m_q.ParamByName(QStringLiteral("id")).setValue(id);
    m_q.Open();
    std::optional<QString> outro;
    if (!m_q.Eof())
        outro = m_q.Fields(0).AsString();
    m_q.Close();
    return outro;
}

int VeiculosSql::inclui(const Veiculo &v)
{
    m_q.setSql(SqlInsere);
    valores(m_q, v);
    m_q.Open();
    const int id = int(m_q.Fields(0).AsInteger());
    m_q.Close();
    return id;
}

void VeiculosSql::altera(const Veiculo &v)
{
    m_q.setSql(SqlAltera);
    valores(m_q, v);
    m_q.ParamByName(QStringLiteral("id_veiculo")).setValue(v.id);
    m_q.ExecSQL();
}

std::optional<QString> VeiculosSql::grava(Veiculo &v, bool novo)
{
    try
    {
        if (novo)
            v.id = inclui(v);
        else
            altera(v);
        return std::nullopt;
    }
    catch (const db::DbError &e)
    {
        // Other database errors go on to the caller; only a unique key violation is answered here.
        if (!e.isUniqueViolation())
            throw;
    }
    // An empty text still means "not written": it is the answer when the look-up finds no other
    // holder.
    return outroComPlaca(v.placa, v.id).value_or(QString());
}

bool VeiculosSql::emPedido(const QString &placa)
{
    QString prefixo = placa;
    // The backslash is doubled first; done last, it would also double the ones added before % and
    // _. "AB_1" becomes "AB\_1", so the underscore matches only itself, and the % added below
    // allows any ending.
    prefixo.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("\\%")).replace(u'_', QStringLiteral("\\_"));
    m_q.setSql(SqlPedido);
    m_q.ParamByName(QStringLiteral("prefixo")).setValue(prefixo + u'%');
    m_q.Open();
    const bool tem = !m_q.Eof();
    m_q.Close();
    return tem;
}

void VeiculosSql::exclui(int id)
{
    m_q.setSql(SqlExclui);
    m_q.ParamByName(QStringLiteral("id_veiculo")).setValue(id);
    m_q.ExecSQL();
}
} // namespace veiculos
