/*
 * Runs the database work of the login: the password check and the server function's call, the
 * later reading of stores, parameters, profile and update folder, and the count of due offers.
 * Some steps use a query of their own on the module's connection, while the offer count borrows
 * the module's shared query and closes it afterwards. Failures reach the caller as exceptions,
 * except in lojasAtuais, which logs them and answers nothing.
 */
#include "core/dados/LoginSql.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/dados/FalhaModulo.h"
#include "core/usuarios/SenhaUsuario.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"

#include <QScopeGuard>

namespace login
{
namespace
{
const QString SqlParametros =
    QStringLiteral("SELECT id, par1, par2, par3, par4, par5, par6, par7, par8, par9, par10 FROM conf_gerais");
const QString SqlPerfil = QStringLiteral("SELECT id_perfil_fk FROM usuarios WHERE id_usuario = :id");
const QString SqlSenhaGuardada = QStringLiteral("SELECT senha FROM usuarios WHERE login_usuario = :login");
const QString SqlRefazSenha =
    QStringLiteral("UPDATE usuarios SET senha = :nova WHERE login_usuario = :login AND senha = :antiga");
// The store records as the login's server function answers them, for a session that follows a store saved.
const QString SqlLojasRede = QStringLiteral(
    "SELECT coalesce(string_agg(l.id_loja::text || '|' || btrim(translate(coalesce(nullif(btrim(l.fantasia), ''), "
    "l.razao_soc, ''), '|*', '  ')) || '|' || btrim(translate(coalesce(l.uf, ''), '|*', '  ')) || '|Regime: ' || "
    "btrim(translate(coalesce(l.regime, ''), '|*', '  ')) || ' * ', '' ORDER BY l.id_loja), '') FROM lojas l");
// Builds one record ended by "*". User 7, Ana, login ana, profile 2, type A, with stores 1 Centro
// and 3 Norte gives "7 | Ana | ana | 2 | A | 1 | Centro | 3 | Norte | *". Any "|" or "*" inside a
// name becomes a space, since it would otherwise read as a separator. The coalesce calls matter
// because one null operand would turn the whole concatenation into null.
const QString SqlLojasUsuario = QStringLiteral(
    "SELECT u.id_usuario::text || ' | ' || btrim(translate(coalesce(u.nome_usuario, ''), '|*', '  ')) || ' | ' || "
    "btrim(translate(u.login_usuario, '|*', '  ')) || ' | ' || coalesce(u.id_perfil_fk::text, '') || ' | ' || "
    "btrim(translate(coalesce(u.tipo_usuario, ''), '|*', '  ')) || ' | ' || coalesce((SELECT string_agg(l.id_loja::text "
    "|| ' | ' || btrim(translate(coalesce(nullif(btrim(l.fantasia), ''), l.razao_soc, ''), '|*', '  ')) || ' | ', '' "
    "ORDER BY l.id_loja) FROM usu_lojas ul JOIN lojas l ON l.id_loja = ul.id_lojas_fk WHERE ul.id_usuarios_fk = "
    "u.id_usuario), '') || '*' FROM usuarios u WHERE u.id_usuario = :id");
const QString SqlPastaAtu = QStringLiteral("SELECT pasta_versao FROM param_nfce WHERE id_param = 1");
// Offer items due today; groups of type 6 are never switched at login.
const QString SqlOfertasEntrando = QStringLiteral(
    "SELECT count(*) AS itens FROM itensoferta AS i RIGHT JOIN grupoofertas AS o ON (id_grupooferta_fk = id_oferta) "
    "WHERE :hoje >= i.data_ini AND i.ini_real = ' ' AND o.tipo <> 6");
// The comparison is strict, so an offer still counts as running on its last day: one ending 240310
// is counted from 240311 on. A group without items joins as nulls, which the WHERE drops.
const QString SqlOfertasSaindo = QStringLiteral(
    "SELECT count(*) AS itens FROM itensoferta AS i RIGHT JOIN grupoofertas AS o ON (id_grupooferta_fk = id_oferta) "
    "WHERE i.data_fim < :hoje AND i.fim_real = ' ' AND o.tipo <> 6");
} // namespace

Entrada entra(janelas::Banco &banco, const QString &login, const QString &senha)
{
    // guardada stays empty when the login is unknown or the password does not match, and that
    // choice decides what is sent as the proof below.
    Entrada e;
    db::DbQuery q(&banco.conexao());
    q.setSql(SqlSenhaGuardada);
    q.ParamByName(QStringLiteral("login")).setAsString(login);
    q.Open();
    if (!q.Eof() && senhausuario::confere(senha, q.Fields(0).AsString()))
        e.guardada = q.Fields(0).AsString();
    q.Close();
    // This procedure object belongs to the module, so its name and both inputs are set again on
    // each call.
    db::DbStoredProc &sp = banco.procedimento();
    sp.setStoredProcName(QStringLiteral("sel_Usuario_Lojas_Componentes_001"));
    sp.ParamByName(QStringLiteral("codUsu")).setValue(login);
    // Without a match the function is still called, with the MD5_ENC result of the typed password,
    // and its records decide whether the user gets in.
    sp.ParamByName(QStringLiteral("senhaUsu"))
        .setValue(e.guardada.isEmpty() ? TFuncGerais::MD5_ENC(senha) : e.guardada);
    sp.ExecProc();
    e.lojas = sp.ParamByName(QStringLiteral("retLojas")).AsString();
    e.usuario = sp.ParamByName(QStringLiteral("retUsuarioLojas")).AsString();
    e.config = sp.ParamByName(QStringLiteral("retConfigSistema")).AsString();
    return e;
}

// Declared ahead because lojasAtuais wraps it; this one lets db::DbError through.
Entrada lojasAtuaisLidas(janelas::Banco &banco, int idUsuario);

std::optional<Entrada> lojasAtuais(janelas::Banco &banco, janelas::RegistroErros &erros, int idUsuario)
{
    try
    {
        // Opening the connection sits inside the try, so a server that cannot be reached is logged
        // and answered like a failed read.
        banco.abre();
        return lojasAtuaisLidas(banco, idUsuario);
    }
    catch (const db::DbError &e)
    {
        erros.GravaErro(QStringLiteral("Lojas da Sessão"), e.message());
        return std::nullopt;
    }
}

Entrada lojasAtuaisLidas(janelas::Banco &banco, int idUsuario)
{
    // config and guardada stay empty here, as neither statement reads them.
    Entrada e;
    db::DbQuery q(&banco.conexao());
    q.setSql(SqlLojasRede);
    q.Open();
    e.lojas = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    q.setSql(SqlLojasUsuario);
    q.ParamByName(QStringLiteral("id")).setAsInteger(idUsuario);
    q.Open();
    // An id with no user leaves this text empty inside a filled answer, which is different from
    // the nullopt of a failed read.
    e.usuario = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    return e;
}

void refazSenha(janelas::Banco &banco, const QString &login, const QString &nova, const QString &antiga)
{
    db::DbQuery q(&banco.conexao());
    q.setSql(SqlRefazSenha);
    q.ParamByName(QStringLiteral("nova")).setAsString(nova);
    q.ParamByName(QStringLiteral("login")).setAsString(login);
    q.ParamByName(QStringLiteral("antiga")).setAsString(antiga);
    // When the old form is no longer there, no row matches and no error is raised; the caller is
    // not told.
    q.ExecSQL();
}

void leParametros(janelas::Leituras &leituras)
{
    // The returned text is not used: the call is made for what the module keeps under this name.
    leituras.BuscaBanco(SqlParametros, QStringLiteral("Parametros"));
}

void lePerfil(janelas::Leituras &leituras, int idUsuario)
{
    leituras.Acesso_Sql(SqlPerfil, QStringLiteral("Perf"), {{QStringLiteral("id"), idUsuario}});
}

QString pastaAtualizacao(janelas::Leituras &leituras)
{
    // BuscaBanco tells failure and absence inside the text itself, so the answer has to be sifted
    // before it can serve as a folder. Fewer than four characters count as none, so "C:/" is
    // refused.
    const QString pasta = leituras.BuscaBanco(SqlPastaAtu, QStringLiteral("PastaAtu"));
    // a failed read ("ERRO ...") and "Não Encontrado" (no parameter row) are no folder either
    if (pasta.startsWith(QLatin1String("ERR")) || pasta.trimmed().size() < 4 || pasta == u"Não Encontrado")
        return {};
    // Trimming served the length test alone; the folder goes back as it was read.
    return pasta;
}

int contaOfertas(janelas::Banco &banco, janelas::Leituras &leituras, Ofertas ofertas, const QString &hoje)
{
    // The query is shared with the module's other steps, so whatever result it still holds is
    // closed before the statement changes.
    db::DbQuery &q = banco.compartilhada();
    q.Close();
    q.setSql(ofertas == Ofertas::Entrando ? SqlOfertasEntrando : SqlOfertasSaindo);
    q.ParamByName(QStringLiteral("hoje")).setValue(hoje);
    // Opened through the module and not with q.Open(), so that a failure carries the module's
    // text.
    modulo::abreCompartilhada(leituras);
    // Set once the open has succeeded; it closes the query on the normal return and also when
    // reading the count throws.
    const auto fecha = qScopeGuard([&q] { q.Close(); });
    return q.Eof() ? 0 : int(q.FieldByName(QStringLiteral("itens")).AsInteger());
}
} // namespace login
