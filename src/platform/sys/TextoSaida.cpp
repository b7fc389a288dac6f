/*
 * Turns Unicode text into the printable characters an outside target can hold, and finds the
 * characters that would be lost or would clash with a file's delimiters. destino decides the fate
 * of one character; converte reaches it through substituto and semLugar asks it directly, so
 * conversion and check agree. ajusta and campo work on text already converted, and recusa chains
 * the checks into one message. No state is kept between calls. The constant tables are read by
 * binary search, so a new entry must go in at its code point's place.
 */
#include "platform/sys/TextoSaida.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace saida
{
namespace
{
struct Dobra
{
    char32_t code;
    const char *ascii;
};

// Signs without a compatibility decomposition, or whose decomposition reads badly, sorted by code point.
constexpr Dobra Tabela[] = {
    {0x00A1, "!"},  {0x00A2, "c"},  {0x00A3, "L"},   {0x00A5, "Y"},  {0x00A6, "|"},  {0x00A8, "\""},  {0x00A9, "(C)"},
    {0x00AB, "<<"}, {0x00AC, "-"},  {0x00AE, "(R)"}, {0x00AF, "-"},  {0x00B0, "o"},  {0x00B1, "+-"},  {0x00B4, "'"},
    {0x00B5, "u"},  {0x00B7, "."},  {0x00B8, ","},   {0x00BB, ">>"}, {0x00BF, "?"},  {0x00C6, "AE"},  {0x00D0, "D"},
    {0x00D7, "x"},  {0x00D8, "O"},  {0x00DE, "TH"},  {0x00DF, "ss"}, {0x00E6, "ae"}, {0x00F0, "d"},   {0x00F7, "/"},
    {0x00F8, "o"},  {0x00FE, "th"}, {0x0110, "D"},   {0x0111, "d"},  {0x0126, "H"},  {0x0127, "h"},   {0x0131, "i"},
    {0x0141, "L"},  {0x0142, "l"},  {0x0152, "OE"},  {0x0153, "oe"}, {0x0166, "T"},  {0x0167, "t"},   {0x0192, "f"},
    {0x02C6, "^"},  {0x02DC, "~"},  {0x2010, "-"},   {0x2011, "-"},  {0x2012, "-"},  {0x2013, "-"},   {0x2014, "-"},
    {0x2015, "-"},  {0x2018, "'"},  {0x2019, "'"},   {0x201A, ","},  {0x201B, "'"},  {0x201C, "\""},  {0x201D, "\""},
    {0x201E, "\""}, {0x201F, "\""}, {0x2020, "+"},   {0x2021, "+"},  {0x2022, "-"},  {0x2026, "..."}, {0x2030, "%"},
    {0x2032, "'"},  {0x2033, "\""}, {0x2039, "<"},   {0x203A, ">"},  {0x2044, "/"},  {0x20AC, "EUR"}, {0x2122, "TM"},
    {0x2212, "-"},
};

// Returns a string literal from the table, valid for the whole run, or null when the sign has no
// entry.
const char *tabela(char32_t c)
{
    const auto it = std::lower_bound(std::begin(Tabela), std::end(Tabela), c,
                                     [](const Dobra &d, char32_t v) { return d.code < v; });
    // lower_bound stops at the first entry not below c, which may be a different sign: U+00A4
    // lands on the entry for U+00A5, and the equality test turns that into null.
    return it != std::end(Tabela) && it->code == c ? it->ascii : nullptr;
}

// Windows-1252's characters at 0x80..0x9F (the five bytes it leaves undefined are controls).
constexpr char16_t Cp1252Extra[] = {0x0152, 0x0153, 0x0160, 0x0161, 0x0178, 0x017D, 0x017E, 0x0192, 0x02C6,
                                    0x02DC, 0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E,
                                    0x2020, 0x2021, 0x2022, 0x2026, 0x2030, 0x2039, 0x203A, 0x20AC, 0x2122};

// Beyond C0, DEL and C1 it takes U+2028 and U+2029, the Unicode line and paragraph separators, so
// they too become blanks.
bool controle(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029;
}

// Invisible: dropped when the target lacks it.
bool invisivel(char32_t c)
{
    switch (QChar::category(c))
    {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

// The nearest form of c in the target's characters; empty when it has none.
QString dobra(char32_t c, Repertorio r)
{
    // The table goes before the decomposition, which would spoil some signs: U+00B4 decomposes to
    // a space plus a combining accent, while the table gives an apostrophe.
    if (const char *t = tabela(c))
        return QString::fromLatin1(t);
    // most characters have no decomposition: no normalization to find that out
    if (c > 0xFFFF ? QChar::decompositionTag(c) == QChar::NoDecomposition
                   : QChar(char16_t(c)).decompositionTag() == QChar::NoDecomposition)
        return {};
    // Full compatibility decomposition, judged part by part below. For Ascii, U+00BD gives "1",
    // U+2044, "2"; the middle part folds through the table, and the result is "1/2".
    const QString d = QString::fromUcs4(&c, 1).normalized(QString::NormalizationForm_KD);
    QString out;
    for (const char32_t e : d.toUcs4())
    {
        // A part equal to c means the decomposition led nowhere.
        if (e == c)
            return {};
        if (contem(e, r))
            out += QString::fromUcs4(&e, 1);
        else if (const char *t = tabela(e))
            out += QString::fromLatin1(t);
        else if (!invisivel(e))
            return {};
    }
    // One part with no place voids the whole form, so half a character is never written. This is
    // also empty when all the parts were dropped marks, and destino then answers Interrogacao.
    return out;
}

enum class Destino
{
    Mantem,
    Branco,
    Some,
    Dobra,
    Interrogacao
};

// What happens to c, and its folded form when it folds.
Destino destino(char32_t c, Repertorio r, QString *dobrado)
{
    // Must come first: U+00AD is a format character, yet Latin1 holds it and keeps it, while Ascii
    // drops it further down.
    if (contem(c, r))
        return Destino::Mantem;
    if (controle(c))
        return Destino::Branco;
    if (invisivel(c))
        return Destino::Some;
    QString f = dobra(c, r);
    if (f.isEmpty())
        return Destino::Interrogacao;
    // semLugar passes null, as it needs only the verdict.
    if (dobrado)
        *dobrado = std::move(f);
    return Destino::Dobra;
}

bool soAsciiVisivel(QStringView t)
{
    // True for empty text as well. Composition and conversion leave such text unchanged, so
    // callers can skip both.
    return std::all_of(t.begin(), t.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
}

// Calls f(code point) for each character of the text as given; a lone surrogate half is one character.
template <typename F> void percorreDigitado(QStringView texto, F &&f)
{
    // f returns false to end the walk early.
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n;)
    {
        const char16_t u = texto[i].unicode();
        // Both halves must be present and in order; a half at the end of the text, or before
        // another character, goes to f alone and ends up as "?".
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(texto[i + 1].unicode()))
        {
            if (!f(QChar::surrogateToUcs4(u, texto[i + 1].unicode())))
                return;
            i += 2;
        }
        else
        {
            if (!f(char32_t(u)))
                return;
            ++i;
        }
    }
}

// As percorreDigitado, over the composed text.
template <typename F> void percorre(QStringView texto, F &&f)
{
    // f sees the composed copy, so its characters may be fewer than those typed.
    percorreDigitado(texto.toString().normalized(QString::NormalizationForm_C), std::forward<F>(f));
}
} // namespace

bool contem(char32_t c, Repertorio r)
{
    if (c >= 0x20 && c < 0x7F)
        return true;
    // U+007F to U+009F belong to no target: the code points here are Unicode, so the euro sign is
    // U+20AC and not 0x80.
    if (r == Repertorio::Ascii || c < 0xA0)
        return false;
    if (c <= 0xFF)
        return true;
    // The range test guards the narrowing cast: without it U+120AC would be cut to 0x20AC and pass
    // for the euro sign.
    return r == Repertorio::Windows1252 && c <= 0xFFFF &&
           std::binary_search(std::begin(Cp1252Extra), std::end(Cp1252Extra), char16_t(c));
}

QString converte(QStringView texto, Repertorio r)
{
    if (soAsciiVisivel(texto))
        return texto.toString();
    QString out;
    out.reserve(texto.size());
    // The previous character, kept so that a line feed right after a carriage return adds nothing.
    char32_t antes = 0;
    percorre(texto,
             [&](char32_t c)
             {
                 // CR LF is one line break: one blank
                 if (contem(c, r))
                     out += QChar(char16_t(c));
                 else if (c != u'\n' || antes != u'\r')
                     out += substituto(c, r);
                 // Set for skipped characters too: CR LF LF gives two blanks, one for the pair and
                 // one for the last line feed.
                 antes = c;
                 return true;
             });
    return out;
}

QString substituto(char32_t c, Repertorio r)
{
    QString f;
    switch (destino(c, r, &f))
    {
    case Destino::Mantem:
        return QString::fromUcs4(&c, 1);
    case Destino::Branco:
        return QStringLiteral(" ");
    case Destino::Some:
        return {};
    case Destino::Dobra:
        return f;
    case Destino::Interrogacao:
        break;
    }
    return QStringLiteral("?");
}

std::optional<char32_t> semLugar(QStringView texto, Repertorio r)
{
    if (soAsciiVisivel(texto))
        return std::nullopt;
    std::optional<char32_t> achado;
    percorre(texto,
             [&](char32_t c)
             {
                 const Destino d = destino(c, r, nullptr);
                 // Dropped and folded characters pass; only a blank or a "?" counts as a loss.
                 if (d == Destino::Branco || d == Destino::Interrogacao)
                     achado = c;
                 return !achado;
             });
    return achado;
}

QString ajusta(QStringView texto, Repertorio r, int largura, bool completa)
{
    // Conversion comes before measuring because folding changes the length: for Ascii, U+20AC
    // becomes "EUR", and a width of 2 leaves "EU".
    QString t = converte(texto, r);
    if (t.size() > largura)
        t.truncate(largura);
    else if (completa && t.size() < largura)
        t.resize(largura, u' ');
    return t;
}

// Works on UTF-16 units, since no surrogate half counts as a control. The length stays the same,
// so CR LF gives two blanks here, unlike in converte.
QString semControles(QStringView texto)
{
    QString t = texto.toString();
    for (QChar &c : t)
        if (controle(c.unicode()))
            c = u' ';
    return t;
}

QString campo(QStringView texto, Repertorio r, QStringView delimitadores)
{
    // Delimiters are replaced after the conversion, to catch those it creates; each gives way to
    // one blank, so the length holds.
    QString t = converte(texto, r);
    for (const QChar d : delimitadores)
        t.replace(d, u' ');
    return t;
}

namespace
{
constexpr Repertorio Repertorios[] = {Repertorio::Ascii, Repertorio::Latin1, Repertorio::Windows1252};

bool separa(char32_t c, QStringView separadores)
{
    // Without the range test, the cast could turn a character above U+FFFF into a separator.
    return c <= 0xFFFF && separadores.contains(QChar(char16_t(c)));
}

// c is not a separator and some target's conversion (its composition included: U+037E is ";") turns it into
// text holding one.
bool dobraEm(char32_t c, QStringView separadores)
{
    if (separadores.isEmpty() || (c >= 0x20 && c < 0x7F) || separa(c, separadores))
        return false;
    // One target is enough: with "." as separator, U+2026 stays whole in Windows1252 but becomes
    // "..." in Ascii and Latin1.
    for (const Repertorio r : Repertorios)
    {
        const QString s = converte(QString::fromUcs4(&c, 1), r);
        if (std::any_of(s.begin(), s.end(), [&](QChar q) { return separadores.contains(q); }))
            return true;
    }
    return false;
}
} // namespace

std::optional<char32_t> dobraEmSeparador(QStringView texto, QStringView separadores)
{
    if (separadores.isEmpty() || soAsciiVisivel(texto))
        return std::nullopt;
    std::optional<char32_t> achado;
    // Walks the text uncomposed, because composition would already have replaced some of the
    // characters sought.
    percorreDigitado(texto,
                     [&](char32_t c)
                     {
                         if (dobraEm(c, separadores))
                             achado = c;
                         return !achado;
                     });
    return achado;
}

QString recusa(QStringView texto, Repertorio r, const QString &campo, const QString &destinos, QStringView separadores,
               QStringView recusados)
{
    // the characters as typed first: the composition would make U+037E a plain ";"
    std::optional<char32_t> achado = dobraEmSeparador(texto, separadores);
    // Runs only when no folding character was found, so that one is named first even if a refused
    // character stands earlier in the text.
    if (!achado && !recusados.isEmpty())
        percorreDigitado(texto,
                         [&](char32_t c)
                         {
                             if (separa(c, recusados))
                                 achado = c;
                             return !achado;
                         });
    if (!achado)
        achado = semLugar(texto, r);
    if (!achado)
        return {};
    // The three-argument arg fills all places in one pass, so a "%2" inside the field's name is
    // left as it is.
    return QStringLiteral("%1 tem %2, %3. Retire-o ou troque-o por outro.")
        .arg(campo, nomeCaractere(*achado), destinos);
}

QString nomeCaractere(char32_t c)
{
    // At least four hexadecimal digits, more when needed: 9 gives U+0009 and 0x1F382 gives
    // U+1F382.
    const QString codigo = QStringLiteral("U+%1").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
    if (controle(c))
        return QStringLiteral("um caractere de controle (%1)").arg(codigo);
    // A lone surrogate half cannot be shown between quotes, so only its code is given.
    if (c >= 0xD800 && c <= 0xDFFF)
        return QStringLiteral("um caractere inválido (%1)").arg(codigo);
    return QStringLiteral("\"%1\" (%2)").arg(QString::fromUcs4(&c, 1), codigo);
}
} // namespace saida
