#include "reports/estoque/Comum.h"

#include "platform/db/DbQuery.h"

namespace estoque
{
QString numeroCurto(Money v)
{
    QString t = v.toString();
    if (t.contains(u'.'))
    {
        while (t.endsWith(u'0'))
            t.chop(1);
        if (t.endsWith(u'.'))
            t.chop(1);
    }
    if (t == u"-0")
        t = QStringLiteral("0");
    return t.replace(u'.', u',');
}

QString numeroCurto(const db::DbField &f)
{
    return numeroCurto(f.IsNull() ? Money() : f.AsCurrency());
}

bool categoriaVazia(const QString &codigo)
{
    return QString(codigo).remove(u'.').trimmed().isEmpty();
}

void limita(db::DbQuery &q, std::optional<int> lim)
{
    if (lim)
        q.ParamByName(QStringLiteral("LIM")).setAsInteger(*lim);
    else
        q.ParamByName(QStringLiteral("LIM")).setNull();
}
} // namespace estoque
