/*
 * Runs the statements for history codes, their links to the banks' own codes, the account and
 * category checks, and manual movements. The ExtratoSql methods share one query object: each sets
 * the text, binds its parameters, runs it, and closes it if it was opened for reading. Look-ups of
 * a single value go through primeiro(), where no row becomes nullopt, and the existence checks
 * only ask whether a row came. Single movements are written by one SQL statement, while pairs go
 * to a server function through lancaPar(), outside the class.
 */
#include "finance/bancos/dados/ExtratoSql.h"

#include "core/Meios.h"

namespace extrato
{
namespace
{
const QString SqlLanctosDesc = QStringLiteral("SELECT id_lancto, desc_lancto FROM bco_lanctos ORDER BY desc_lancto");
const QString SqlLanctosId = QStringLiteral("SELECT id_lancto, desc_lancto FROM bco_lanctos ORDER BY id_lancto");
const QString SqlLancto = QStringLiteral("SELECT desc_lancto FROM bco_lanctos WHERE id_lancto = :id");
const QString SqlIncluiLancto =
    QStringLiteral("INSERT INTO bco_lanctos (id_lancto, desc_lancto) VALUES (:id, :descricao)");
const QString SqlAlteraLancto = QStringLiteral("UPDATE bco_lanctos SET desc_lancto = :descricao WHERE id_lancto = :id");
// The left joins keep a link whose history code or bank is not registered. bancos has a row for
// each account, so the inner DISTINCT reduces it to bank and name first: a bank with three
// accounts under one name still shows each link once.
const QString SqlLinks = QStringLiteral(
    "SELECT DISTINCT k.banco, b.desc_banco, k.id_lancto_bc, k.desc_bco, k.id_lancto_fk, l.desc_lancto, k.tp_lancto "
    "FROM bco_link k LEFT JOIN bco_lanctos l ON k.id_lancto_fk = l.id_lancto "
    "LEFT JOIN (SELECT DISTINCT cd_banco, desc_banco FROM bancos) b ON k.banco = b.cd_banco "
    "ORDER BY k.banco, k.id_lancto_bc");
const QString SqlLinkExiste = QStringLiteral("SELECT 1 FROM bco_link WHERE id_link = :id");
const QString SqlIncluiLink =
    QStringLiteral("INSERT INTO bco_link (id_link, banco, id_lancto_bc, id_lancto_fk, desc_bco, tp_lancto) "
                   "VALUES (:id, :banco, :bc, :fk, :descricao, :tipo)");
// The bank and the bank's code form id_link, so they are not among the columns changed.
const QString SqlAlteraLink = QStringLiteral(
    "UPDATE bco_link SET id_lancto_fk = :fk, desc_bco = :descricao, tp_lancto = :tipo WHERE id_link = :id");
const QString SqlExcluiLink = QStringLiteral("DELETE FROM bco_link WHERE id_link = :id");
// The inner join makes a link count only when its history code still exists in bco_lanctos.
const QString SqlBancoTemLink = QStringLiteral(
    "SELECT 1 FROM bco_link k JOIN bco_lanctos l ON k.id_lancto_fk = l.id_lancto WHERE k.banco = :banco LIMIT 1");
// Several accounts of one bank repeat its name in bancos, so one row is enough.
const QString SqlNomeBanco = QStringLiteral("SELECT desc_banco FROM bancos WHERE cd_banco = :banco LIMIT 1");
const QString SqlNomeAgencia =
    QStringLiteral("SELECT desc_agencia FROM bancos WHERE cd_banco = :banco AND cod_agencia = :agencia LIMIT 1");
// Should the same account be registered more than once, the lowest id_banco decides the names.
const QString SqlConta = QStringLiteral("SELECT desc_banco, desc_agencia FROM bancos WHERE cd_banco = :banco "
                                        "AND cod_agencia = :agencia AND cod_conta = :conta ORDER BY id_banco LIMIT 1");
const QString SqlReceitaExtrato = QStringLiteral("SELECT desc_rece FROM receitas WHERE id_receita = :id");
const QString SqlDespesaExtrato = QStringLiteral("SELECT desc_desp FROM despesas WHERE id_despesa = :id");
// The account locked by the same statement (trava_conta) and the line written only while it is registered.
const QString SqlMovimento = QStringLiteral(
    "WITH trava AS (SELECT trava_conta(:banco, :agencia, :conta) AS recusa), novo AS ("
    "INSERT INTO bco_extrato (banco, agencia, conta, doc, datamov, valor, desprec, tp, cnpj, nota, pc, serie, "
    "codlan, codbco, conc, obs, tipo, idloja) SELECT :banco, :agencia, :conta, :doc, :datamov, "
    "CAST(:valor AS numeric), :desprec, :tp, '00000000000000', '000000000', '000', '000', :codlan, ' ', ' ', :obs, "
    ":tipo, CAST(:idloja AS integer) FROM trava "
    "WHERE recusa IS NULL RETURNING id_extrato) SELECT (SELECT id_extrato FROM novo), (SELECT recusa FROM trava)");
} // namespace

// Unlike SqlLinks, the inner join leaves out links whose history code is not registered.
// linksDoBanco() reads these five columns by position.
const QString SqlLinksDoBanco = QStringLiteral(
    "SELECT k.id_lancto_bc, k.desc_bco, k.id_lancto_fk, l.desc_lancto, k.tp_lancto "
    "FROM bco_link k JOIN bco_lanctos l ON k.id_lancto_fk = l.id_lancto WHERE k.banco = :banco ORDER BY k.desc_bco");

ExtratoSql::ExtratoSql(db::DbConnection &conexao) : m_q(&conexao) {}

namespace
{
// Both listings come through here and differ only in their ORDER BY; `sql` must select the code
// first and the description second.
QList<Lancto> lanctos(db::DbQuery &q, const QString &sql)
{
    q.setSql(sql);
    q.Open();
    QList<Lancto> out;
    for (; !q.Eof(); q.Next())
        out.append({q.Fields(0).AsString(), q.Fields(1).AsString()});
    q.Close();
    return out;
}

// Expects the text and parameters already set. The optional separates no row (nullopt) from a row
// whose first column is blank (a value, though an empty one). The query is closed before
// returning, since the next method uses the same object.
std::optional<QString> primeiro(db::DbQuery &q)
{
    q.Open();
    std::optional<QString> out;
    if (!q.Eof())
        out = q.Fields(0).AsString();
    q.Close();
    return out;
}
} // namespace

QList<Lancto> ExtratoSql::lanctosPorDescricao()
{
    return lanctos(m_q, SqlLanctosDesc);
}

QList<Lancto> ExtratoSql::lanctosPorCodigo()
{
    return lanctos(m_q, SqlLanctosId);
}

std::optional<QString> ExtratoSql::lancto(const QString &id)
{
    m_q.setSql(SqlLancto);
    m_q.ParamByName(QStringLiteral("id")).setAsString(id);
    return primeiro(m_q);
}

void ExtratoSql::incluiLancto(const QString &id, const QString &descricao)
{
    m_q.setSql(SqlIncluiLancto);
    m_q.ParamByName(QStringLiteral("id")).setAsString(id);
    m_q.ParamByName(QStringLiteral("descricao")).setAsString(descricao);
    m_q.ExecSQL();
}

// The code only finds the row and is never changed itself. An id that matches nothing changes
// nothing, and the caller is not told.
void ExtratoSql::alteraLancto(const QString &id, const QString &descricao)
{
    m_q.setSql(SqlAlteraLancto);
    m_q.ParamByName(QStringLiteral("id")).setAsString(id);
    m_q.ParamByName(QStringLiteral("descricao")).setAsString(descricao);
    m_q.ExecSQL();
}

QList<Link> ExtratoSql::links()
{
    m_q.setSql(SqlLinks);
    m_q.Open();
    QList<Link> out;
    for (; !m_q.Eof(); m_q.Next())
    {
        Link l;
        // Pointers to the fields in the order of the SqlLinks columns, so the loop can fill them
        // by index. A column added or moved there must be added or moved here, together with the
        // bound of 7.
        QString *campos[] = {&l.banco, &l.nomeBanco, &l.idLanctoBc, &l.descBco, &l.idLanctoFk, &l.descLancto, &l.tipo};
        for (int i = 0; i < 7; ++i)
            *campos[i] = m_q.Fields(i).AsString();
        out.append(l);
    }
    m_q.Close();
    return out;
}

QList<Link> ExtratoSql::linksDoBanco(const QString &banco)
{
    m_q.setSql(SqlLinksDoBanco);
    m_q.ParamByName(QStringLiteral("banco")).setAsString(banco);
    m_q.Open();
    QList<Link> out;
    for (; !m_q.Eof(); m_q.Next())
    {
        Link l;
        // The same method as in links(), without the bank and its name: the caller already gave
        // the bank, and the statement does not return them.
        QString *campos[] = {&l.idLanctoBc, &l.descBco, &l.idLanctoFk, &l.descLancto, &l.tipo};
        for (int i = 0; i < 5; ++i)
            *campos[i] = m_q.Fields(i).AsString();
        out.append(l);
    }
    m_q.Close();
    return out;
}

// `idLink` is the bank followed directly by the bank's code, the form in which incluiLink() stores
// it.
bool ExtratoSql::linkExiste(const QString &idLink)
{
    m_q.setSql(SqlLinkExiste);
    m_q.ParamByName(QStringLiteral("id")).setAsString(idLink);
    return primeiro(m_q).has_value();
}

void ExtratoSql::incluiLink(const Link &l)
{
    m_q.setSql(SqlIncluiLink);
    // The key is built by joining the two texts with nothing between them: bank "001" and code
    // "0123" give "0010123". alteraLink() and both forms of excluiLink() depend on the same form,
    // so a change here must reach them and the rows already stored.
    m_q.ParamByName(QStringLiteral("id")).setAsString(l.banco + l.idLanctoBc);
    m_q.ParamByName(QStringLiteral("banco")).setAsString(l.banco);
    m_q.ParamByName(QStringLiteral("bc")).setAsString(l.idLanctoBc);
    m_q.ParamByName(QStringLiteral("fk")).setAsString(l.idLanctoFk);
    m_q.ParamByName(QStringLiteral("descricao")).setAsString(l.descBco);
    m_q.ParamByName(QStringLiteral("tipo")).setAsString(l.tipo);
    m_q.ExecSQL();
}

void ExtratoSql::alteraLink(const Link &l)
{
    m_q.setSql(SqlAlteraLink);
    // The bank and its code serve only to find the row; to move a link to another bank or code, it
    // has to be deleted and included again.
    m_q.ParamByName(QStringLiteral("id")).setAsString(l.banco + l.idLanctoBc);
    m_q.ParamByName(QStringLiteral("fk")).setAsString(l.idLanctoFk);
    m_q.ParamByName(QStringLiteral("descricao")).setAsString(l.descBco);
    m_q.ParamByName(QStringLiteral("tipo")).setAsString(l.tipo);
    m_q.ExecSQL();
}

void ExtratoSql::excluiLink(const QString &idLink)
{
    m_q.setSql(SqlExcluiLink);
    m_q.ParamByName(QStringLiteral("id")).setAsString(idLink);
    m_q.ExecSQL();
}

// The deletion is passed as a step for `alteracoes` to run along with its log row. The step
// answers true once the statement has run, without checking whether a row matched. The log's key
// has a hyphen that id_link lacks: "001-0123" in the log stands for "0010123" in the table.
ResultadoLog ExtratoSql::excluiLink(janelas::Alteracoes &alteracoes, const Link &l)
{
    const QString texto = QStringLiteral("Bco: ") + l.banco + QStringLiteral(" Cd.Bco: ") + l.idLanctoBc +
                          QStringLiteral(" Cd.Nosso: ") + l.idLanctoFk;
    return alteracoes.excluiRegistrando(
        [&]
        {
            excluiLink(l.banco + l.idLanctoBc);
            return true;
        },
        QStringLiteral("Bco_Link"), l.banco + QStringLiteral("-") + l.idLanctoBc, texto);
}

bool ExtratoSql::bancoTemLink(const QString &banco)
{
    m_q.setSql(SqlBancoTemLink);
    m_q.ParamByName(QStringLiteral("banco")).setAsString(banco);
    return primeiro(m_q).has_value();
}

std::optional<QString> ExtratoSql::nomeBanco(const QString &banco)
{
    m_q.setSql(SqlNomeBanco);
    m_q.ParamByName(QStringLiteral("banco")).setAsString(banco);
    return primeiro(m_q);
}

std::optional<QString> ExtratoSql::nomeAgencia(const QString &banco, const QString &agencia)
{
    m_q.setSql(SqlNomeAgencia);
    m_q.ParamByName(QStringLiteral("banco")).setAsString(banco);
    m_q.ParamByName(QStringLiteral("agencia")).setAsString(agencia);
    return primeiro(m_q);
}

std::optional<NomesConta> ExtratoSql::nomesConta(const QString &banco, const QString &agencia, const QString &conta)
{
    m_q.setSql(SqlConta);
    m_q.ParamByName(QStringLiteral("banco")).setAsString(banco);
    m_q.ParamByName(QStringLiteral("agencia")).setAsString(agencia);
    m_q.ParamByName(QStringLiteral("conta")).setAsString(conta);
    // Read here and not through primeiro(), which returns only the first column.
    m_q.Open();
    std::optional<NomesConta> out;
    if (!m_q.Eof())
        out = NomesConta{m_q.Fields(0).AsString(), m_q.Fields(1).AsString()};
    m_q.Close();
    return out;
}

std::optional<QString> ExtratoSql::categoria(Plano plano, const QString &id)
{
    // The two charts are separate tables, so the same id can exist in both with different texts;
    // `plano` decides which one is asked.
    m_q.setSql(plano == Plano::Receitas ? SqlReceitaExtrato : SqlDespesaExtrato);
    m_q.ParamByName(QStringLiteral("id")).setAsString(id);
    return primeiro(m_q);
}

// The statement first calls trava_conta, whose answer is null when the account may be used. The
// insert selects from that answer and so writes one row or none, and the last SELECT returns the
// new id and the refusal side by side. A registered account thus gives an id without a refusal,
// any other a refusal without an id.
Lancado ExtratoSql::insereMovimento(const Movimento &m)
{
    m_q.setSql(SqlMovimento);
    // Each parameter name stands beside the address of its field; the addresses stay valid because
    // `m` outlives the loop. The value and the store are bound separately below because they are
    // not texts.
    const std::pair<const char *, const QString *> textos[] = {
        {"banco", &m.banco},     {"agencia", &m.agencia}, {"conta", &m.conta}, {"doc", &m.doc},
        {"datamov", &m.datamov}, {"desprec", &m.desprec}, {"tp", &m.tp},       {"codlan", &m.codlan},
        {"obs", &m.obs},         {"tipo", &m.tipo}};
    for (const auto &[nome, valor] : textos)
        m_q.ParamByName(QString::fromLatin1(nome)).setAsString(*valor);
    m_q.ParamByName(QStringLiteral("valor")).setAsCurrency(m.valor);
    m_q.ParamByName(QStringLiteral("idloja")).setAsInteger(m.idloja);
    m_q.Open();
    // No Eof() check is needed: the last SELECT has no FROM of its own and yields exactly one row,
    // even when nothing was inserted.
    const Lancado l{m_q.Fields(0).AsString(), m_q.Fields(1).AsString()};
    m_q.Close();
    return l;
}

// Uses a procedure object of its own for each call, so it shares no state with ExtratoSql. The
// parameter names are fixed here, so whatever function is named in `funcao` must take these
// sixteen.
db::FunctionAnswer lancaPar(db::DbConnection &conexao, const QString &funcao, const MovimentoPar &m)
{
    db::DbStoredProc sp(&conexao);
    sp.setStoredProcName(funcao);
    const std::pair<const char *, const QString *> textos[] = {
        {"banco1", &m.banco1},   {"agencia1", &m.agencia1}, {"conta1", &m.conta1},   {"datamov1", &m.datamov1},
        {"doc1", &m.doc1},       {"desprec1", &m.desprec1}, {"codlan1", &m.codlan1}, {"obs1", &m.obs1},
        {"banco2", &m.banco2},   {"agencia2", &m.agencia2}, {"conta2", &m.conta2},   {"desprec2", &m.desprec2},
        {"codlan2", &m.codlan2}, {"obs2", &m.obs2}};
    for (const auto &[nome, valor] : textos)
        sp.ParamByName(QString::fromLatin1(nome)).setAsString(*valor);
    sp.ParamByName(QStringLiteral("valor1")).setAsCurrency(m.valor1);
    sp.ParamByName(QStringLiteral("idloja1")).setAsInteger(m.idloja1);
    sp.ExecProc();
    const QString r = sp.retorno();
    // Only the comparison uses the trimmed text: " OK " counts as done, yet the answer carried
    // back keeps its blanks.
    return {r, db::wholeAnswerOf(r.trimmed(), u"OK").ok};
}
} // namespace extrato
