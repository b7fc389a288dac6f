#include "core/FuncoesGeraisDoc.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"

#include <algorithm>

Money TFuncGeraisDoc::moneyOf(const QString &text)
{
    return br::parseMoney(So_Numerosv(text)).value_or(Money());
}

QString TFuncGeraisDoc::moneyText(Money value)
{
    return br::formatFloat(QStringLiteral("0.####"), value);
}

QString TFuncGeraisDoc::significantDigits(const QString &text)
{
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9' && !(digits.isEmpty() && c == u'0'))
            digits += c;
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

QString TFuncGeraisDoc::stripDocPunctuation(QString text)
{
    for (QChar c : {u'.', u'.', u'.', u'-', u'/'})
    {
        const qsizetype at = text.indexOf(c);
        if (at >= 0)
            text.remove(at, 1);
    }
    return text;
}
