#include "core/usuarios/dados/UsuariosSql.h"

#include "platform/sys/Relogio.h"

#include <QDate>

namespace usuarios
{
namespace
{
const QString SqlLista = QStringLiteral(
    "SELECT id_usuario, nome_usuario, login_usuario, usu_cad, to_char(dat_cad, 'DD/MM/YYYY'), usu_alt, "
    "to_char(dat_alt, 'DD/MM/YYYY'), tipo_usuario, id_perfil_fk FROM usuarios ORDER BY nome_usuario, id_usuario");
const QString SqlLojas = QStringLiteral("SELECT id_loja, fantasia, cnpj FROM lojas ORDER BY fantasia, id_loja");
const QString SqlLojasDoUsuario = QStringLiteral(
    "SELECT ul.id_lojas_fk, l.razao_soc, l.cnpj FROM usu_lojas ul JOIN lojas l ON l.id_loja = ul.id_lojas_fk "
    "WHERE ul.id_usuarios_fk = :id ORDER BY ul.id_lojas_fk");
const QString SqlPerfis =
    QStringLiteral("SELECT id_perfil, desc_perfil FROM perfilusuarios ORDER BY desc_perfil, id_perfil");
const QString SqlLoginExiste = QStringLiteral("SELECT 1 FROM usuarios WHERE login_usuario = :login");
const QString SqlAltera = QStringLiteral(
    "UPDATE usuarios SET nome_usuario = :nome, usu_alt = :usu_alt, dat_alt = :dat_alt, id_perfil_fk = :perfil "
    "WHERE id_usuario = :id");
} // namespace

QList<Usuario> UsuariosSql::lista()
{
    QList<Usuario> out;
    m_q.Open(SqlLista);
    for (; !m_q.Eof(); m_q.Next())
    {
        const auto f = [this](int c) { return m_q.Fields(c).AsString(); };
        out.append({f(0), f(1), f(2), f(3), f(4), f(5), f(6), f(7), f(8)});
    }
    m_q.Close();
    return out;
}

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
    m_q.Open();
    const bool existe = !m_q.Eof();
    m_q.Close();
    return existe;
}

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
} // namespace usuarios
