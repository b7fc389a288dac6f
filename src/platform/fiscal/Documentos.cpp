/*
 * Formats and tests tax document numbers and turns the CFOP of an issued note into one of entry.
 * The CNPJ and CPF tests leave the arithmetic to CheckDigits. A state registration goes from
 * significantDigits to inscricaoMasked, which takes both its length and its mask from the table
 * IeMasks. Refaz_CFOP stands apart: a chain of tests in which the first match decides.
 */
#include "platform/fiscal/Documentos.h"

#include "platform/fiscal/CheckDigits.h"
#include "platform/sys/Texto.h"

#include <algorithm>
#include <initializer_list>

namespace
{
// Empty passes: a caller that needs digits checks the length itself.
bool soDigitos(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

bool ehUmDe(const QString &value, std::initializer_list<const char16_t *> list)
{
    for (const char16_t *item : list)
        if (value == QStringView(item))
            return true;
    return false;
}

// Each star takes one digit, so a mask must hold as many stars as its digits field says, or
// inscricaoMasked would drop digits or leave places out. A state with two lengths has a row for
// each.
struct IeMask
{
    const char *uf;
    int digits;
    const char *mask;
};

// Sergipe registrations have nine digits, the same as its check-digit rule.
constexpr IeMask IeMasks[] = {
    {"AC", 13, "**.***.***/***-**"}, {"AL", 9, "*********"},         {"AP", 9, "*********"},
    {"AM", 9, "**.***.***-*"},       {"BA", 8, "******-**"},         {"BA", 9, "*******-**"},
    {"CE", 9, "********-*"},         {"DF", 13, "***********-**"},   {"ES", 9, "********-*"},
    {"GO", 9, "**.***.***-*"},       {"MA", 9, "********-*"},        {"MT", 11, "**********-*"},
    {"MS", 9, "********-*"},         {"MG", 13, "***.***.***/****"}, {"PA", 9, "**-******-*"},
    {"PB", 9, "********-*"},         {"PR", 10, "********-**"},      {"PE", 9, "*******-**"},
    {"PI", 9, "********-*"},         {"RJ", 8, "**.***.**-*"},       {"RN", 9, "**.***.***-*"},
    {"RN", 10, "**.*.***.***-*"},    {"RS", 10, "***/*******"},      {"RO", 9, "***.*****-*"},
    {"RO", 14, "*************-*"},   {"RR", 9, "********-*"},        {"SC", 9, "***.***.***"},
    {"SP", 12, "***.***.***.***"},   {"SE", 9, "********-*"},        {"TO", 11, "**********-*"},
};

// Has to name each state with two rows in IeMasks: inscricaoLength returns the first row it meets,
// so without this test BA would be held to eight digits.
bool twoLengthState(const QString &uf)
{
    return uf == u"BA" || uf == u"RN" || uf == u"RO";
}
} // namespace

namespace fiscal
{
QString significantDigits(const QString &text)
{
    // A zero is skipped only while nothing has been kept yet, so "0012.30" gives "1230".
    QString digits;
    for (QChar c : text)
        if (c >= u'0' && c <= u'9' && !(digits.isEmpty() && c == u'0'))
            digits += c;
    return digits.isEmpty() ? QStringLiteral("0") : digits;
}

QString stripDocPunctuation(QString text)
{
    // Each entry removes one occurrence at most, so a fourth dot stays in the text and makes
    // isCNPJ refuse it.
    for (QChar c : {u'.', u'.', u'.', u'-', u'/'})
    {
        const qsizetype at = text.indexOf(c);
        if (at >= 0)
            text.remove(at, 1);
    }
    return text;
}

bool isCNPJ(const QString &CNPJ)
{
    // Numeric only: the alphanumeric form goes through ValidarCnpjNovo.
    const QString cnpj = stripDocPunctuation(CNPJ);
    // soDigitos lets an empty text through; cnpjValido then refuses it by its length.
    return soDigitos(cnpj) && fiscal::cnpjValido(cnpj);
}

bool isCPF(const QString &CPF)
{
    return fiscal::cpfValido(stripDocPunctuation(CPF.size() > 11 ? CPF.right(11) : CPF));
}

bool emitenteDaChave(const QString &chave, const QString &documento)
{
    QString d;
    for (QChar c : documento)
        if (c.isLetterOrNumber())
            d += c.toUpper();
    // Twenty is the six characters skipped plus the fourteen compared. Without the test for empty,
    // a missing document would be padded to fourteen zeros and could match a key that holds them.
    return chave.size() >= 20 && !d.isEmpty() && d.size() <= 14 && chave.mid(6, 14) == d.rightJustified(14, u'0');
}

QString mascaraCNPJ(const QString &CNPJ)
{
    const QString c = texto::completaZerosEsquerda(CNPJ, 14);
    // The pieces of 2, 3, 3, 4 and 2 characters make up the fourteen: 12345678901234 becomes
    // 12.345.678/9012-34.
    return c.mid(0, 2) + u'.' + c.mid(2, 3) + u'.' + c.mid(5, 3) + u'/' + c.mid(8, 4) + u'-' + c.mid(12, 2);
}

int inscricaoLength(const QString &uf)
{
    if (twoLengthState(uf))
        return 0;
    for (const IeMask &m : IeMasks)
        if (uf == QLatin1String(m.uf))
            return m.digits;
    return -1;
}

QString inscricaoMasked(const QString &uf, const QString &digits)
{
    const int length = inscricaoLength(uf);
    if (length < 0)
        return {};
    // A number that is too long keeps its first digits. For a state with two lengths the digits
    // stay as they are and their count picks the row: for BA eight give the first mask, nine the
    // second and seven none.
    const QString number = length > 0 ? texto::completaZerosEsquerda(digits, length).left(length) : digits;
    const char *mask = nullptr;
    for (const IeMask &m : IeMasks)
        if (uf == QLatin1String(m.uf) && m.digits == number.size())
            mask = m.mask;
    if (!mask)
        return {};
    // Filled from the right: a star takes the next digit from the end of the number.
    const QString maskText = QLatin1String(mask);
    QString out;
    qsizetype next = number.size() - 1;
    for (qsizetype i = maskText.size() - 1; i >= 0; --i)
    {
        if (maskText[i] != u'*')
            out.prepend(maskText[i]);
        else if (next >= 0)
            out.prepend(number[next--]);
    }
    return out.trimmed();
}

QString mascaraInscricao(const QString &Inscricao, const QString &Estado)
{
    // The leading zeros go first because inscricaoMasked cuts at the right end: for SP,
    // 00123456789012 would lose its last two digits there, but without its zeros it becomes
    // 123.456.789.012.
    return inscricaoMasked(Estado.toUpper(), significantDigits(Inscricao));
}

QString Dv_Ean(const QString &Cod)
{
    if (!soDigitos(Cod))
        return {};
    // The weights run from the left, 3 first: the GS1 rule for a body of odd length, and for an even one the GS1
    // rule of the body followed by a 0.
    return QString::number(fiscal::digitoGtin(Cod.size() % 2 == 0 ? Cod + u'0' : Cod));
}

QString Refaz_CFOP(const QString &lCfop, const QString &lCST)
{
    const QString &c = lCfop;
    // This compares text, which puts four-digit codes in the same order as their numbers. Codes
    // below 5000 come back as they are, except 1405 and 2405.
    if (c < u"5000")
    {
        if (c == u"1405")
            return QStringLiteral("1403");
        if (c == u"2405")
            return QStringLiteral("2403");
        return c;
    }
    const QString last3 = c.mid(1, 3);
    const bool out5 = c.startsWith(u'5');
    const bool out6 = c.startsWith(u'6');
    auto in = [&c](const char16_t *from, const char16_t *to) { return c >= QStringView(from) && c <= QStringView(to); };
    // The order matters from here on: a code settled before the test of lCST ignores it, so 5101
    // gives 1101 even with CST 60.
    if (c == u"5101" || c == u"6101")
        return (out5 ? u'1' : u'2') + last3;
    if (ehUmDe(c, {u"5556", u"5557", u"6556", u"6557"}))
        return (out5 ? u'1' : u'2') + last3;
    if (c == u"5656")
        return QStringLiteral("1651");
    if (c == u"6656")
        return QStringLiteral("2651");
    if (in(u"5251", u"5258"))
        return u'1' + last3;
    if (in(u"6251", u"6258"))
        return u'2' + last3;
    if ((c.endsWith(u"404") || c.endsWith(u"405")) && (out5 || out6))
        return out5 ? QStringLiteral("1403") : QStringLiteral("2403");
    if (ehUmDe(c, {u"5409", u"5909", u"6909", u"6409"}))
        return (out5 ? u'1' : u'2') + last3;
    if (c.endsWith(u"949"))
        return out5 ? QStringLiteral("1949") : QStringLiteral("2949");
    if (ehUmDe(c, {u"5910", u"6910", u"5152", u"6152", u"5209", u"6209"}))
        return (out5 ? u'1' : u'2') + last3;
    if (c == u"5104" || c == u"6104")
        return out5 ? QStringLiteral("1102") : QStringLiteral("2102");
    if (c == u"5401" || c == u"6401")
        return out5 ? QStringLiteral("1403") : QStringLiteral("2403");
    if (in(u"5150", u"5156") || in(u"6150", u"6156"))
        return (out6 ? u'2' : u'1') + last3;
    // Only codes still undecided get here: 5102 with CST 60 gives 1403, while with CST 00 it falls
    // through to 1102.
    if (ehUmDe(lCST, {u"10", u"30", u"60", u"70", u"300", u"500"}) && (out5 || out6))
        return out5 ? QStringLiteral("1403") : QStringLiteral("2403");
    if (c.startsWith(u"510") || c.startsWith(u"511") || c.startsWith(u"512"))
        return QStringLiteral("1102");
    if (c.startsWith(u"610") || c.startsWith(u"611") || c.startsWith(u"612"))
        return QStringLiteral("2102");
    if (out5)
        return QStringLiteral("1102");
    if (out6)
        return QStringLiteral("2102");
    // Reached by codes that start with neither 5 nor 6 and matched nothing above, such as 7102.
    return c;
}
} // namespace fiscal
