#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"
#include "platform/db/FunctionAnswer.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
class Banco;
class Leituras;
} // namespace janelas

// The users window's statements and typed rows, on a query of its own over the given connection.
namespace usuarios
{
struct Usuario
{
    QString id;
    QString nome;
    QString login;
    QString usuCad;
    QString datCad; // dd/mm/yyyy
    QString usuAlt;
    QString datAlt; // dd/mm/yyyy
    QString tipo;
    QString perfil;

    // The grid's columns in order.
    QStringList linha() const { return {id, nome, login, usuCad, datCad, usuAlt, datAlt, tipo, perfil}; }
};

struct Loja
{
    QString codigo;
    QString nome;
    QString cnpj;
};

struct Perfil
{
    QString id;
    QString descricao;
};

// A program a profile may be given, and a right the profile holds.
struct Programa
{
    QString id;
    QString descricao;
};

struct Direito
{
    QString id; // id_perfitens
    QString programa;
    QString acesso; // "1" granted
};

// A right to revoke (by its row) or to grant (by program) for a profile.
struct MudancaDireito
{
    int perfil = 0;
    int item = 0;     // revoke: the row's id
    QString programa; // grant
};

// The whole record in table order, for the change log. The password digest never goes into the log.
extern const QString SqlRegistroUsuario;

class UsuariosSql
{
public:
    explicit UsuariosSql(db::DbConnection &conexao) : m_q(&conexao) {}

    QList<Usuario> lista();                  // by name
    QList<Loja> lojas();                     // every store of the chain, by trade name (`fantasia`)
    QList<Loja> lojasDoUsuario(int usuario); // the stores the user is linked to, by code (`razao_soc`)
    QList<Perfil> perfis();                  // by description
    QList<Perfil> perfisPorId();
    QList<Programa> programas();         // by id
    QList<Direito> direitos(int perfil); // by row id
    // Revocations, then grants, in one transaction: a failure leaves the profile's rights as they were.
    void gravaDireitos(const QList<MudancaDireito> &revoga, const QList<MudancaDireito> &concede);
    bool perfilExiste(const QString &descricao);
    bool loginExiste(const QString &login);
    // Name and profile, stamped with who changed them and today; answers the rows changed (0: the user is gone).
    qint64 altera(int usuario, const QString &nome, int perfil, const QString &usuAlt);
    // The user's id and stored password by login; nullopt when no user has the login.
    std::optional<std::pair<int, QString>> senhaDoLogin(const QString &login);
    // The new stored password while the current one is still `atual`; answers the rows changed.
    qint64 alteraSenha(int usuario, const QString &nova, const QString &atual);

    // Users by id for the store links: id, name and login.
    QList<QStringList> usuariosPorId();
    // The user-store links by user name: link id, name, login, store's trade name, CNPJ, company name, user id and
    // store id.
    QList<QStringList> vinculos();
    bool vinculoExiste(int usuario, int loja);
    // The link with the store's CNPJ; answers the rows written (0: the user is gone).
    qint64 vincula(int usuario, int loja);
    // Never a link of the administrator's login; answers the rows removed.
    qint64 desvincula(int vinculo, const QString &administrador);

private:
    QList<Loja> lojasDe(); // the prepared statement's rows
    QList<QStringList> linhas(const QString &sql, int colunas);
    db::DbQuery m_q;
};
enum class Gravacao
{
    Inclui,
    Altera,
    Exclui
};

// The profile's write loaded into the shared query (the description for an insert or a change, the id for a
// change or a deletion). Throws db::DbError.
void preparaPerfil(janelas::Banco &banco, Gravacao g, const QString &descricao, int perfil);
// What the shared query holds, run as the central module runs an update (a deletion a table still names says
// so): answers the rows changed; its failure raises modulo::FalhaModulo with the module's text.
qint64 executaCompartilhada(janelas::Banco &banco, janelas::Leituras &leituras);

// A new stored password for the user on the shared query, run as the central module runs an update: answers the
// rows changed; its failure raises modulo::FalhaModulo. Throws db::DbError when the statement cannot be loaded.
qint64 gravaSenha(janelas::Banco &banco, janelas::Leituras &leituras, int usuario, const QString &senha);

// The change log of the users' windows. Each change goes with its log rows in one transaction, kept together or not
// at all: no row changed (a refusal) answers nothing, a log row that cannot be written answers the log's failure,
// a refused statement raises.
//
// The user `usuario` (shown as `codigo`) as its alteration starts, and its name and profile changed against it.
ResultadoLog antesUsuario(janelas::Alteracoes &alteracoes, int usuario, const QString &codigo, AntesAlteracao &antes);
ResultadoLog alteraUsuarioComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const AntesAlteracao &antes,
                                 int usuario, const QString &nome, int perfil, const QString &usuAlt);
// The user and its store links removed by their server function (`resposta` its answer: only "Ok" removes).
ResultadoLog excluiUsuarioComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, int usuario,
                                 const QString &login, const QString &codigo, const QString &nome,
                                 db::FunctionAnswer &resposta);
// The profile deletion loaded into the shared query (preparaPerfil) run, `linhas` the rows it removed.
ResultadoLog excluiPerfilComLog(janelas::Banco &banco, janelas::Leituras &leituras, janelas::Alteracoes &alteracoes,
                                const QString &id, const QString &descricao, qint64 &linhas);
// A user-store link removed (never the administrator's), `descricao` its user and store.
ResultadoLog desvinculaComLog(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const QString &vinculo,
                              const QString &administrador, const QString &descricao);
} // namespace usuarios
