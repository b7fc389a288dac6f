#include "sped/txt/SpedFields.h"

namespace sped
{
int dataNum(const QDate &d)
{
    return d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0;
}

bool Gate::aberto(const Contexto &c) const
{
    if (desdeVersao >= 0 && c.versao < desdeVersao)
        return false;
    if (ateVersao >= 0 && c.versao >= ateVersao)
        return false;
    const int dt = dataNum(c.dtIni);
    if (desdeData > 0 && dt < desdeData)
        return false;
    if (ateData > 0 && dt >= ateData)
        return false;
    return true;
}

namespace
{
QString texto(const Valor &v)
{
    if (const auto *s = std::get_if<QString>(&v))
        return *s;
    if (const auto *i = std::get_if<qint64>(&v))
        return QString::number(*i);
    throw EDOVaTXTClassErro(QStringLiteral("Campo de texto com valor de outro tipo."));
}

qint64 inteiro(const Valor &v)
{
    if (const auto *i = std::get_if<qint64>(&v))
        return *i;
    throw EDOVaTXTClassErro(QStringLiteral("Campo inteiro com valor de outro tipo."));
}

double numero(const Valor &v)
{
    if (const auto *d = std::get_if<double>(&v))
        return *d;
    if (const auto *i = std::get_if<qint64>(&v))
        return double(*i);
    throw EDOVaTXTClassErro(QStringLiteral("Campo numérico com valor de outro tipo."));
}

QVariant variante(const Valor &v)
{
    if (const auto *x = std::get_if<QVariant>(&v))
        return *x;
    throw EDOVaTXTClassErro(QStringLiteral("Campo variante com valor de outro tipo."));
}
}

QString formataCampo(TDOVaTXTClass &w, const Formato &f, const Valor &v)
{
    const QString mascara = f.mascara ? QString::fromLatin1(f.mascara) : QString();
    switch (f.forma)
    {
    case Forma::Txt:
        return w.LFill(texto(v), f.size, f.nulo);
    case Forma::Int:
        return w.LFill(inteiro(v), f.size, f.nulo);
    case Forma::Num:
        if (const auto *m = std::get_if<Money>(&v))
            return w.LFill(*m, f.size, f.decimais, f.nulo, u'0', mascara);
        return w.LFill(numero(v), f.size, f.decimais, f.nulo, u'0', mascara);
    case Forma::Dec:
        if (const auto *m = std::get_if<Money>(&v))
            return w.DFill(*m, f.decimais, f.nulo);
        return w.DFill(numero(v), f.decimais, f.nulo);
    case Forma::VDec:
        return w.VDFill(variante(v), f.decimais);
    case Forma::VNum:
        return w.VLFill(variante(v), f.size, f.decimais, u'0', mascara);
    case Forma::Data:
        return w.LFill(std::get<QDate>(v), QStringLiteral("ddmmyyyy"), f.nulo);
    case Forma::RFill:
        return w.RFill(texto(v), f.size);
    }
    return w.Delimitador;
}
}
