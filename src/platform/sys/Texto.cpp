/*
 * Text helpers for numbers, padding, plain ASCII, dates and separated fields. They take text or
 * dates and return new strings, sharing no state beyond constant tables. Folding to ASCII goes
 * code point by code point through bestFitAscii, while Le_Campo relies on valorComSeparador to
 * find its field and then cuts off the closing separator.
 */
#include "platform/sys/Texto.h"

#include <algorithm>
#include <climits>
#include <iterator>

namespace
{
// Best fit of the US-ASCII code page for U+00A0..U+017F, one character per code point ('?' = no fit).
constexpr char16_t BestFitLatinFirst = 0x00A0;
// Indexed by the distance from BestFitLatinFirst, so each row must keep its sixteen characters:
// one added or lost would shift the answers for all that follow.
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
    // sizeof counts the terminating NUL of the string, hence the minus one.
    if (c >= BestFitLatinFirst && c < BestFitLatinFirst + sizeof(BestFitLatin) - 1)
        return BestFitLatin[c - BestFitLatinFirst];
    // The full-width forms run in ASCII order: U+FF21 less 0xFF01 plus 0x21 is 0x41, "A".
    if (c >= 0xFF01 && c <= 0xFF5E)
        return char(c - 0xFF01 + 0x21);
    // The binary search depends on the table staying sorted. It returns the first entry not below
    // c, which may be a different code point, so equality is still checked.
    const auto it = std::lower_bound(std::begin(BestFitOthers), std::end(BestFitOthers), c,
                                     [](const BestFit &b, char32_t v) { return b.code < v; });
    return it != std::end(BestFitOthers) && it->code == c ? it->ascii : '?';
}
} // namespace

namespace texto
{
// Signs and separators are dropped with the rest: "12.345-6" gives "123456". Text without digits
// gives "0", so the result is not empty.
QString So_NumerosT(const QString &wString)
{
    QString out;
    for (QChar c : wString.trimmed())
        if (c >= u'0' && c <= u'9')
            out += c;
    return out.isEmpty() ? QStringLiteral("0") : out;
}

QString So_Numerosv(const QString &wString)
{
    const QString t = wString.trimmed();
    // Walk from the right: the last "." becomes the decimal comma unless a "," stands after it.
    QString rev;
    // "1.234.56" gives "1234,56": the rightmost dot turns into the comma and the earlier one is
    // dropped. "1.234,56" gives the same, since the comma met first clears this flag. A lone dot
    // always counts as decimal, so "1.234" gives "1,234".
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
            // Just the rightmost minus is kept, and it stays where it stood: "12-" remains "12-".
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

// Adds at most maxFill characters, so the result can be shorter than width. Text already as long
// as width, or longer, comes back uncut.
QString preencheEsquerda(const QString &s, int width, QChar fill, int maxFill)
{
    const int n = std::min(width - int(s.size()), maxFill);
    return n > 0 ? QString(n, fill) + s : s;
}

QString ZeroEsquerda(const QString &lString, int lTamanho)
{
    // The limit counts added zeros, not total length: one character asked to fill 60 comes back
    // with 54.
    return preencheEsquerda(lString, lTamanho, u'0', 53);
}

QString completaZerosEsquerda(const QString &valor, int tamanho)
{
    return preencheEsquerda(valor, tamanho, u'0', INT_MAX);
}

QString RemoveAcento(const QString &pText)
{
    // Composed first, so a letter typed as base letter plus combining mark fits like the composed letter.
    const QString text = pText.normalized(QString::NormalizationForm_C);
    QString out;
    out.reserve(text.size());
    // Going through UCS-4 gives one output character per code point, so a surrogate pair becomes a
    // single "?" rather than two.
    for (char32_t c : text.toUcs4())
        out += QLatin1Char(bestFitAscii(c));
    return out;
}

// The list starts at 0 while QDate::month() starts at 1, so a month's name is at month() - 1.
const QStringList &VetMeses()
{
    static const QStringList meses = {
        QStringLiteral("Janeiro"),  QStringLiteral("Fevereiro"), QStringLiteral("Março"),    QStringLiteral("Abril"),
        QStringLiteral("Maio"),     QStringLiteral("Junho"),     QStringLiteral("Julho"),    QStringLiteral("Agosto"),
        QStringLiteral("Setembro"), QStringLiteral("Outubro"),   QStringLiteral("Novembro"), QStringLiteral("Desembro"),
    };
    return meses;
}

// The result has six characters either way: 5 March 2024 gives "240305", and an invalid date gives
// zeros.
QString Dat_Car(const QDate &dData)
{
    if (!dData.isValid())
        return QStringLiteral("000000");
    return dData.toString(QStringLiteral("yyMMdd"));
}

QString StrToDataInv(const QString &lData)
{
    const QString t = lData.trimmed();
    if (t.size() < 6)
        return {};
    // "05/03/24" has its year at position 6 and "05/03/2024" has the last two digits at position
    // 8; both give "240305", the same form as Dat_Car. The separators are skipped by position and
    // not checked.
    if (t.size() == 8)
        return t.mid(6, 2) + t.mid(3, 2) + t.left(2);
    return t.mid(8, 2) + t.mid(3, 2) + t.left(2);
}

// The separator walk behind every field reader: value n is collected one character ahead of the walk, so the
// buffer ends with the separator that closed the value (or with the last character of an unclosed one).
QString valorComSeparador(int wanted, const QString &text, QChar separator)
{
    QString buffer;
    int count = 0;
    const qsizetype n = text.size();
    for (qsizetype p = 0; p < n; ++p)
    {
        // Value n begins after the n-th separator. For value 2 of "|a|bc|" the count reaches 2 at
        // the second "|", the characters after it are collected as "bc|", and the next separator
        // ends the walk.
        if (text[p] == separator)
            ++count;
        if (count > wanted)
            break;
        if (count == wanted && p + 1 < n)
            buffer += text[p + 1];
    }
    return buffer;
}

QString Le_Campo(int nNumCampo, const QString &lString)
{
    QString s = valorComSeparador(nNumCampo, lString, u'|');
    // The last character is removed whatever it is, so the field must be closed by "|". An empty
    // field and one beyond the end of the text both come back empty.
    s.chop(1);
    return s;
}
} // namespace texto
