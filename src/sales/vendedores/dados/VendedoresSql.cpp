/*
 * Reads and writes the salesmen, their helpers and the links from a salesman to routes and
 * helpers. All statements go through one shared query, m_q, so each reading is copied out and
 * closed before the next begins. A route or helper is meant to have one owner: dono looks for it
 * before a link is written, and a unique key violation catches an owner who arrives in between.
 * Inserting a person with links, and deleting one, each run in a transaction, while single links
 * and alterations are written on their own.
 */
#include "sales/vendedores/dados/VendedoresSql.h"

#include "platform/db/DbError.h"
#include "platform/db/DbTransaction.h"

namespace vendedores
{
namespace
{
// lista copies 21 columns by position, so a column added or moved here changes both its count and
// what its callers find at each index.
const QString SqlLista = QStringLiteral(
    "SELECT cnpj_cpf,nome_razao,endereco,numero,complemento,bairro,cidade,uf,cep,cod_uf,cod_mun,classificacao,"
    "id_rotas,comissao,data_cad,data_alt,ddd,celular,fones,tipo_id,nascimento FROM public.vendedor "
    "ORDER BY nome_razao, cnpj_cpf");
const QString SqlChave = QStringLiteral("SELECT cnpj_cpf FROM public.vendedor WHERE cnpj_cpf = :chave");
// The LEFT JOIN keeps a link whose route row is missing; such a link comes without a description
// instead of vanishing from the list.
const QString SqlLinksRotas = QStringLiteral(
    "SELECT id_vend_rotas,cpf_cnpj_vend,id_rota_pk,descricao FROM public.vendedores_rotas "
    "LEFT JOIN public.rotas ON (id_rota_pk=id_rota) ORDER BY cpf_cnpj_vend, id_vend_rotas");
const QString SqlLinksAjudantes = QStringLiteral(
    "SELECT id_vend_ajud,cpf_cnpj_vend,cpf_cnpj_ajudante_pk,nome_razao FROM public.vendedores_ajudantes "
    "LEFT JOIN public.vendedor ON (cpf_cnpj_ajudante_pk=cnpj_cpf) ORDER BY cpf_cnpj_vend, id_vend_ajud");
const QString SqlRotas = QStringLiteral("SELECT id_rota, descricao FROM public.rotas ORDER BY descricao, id_rota");
const QString SqlAjudantes = QStringLiteral(
    "SELECT cnpj_cpf,nome_razao FROM public.vendedor WHERE classificacao=1 ORDER BY nome_razao, cnpj_cpf");
// One row means the route is taken. The LEFT JOIN and coalesce still give a row, with an empty
// name, when the owner's own row is gone, so a link without its person is not mistaken for a free
// route.
const QString SqlDonoRota = QStringLiteral(
    "SELECT coalesce(nome_razao,'') FROM public.vendedores_rotas LEFT JOIN public.vendedor "
    "ON (cpf_cnpj_vend=cnpj_cpf) WHERE id_rota_pk = :rota");
const QString SqlDonoAjudante = QStringLiteral(
    "SELECT coalesce(nome_razao,'') FROM public.vendedores_ajudantes LEFT JOIN public.vendedor "
    "ON (cpf_cnpj_vend=cnpj_cpf) WHERE cpf_cnpj_ajudante_pk = :ajudante");
// A new row starts with id_rotas and comissao at 0, both dates at :hoje and six empty texts, from
// observacoes to cd_receita. None of these come from the Pessoa.
const QString SqlInsere = QStringLiteral(
    "INSERT INTO public.vendedor(cnpj_cpf,nome_razao,endereco,numero,complemento,bairro,cidade,uf,cep,cod_uf,"
    "cod_mun,classificacao,id_rotas,comissao,data_cad,data_alt,ddd,celular,fones,observacoes,cc_cr_efe,cc_db_efe,"
    "cc_cr_aqui,cc_db_aqui,cd_receita,tipo_id,nascimento) VALUES (:cnpj_cpf,:nome_razao,:endereco,:numero,"
    ":complemento,:bairro,:cidade,:uf,:cep,:cod_uf,:cod_mun,:classificacao,0,0,:hoje,:hoje,:ddd,:celular,:fones,"
    "'','','','','','',:tipo_id,:nascimento)");
// classificacao, tipo_id and data_cad are not altered. The key is only the condition, so it cannot
// be changed through this statement.
const QString SqlAltera = QStringLiteral(
    "UPDATE public.vendedor SET nome_razao=:nome_razao,endereco=:endereco,numero=:numero,complemento=:complemento,"
    "bairro=:bairro,cidade=:cidade,uf=:uf,cep=:cep,cod_uf=:cod_uf,cod_mun=:cod_mun,comissao=0,data_alt=:hoje,"
    "ddd=:ddd,celular=:celular,fones=:fones,nascimento=:nascimento WHERE cnpj_cpf=:cnpj_cpf");
const QString SqlInsereRota = QStringLiteral(
    "INSERT INTO public.vendedores_rotas(cpf_cnpj_vend,id_rota_pk) VALUES (:vendedor,:rota)");
const QString SqlInsereAjudante = QStringLiteral(
    "INSERT INTO public.vendedores_ajudantes(cpf_cnpj_vend,cpf_cnpj_ajudante_pk) VALUES (:vendedor,:ajudante)");
const QString SqlExcluiRota = QStringLiteral(
    "DELETE FROM public.vendedores_rotas WHERE cpf_cnpj_vend=:vendedor AND id_rota_pk=:rota");
const QString SqlExcluiAjudante = QStringLiteral(
    "DELETE FROM public.vendedores_ajudantes WHERE cpf_cnpj_vend=:vendedor AND cpf_cnpj_ajudante_pk=:ajudante");
const QString SqlExclui = QStringLiteral("DELETE FROM public.vendedor WHERE cnpj_cpf=:chave");
const QString SqlExcluiRotasDele = QStringLiteral("DELETE FROM public.vendedores_rotas WHERE cpf_cnpj_vend=:chave");
// A person can stand on either side of a helper link, as the salesman or as the helper, and both
// kinds are removed.
const QString SqlExcluiAjudDele = QStringLiteral(
    "DELETE FROM public.vendedores_ajudantes WHERE cpf_cnpj_vend=:chave OR cpf_cnpj_ajudante_pk=:chave");
// the order column of each class, from a fixed list
const QString SqlPedido[] = {
    QStringLiteral("SELECT id_pedido FROM public.pedidos_vendas WHERE cpf_vendedor=:chave LIMIT 1"),
    QStringLiteral("SELECT id_pedido FROM public.pedidos_vendas WHERE cpf_ajudante=:chave LIMIT 1"),
    QStringLiteral("SELECT id_pedido FROM public.pedidos_vendas WHERE cpf_conferente=:chave LIMIT 1"),
};

// Binds the parameters common to the insert and the update. classificacao and tipo_id exist only
// in the insert, so inclui sets them itself.
void valores(db::DbQuery &q, const Pessoa &p, const QString &hoje)
{
    const auto par = [&q](const char *nome, const QVariant &v) { q.ParamByName(QString::fromLatin1(nome)).setValue(v); };
    par("cnpj_cpf", p.cnpjCpf);
    par("nome_razao", p.nome);
    par("endereco", p.endereco);
    par("numero", p.numero);
    par("complemento", p.complemento);
    par("bairro", p.bairro);
    par("cidade", p.cidade);
    par("uf", p.uf);
    par("cep", p.cep);
    par("cod_uf", p.codUf);
    par("cod_mun", p.codMun);
    par("ddd", p.ddd);
    par("celular", p.celular);
    par("fones", p.fones);
    par("nascimento", p.nascimento);
    par("hoje", hoje);
}
} // namespace

// The query and the transactions use the same connection, which is what puts the statements of m_q
// inside a transaction opened on m_conexao.
VendedoresSql::VendedoresSql(db::DbConnection &conexao) : m_conexao(conexao), m_q(&conexao) {}

QList<QStringList> VendedoresSql::lista()
{
    m_q.setSql(SqlLista);
    m_q.Open();
    QList<QStringList> linhas;
    for (; !m_q.Eof(); m_q.Next())
    {
        QStringList l;
        for (int c = 0; c < 21; ++c)
            l << m_q.Fields(c).AsString();
        linhas << l;
    }
    m_q.Close();
    return linhas;
}

bool VendedoresSql::chaveExiste(const QString &chave)
{
    m_q.setSql(SqlChave);
    m_q.ParamByName(QStringLiteral("chave")).setValue(chave);
    m_q.Open();
    const bool existe = !m_q.Eof();
    m_q.Close();
    return existe;
}

QList<RegRota> VendedoresSql::linksRotas()
{
    m_q.setSql(SqlLinksRotas);
    m_q.Open();
    QList<RegRota> r;
    for (; !m_q.Eof(); m_q.Next())
        r << RegRota{int(m_q.Fields(0).AsInteger()), m_q.Fields(1).AsString(), int(m_q.Fields(2).AsInteger()),
                     m_q.Fields(3).AsString()};
    m_q.Close();
    return r;
}

QList<RegAjudante> VendedoresSql::linksAjudantes()
{
    m_q.setSql(SqlLinksAjudantes);
    m_q.Open();
    QList<RegAjudante> r;
    for (; !m_q.Eof(); m_q.Next())
        r << RegAjudante{int(m_q.Fields(0).AsInteger()), m_q.Fields(1).AsString(), m_q.Fields(2).AsString(),
                         m_q.Fields(3).AsString()};
    m_q.Close();
    return r;
}

// Gives routes to choose from, not links: the link number is 0 and the salesman is empty.
QList<RegRota> VendedoresSql::rotas()
{
    m_q.setSql(SqlRotas);
    m_q.Open();
    QList<RegRota> r;
    for (; !m_q.Eof(); m_q.Next())
        r << RegRota{0, {}, int(m_q.Fields(0).AsInteger()), m_q.Fields(1).AsString()};
    m_q.Close();
    return r;
}

// Same shape as linksAjudantes but without a link, so the number is 0 and the salesman is empty.
// Only people of class 1 are listed.
QList<RegAjudante> VendedoresSql::ajudantes()
{
    m_q.setSql(SqlAjudantes);
    m_q.Open();
    QList<RegAjudante> r;
    for (; !m_q.Eof(); m_q.Next())
        r << RegAjudante{0, {}, m_q.Fields(0).AsString(), m_q.Fields(1).AsString()};
    m_q.Close();
    return r;
}

// Answers nullopt when nobody owns the value and a text, possibly empty, when somebody does.
// Callers must test for a value, not for an empty name. The parameter name has to be the one used
// in the SQL given.
std::optional<QString> VendedoresSql::dono(const QString &sql, const QString &parametro, const QVariant &valor)
{
    m_q.setSql(sql);
    m_q.ParamByName(parametro).setValue(valor);
    m_q.Open();
    std::optional<QString> nome;
    if (!m_q.Eof())
        nome = m_q.Fields(0).AsString();
    m_q.Close();
    return nome;
}

std::optional<QString> VendedoresSql::donoDaRota(int rota)
{
    return dono(SqlDonoRota, QStringLiteral("rota"), rota);
}

std::optional<QString> VendedoresSql::donoDoAjudante(const QString &ajudante)
{
    return dono(SqlDonoAjudante, QStringLiteral("ajudante"), ajudante);
}

// Writes the person first, then the routes, then the helpers, all or nothing: the only commit is
// at the end. tomada is filled only for RotaTomada and AjudanteTomado, with the name of the
// present owner. passo may be null; otherwise it tells the caller which part was being written
// when an exception left the method.
Inclusao VendedoresSql::inclui(const Pessoa &p, const QString &hoje, const QList<int> &rotas,
                               const QStringList &ajudantes, QString &tomada, PassoInclusao *passo)
{
    PassoInclusao local = PassoInclusao::Pessoa;
    // Binding to a local when no pointer is given lets the steps below set em without testing for
    // null.
    PassoInclusao &em = passo ? *passo : local;
    em = PassoInclusao::Pessoa;
    db::DbTransaction tx(m_conexao);
    try
    {
        m_q.setSql(SqlInsere);
        valores(m_q, p, hoje);
        m_q.ParamByName(QStringLiteral("classificacao")).setValue(p.classificacao);
        m_q.ParamByName(QStringLiteral("tipo_id")).setValue(p.tipoId);
        m_q.ExecSQL();
    }
    catch (const db::DbError &e)
    {
        // This block holds only the person's insert, so a unique violation here is about the
        // person. The same error in the next block concerns a link, hence the two separate blocks.
        if (e.isUniqueViolation())
            return Inclusao::ChaveTomada;
        throw;
    }
    try
    {
        em = PassoInclusao::Rotas;
        for (int rota : rotas)
        {
            // The look-up runs on the same connection and also sees links written earlier in this
            // loop. For the routes 3, 3 the second turn finds the link just made and answers
            // RotaTomada with the new person's own name.
            if (auto dono = donoDaRota(rota))
            {
                tomada = *dono;
                // Leaves without a commit, so neither the person nor the earlier links are
                // committed by this method.
                return Inclusao::RotaTomada;
            }
            m_q.setSql(SqlInsereRota);
            m_q.ParamByName(QStringLiteral("vendedor")).setValue(p.cnpjCpf);
            m_q.ParamByName(QStringLiteral("rota")).setValue(rota);
            m_q.ExecSQL();
        }
        // Set before the loop, so an error in a helper's look-up or insert is reported under this
        // step.
        em = PassoInclusao::Ajudantes;
        for (const QString &ajudante : ajudantes)
        {
            if (auto dono = donoDoAjudante(ajudante))
            {
                tomada = *dono;
                return Inclusao::AjudanteTomado;
            }
            m_q.setSql(SqlInsereAjudante);
            m_q.ParamByName(QStringLiteral("vendedor")).setValue(p.cnpjCpf);
            m_q.ParamByName(QStringLiteral("ajudante")).setValue(ajudante);
            m_q.ExecSQL();
        }
    }
    catch (const db::DbError &e)
    {
        // taken by another session between the check and the write: named after the rollback
        if (!e.isUniqueViolation())
            throw;
        // After the rollback this person's own links are gone, so an owner found below belongs to
        // somebody else. Routes are searched before helpers and the first one taken is reported.
        tx.rollback();
        for (int rota : rotas)
            if (auto dono = donoDaRota(rota))
            {
                tomada = *dono;
                return Inclusao::RotaTomada;
            }
        for (const QString &ajudante : ajudantes)
            if (auto dono = donoDoAjudante(ajudante))
            {
                tomada = *dono;
                return Inclusao::AjudanteTomado;
            }
        // No owner was found for any route or helper, so there is no name to give and the original
        // error goes on to the caller.
        throw;
    }
    // A failure of the commit itself is counted under the person, not under the last list written.
    em = PassoInclusao::Pessoa;
    tx.commit();
    return Inclusao::Gravado;
}

// Rewrites the row with this key and stamps hoje as the alteration date. A key that matches no row
// changes nothing, and the method does not report it.
void VendedoresSql::altera(const Pessoa &p, const QString &hoje)
{
    m_q.setSql(SqlAltera);
    valores(m_q, p, hoje);
    m_q.ExecSQL();
}

bool VendedoresSql::temPedido(const QString &chave, int classificacao)
{
    // The class picks the order column: 0 the salesman, 1 the helper, 2 the checker's
    // cpf_conferente. Values outside are brought to the nearest end, so 5 reads entry 2 and -1
    // reads entry 0, and the index stays within the array.
    m_q.setSql(SqlPedido[qBound(0, classificacao, 2)]);
    m_q.ParamByName(QStringLiteral("chave")).setValue(chave);
    m_q.Open();
    const bool tem = !m_q.Eof();
    m_q.Close();
    return tem;
}

// Removes the links before the person and commits once after the three statements, so a failure
// midway does not commit a person stripped of links.
void VendedoresSql::exclui(const QString &chave)
{
    db::DbTransaction tx(m_conexao);
    for (const QString &sql : {SqlExcluiRotasDele, SqlExcluiAjudDele, SqlExclui})
    {
        m_q.setSql(sql);
        m_q.ParamByName(QStringLiteral("chave")).setValue(chave);
        m_q.ExecSQL();
    }
    tx.commit();
}

// Writes one link and answers nullopt, or writes nothing and answers the owner's name. sqlDono and
// sqlInsere must use the same parameter name for the value, "rota" or "ajudante", since parametro
// serves both.
std::optional<QString> VendedoresSql::insereLink(const QString &sqlDono, const QString &sqlInsere,
                                                  const QString &parametro, const QString &vendedor,
                                                  const QVariant &valor, bool *naGravacao)
{
    // Lowered before the look-up and raised before the insert. When an error leaves the method,
    // the caller can tell a failed reading from a refused write.
    if (naGravacao)
        *naGravacao = false;
    // The owner may be this same salesman: linking a route he already has answers his own name and
    // adds no second link.
    if (auto nome = dono(sqlDono, parametro, valor))
        return nome;
    try
    {
        if (naGravacao)
            *naGravacao = true;
        m_q.setSql(sqlInsere);
        m_q.ParamByName(QStringLiteral("vendedor")).setValue(vendedor);
        m_q.ParamByName(parametro).setValue(valor);
        m_q.ExecSQL();
    }
    catch (const db::DbError &e)
    {
        // taken between the check and the write
        if (e.isUniqueViolation())
            return dono(sqlDono, parametro, valor).value_or(QString());
        throw;
    }
    return std::nullopt;
}

std::optional<QString> VendedoresSql::insereRota(const QString &vendedor, int rota, bool *naGravacao)
{
    return insereLink(SqlDonoRota, SqlInsereRota, QStringLiteral("rota"), vendedor, rota, naGravacao);
}

std::optional<QString> VendedoresSql::insereAjudante(const QString &vendedor, const QString &ajudante,
                                                     bool *naGravacao)
{
    return insereLink(SqlDonoAjudante, SqlInsereAjudante, QStringLiteral("ajudante"), vendedor, ajudante, naGravacao);
}

// Both the salesman and the route are in the condition, so a link held by another salesman is left
// alone, and a missing link is no error.
void VendedoresSql::excluiRota(const QString &vendedor, int rota)
{
    m_q.setSql(SqlExcluiRota);
    m_q.ParamByName(QStringLiteral("vendedor")).setValue(vendedor);
    m_q.ParamByName(QStringLiteral("rota")).setValue(rota);
    m_q.ExecSQL();
}

// Removes the link only; the helper's own row in vendedor stays.
void VendedoresSql::excluiAjudante(const QString &vendedor, const QString &ajudante)
{
    m_q.setSql(SqlExcluiAjudante);
    m_q.ParamByName(QStringLiteral("vendedor")).setValue(vendedor);
    m_q.ParamByName(QStringLiteral("ajudante")).setValue(ajudante);
    m_q.ExecSQL();
}
} // namespace vendedores
