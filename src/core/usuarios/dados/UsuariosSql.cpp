/*
 * Holds the SQL text for users, profiles, rights and store links, and turns the rows into small
 * structs or lists of text. The class methods share one query, `m_q`: a call loads its statement,
 * binds the parameters by name, runs it and reads the result before the next call loads another.
 * The free functions work on the database's shared query or stored procedure instead, where
 * loading and running can be separate steps that must follow each other directly. Those ending in
 * ComLog wrap the write in a lambda and hand it to `Alteracoes` with the texts for the log.
 */
#include "core/usuarios/dados/UsuariosSql.h"

#include "core/Meios.h"
#include "core/dados/FalhaModulo.h"
#include "platform/db/DbLinhas.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QScopeGuard>

namespace usuarios
{
// The empty literal keeps a `senha` column in its place without reading the stored value. The same
// text goes to `leAntes` and to `alteraRegistrando`, so both work on the same columns. The
// `extern` in the header gives this constant linkage outside this source.
const QString SqlRegistroUsuario =
    QStringLiteral("SELECT id_usuario, nome_usuario, login_usuario, '' AS senha, usu_cad, dat_cad, usu_alt, dat_alt, "
                   "tipo_usuario, id_perfil_fk FROM usuarios WHERE id_usuario = :id");

namespace
{
const QString SqlSenha = QStringLiteral("UPDATE usuarios SET senha = :senha WHERE id_usuario = :id");
// The columns stand in the order of the fields of `Usuario`, because `lista` fills the struct by
// position; the server already formats the dates. `id_usuario` settles the order of users with
// equal names.
const QString SqlLista = QStringLiteral(
    "SELECT id_usuario, nome_usuario, login_usuario, usu_cad, to_char(dat_cad, 'DD/MM/YYYY'), usu_alt, "
    "to_char(dat_alt, 'DD/MM/YYYY'), tipo_usuario, id_perfil_fk FROM usuarios ORDER BY nome_usuario, id_usuario");
const QString SqlLojas = QStringLiteral("SELECT id_loja, fantasia, cnpj FROM lojas ORDER BY fantasia, id_loja");
// Three columns, as in `SqlLojas`, so that `lojasDe` can read either statement. The inner join
// drops a link whose store has no row in `lojas`.
const QString SqlLojasDoUsuario = QStringLiteral(
    "SELECT ul.id_lojas_fk, l.razao_soc, l.cnpj FROM usu_lojas ul JOIN lojas l ON l.id_loja = ul.id_lojas_fk "
    "WHERE ul.id_usuarios_fk = :id ORDER BY ul.id_lojas_fk");
const QString SqlPerfis =
    QStringLiteral("SELECT id_perfil, desc_perfil FROM perfilusuarios ORDER BY desc_perfil, id_perfil");
const QString SqlPerfisPorId = QStringLiteral("SELECT id_perfil, desc_perfil FROM perfilusuarios ORDER BY id_perfil");
const QString SqlPerfilExiste = QStringLiteral("SELECT id_perfil FROM perfilusuarios WHERE desc_perfil = :desc");
const QString SqlInserePerfil = QStringLiteral("INSERT INTO perfilusuarios (desc_perfil) VALUES (:desc)");
const QString SqlAlteraPerfil = QStringLiteral("UPDATE perfilusuarios SET desc_perfil = :desc WHERE id_perfil = :id");
const QString SqlExcluiPerfil = QStringLiteral("DELETE FROM perfilusuarios WHERE id_perfil = :id");
const QString SqlProgramas = QStringLiteral("SELECT id_prog, desc_prog FROM perfilprogramas ORDER BY id_prog");
const QString SqlDireitos =
    QStringLiteral("SELECT id_perfitens, id_perfil_fk, programa, acesso FROM perfilitens WHERE id_perfil_fk = :perfil "
                   "ORDER BY id_perfitens");
// Only rows of the profile being edited, whatever ids the list carries.
const QString SqlRevoga = QStringLiteral(
    "UPDATE perfilitens SET acesso = ' ' WHERE id_perfitens = :id_perfitens AND id_perfil_fk = :id_perfil_fk");
// A revoked right keeps its row with a blank `acesso`, so granting the program again meets the
// conflict and sets that row back to '1'. Its `nivel` and its inc, alt, exc and con stay as they
// were. The clause needs a unique index on profile and program.
const QString SqlConcede =
    QStringLiteral("INSERT INTO perfilitens (id_perfil_fk, nivel, programa, acesso, inc, alt, exc, con) "
                   "VALUES (:id_perfil_fk, :nivel, :programa, :acesso, :inc, :alt, :exc, :con) "
                   "ON CONFLICT (id_perfil_fk, programa) DO UPDATE SET acesso = '1'");
const QString SqlLoginExiste = QStringLiteral("SELECT 1 FROM usuarios WHERE login_usuario = :login");
const QString SqlAltera = QStringLiteral(
    "UPDATE usuarios SET nome_usuario = :nome, usu_alt = :usu_alt, dat_alt = :dat_alt, id_perfil_fk = :perfil "
    "WHERE id_usuario = :id");
// Gives back the stored form as it is; the comparison with what was typed is left to the caller,
// who also needs the text for `alteraSenha`.
const QString SqlSenhaDoLogin = QStringLiteral("SELECT id_usuario, senha FROM usuarios WHERE login_usuario = :login");
// Only while the current password still holds: a change made meanwhile elsewhere is not overwritten.
const QString SqlAlteraSenha =
    QStringLiteral("UPDATE usuarios SET senha = :nova WHERE id_usuario = :id AND senha = :atual");
const QString SqlUsuariosPorId =
    QStringLiteral("SELECT id_usuario, nome_usuario, login_usuario FROM usuarios ORDER BY id_usuario");
// `ul.cnpj_loja` is the copy kept in the link, not the store's present CNPJ. Callers get the
// columns by position, so a new one belongs at the end, with the count in `vinculos` raised.
const QString SqlVinculos = QStringLiteral(
    "SELECT ul.id_usu_loja, u.nome_usuario, u.login_usuario, l.fantasia, ul.cnpj_loja, l.razao_soc, u.id_usuario, "
    "l.id_loja FROM usuarios u JOIN usu_lojas ul ON u.id_usuario = ul.id_usuarios_fk "
    "JOIN lojas l ON ul.id_lojas_fk = l.id_loja ORDER BY u.nome_usuario, ul.id_usu_loja");
const QString SqlVinculoExiste =
    QStringLiteral("SELECT 1 FROM usu_lojas WHERE id_usuarios_fk = :usuario AND id_lojas_fk = :loja");
// The store's CNPJ is copied when the link is made; a user removed meanwhile gets no link.
const QString SqlVincula = QStringLiteral(
    "INSERT INTO usu_lojas (id_usuarios_fk, id_lojas_fk, cnpj_loja) "
    "SELECT u.id_usuario, :loja, coalesce((SELECT cnpj FROM lojas WHERE id_loja = :loja), '') "
    "FROM usuarios u WHERE u.id_usuario = :usuario ON CONFLICT (id_usuarios_fk, id_lojas_fk) DO NOTHING");
// The administrator's links are never removed, whatever the list showed.
const QString SqlDesvincula =
    QStringLiteral("DELETE FROM usu_lojas WHERE id_usu_loja = :id AND id_usuarios_fk NOT IN "
                   "(SELECT id_usuario FROM usuarios WHERE btrim(login_usuario) = :administrador)");

// Opens the loaded statement: whether it answers a row.
bool temLinha(db::DbQuery &q)
{
    q.Open();
    // Straight after Open, Eof means an empty result; it has to be read before Close ends that
    // result.
    const bool tem = !q.Eof();
    q.Close();
    return tem;
}
} // namespace

// For statements without parameters: nothing is bound between loading and reading. `colunas` must
// match the SELECT, since callers index the lists up to that count.
QList<QStringList> UsuariosSql::linhas(const QString &sql, int colunas)
{
    return db::linhasTexto(m_q, sql, colunas);
}

QList<QStringList> UsuariosSql::usuariosPorId()
{
    return linhas(SqlUsuariosPorId, 3);
}

QList<QStringList> UsuariosSql::vinculos()
{
    return linhas(SqlVinculos, 8);
}

// Only a look beforehand. Another session may still add the link before `vincula` runs, and there
// the ON CONFLICT clause writes nothing.
bool UsuariosSql::vinculoExiste(int usuario, int loja)
{
    m_q.setSql(SqlVinculoExiste);
    m_q.ParamByName(QStringLiteral("usuario")).setAsInteger(usuario);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    return temLinha(m_q);
}

// The INSERT takes its row from a SELECT on the user, so a user without a row inserts nothing. The
// result is also 0 when the link already exists, because of DO NOTHING. A store with no CNPJ on
// record gives the link an empty one.
qint64 UsuariosSql::vincula(int usuario, int loja)
{
    m_q.setSql(SqlVincula);
    m_q.ParamByName(QStringLiteral("usuario")).setAsInteger(usuario);
    m_q.ParamByName(QStringLiteral("loja")).setAsInteger(loja);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

// The administrator's links are held back by the DELETE itself and then count as 0 rows. `btrim`
// strips blanks from the stored login but not from the parameter, so `administrador` must come
// without blanks around it.
qint64 UsuariosSql::desvincula(int vinculo, const QString &administrador)
{
    m_q.setSql(SqlDesvincula);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(vinculo);
    m_q.ParamByName(QStringLiteral("administrador")).setAsString(administrador);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

std::optional<std::pair<int, QString>> UsuariosSql::senhaDoLogin(const QString &login)
{
    m_q.setSql(SqlSenhaDoLogin);
    m_q.ParamByName(QStringLiteral("login")).setAsString(login);
    m_q.Open();
    std::optional<std::pair<int, QString>> out;
    if (!m_q.Eof())
        out.emplace(int(m_q.Fields(0).AsInteger()), m_q.Fields(1).AsString());
    m_q.Close();
    return out;
}

// Both passwords are in their stored form. The WHERE clause compares and replaces in one
// statement: if two sessions read X and the first writes Y, the second still looks for X, matches
// no row and gets 0.
qint64 UsuariosSql::alteraSenha(int usuario, const QString &nova, const QString &atual)
{
    m_q.setSql(SqlAlteraSenha);
    m_q.ParamByName(QStringLiteral("nova")).setAsString(nova);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(usuario);
    m_q.ParamByName(QStringLiteral("atual")).setAsString(atual);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}

QList<Usuario> UsuariosSql::lista()
{
    QList<Usuario> out;
    m_q.Open(SqlLista);
    for (; !m_q.Eof(); m_q.Next())
    {
        // Reads column `c` of the row the query stands on; the nine calls below follow the field
        // order of `Usuario`.
        const auto f = [this](int c) { return m_q.Fields(c).AsString(); };
        out.append({f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8)});
    }
    m_q.Close();
    return out;
}

// Expects the statement loaded and its parameters bound by the caller, with code, name and CNPJ as
// its first three columns.
QList<Loja> UsuariosSql::lojasDe()
{
    QList<Loja> out;
    m_q.Open();
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.Fields(0).AsString(), m_q.Fields(1).AsString(), m_q.Fields(2).AsString()});
    m_q.Close();
    return out;
}

QList<Loja> UsuariosSql::lojas()
{
    m_q.setSql(SqlLojas);
    return lojasDe();
}

QList<Loja> UsuariosSql::lojasDoUsuario(int usuario)
{
    m_q.setSql(SqlLojasDoUsuario);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(usuario);
    return lojasDe();
}

QList<Perfil> UsuariosSql::perfisPorId()
{
    QList<Perfil> out;
    for (const QStringList &l : linhas(SqlPerfisPorId, 2))
        out.append({l[0], l[1]});
    return out;
}

bool UsuariosSql::perfilExiste(const QString &descricao)
{
    m_q.setSql(SqlPerfilExiste);
    m_q.ParamByName(QStringLiteral("desc")).setAsString(descricao);
    return temLinha(m_q);
}

QList<Programa> UsuariosSql::programas()
{
    QList<Programa> out;
    for (const QStringList &l : linhas(SqlProgramas, 2))
        out.append({l[0], l[1]});
    return out;
}

// Revoked rows come back too, with a blank `acesso`, so a caller must look at that field and not
// at the mere presence of a row. Column 1 is skipped: it is the profile asked for.
QList<Direito> UsuariosSql::direitos(int perfil)
{
    m_q.setSql(SqlDireitos);
    m_q.ParamByName(QStringLiteral("perfil")).setAsInteger(perfil);
    m_q.Open();
    QList<Direito> out;
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.Fields(0).AsString(), m_q.Fields(2).AsString(), m_q.Fields(3).AsString()});
    m_q.Close();
    return out;
}

// Each list runs as one batch: the parameters get a value per index, then Execute gets the count.
// Three revocations fill indexes 0 to 2 and run with Execute(3). Grants come second, so a program
// in both lists ends up granted.
void UsuariosSql::gravaDireitos(const QList<MudancaDireito> &revoga, const QList<MudancaDireito> &concede)
{
    // Opened on the connection of `m_q`, so both batches belong to it. An exception leaves the
    // method before the commit at the end.
    db::DbTransaction tx(*m_q.connection());
    if (!revoga.isEmpty())
    {
        m_q.setSql(SqlRevoga);
        for (int n = 0; n < revoga.size(); ++n)
        {
            m_q.ParamByName(QStringLiteral("id_perfitens")).setValue(n, revoga[n].item);
            m_q.ParamByName(QStringLiteral("id_perfil_fk")).setValue(n, revoga[n].perfil);
        }
        m_q.Execute(int(revoga.size()));
        m_q.Close();
    }
    if (!concede.isEmpty())
    {
        m_q.setSql(SqlConcede);
        for (int n = 0; n < concede.size(); ++n)
        {
            m_q.ParamByName(QStringLiteral("id_perfil_fk")).setValue(n, concede[n].perfil);
            m_q.ParamByName(QStringLiteral("programa")).setValue(n, concede[n].programa);
        }
        // Set without an index: level, access and the four flags below are the same for each right
        // granted, while profile and program vary by row.
        m_q.ParamByName(QStringLiteral("nivel")).setValue(1);
        m_q.ParamByName(QStringLiteral("acesso")).setValue(QStringLiteral("1"));
        for (const char *coluna : {"inc", "alt", "exc", "con"})
            m_q.ParamByName(QString::fromLatin1(coluna)).setValue(QStringLiteral(" "));
        m_q.Execute(int(concede.size()));
        m_q.Close();
    }
    tx.commit();
}

// Only loads and binds; `executaCompartilhada` or `excluiPerfilComLog` runs it later. Nothing else
// may load the shared query in between, or that other statement would run.
void preparaPerfil(janelas::Banco &banco, Gravacao g, const QString &descricao, int perfil)
{
    db::DbQuery &q = banco.compartilhada();
    q.setSql(g == Gravacao::Inclui ? SqlInserePerfil : g == Gravacao::Altera ? SqlAlteraPerfil : SqlExcluiPerfil);
    // A parameter is bound only where the chosen statement has it: the INSERT has no `:id`, the
    // DELETE no `:desc`, and the UPDATE has both.
    if (g != Gravacao::Exclui)
        q.ParamByName(QStringLiteral("desc")).setAsString(descricao);
    if (g != Gravacao::Inclui)
        q.ParamByName(QStringLiteral("id")).setAsInteger(perfil);
}

// The qualified call runs the function of the same name in `modulo`. The count belongs to the last
// statement of the shared query, so it is read before anything else uses that query.
qint64 executaCompartilhada(janelas::Banco &banco, janelas::Leituras &leituras)
{
    modulo::executaCompartilhada(leituras);
    return banco.compartilhada().RowsAffected();
}

QList<Perfil> UsuariosSql::perfis()
{
    QList<Perfil> out;
    m_q.Open(SqlPerfis);
    for (; !m_q.Eof(); m_q.Next())
        out.append({m_q.Fields(0).AsString(), m_q.Fields(1).AsString()});
    m_q.Close();
    return out;
}

bool UsuariosSql::loginExiste(const QString &login)
{
    m_q.setSql(SqlLoginExiste);
    m_q.ParamByName(QStringLiteral("login")).setAsString(login);
    return temLinha(m_q);
}

// The login is not among the columns written. PostgreSQL counts a matched row even when its values
// stay the same, so 0 means that no row has this id.
qint64 UsuariosSql::altera(int usuario, const QString &nome, int perfil, const QString &usuAlt)
{
    m_q.setSql(SqlAltera);
    m_q.ParamByName(QStringLiteral("nome")).setAsString(nome);
    m_q.ParamByName(QStringLiteral("usu_alt")).setAsString(usuAlt);
    m_q.ParamByName(QStringLiteral("dat_alt")).setAsDate(relogio::hoje());
    m_q.ParamByName(QStringLiteral("perfil")).setAsInteger(perfil);
    m_q.ParamByName(QStringLiteral("id")).setAsInteger(usuario);
    m_q.ExecSQL();
    return m_q.RowsAffected();
}
// Writes `senha` exactly as given, so it must already be in its stored form. Unlike `alteraSenha`,
// it does not ask for the current password and replaces whatever is there.
qint64 gravaSenha(janelas::Banco &banco, janelas::Leituras &leituras, int usuario, const QString &senha)
{
    db::DbQuery &q = banco.compartilhada();
    q.setSql(SqlSenha);
    q.ParamByName(QStringLiteral("senha")).setAsString(senha);
    q.ParamByName(QStringLiteral("id")).setAsInteger(usuario);
    // closed when the write fails
    auto fecha = qScopeGuard([&q] { q.Close(); });
    const qint64 linhas = executaCompartilhada(banco, leituras);
    // Reached only when the run did not throw. Without it the guard would close the query after a
    // success as well.
    fecha.dismiss();
    return linhas;
}

// Must come before `alteraUsuarioComLog`, which needs `antes` filled and takes the code for its
// log text from it.
ResultadoLog antesUsuario(janelas::Alteracoes &alteracoes, int usuario, const QString &codigo, AntesAlteracao &antes)
{
    return alteracoes.leAntes(QStringLiteral("Usuarios"), SqlRegistroUsuario, codigo,
                              {{QStringLiteral("id"), usuario}}, antes);
}

ResultadoLog alteraUsuarioComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const AntesAlteracao &antes,
                                 int usuario, const QString &nome, int perfil, const QString &usuAlt)
{
    // The lambda answers whether a row changed, which decides if there is anything to log. With
    // code 12 and name Ana the text reads " Cód.Usuarios: 12  Descrição: Ana".
    return alteracoes.alteraRegistrando(
        [&] { return UsuariosSql(banco.conexao()).altera(usuario, nome, perfil, usuAlt) > 0; }, antes,
        SqlRegistroUsuario, {{QStringLiteral("id"), usuario}},
        QStringLiteral(" Cód.Usuarios: ") + antes.codigo + QStringLiteral("  Descrição: ") + nome);
}

ResultadoLog excluiUsuarioComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, int usuario,
                                 const QString &login, const QString &codigo, const QString &nome,
                                 db::FunctionAnswer &resposta)
{
    return alteracoes.excluiRegistrando(
        [&]
        {
            db::DbStoredProc &sp = banco.procedimento();
            sp.setStoredProcName(QStringLiteral("del_Usuario_Loja_Where_001"));
            // The procedure object is shared, so parameters left by an earlier call are dropped
            // before the new ones are named.
            sp.clearParams();
            sp.ParamByName(QStringLiteral("idUsuario")).setAsInteger(usuario);
            sp.ParamByName(QStringLiteral("loginusuario")).setAsString(login);
            sp.ExecProc();
            // Handed out by reference so that the caller can show the text of a refusal. If
            // ExecProc throws, `resposta` keeps what the caller had put in it.
            resposta = db::answerOf(sp);
            return bool(resposta);
        },
        QStringLiteral("Usuarios"), codigo, QStringLiteral("Id ") + codigo + QStringLiteral(" Descrição: ") + nome);
}

// The loaded statement decides which profile goes; `id` and `descricao` only feed the log and must
// name the same one. `linhas` is set inside the lambda, so it keeps the caller's value when the
// run throws.
ResultadoLog excluiPerfilComLog(janelas::Banco &banco, janelas::Leituras &leituras, janelas::Alteracoes &alteracoes,
                                const QString &id, const QString &descricao, qint64 &linhas)
{
    return alteracoes.excluiRegistrando(
        [&]
        {
            linhas = executaCompartilhada(banco, leituras);
            return linhas > 0;
        },
        QStringLiteral("PerfilUsuarios"), id,
        QStringLiteral("Código: ") + id + QStringLiteral(" Desc.: ") + descricao + QStringLiteral(" Excluiu Perfil: ") +
            id);
}

ResultadoLog desvinculaComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const QString &vinculo,
                              const QString &administrador, const QString &descricao)
{
    // `vinculo` serves as text in the log and as a number in the DELETE. A link of the
    // administrator removes 0 rows, and the lambda then answers false.
    return alteracoes.excluiRegistrando(
        [&] { return UsuariosSql(banco.conexao()).desvincula(vinculo.toInt(), administrador) > 0; },
        QStringLiteral("UsuariosLojas"), vinculo, descricao);
}
} // namespace usuarios
