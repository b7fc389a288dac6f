#include "registries/fornecedores/dados/ChaveParceiro.h"

#include "core/Meios.h"
#include "platform/db/DbConnection.h"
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

QString chaveParceiro(janelas::Banco &banco, janelas::RegistroErros &erros, const QString &documento)
{
    try
    {
        banco.abre();
        db::DbConnection &conexao = banco.conexao();
        db::DbQuery q(&conexao);
        q.setSql(QStringLiteral("SELECT chave_parceiro(:documento)"));
        q.ParamByName(QStringLiteral("documento")).setAsString(documento);
        q.Open();
        return q.Fields(0).AsString();
    }
    catch (const db::DbError &e)
    {
        erros.GravaErro(QStringLiteral("Chave Parceiro"), QString::fromUtf8(e.what()));
        return documentoLimpo(documento);
    }
}

QString chaveParceiro(const janelas::MeiosJanela &m, const QString &documento)
{
    return chaveParceiro(m.banco, m.erros, documento);
}
} // namespace fornecedores
