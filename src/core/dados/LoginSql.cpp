#include "core/dados/LoginSql.h"

#include "core/Data_Modulo1.h"
#include "core/dados/FalhaModulo.h"
#include "core/usuarios/SenhaUsuario.h"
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
const QString SqlOfertasSaindo = QStringLiteral(
    "SELECT count(*) AS itens FROM itensoferta AS i RIGHT JOIN grupoofertas AS o ON (id_grupooferta_fk = id_oferta) "
    "WHERE i.data_fim < :hoje AND i.fim_real = ' ' AND o.tipo <> 6");
} // namespace

Entrada entra(TDataModulo1 &dm, const QString &login, const QString &senha)
{
    Entrada e;
    db::DbQuery q(&dm.FDConnection1);
    q.setSql(SqlSenhaGuardada);
    q.ParamByName(QStringLiteral("login")).setAsString(login);
    q.Open();
    if (!q.Eof() && senhausuario::confere(senha, q.Fields(0).AsString()))
        e.guardada = q.Fields(0).AsString();
    q.Close();
    dm.StoredProc1.setStoredProcName(QStringLiteral("sel_Usuario_Lojas_Componentes_001"));
    dm.StoredProc1.ParamByName(QStringLiteral("codUsu")).setValue(login);
    dm.StoredProc1.ParamByName(QStringLiteral("senhaUsu"))
        .setValue(e.guardada.isEmpty() ? TDataModulo1::MD5_ENC(senha) : e.guardada);
    dm.StoredProc1.ExecProc();
    e.lojas = dm.StoredProc1.ParamByName(QStringLiteral("retLojas")).AsString();
    e.usuario = dm.StoredProc1.ParamByName(QStringLiteral("retUsuarioLojas")).AsString();
    e.config = dm.StoredProc1.ParamByName(QStringLiteral("retConfigSistema")).AsString();
    return e;
}

Entrada lojasAtuaisLidas(TDataModulo1 &dm, int idUsuario);

std::optional<Entrada> lojasAtuais(TDataModulo1 &dm, int idUsuario)
{
    try
    {
        dm.abre();
        return lojasAtuaisLidas(dm, idUsuario);
    }
    catch (const db::DbError &e)
    {
        dm.GravaErro(QStringLiteral("Lojas da Sessão"), e.message());
        return std::nullopt;
    }
}

Entrada lojasAtuaisLidas(TDataModulo1 &dm, int idUsuario)
{
    Entrada e;
    db::DbQuery q(&dm.FDConnection1);
    q.setSql(SqlLojasRede);
    q.Open();
    e.lojas = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    q.setSql(SqlLojasUsuario);
    q.ParamByName(QStringLiteral("id")).setAsInteger(idUsuario);
    q.Open();
    e.usuario = q.Eof() ? QString() : q.Fields(0).AsString();
    q.Close();
    return e;
}

void refazSenha(TDataModulo1 &dm, const QString &login, const QString &nova, const QString &antiga)
{
    db::DbQuery q(&dm.FDConnection1);
    q.setSql(SqlRefazSenha);
    q.ParamByName(QStringLiteral("nova")).setAsString(nova);
    q.ParamByName(QStringLiteral("login")).setAsString(login);
    q.ParamByName(QStringLiteral("antiga")).setAsString(antiga);
    q.ExecSQL();
}

void leParametros(TDataModulo1 &dm)
{
    dm.BuscaBanco(SqlParametros, QStringLiteral("Parametros"));
}

void lePerfil(TDataModulo1 &dm, int idUsuario)
{
    dm.Acesso_Sql(SqlPerfil, QStringLiteral("Perf"), {{QStringLiteral("id"), idUsuario}});
}

QString pastaAtualizacao(TDataModulo1 &dm)
{
    const QString pasta = dm.BuscaBanco(SqlPastaAtu, QStringLiteral("PastaAtu"));
    // a failed read ("ERRO ...") and "Não Encontrado" (no parameter row) are no folder either
    if (pasta.startsWith(QLatin1String("ERR")) || pasta.trimmed().size() < 4 || pasta == u"Não Encontrado")
        return {};
    return pasta;
}

int contaOfertas(TDataModulo1 &dm, Ofertas ofertas, const QString &hoje)
{
    dm.Qry1.Close();
    dm.Qry1.setSql(ofertas == Ofertas::Entrando ? SqlOfertasEntrando : SqlOfertasSaindo);
    dm.Qry1.ParamByName(QStringLiteral("hoje")).setValue(hoje);
    modulo::abreCompartilhada(dm);
    const auto fecha = qScopeGuard([&dm] { dm.Qry1.Close(); });
    return dm.Qry1.Eof() ? 0 : int(dm.Qry1.FieldByName(QStringLiteral("itens")).AsInteger());
}
} // namespace login
