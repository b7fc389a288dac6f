#include "core/usuarios/UsuariosComum.h"

namespace usuarios
{
QString loginAdministrador()
{
    return DataModulo1 ? DataModulo1->LoginAdministrador() : QStringLiteral("quilpo");
}

bool ehAdministrador(const QString &login)
{
    return login.trimmed() == loginAdministrador();
}

bool conecta()
{
    return DataModulo1 && DataModulo1->Conecta();
}

void desconecta()
{
    if (DataModulo1)
        DataModulo1->Desconecta();
}

db::DbQuery &qry1(const QString &sql, const TDataModulo1::Binds &binds)
{
    db::DbQuery &q = DataModulo1->Qry1;
    q.setSql(sql);
    for (const auto &[name, value] : binds)
        q.ParamByName(name).setValue(value);
    return q;
}
} // namespace usuarios
