#include "core/FuncoesGeraisBase.h"
#include "platform/sys/BrFormat.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace
{
bool isBlank(const QString &s)
{
    return s.trimmed().isEmpty();
}

QString padLeft(const QString &s, int width, QChar fill, int maxFill)
{
    const int n = std::min(width - int(s.size()), maxFill);
    return n > 0 ? QString(n, fill) + s : s;
}

QString fitRight(const QString &s, int width, QChar fill)
{
    if (width <= 0)
        return {};
    const QString cut = s.left(width);
    return cut + QString(width - cut.size(), fill);
}

// Best fit of the US-ASCII code page for U+00A0..U+017F, one character per code point ('?' = no fit).
constexpr char16_t BestFitLatinFirst = 0x00A0;
constexpr char BestFitLatin[] = " !c??Y|??Ca<?-R?"  // A0
                                "??23???.,1o>????"  // B0
                                "AAAAAAACEEEEIIII"  // C0
                                "DNOOOOO?OUUUUY??"  // D0
                                "aaaaaaaceeeeiiii"  // E0
                                "?nooooo?ouuuuy?y"  // F0
                                "AaAaAaCcCcCcCcDd"  // 100
                                "DdEeEeEeEeEeGgGg"  // 110
                                "GgGgHhHhIiIiIiIi"  // 120
                                "Ii??JjKk?LlLlLlL"  // 130
                                "lLlNnNnNn???OoOo"  // 140
                                "OoOoRrRrRrSsSsSs"  // 150
                                "SsTtTtTtUuUuUuUu"  // 160
                                "UuUuWwYyYZzZzZz?"; // 170

struct BestFit
{
    char16_t code;
    char ascii;
};

// Further best fits, sorted by code point; U+FF01..U+FF5E (full-width ASCII) are computed.
constexpr BestFit BestFitOthers[] = {
    {0x0180, 'b'},  {0x0189, 'D'},  {0x0191, 'F'}, {0x0192, 'f'},  {0x0197, 'I'}, {0x019A, 'l'}, {0x019F, 'O'},
    {0x01A0, 'O'},  {0x01A1, 'o'},  {0x01AB, 't'}, {0x01AE, 'T'},  {0x01AF, 'U'}, {0x01B0, 'u'}, {0x01B6, 'z'},
    {0x01CD, 'A'},  {0x01CE, 'a'},  {0x01CF, 'I'}, {0x01D0, 'i'},  {0x01D1, 'O'}, {0x01D2, 'o'}, {0x01D3, 'U'},
    {0x01D4, 'u'},  {0x01D5, 'U'},  {0x01D6, 'u'}, {0x01D7, 'U'},  {0x01D8, 'u'}, {0x01D9, 'U'}, {0x01DA, 'u'},
    {0x01DB, 'U'},  {0x01DC, 'u'},  {0x01DE, 'A'}, {0x01DF, 'a'},  {0x01E4, 'G'}, {0x01E5, 'g'}, {0x01E6, 'G'},
    {0x01E7, 'g'},  {0x01E8, 'K'},  {0x01E9, 'k'}, {0x01EA, 'O'},  {0x01EB, 'o'}, {0x01EC, 'O'}, {0x01ED, 'o'},
    {0x01F0, 'j'},  {0x02B9, '\''}, {0x02BA, '"'}, {0x02BC, '\''}, {0x02C4, '^'}, {0x02C6, '^'}, {0x02C8, '\''},
    {0x02CB, '`'},  {0x02CD, '_'},  {0x02DC, '~'}, {0x0300, '`'},  {0x0302, '^'}, {0x0303, '~'}, {0x030E, '"'},
    {0x0331, '_'},  {0x0332, '_'},  {0x2000, ' '}, {0x2001, ' '},  {0x2002, ' '}, {0x2003, ' '}, {0x2004, ' '},
    {0x2005, ' '},  {0x2006, ' '},  {0x2010, '-'}, {0x2011, '-'},  {0x2013, '-'}, {0x2014, '-'}, {0x2018, '\''},
    {0x2019, '\''}, {0x201A, ','},  {0x201C, '"'}, {0x201D, '"'},  {0x201E, '"'}, {0x2022, '.'}, {0x2026, '.'},
    {0x2032, '\''}, {0x2035, '`'},  {0x2039, '<'}, {0x203A, '>'},  {0x2122, 'T'},
};

char bestFitAscii(char32_t c)
{
    if (c < 0x80)
        return char(c);
    if (c >= BestFitLatinFirst && c < BestFitLatinFirst + sizeof(BestFitLatin) - 1)
        return BestFitLatin[c - BestFitLatinFirst];
    if (c >= 0xFF01 && c <= 0xFF5E)
        return char(c - 0xFF01 + 0x21);
    const auto it = std::lower_bound(std::begin(BestFitOthers), std::end(BestFitOthers), c,
                                     [](const BestFit &b, char32_t v) { return b.code < v; });
    return it != std::end(BestFitOthers) && it->code == c ? it->ascii : '?';
}
} // namespace

QString TFuncGeraisBase::So_NumerosT(const QString &wString)
{
    QString out;
    for (QChar c : wString.trimmed())
        if (c >= u'0' && c <= u'9')
            out += c;
    return out.isEmpty() ? QStringLiteral("0") : out;
}

QString TFuncGeraisBase::So_Numerosv(const QString &wString)
{
    const QString t = wString.trimmed();
    // Walk from the right: the last "." becomes the decimal comma unless a "," stands after it.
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
    if (rev.isEmpty())
        return QStringLiteral("0");
    std::reverse(rev.begin(), rev.end());
    return rev;
}

QString TFuncGeraisBase::TrocaCaracter(const QString &lString, const QString &lOld, const QString &lNew)
{
    QString s = isBlank(lString) ? QStringLiteral("0") : lString;
    if (!lOld.isEmpty())
        s.replace(lOld, lNew, Qt::CaseSensitive);
    return s;
}

QString TFuncGeraisBase::ZeroEsquerda(const QString &lString, int lTamanho)
{
    return padLeft(lString, lTamanho, u'0', 53);
}

QString TFuncGeraisBase::completaZerosEsquerda(const QString &valor, int tamanho)
{
    return padLeft(valor, tamanho, u'0', INT_MAX);
}

QString TFuncGeraisBase::BrancosEsquerda(const QString &lString, int lTamanho)
{
    return padLeft(lString, lTamanho, u' ', 54);
}

QString TFuncGeraisBase::CompletaBrancosDireita(const QString &valor, int tamanho)
{
    return fitRight(valor, tamanho, u' ');
}

QString TFuncGeraisBase::CompletaPontosDireita(const QString &valor, int tamanho)
{
    return fitRight(valor, tamanho, u'.');
}

QString TFuncGeraisBase::RemoveAcento(const QString &pText)
{
    // Composed first, so a letter typed as base letter plus combining mark fits like the composed letter.
    const QString text = pText.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4())
        out += QLatin1Char(bestFitAscii(c));
    return out;
}

int TFuncGeraisBase::contaCharEspecifico(const QString &psTexto, QChar pcChar)
{
    const bool letter = (pcChar >= u'a' && pcChar <= u'z') || (pcChar >= u'A' && pcChar <= u'Z');
    const QChar lower = letter ? pcChar.toLower() : pcChar;
    int n = 0;
    for (QChar c : psTexto.trimmed())
        if ((letter && c.unicode() < 0x80 ? c.toLower() : c) == lower)
            ++n;
    return n;
}

bool TFuncGeraisBase::ExisteSubstring(const QString &OQue, const QString &Onde)
{
    return OQue.isEmpty() || Onde.contains(OQue, Qt::CaseSensitive);
}

QString TFuncGeraisBase::RetornaBranco(const QString &cTexto)
{
    return isBlank(cTexto) ? QStringLiteral(" ") : cTexto;
}

QString TFuncGeraisBase::NaoNulo(const QString &lCampo, const QString &lTipo)
{
    if (!isBlank(lCampo))
        return lCampo;
    return lTipo == u"A" ? QStringLiteral(" ") : QStringLiteral("0");
}

QString TFuncGeraisBase::Retorna_IntFra(Money nNum)
{
    const bool fraction = nNum.raw() % Money::Scale != 0;
    return br::formatFloat(fraction ? QStringLiteral("###,###,##0.000") : QStringLiteral("###,###,##0"), nNum);
}

Money TFuncGeraisBase::Arredonda(Money lValor, int lDecimais)
{
    if (lDecimais <= 0 || lValor.isZero() || lDecimais >= 4)
        return lValor;
    int64_t step = 1;
    for (int k = lDecimais; k < 4; ++k)
        step *= 10;
    // Half up on the magnitude: -2.345 gives -2.35 as 2.345 gives 2.35.
    const int64_t magnitude = lValor.raw() < 0 ? -lValor.raw() : lValor.raw();
    const int64_t rounded = (magnitude + step / 2) / step * step;
    return Money::fromRaw(lValor.raw() < 0 ? -rounded : rounded);
}

Money TFuncGeraisBase::RecalculaIndice(Money lCalculado, Money lPercentual, Money lBase)
{
    Q_UNUSED(lCalculado);
    const Money product = lBase * lPercentual;
    return Arredonda(product / Money(100), 2);
}

void TFuncGeraisBase::SortArray(QStringList &Matriz)
{
    // Stable, like the bubble sort it stands for; QString's operator< compares character codes.
    std::stable_sort(Matriz.begin(), Matriz.end());
}

int TFuncGeraisBase::VetorDeleteLinha(int RowNumber, QStringList &Matriz)
{
    const int n = int(Matriz.size());
    if (RowNumber < 0 || RowNumber > n)
        return -1;
    for (int i = RowNumber; i <= n - 2; ++i)
        Matriz[i] = Matriz[i + 1];
    return 0;
}
