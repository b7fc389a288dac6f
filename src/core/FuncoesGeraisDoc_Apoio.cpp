/*
 * Conversions that the class's other methods share: text to Money, where text that cannot be
 * parsed counts as zero, Money back to text without trailing zeros, and two document-number
 * clean-ups passed to the fiscal functions.
 */
#include "core/FuncoesGeraisDoc.h"
#include "platform/fiscal/Documentos.h"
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
    return fiscal::significantDigits(text);
}

QString TFuncGeraisDoc::stripDocPunctuation(QString text)
{
    return fiscal::stripDocPunctuation(std::move(text));
}
