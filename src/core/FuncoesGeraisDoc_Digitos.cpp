#include "core/FuncoesGeraisDoc.h"
#include "platform/ui/Dialogs.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace
{
const QString Err = QStringLiteral("ERR");

// Digits of a registration, d[1] the leftmost (d[0] unused, so the rules read as written).
class Digits
{
public:
    explicit Digits(const QString &text)
    {
        m_d.push_back(0);
        for (QChar c : text)
            m_d.push_back(c.digitValue());
    }
    int size() const { return int(m_d.size()) - 1; }
    int operator[](int i) const { return m_d[size_t(i)]; }
    // Weights applied to the run starting at d[first].
    int sum(int first, std::initializer_list<int> weights) const
    {
        int s = 0;
        int i = first;
        for (int w : weights)
            s += m_d[size_t(i++)] * w;
        return s;
    }
    // Base d1..dn read as a number.
    long long number(int n) const
    {
        long long v = 0;
        for (int i = 1; i <= n; ++i)
            v = v * 10 + m_d[size_t(i)];
        return v;
    }

private:
    std::vector<int> m_d;
};

int r11(int s)
{
    const int r = s % 11;
    return r < 2 ? 0 : 11 - r;
}

int r11x10(int s)
{
    const int v = (10 * s) % 11;
    return v == 10 ? 0 : v;
}

int r10(int s)
{
    const int r = s % 10;
    return r == 0 ? 0 : 10 - r;
}

bool bahia(const Digits &d)
{
    const int n = d.size();
    const int selector = n == 8 ? d[1] : d[2];
    const bool mod10 = selector <= 5 || selector == 8;
    auto rule = [mod10](int s) { return mod10 ? r10(s) : r11(s); };
    if (n == 8)
    {
        const int last = rule(d.sum(1, {7, 6, 5, 4, 3, 2}));
        const int first = rule(d.sum(1, {8, 7, 6, 5, 4, 3}) + last * 2);
        return last == d[8] && first == d[7];
    }
    const int last = rule(d.sum(1, {8, 7, 6, 5, 4, 3, 2}));
    const int first = rule(d.sum(1, {9, 8, 7, 6, 5, 4, 3}) + last * 2);
    return last == d[9] && first == d[8];
}

bool minasGerais(const Digits &d)
{
    // d1 d2 d3 0 d4 .. d11, weighted 1, 2, 1, 2, ...; a two-digit product counts as the sum of its digits.
    std::vector<int> x{d[1], d[2], d[3], 0};
    for (int i = 4; i <= 11; ++i)
        x.push_back(d[i]);
    int total = 0;
    for (size_t i = 0; i < x.size(); ++i)
    {
        const int p = x[i] * (i % 2 == 0 ? 1 : 2);
        total += p / 10 + p % 10;
    }
    const int d12 = (total / 10 + 1) * 10 - total;
    return (d12 == 10 ? 0 : d12) == d[12] && r11(d.sum(1, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2})) == d[13];
}

bool rondonia(const Digits &d)
{
    const int s = d.size() == 9 ? d.sum(4, {6, 5, 4, 3, 2}) : d.sum(1, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    int c = 11 - s % 11;
    if (c >= 10)
        c -= 10;
    return c == d[d.size()];
}

bool amapa(const Digits &d)
{
    const long long base = d.number(8);
    int p = 0, dd = 0;
    if (base >= 3000001 && base <= 3017000)
        p = 5;
    else if (base >= 3017001 && base <= 3019022)
        p = 9, dd = 1;
    int c = 11 - (p + d.sum(1, {9, 8, 7, 6, 5, 4, 3, 2})) % 11;
    if (c == 10)
        c = 0;
    else if (c == 11)
        c = dd;
    return c == d[9];
}

bool goias(const Digits &d)
{
    const long long base = d.number(8);
    if (base == 11094402)
        return d[9] == 0 || d[9] == 1;
    const int r = d.sum(1, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    int c = 11 - r;
    if (r == 0)
        c = 0;
    else if (r == 1)
        c = base >= 10103105 && base <= 10119997 ? 1 : 0;
    return c == d[9];
}

// The check digits of a normalised registration of one state; the length is the state's.
bool registrationHolds(const QString &uf, const Digits &d)
{
    const int n = d.size();
    if (uf == u"AC" || uf == u"DF")
        return r11(d.sum(1, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == d[12]
               && r11(d.sum(1, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == d[13];
    if (uf == u"AL")
        return r11x10(d.sum(1, {9, 8, 7, 6, 5, 4, 3, 2})) == d[9];
    if (uf == u"AP")
        return amapa(d);
    if (uf == u"BA")
        return bahia(d);
    if (uf == u"GO")
        return goias(d);
    if (uf == u"MT")
        return r11(d.sum(1, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) == d[11];
    if (uf == u"MG")
        return minasGerais(d);
    if (uf == u"PR")
        return r11(d.sum(1, {3, 2, 7, 6, 5, 4, 3, 2})) == d[9] && r11(d.sum(1, {4, 3, 2, 7, 6, 5, 4, 3, 2})) == d[10];
    if (uf == u"PE")
        return r11(d.sum(1, {8, 7, 6, 5, 4, 3, 2})) == d[8] && r11(d.sum(1, {9, 8, 7, 6, 5, 4, 3, 2})) == d[9];
    if (uf == u"RJ")
        return r11(d.sum(1, {2, 7, 6, 5, 4, 3, 2})) == d[8];
    if (uf == u"RN")
        return n == 9 ? r11x10(d.sum(1, {9, 8, 7, 6, 5, 4, 3, 2})) == d[9]
                      : r11x10(d.sum(1, {10, 9, 8, 7, 6, 5, 4, 3, 2})) == d[10];
    if (uf == u"RS")
        return r11(d.sum(1, {2, 9, 8, 7, 6, 5, 4, 3, 2})) == d[10];
    if (uf == u"RO")
        return rondonia(d);
    if (uf == u"RR")
        return d.sum(1, {1, 2, 3, 4, 5, 6, 7, 8}) % 9 == d[9];
    if (uf == u"SP")
        return d.sum(1, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10 == d[9]
               && d.sum(1, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10 == d[12];
    if (uf == u"TO")
        return r11(d.sum(1, {9, 8}) + d.sum(5, {7, 6, 5, 4, 3, 2})) == d[11];
    // AM, CE, ES, MA, MS, PA, PB, PI, SC, SE
    return r11(d.sum(1, {9, 8, 7, 6, 5, 4, 3, 2})) == d[9];
}

bool onlyDigits(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
}

QString TFuncGeraisDoc::Dv_Ean(const QString &Cod)
{
    if (!onlyDigits(Cod))
        return {};
    int sum = 0;
    for (qsizetype i = 0; i < Cod.size(); ++i)
        sum += Cod[i].digitValue() * (i % 2 == 0 ? 3 : 1);
    return QString::number((10 - sum % 10) % 10);
}

QString TFuncGeraisDoc::Dv_NFe(const QString &lNumNota)
{
    QString digits;
    for (QChar c : lNumNota)
        if (c >= u'0' && c <= u'9')
            digits += c;
    digits = completaZerosEsquerda(digits.left(43), 43);
    static const char Weights[] = "4329876543298765432987654329876543298765432";
    int sum = 0;
    for (int i = 0; i < 43; ++i)
        sum += digits[i].digitValue() * (Weights[i] - '0');
    const int dv = 11 - sum % 11;
    return QString::number(dv > 9 ? 0 : dv);
}

QString TFuncGeraisDoc::calculaDvInscricao(const QString &Inscricao, const QString &Uf, bool showLengthMessage)
{
    const QString uf = Uf.toUpper();
    const int length = inscricaoLength(uf);
    if (length < 0)
        return Err;
    QString ie = stripDocPunctuation(Inscricao);
    if (ie.isEmpty())
        ie = QStringLiteral("999999");
    if (length > 0)
        ie = ie.size() < length ? completaZerosEsquerda(ie, length)
                                : (ie.size() > length ? AcertaInscricao(ie, length) : ie);
    else if (uf == u"BA" && ie.size() > 9)
        ie = AcertaInscricao(ie, 9);
    else if (uf == u"RN" && ie.size() > 10)
        ie = AcertaInscricao(ie, 10);

    auto refuse = [showLengthMessage](const char *text) {
        if (showLengthMessage)
            ui::showMessage(QString::fromUtf8(text));
        return Err;
    };
    if (uf == u"BA" && ie.size() != 8 && ie.size() != 9)
        return refuse("Informar a inscrição do estado da Bahia com 8 ou 9 dígitos.");
    if (uf == u"RN" && ie.size() != 9 && ie.size() != 10)
        return refuse("Informar a inscrição do estado do Rio Grande do Norte com 9 ou 10 dígitos.");
    if (uf == u"RO" && ie.size() != 9 && ie.size() != 14)
        return refuse("Informe a inscrição do estado de Rondônia com 9 ou 14 dígitos");
    // "999999" from a number with too many significant digits fails here.
    if ((length > 0 && ie.size() != length) || !onlyDigits(ie) || !registrationHolds(uf, Digits(ie)))
        return Err;
    // Masked by the normalised length, so a leading zero of a two-length state is kept.
    return inscricaoMasked(uf, ie);
}

QString TFuncGeraisDoc::GeraChaveAleatoria(int Size)
{
    static const QString Alphabet =
        QStringLiteral("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    QString key;
    for (int i = 0; i < Size; ++i)
        key += Alphabet[QRandomGenerator::system()->bounded(int(Alphabet.size()))];
    return key;
}

QString TFuncGeraisDoc::MD5_ENC(const QString &texto)
{
    // 7-bit ASCII: every character above 127 (a surrogate pair is one character) becomes "?".
    QByteArray ascii;
    for (qsizetype i = 0; i < texto.size(); ++i)
    {
        const QChar c = texto[i];
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
            ++i;
        ascii += c.unicode() > 127 ? '?' : char(c.unicode());
    }
    return QString::fromLatin1(QCryptographicHash::hash(ascii, QCryptographicHash::Md5).toHex());
}
