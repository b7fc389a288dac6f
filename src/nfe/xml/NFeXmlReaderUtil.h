#pragma once

// Shorthands shared by the units of the NF-e reader.

#include "nfe/DOVaException.h"
#include "nfe/xml/DOVaXmlReader.h"

namespace nfexml
{
inline QString texto(const TDOVaXmlNode &group, const char *name)
{
    return dovaxml::LerTexto(group, name);
}
inline int inteiro(const TDOVaXmlNode &group, const char *name)
{
    return dovaxml::LerInteiro(group, name);
}
inline Money decimal(const TDOVaXmlNode &group, const char *name)
{
    return dovaxml::LerDecimal(group, name);
}
inline double flutuante(const TDOVaXmlNode &group, const char *name)
{
    return dovaxml::LerFlutuante(group, name);
}
inline QDateTime data(const TDOVaXmlNode &group, const char *name, TDOVaTipoCampo tipo = tcDat)
{
    return dovaxml::LerData(group, name, tipo);
}
// Elements the layout requires: present and empty is an error, not a zero.
inline int inteiroObrig(const TDOVaXmlNode &group, const char *name)
{
    return dovaxml::LerInteiroObrigatorio(group, name);
}
inline Money decimalObrig(const TDOVaXmlNode &group, const char *name)
{
    return dovaxml::LerDecimalObrigatorio(group, name);
}
inline double flutuanteObrig(const TDOVaXmlNode &group, const char *name)
{
    return dovaxml::LerFlutuanteObrigatorio(group, name);
}
inline QDateTime dataObrig(const TDOVaXmlNode &group, const char *name, TDOVaTipoCampo tipo = tcDat)
{
    return dovaxml::LerDataObrigatoria(group, name, tipo);
}
// By local name, whatever the prefix.
inline QString textoPorNome(const TDOVaXmlNode &group, const char *name)
{
    return dovaxml::LerTextoPorNome(group, name);
}

// Names that may carry HTML entities the issuer escaped twice.
inline QString textoHtml(const TDOVaXmlNode &group, const char *name)
{
    return dovaxml::DecodificarEntidadesHtml(texto(group, name));
}

// A number with "." or "," as separator; anything else raises.
inline double numero(const QString &text)
{
    bool ok = false;
    const double value = QString(text).trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok)
        throw EDOVaException(QStringLiteral("\"%1\" não é um número válido.").arg(text));
    return value;
}

// A pair-list conversion, whose ok flag the reader does not need.
template <typename Conversion> auto par(Conversion conversion, const QString &text)
{
    bool ok = false;
    return conversion(ok, text);
}

// The text without the first occurrence of what.
inline QString semPrimeiro(QString text, const QString &what)
{
    const qsizetype at = text.indexOf(what);
    if (at >= 0)
        text.remove(at, what.size());
    return text;
}
} // namespace nfexml
