/*
 * Reads and writes the routes table, and looks up the salesman linked to a route. The methods
 * share the single query m_q: each sets its own statement, binds the parameters, runs it and,
 * where rows are read, closes it afterwards. Insert and update bind their common fields through
 * valores.
 */
#include "sales/rotas/dados/RotasSql.h"

namespace rotas
{
namespace
{
// lista copies these 15 columns by position, so callers depend on this order: id, description,
// area, then the twelve range fields from index 3.
const QString SqlLista = QStringLiteral(
    "SELECT id_rota,descricao,area,f1i,f1f,c1,f2i,f2f,c2,f3i,f3f,c3,f4i,f4f,c4 FROM public.rotas "
    "ORDER BY descricao, id_rota");
const QString SqlInsere = QStringLiteral(
    "INSERT INTO public.rotas(descricao,area,f1i,f1f,c1,f2i,f2f,c2,f3i,f3f,c3,f4i,f4f,c4) VALUES (:descricao,:area,"
    ":f1i,:f1f,:c1,:f2i,:f2f,:c2,:f3i,:f3f,:c3,:f4i,:f4f,:c4) RETURNING id_rota");
const QString SqlAltera = QStringLiteral(
    "UPDATE public.rotas SET descricao=:descricao,area=:area,f1i=:f1i,f1f=:f1f,c1=:c1,f2i=:f2i,f2f=:f2f,c2=:c2,"
    "f3i=:f3i,f3f=:f3f,c3=:c3,f4i=:f4i,f4f=:f4f,c4=:c4 WHERE id_rota=:id_rota");
// A link without a matching salesman still gives a row, with an empty name; a route without a link
// gives no row at all.
const QString SqlVendedor = QStringLiteral(
    "SELECT coalesce(nome_razao,'') FROM public.vendedores_rotas LEFT JOIN public.vendedor "
    "ON (cpf_cnpj_vend=cnpj_cpf) WHERE id_rota_pk=:id_rota");
// the link test and the deletion in one statement, so a link made meanwhile keeps the route
const QString SqlExclui = QStringLiteral(
    "DELETE FROM public.rotas WHERE id_rota=:id_rota AND NOT EXISTS "
    "(SELECT 1 FROM public.vendedores_rotas WHERE id_rota_pk=:id_rota)");
// The order must match Rota::faixas, as valores pairs them by index: entry 3 goes to "f2i".
const char *const Faixas[] = {"f1i", "f1f", "c1", "f2i", "f2f", "c2", "f3i", "f3f", "c3", "f4i", "f4f", "c4"};

void valores(db::DbQuery &q, const Rota &r)
{
    q.ParamByName(QStringLiteral("descricao")).setValue(r.descricao);
    q.ParamByName(QStringLiteral("area")).setValue(r.area);
    // value(i) gives a default amount when the list is shorter than twelve.
    for (int i = 0; i < 12; ++i)
        q.ParamByName(QString::fromLatin1(Faixas[i])).setAsCurrency(r.faixas.value(i));
}
} // namespace

RotasSql::RotasSql(db::DbConnection &conexao) : m_q(&conexao) {}

QList<QStringList> RotasSql::lista()
{
    m_q.setSql(SqlLista);
    m_q.Open();
    QList<QStringList> linhas;
    for (; !m_q.Eof(); m_q.Next())
    {
        QStringList l;
        for (int c = 0; c < 15; ++c)
            l << m_q.Fields(c).AsString();
        linhas << l;
    }
    m_q.Close();
    return linhas;
}

int RotasSql::inclui(const Rota &r)
{
    m_q.setSql(SqlInsere);
    valores(m_q, r);
    // Opened like a select because RETURNING hands back the new id as a row.
    m_q.Open();
    const int id = int(m_q.Fields(0).AsInteger());
    m_q.Close();
    return id;
}

void RotasSql::altera(const Rota &r)
{
    m_q.setSql(SqlAltera);
    valores(m_q, r);
    m_q.ParamByName(QStringLiteral("id_rota")).setValue(r.id);
    m_q.ExecSQL();
}

std::optional<QString> RotasSql::vendedorDaRota(int id)
{
    m_q.setSql(SqlVendedor);
    m_q.ParamByName(QStringLiteral("id_rota")).setValue(id);
    m_q.Open();
    std::optional<QString> nome;
    // No value means no link; an empty string means a link whose salesman has no name on record.
    if (!m_q.Eof())
        nome = m_q.Fields(0).AsString();
    m_q.Close();
    return nome;
}

bool RotasSql::exclui(int id)
{
    m_q.setSql(SqlExclui);
    m_q.ParamByName(QStringLiteral("id_rota")).setValue(id);
    m_q.ExecSQL();
    // False covers both a route that is still linked and an id that does not exist.
    return m_q.RowsAffected() > 0;
}
} // namespace rotas
