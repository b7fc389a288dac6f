/*
 * Reads groups with their products and changes them through database functions, for two kinds of
 * grouping that differ in tables, columns and functions. GrupamentosSql picks the statement by
 * m_tipo and reuses one query object, so a call sets the SQL, then any parameters, then opens,
 * reads and closes. GrupamentosComLog hands the change and its log rows to Alteracoes as lambdas,
 * and takes an answer as success only when it starts with "Ok". An alteration needs antes() first,
 * because altera() logs from the record it fills.
 */
#include "registries/grupamentos/dados/GrupamentosSql.h"

#include "core/Meios.h"

namespace grupamentos
{
namespace
{
// The description comes from the item's own row here, not from produtos. Ordering by group keeps a
// group's rows together, so a reader can start a new group whenever the id changes.
const QString SqlArvoreEspecial = QStringLiteral(
    "SELECT g.id_grespec, g.descgr, i.id_produto, i.descproduto FROM grespec g "
    "JOIN grespecitens i ON i.id_grespec = g.id_grespec ORDER BY g.id_grespec, i.id_grespecitem");
// The name is read from produtos, so an item whose product has no row there drops out of the tree,
// and out of SqlItensLinha too.
const QString SqlArvoreLinha = QStringLiteral(
    "SELECT g.id_grlinha, g.descricao, i.id_produto_fk, p.descricao FROM grlinhas g "
    "JOIN grlinhaitens i ON i.id_grlinha_fk = g.id_grlinha JOIN produtos p ON p.id_produto = i.id_produto_fk "
    "ORDER BY g.id_grlinha, i.id_grlinhaitens");
const QString SqlItensEspecial = QStringLiteral(
    "SELECT id_produto, descproduto FROM grespecitens WHERE id_grespec = :id ORDER BY id_grespecitem");
const QString SqlItensLinha = QStringLiteral(
    "SELECT i.id_produto_fk, p.descricao FROM grlinhaitens i JOIN produtos p ON p.id_produto = i.id_produto_fk "
    "WHERE i.id_grlinha_fk = :id ORDER BY i.id_grlinhaitens");
} // namespace

// Serves both antes() and altera(), so the record before and the one after have the same columns
// in the same order.
QString GrupamentosSql::sqlItensLog(Tipo tipo)
{
    return tipo == Tipo::Especial
               ? QStringLiteral("SELECT id_grespecitem, id_grespec, id_produto, descproduto, data_inc, usu_inc "
                                "FROM grespecitens WHERE id_grespec = :id ORDER BY id_grespecitem")
               : QStringLiteral("SELECT id_grlinhaitens, id_grlinha_fk, id_produto_fk FROM grlinhaitens "
                                "WHERE id_grlinha_fk = :id ORDER BY id_grlinhaitens");
}

// Gives one entry per item, with the group repeated: a group of three products yields three
// entries. Fields are read by position, so both tree statements must keep the order group, group
// name, product, description.
QList<LinhaArvore> GrupamentosSql::arvore()
{
    m_q.setSql(m_tipo == Tipo::Especial ? SqlArvoreEspecial : SqlArvoreLinha);
    QList<LinhaArvore> out;
    m_q.Open();
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.Fields(0).AsString(), m_q.Fields(1).AsString(), m_q.Fields(2).AsString(),
                    m_q.Fields(3).AsString()});
    m_q.Close();
    return out;
}

QList<Item> GrupamentosSql::itens(qint64 grupo)
{
    m_q.setSql(m_tipo == Tipo::Especial ? SqlItensEspecial : SqlItensLinha);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(grupo);
    QList<Item> out;
    m_q.Open();
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.Fields(0).AsString(), m_q.Fields(1).AsString()});
    m_q.Close();
    return out;
}

// Expects the SQL and parameters to be set already. The functions are called through SELECT, hence
// Open() and the first field of the first row. No row gives an empty text, which does not start
// with "Ok" and so counts as a refusal in GrupamentosComLog.
QString GrupamentosSql::chama()
{
    m_q.Open();
    const QString resposta = m_q.Eof() ? QString() : m_q.Fields(0).AsString();
    m_q.Close();
    return resposta;
}

QString GrupamentosSql::inclui(const QString &nome, const QString &data, const QString &usuario, const QString &lista)
{
    // Only the special grouping's function takes the date and the user; for a product line both
    // arguments are ignored. The parameters named in one statement do not exist in the other, so
    // they are set inside the branch.
    if (m_tipo == Tipo::Especial)
    {
        m_q.setSql(QStringLiteral("SELECT ins_GrupEspecial_002(:DESC, :DATC, :USUA, :LIST)"));
        m_q.ParamByName(QStringLiteral("DATC")).setAsString(data);
        m_q.ParamByName(QStringLiteral("USUA")).setAsString(usuario);
    }
    else
        m_q.setSql(QStringLiteral("SELECT ins_GrupLinhaProduto_001(:DESC, :LIST)"));
    m_q.ParamByName(QStringLiteral("DESC")).setAsString(nome);
    m_q.ParamByName(QStringLiteral("LIST")).setAsString(lista);
    return chama();
}

QString GrupamentosSql::altera(const QString &codigo, const QString &lista)
{
    m_q.setSql(m_tipo == Tipo::Especial ? QStringLiteral("SELECT alt_GrupEspecial_001(:CODI, :LIST)")
                                        : QStringLiteral("SELECT alt_GrupoLinhaItens_001(:CODI, :LIST)"));
    m_q.ParamByName(QStringLiteral("CODI")).setAsString(codigo);
    m_q.ParamByName(QStringLiteral("LIST")).setAsString(lista);
    return chama();
}

QString GrupamentosSql::exclui(qint64 codigo)
{
    m_q.setSql(m_tipo == Tipo::Especial ? QStringLiteral("SELECT del_GrupEspecial_Where_001(:CODI)")
                                        : QStringLiteral("SELECT del_GrupLinhaProduto_Where_001(:CODI)"));
    m_q.ParamByName(QStringLiteral("CODI")).setAsInteger(codigo);
    return chama();
}

// The key goes in twice, as text for the log and as a number for :id. A text that is no number
// converts to 0, so the query would then look for group 0.
ResultadoLog GrupamentosComLog::antes(const QString &tabelaItens, const QString &chave, AntesAlteracao &antes)
{
    return m_alteracoes.leAntes(tabelaItens, GrupamentosSql::sqlItensLog(m_tipo), chave,
                                {{QStringLiteral("id"), chave.toLongLong()}}, antes);
}

ResultadoLog GrupamentosComLog::altera(const AntesAlteracao &antes, const QString &codigo, const QString &lista,
                                       const QString &complemento, const QString &tabelaGrupo, const QString &nome,
                                       const QList<Item> &removidos, QString &resposta)
{
    // The log rows use the key kept in `antes` while the change uses `codigo`, so the caller must
    // pass the same group in both.
    const QString &chave = antes.codigo;
    const auto muda = [&]
    {
        resposta = GrupamentosSql(m_banco.conexao(), m_tipo).altera(codigo, lista);
        return resposta.startsWith(QStringLiteral("Ok"));
    };
    const auto log = [&]
    {
        // Takes the same query and id as antes(), now for the state after the change.
        ResultadoLog r = m_alteracoes.registraAlteracao(antes, GrupamentosSql::sqlItensLog(m_tipo), chave,
                                                        {{QStringLiteral("id"), chave.toLongLong()}}, complemento);
        // Once one row fails, r stays failed: the remaining items are skipped and that failure is
        // what the lambda returns. For group 7 "Verao" and product 12 "Camisa" the text is "Id
        // Grupo: 7 Descr: Verao Item 12 Camisa".
        for (const Item &i : removidos)
            if (r)
                r = m_alteracoes.registraExclusao(tabelaGrupo, chave,
                                                  QStringLiteral("Id Grupo: ") + chave + QStringLiteral(" Descr: ") +
                                                      nome + QStringLiteral(" Item ") + i.produto + u' ' +
                                                      i.descricao);
        return r;
    };
    return m_alteracoes.GravaComLog(muda, log);
}

ResultadoLog GrupamentosComLog::exclui(qint64 codigo, const QString &tabelaGrupo, const QString &chave,
                                       const QString &descricao, QString &resposta)
{
    // The lambda's false on any answer but "Ok..." marks the deletion as refused; `resposta` still
    // carries the text back to the caller.
    return m_alteracoes.excluiRegistrando(
        [&]
        {
            resposta = GrupamentosSql(m_banco.conexao(), m_tipo).exclui(codigo);
            return resposta.startsWith(QStringLiteral("Ok"));
        },
        tabelaGrupo, chave, descricao);
}
} // namespace grupamentos
