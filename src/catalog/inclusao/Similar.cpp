#include "catalog/inclusao/Similar.h"

#include "catalog/inclusao/CamposProduto.h"

namespace inclusao
{
QStringList registroSimilar(const QString &retProduto)
{
    const QString primeiro = retProduto.left(qMax(0, int(retProduto.indexOf(QLatin1String(" * ")))));
    if (primeiro.trimmed().isEmpty())
        return {};
    QStringList f = (u'|' + primeiro + u'|').split(u'|');
    for (QString &c : f)
        c = c.trimmed();
    return f;
}

QString campoSimilar(const QStringList &registro, int n)
{
    return registro.value(n);
}

bool posicoesInteiras(const QStringList &registro, std::initializer_list<int> campos)
{
    for (int n : campos)
    {
        bool inteiro = registro.value(n).isEmpty();
        if (!inteiro)
            registro.value(n).toInt(&inteiro);
        if (!inteiro)
            return false;
    }
    return true;
}

QString ultimaParte(const QString &campo)
{
    return campo.mid(campo.lastIndexOf(u'-') + 1);
}

QString complementoSimilar(const QString &descricao, const QStringList &unidades)
{
    QString resto = descricao;
    bool achou = false;
    for (const QString &u : unidades)
    {
        const QString sigla = u' ' + u.section(u'-', 1, 1) + u' ';
        const int onde = resto.indexOf(sigla);
        if (onde < 0)
            continue;
        resto = resto.mid(onde + sigla.size());
        achou = true;
    }
    return achou ? resto : QString();
}

QStringList ultimoRegistro(const QString &texto)
{
    const QList<QStringList> r = campos::registros(texto);
    return r.isEmpty() ? QStringList() : r.last();
}
} // namespace inclusao
