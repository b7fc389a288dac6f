#include "catalog/inclusao/ChaveFamilia.h"

#include "core/FuncoesGeraisBase.h"
#include "platform/sys/BrFormat.h"

namespace inclusao
{
namespace
{
QString semZeros(const QString &codigo)
{
    QString t = codigo.trimmed();
    for (QChar c : t)
        if (!c.isDigit())
            return {};
    while (t.size() > 1 && t.startsWith(u'0'))
        t.remove(0, 1);
    return t;
}
} // namespace

QString quantidadeFamilia(const QString &quantidade)
{
    const QString limpo = TFuncGeraisBase::So_Numerosv(quantidade);
    const auto valor = br::parseMoney(limpo);
    return valor ? br::formatFloat(QStringLiteral("###,###,###0.00"), *valor) : limpo;
}

QString chaveFamilia(const QString &nome, const QString &marca, const QString &unidade, const QString &quantidade)
{
    return TFuncGeraisBase::completaZerosEsquerda(nome, 7) + TFuncGeraisBase::completaZerosEsquerda(marca, 7) +
           TFuncGeraisBase::completaZerosEsquerda(unidade, 7) + quantidadeFamilia(quantidade);
}

int posicaoPorCodigo(const QStringList &lista, const QString &codigo)
{
    const QString procurado = semZeros(codigo);
    if (procurado.isEmpty())
        return -1;
    for (int i = 0; i < lista.size(); ++i)
    {
        const QString &e = lista[i];
        if (semZeros(e.mid(e.lastIndexOf(u'-') + 1)) == procurado)
            return i;
    }
    return -1;
}
} // namespace inclusao
