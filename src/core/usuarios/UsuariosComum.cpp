#include "core/usuarios/UsuariosComum.h"

#include "platform/db/DbQuery.h"

namespace usuarios
{
QString loginAdministrador(janelas::Leituras &leituras)
{
    return leituras.LoginAdministrador();
}

bool ehAdministrador(janelas::Leituras &leituras, const QString &login)
{
    return login.trimmed() == loginAdministrador(leituras);
}

bool conecta(janelas::Banco &banco)
{
    return banco.Conecta();
}

void desconecta(janelas::Banco &banco)
{
    banco.Desconecta();
}

db::DbQuery &qry1(janelas::Banco &banco, const QString &sql, const janelas::Leituras::Binds &binds)
{
    db::DbQuery &q = banco.compartilhada();
    q.setSql(sql);
    for (const auto &[name, value] : binds)
        q.ParamByName(name).setValue(value);
    return q;
}
} // namespace usuarios
