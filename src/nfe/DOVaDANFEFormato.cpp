#include "nfe/DOVaDANFEFormato.h"

#include "platform/sys/BrFormat.h"

#include <cmath>

namespace danfefmt
{
namespace
{
// A "," anywhere asks for grouping; the shared formatter wants it inside the integer digits.
QString padraoBr(const QString &mask)
{
    if (!mask.contains(u','))
        return mask;
    QString s = mask;
    s.remove(u',');
    return QStringLiteral("#,") + s;
}
}

QString mascara(double valor, const QString &mask)
{
    return br::formatFloat(padraoBr(mask), valor);
}

QString mascara(Money valor, const QString &mask)
{
    return br::formatFloat(padraoBr(mask), valor);
}

QString padrao(Money valor)
{
    return mascara(valor, QStringLiteral(",0.00"));
}

QString padrao(double valor)
{
    return mascara(valor, QStringLiteral(",0.00"));
}

QString aliquota(double valor)
{
    return mascara(valor, QStringLiteral(",0.00##"));
}

QString mascaraDecimais(int casas)
{
    if (casas <= 0)
        return QStringLiteral("0");
    return QStringLiteral(",0.") + QString(casas, u'0');
}

QString decimais(double valor, int casas)
{
    return mascara(valor, mascaraDecimais(casas));
}

QString numero(double valor)
{
    if (std::isfinite(valor) && valor == std::trunc(valor) && std::fabs(valor) < 1e15)
        return QString::number(qint64(valor));
    // Shortest text that reads back the same value, with the decimal comma.
    QString t = QString::number(valor, 'g', 15);
    return t.replace(u'.', u',');
}

QString cnpjCpf(const QString &doc)
{
    QString s;
    for (QChar c : doc)
        if (c.isLetterOrNumber())
            s += c;
    if (s.size() == 14)
        return s.left(2) + u'.' + s.mid(2, 3) + u'.' + s.mid(5, 3) + u'/' + s.mid(8, 4) + u'-' + s.mid(12, 2);
    if (s.size() == 11)
        return s.left(3) + u'.' + s.mid(3, 3) + u'.' + s.mid(6, 3) + u'-' + s.mid(9, 2);
    return doc;
}

QString cep(int valor)
{
    if (valor <= 0)
        return QString();
    const QString s = QStringLiteral("%1").arg(valor, 8, 10, QLatin1Char('0'));
    return s.left(5) + u'-' + s.mid(5);
}

QString fone(const QString &valor)
{
    QString d;
    for (QChar c : valor)
        if (c.isDigit() && c.unicode() < 128)
            d += c;
    while (d.startsWith(u'0'))
        d.remove(0, 1);
    switch (d.size())
    {
    case 8:
        return d.left(4) + u'-' + d.mid(4);
    case 9:
        return d.left(5) + u'-' + d.mid(5);
    case 10:
        return u'(' + d.left(2) + u')' + d.mid(2, 4) + u'-' + d.mid(6);
    case 11:
        return u'(' + d.left(2) + u')' + d.mid(2, 5) + u'-' + d.mid(7);
    case 12:
        return u'(' + d.left(3) + u')' + d.mid(3, 5) + u'-' + d.mid(8);
    default:
        return d;
    }
}

QString data(const QDateTime &valor)
{
    if (!valor.isValid())
        return QString();
    return valor.date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString dataHora(const QDateTime &valor)
{
    if (!valor.isValid())
        return QString();
    return valor.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString hora(const QTime &valor)
{
    if (!valor.isValid())
        return QString();
    return valor.toString(QStringLiteral("HH:mm:ss"));
}
}
