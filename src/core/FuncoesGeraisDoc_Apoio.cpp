#include "core/FuncoesGeraisDoc.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"

#include <algorithm>

QString TFuncGeraisDoc::So_NumerosT(const QString &wString)
{
    QString out;
    for (QChar c : wString.trimmed())
        if (c >= u'0' && c <= u'9')
            out += c;
    return out.isEmpty() ? QStringLiteral("0") : out;
}

QString TFuncGeraisDoc::So_Numerosv(const QString &wString)
{
    const QString t = wString.trimmed();
    QString rev;
    bool dotMayBeDecimal = true;
    bool minusSeen = false;
    for (qsizetype i = t.size() - 1; i >= 0; --i)
    {
        const QChar c = t[i];
        if ((c >= u'0' && c <= u'9') || c == u',')
        {
            rev += c;
            if (c == u',')
                dotMayBeDecimal = false;
        }
        else if (c == u'-')
        {
            if (!minusSeen)
                rev += c;
            minusSeen = true;
        }
        else if (c == u'.' && dotMayBeDecimal)
        {
            rev += u',';
            dotMayBeDecimal = false;
        }
    }
    std::reverse(rev.begin(), rev.end());
    return rev.isEmpty() ? QStringLiteral("0") : rev;
}

QString TFuncGeraisDoc::completaZerosEsquerda(const QString &valor, int tamanho)
{
    return valor.size() >= tamanho ? valor : QString(tamanho - valor.size(), u'0') + valor;
}

QString TFuncGeraisDoc::Le_Campo(int nNumCampo, const QString &lString)
{
    int counter = 0;
    QString buffer;
    for (qsizetype p = 0; p < lString.size(); ++p)
    {
        if (lString[p] == u'|')
            ++counter;
        if (counter > nNumCampo)
            break;
        if (counter == nNumCampo && p + 1 < lString.size())
            buffer += lString[p + 1];
    }
    buffer.chop(1);
    return buffer;
}

void TFuncGeraisDoc::LimpaGrid(StringGrid *lStringGrid, int nLinhas)
{
    for (int row = 1; row < lStringGrid->RowCount(); ++row)
        for (int col = 0; col < lStringGrid->ColCount(); ++col)
            lStringGrid->setCells(col, row, QString());
    lStringGrid->setRowCount(nLinhas);
}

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
