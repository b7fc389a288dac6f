#include "core/janelas/Estado.h"

#include <ostream>

namespace janelas
{
namespace
{
struct CodigoEstado
{
    Estado estado;
    const char *codigo;
};

constexpr CodigoEstado CodigosEstado[] = {
    {Estado::Nenhum, ""},    {Estado::Repouso, "NUL"}, {Estado::Inclui, "INC"},
    {Estado::Altera, "ALT"}, {Estado::Exclui, "EXC"},  {Estado::Gravado, "GRV"},
    {Estado::Senha, "SEN"},  {Estado::Clona, "CLO"},   {Estado::Gravando, "GRAV"},
};
} // namespace

QString codigo(Estado estado)
{
    for (const CodigoEstado &c : CodigosEstado)
        if (c.estado == estado)
            return QLatin1String(c.codigo);
    return {};
}

std::optional<Estado> estadoDoCodigo(QStringView codigo)
{
    for (const CodigoEstado &c : CodigosEstado)
        if (codigo.compare(QLatin1String(c.codigo), Qt::CaseInsensitive) == 0)
            return c.estado;
    return std::nullopt;
}

std::ostream &operator<<(std::ostream &out, Estado estado)
{
    return out << codigo(estado).toStdString();
}
} // namespace janelas
