#include "pos/carga/LinhaFixa.h"

namespace carga
{
QString digitos(const QString &valor, int largura)
{
    return valor.size() >= largura ? valor : QString(largura - valor.size(), u'0') + valor;
}

QString soDigitos(const QString &s)
{
    QString out;
    for (const QChar c : s)
        if (c.isDigit())
            out += c;
    return out;
}

QString texto(const QString &valor, int largura)
{
    return valor.left(largura).leftJustified(largura, u' ');
}

QString vezes(Money valor, int fator, bool corta)
{
    const qint64 raw = valor.raw() * fator;
    const qint64 inteiro = raw / Money::Scale;
    qint64 fracao = raw % Money::Scale;
    if (corta || fracao == 0)
        return QString::number(inteiro);
    QString decimais = QString::number(fracao < 0 ? -fracao : fracao).rightJustified(4, u'0');
    while (decimais.endsWith(u'0'))
        decimais.chop(1);
    const QString sinal = (raw < 0 && inteiro == 0) ? QStringLiteral("-") : QString();
    return sinal + QString::number(inteiro) + u',' + decimais;
}

qint64 centavos(Money valor)
{
    return valor.raw() / (Money::Scale / 100);
}

Money cortaCentavos(Money valor)
{
    return Money::fromRaw(centavos(valor) * (Money::Scale / 100));
}

QString monta(std::span<const Campo> campos, std::span<const QString> valores)
{
    QString linha;
    linha.reserve(320);
    for (size_t i = 0; i < campos.size(); ++i)
    {
        const QString &v = i < valores.size() ? valores[i] : QString();
        // filled in place: a load builds one line per barcode
        const qsizetype largura = campos[i].largura;
        switch (campos[i].forma)
        {
        case Forma::Digitos:
            if (v.size() < largura)
                linha.resize(linha.size() + largura - v.size(), u'0');
            linha += v;
            break;
        case Forma::Texto:
            linha.append(v.constData(), qMin(v.size(), largura));
            if (v.size() < largura)
                linha.resize(linha.size() + largura - v.size(), u' ');
            break;
        case Forma::Livre:
            linha += v;
            break;
        }
    }
    return linha;
}
} // namespace carga
