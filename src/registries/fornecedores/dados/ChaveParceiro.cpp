#include "registries/fornecedores/dados/ChaveParceiro.h"

#include "core/Data_Modulo1.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"

namespace fornecedores
{
namespace
{
QString documentoLimpo(const QString &documento)
{
    QString limpo;
    for (const QChar c : documento)
        if (c.isLetterOrNumber())
            limpo += c.toUpper();
    return limpo;
}
} // namespace

QString emissorNota(const QString &documento)
{
    return documentoLimpo(documento).rightJustified(14, u'0');
}

QString chaveParceiro(TDataModulo1 &dados, const QString &documento)
{
    try
    {
        if (!dados.FDConnection1.connected())
            dados.FDConnection1.open();
        db::DbQuery q(&dados.FDConnection1);
        q.setSql(QStringLiteral("SELECT chave_parceiro(:documento)"));
        q.ParamByName(QStringLiteral("documento")).setAsString(documento);
        q.Open();
        return q.Fields(0).AsString();
    }
    catch (const db::DbError &e)
    {
        dados.GravaErro(QStringLiteral("Chave Parceiro"), QString::fromUtf8(e.what()));
        return documentoLimpo(documento);
    }
}
} // namespace fornecedores
