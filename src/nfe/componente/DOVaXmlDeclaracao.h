#pragma once

#include <QString>

// The XML declaration rules of the component's writer and note list.
namespace dovadeclaracao
{
inline const QString UTF8 = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");

// "encoding" followed by "utf-8" within the first 50 characters, in any letter case.
inline bool declaraUTF8(QStringView xml)
{
    const QString inicio = xml.left(50).toString().toLower();
    const qsizetype enc = inicio.indexOf(QLatin1String("encoding"));
    return enc >= 0 && inicio.indexOf(QLatin1String("utf-8"), enc) > enc;
}

// The first "<?xml ... ?>" removed.
inline QString semDeclaracao(QString xml)
{
    const qsizetype ini = xml.indexOf(QLatin1String("<?xml"));
    if (ini < 0)
        return xml;
    const qsizetype fim = xml.indexOf(QLatin1String("?>"), ini);
    if (fim >= 0)
        xml.remove(ini, fim + 2 - ini);
    return xml;
}
} // namespace dovadeclaracao
