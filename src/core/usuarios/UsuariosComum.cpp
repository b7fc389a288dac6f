#include "core/usuarios/UsuariosComum.h"

namespace usuarios
{
QString loginAdministrador(TDataModulo1 &dados)
{
    return dados.LoginAdministrador();
}

bool ehAdministrador(TDataModulo1 &dados, const QString &login)
{
    return login.trimmed() == loginAdministrador(dados);
}

bool conecta(TDataModulo1 &dados)
{
    return dados.Conecta();
}

void desconecta(TDataModulo1 &dados)
{
    dados.Desconecta();
}

db::DbQuery &qry1(TDataModulo1 &dados, const QString &sql, const TDataModulo1::Binds &binds)
{
    db::DbQuery &q = dados.Qry1;
    q.setSql(sql);
    for (const auto &[name, value] : binds)
        q.ParamByName(name).setValue(value);
    return q;
}
} // namespace usuarios
