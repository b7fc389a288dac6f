#include "sped/txt/SpedFields.h"

#include <cstring>

namespace sped
{
int dataNum(const QDate &d)
{
    return d.isValid() ? d.year() * 10000 + d.month() * 100 + d.day() : 0;
}

bool Gate::avalia(const Contexto &c) const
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

Leiaute lerLeiaute(const char *texto)
{
    Leiaute l;
    l.texto = texto;
    const QStringList partes = QString::fromLatin1(texto).split(u' ', Qt::SkipEmptyParts);
    bool ok = partes.size() == 4 && (partes[0] == u"C" || partes[0] == u"N");
    if (ok)
    {
        l.tipo = char(partes[0][0].unicode());
        QString tam = partes[1];
        l.exato = tam.endsWith(u'*');
        if (l.exato)
            tam.chop(1);
        if (tam != u"-")
            l.tam = qint16(tam.toInt(&ok));
        if (ok && partes[2] != u"-")
            l.dec = qint8(partes[2].toInt(&ok));
        if (partes[3] == u"O")
            l.obrig = Obrig::O;
        else if (partes[3] == u"OC")
            l.obrig = Obrig::OC;
        else if (partes[3] == u"N")
            l.obrig = Obrig::N;
        else
            ok = false;
    }
    if (!ok)
        throw EDOVaTXTClassErro(QStringLiteral("Leiaute de campo inválido: \"%1\"").arg(QLatin1String(texto)));
    return l;
}

void tipoErrado(Forma forma)
{
    switch (forma)
    {
    case Forma::Txt:
    case Forma::RFill:
        throw EDOVaTXTClassErro(QStringLiteral("Campo de texto com valor de outro tipo."));
    case Forma::Int:
        throw EDOVaTXTClassErro(QStringLiteral("Campo inteiro com valor de outro tipo."));
    case Forma::VDec:
    case Forma::VNum:
        throw EDOVaTXTClassErro(QStringLiteral("Campo variante com valor de outro tipo."));
    case Forma::Data:
        throw EDOVaTXTClassErro(QStringLiteral("Campo de data com valor de outro tipo."));
    case Forma::Num:
    case Forma::Dec:
        break;
    }
    throw EDOVaTXTClassErro(QStringLiteral("Campo numérico com valor de outro tipo."));
}

void reportaObrigatorio(TDOVaTXTClass &w, const Formato &f, const char *reg)
{
    w.AssignError(QStringLiteral("%1 O campo %2 é obrigatório!").arg(rotuloRegistro(reg), QLatin1String(f.nome)));
}

void reportaTamanho(TDOVaTXTClass &w, const Formato &f, qint64 v, const char *reg)
{
    w.AssignError(QStringLiteral("%1 O campo %2 \"%3\" excede o tamanho de %4 dígitos do leiaute!")
                      .arg(rotuloRegistro(reg), QLatin1String(f.nome), QString::number(v),
                           QString::number(f.leiaute.tam)));
}

void escreveRFill(TDOVaTXTClass &w, const Formato &f, const QString &v, sped::Linha &out)
{
    w.campoFormatado(out, w.RFill(v, f.size));
}

void escreveCampo(TDOVaTXTClass &w, const Formato &f, const QVariant &v, sped::Linha &out, const char *reg)
{
    const size_t antes = out.size();
    const QString mascara = f.mascara ? QString::fromLatin1(f.mascara) : QString();
    if (f.forma == Forma::VDec)
        w.campoFormatado(out, w.VDFill(v, f.decimais));
    else if (f.forma == Forma::VNum)
        w.campoFormatado(out, w.VLFill(v, f.size, f.decimais, u'0', mascara));
    else
        tipoErrado(f.forma);
    checaObrigatorio(w, f, out, antes, reg);
}
}
