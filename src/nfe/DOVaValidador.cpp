#include "nfe/DOVaValidador.h"

#include <QStringList>
#include <initializer_list>
#include <vector>

namespace
{
QString stripped(const QString &text)
{
    QString s;
    for (const QChar c : text.trimmed())
        if (c != u'.' && c != u'/' && c != u'-' && c != u' ')
            s.append(c);
    return s;
}

bool allDigits(const QString &s)
{
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

bool allSame(const QString &s)
{
    return !s.isEmpty() && s.count(s.front()) == s.size();
}

int digit(const QString &s, int i) { return s.at(i).unicode() - u'0'; }

// Weighted sum of the first weights.size() characters, each counting as its code minus 48.
int weighted(const QString &s, std::initializer_list<int> weights, int from = 0)
{
    int sum = 0;
    int i = from;
    for (const int w : weights)
        sum += (s.at(i++).unicode() - u'0') * w;
    return sum;
}

// 11 minus the remainder, 0 when the remainder is 0 or 1.
int dvMod11(int sum)
{
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

// 11 minus the remainder, 0 when that gives 10 or 11.
int dvMod11Zero(int sum)
{
    const int dv = 11 - sum % 11;
    return dv >= 10 ? 0 : dv;
}

bool ieAC(const QString &s)
{
    if (s.size() != 13 || !s.startsWith(QLatin1String("01")))
        return false;
    return digit(s, 11) == dvMod11Zero(weighted(s, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) &&
           digit(s, 12) == dvMod11Zero(weighted(s, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ieAL(const QString &s)
{
    if (s.size() != 9 || !s.startsWith(QLatin1String("24")) || !QStringLiteral("03578").contains(s.at(2)))
        return false;
    const int dv = (weighted(s, {9, 8, 7, 6, 5, 4, 3, 2}) * 10) % 11;
    return digit(s, 8) == (dv == 10 ? 0 : dv);
}

bool ieAP(const QString &s)
{
    if (s.size() != 9 || !s.startsWith(QLatin1String("03")))
        return false;
    const int n = s.left(8).toInt();
    int p = 0, d = 0;
    if (n >= 3000001 && n <= 3017000)
        p = 5;
    else if (n >= 3017001 && n <= 3019022)
        p = 9, d = 1;
    int dv = 11 - (p + weighted(s, {9, 8, 7, 6, 5, 4, 3, 2})) % 11;
    if (dv == 10)
        dv = 0;
    else if (dv == 11)
        dv = d;
    return digit(s, 8) == dv;
}

bool ieAM(const QString &s)
{
    if (s.size() != 9)
        return false;
    const int sum = weighted(s, {9, 8, 7, 6, 5, 4, 3, 2});
    const int dv = sum < 11 ? 11 - sum : dvMod11(sum);
    return digit(s, 8) == dv;
}

bool ieBA(const QString &s)
{
    if (s.size() != 8 && s.size() != 9)
        return false;
    const int base = s.size() - 2;  // digits before the two check digits
    const int mod = QStringLiteral("0123458").contains(s.at(s.size() == 8 ? 0 : 1)) ? 10 : 11;
    auto dvOf = [mod](const QString &body) {
        int sum = 0;
        for (int i = 0; i < body.size(); ++i)
            sum += digit(body, i) * (body.size() + 1 - i);
        const int r = sum % mod;
        return (mod == 10 ? r == 0 : r < 2) ? 0 : mod - r;
    };
    const int dv2 = dvOf(s.left(base));
    const int dv1 = dvOf(s.left(base) + QString::number(dv2));
    return digit(s, base) == dv1 && digit(s, base + 1) == dv2;
}

// Nine digits, weights 9 to 2 on the first eight.
bool ie9(const QString &s, int (*dvRule)(int))
{
    return s.size() == 9 && digit(s, 8) == dvRule(weighted(s, {9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ieDF(const QString &s)
{
    if (s.size() != 13 || !s.startsWith(QLatin1String("07")))
        return false;
    return digit(s, 11) == dvMod11Zero(weighted(s, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) &&
           digit(s, 12) == dvMod11Zero(weighted(s, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ieGO(const QString &s)
{
    if (s.size() != 9)
        return false;
    const int prefix = s.left(2).toInt();
    if (prefix != 10 && prefix != 11 && prefix != 15 && !(prefix >= 20 && prefix <= 29))
        return false;
    const int n = s.left(8).toInt();
    const int r = weighted(s, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    int dv;
    if (n == 11094402)
        return digit(s, 8) == 0 || digit(s, 8) == 1;
    if (r == 0)
        dv = 0;
    else if (r == 1)
        dv = (n >= 10103105 && n <= 10119997) ? 1 : 0;
    else
        dv = 11 - r;
    return digit(s, 8) == dv;
}

bool ieMT(QString s)
{
    if (s.size() > 11)
        return false;
    s = s.rightJustified(11, u'0');
    return digit(s, 10) == dvMod11(weighted(s, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ieMS(const QString &s)
{
    if (s.size() != 9 || !(s.startsWith(QLatin1String("28")) || s.startsWith(QLatin1String("50"))))
        return false;
    const int r = weighted(s, {9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    const int dv = (r == 0 || 11 - r > 9) ? 0 : 11 - r;
    return digit(s, 8) == dv;
}

bool ieMG(const QString &s)
{
    if (s.size() != 13)
        return false;
    // First digit: the first eleven with a 0 after the third, weights 1, 2 alternating, digits of products summed.
    const QString body = s.left(3) + u'0' + s.mid(3, 8);
    int sum = 0;
    for (int i = 0; i < body.size(); ++i)
    {
        const int p = digit(body, i) * (i % 2 == 0 ? 1 : 2);
        sum += p / 10 + p % 10;
    }
    const int dv1 = (10 - sum % 10) % 10;
    const QString withDv1 = s.left(11) + QString::number(dv1);
    const int dv2 = dvMod11(weighted(withDv1, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return digit(s, 11) == dv1 && digit(s, 12) == dv2;
}

bool iePA(const QString &s)
{
    static const QStringList prefixes{"15", "75", "76", "77", "78", "79"};
    return s.size() == 9 && prefixes.contains(s.left(2)) && ie9(s, dvMod11);
}

bool iePR(const QString &s)
{
    if (s.size() != 10)
        return false;
    return digit(s, 8) == dvMod11(weighted(s, {3, 2, 7, 6, 5, 4, 3, 2})) &&
           digit(s, 9) == dvMod11(weighted(s, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
}

bool iePE(const QString &s)
{
    if (s.size() == 9)
        return digit(s, 7) == dvMod11(weighted(s, {8, 7, 6, 5, 4, 3, 2})) &&
               digit(s, 8) == dvMod11(weighted(s, {9, 8, 7, 6, 5, 4, 3, 2}));
    if (s.size() == 14)
    {
        int dv = 11 - weighted(s, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        if (dv > 9)
            dv -= 10;
        return digit(s, 13) == dv;
    }
    return false;
}

bool ieRJ(const QString &s)
{
    return s.size() == 8 && digit(s, 7) == dvMod11(weighted(s, {2, 7, 6, 5, 4, 3, 2}));
}

bool ieRN(const QString &s)
{
    if ((s.size() != 9 && s.size() != 10) || !s.startsWith(QLatin1String("20")))
        return false;
    int sum = 0;
    for (int i = 0; i < s.size() - 1; ++i)
        sum += digit(s, i) * (s.size() - i);
    const int dv = (sum * 10) % 11;
    return digit(s, s.size() - 1) == (dv == 10 ? 0 : dv);
}

bool ieRS(const QString &s)
{
    return s.size() == 10 && digit(s, 9) == dvMod11Zero(weighted(s, {2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ieRO(const QString &s)
{
    int dv;
    if (s.size() == 14)
        dv = 11 - weighted(s, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
    else if (s.size() == 9)
        dv = 11 - weighted(s, {6, 5, 4, 3, 2}, 3) % 11;
    else
        return false;
    if (dv >= 10)
        dv -= 10;
    return digit(s, s.size() - 1) == dv;
}

bool ieRR(const QString &s)
{
    if (s.size() != 9 || !s.startsWith(QLatin1String("24")))
        return false;
    return digit(s, 8) == weighted(s, {1, 2, 3, 4, 5, 6, 7, 8}) % 9;
}

// The rightmost digit of the remainder.
int dvSP(int sum) { return (sum % 11) % 10; }

bool ieSP(const QString &s)
{
    if (s.size() == 13 && s.front() == u'P')  // rural producer: P, eight digits, check digit, three digits
    {
        const QString d = s.mid(1);
        return allDigits(d) && digit(d, 8) == dvSP(weighted(d, {1, 3, 4, 5, 6, 7, 8, 10}));
    }
    if (s.size() != 12 || !allDigits(s))
        return false;
    return digit(s, 8) == dvSP(weighted(s, {1, 3, 4, 5, 6, 7, 8, 10})) &&
           digit(s, 11) == dvSP(weighted(s, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ieTO(const QString &s)
{
    QString body;
    if (s.size() == 11)
    {
        static const QStringList types{"01", "02", "03", "99"};
        if (!types.contains(s.mid(2, 2)))
            return false;
        body = s.left(2) + s.mid(4);
    }
    else if (s.size() == 9)
        body = s;
    else
        return false;
    return ie9(body, dvMod11);
}

// GS1 prefixes (first three digits of the GTIN-13 form) of member organisations, ISSN and ISBN.
bool assignedPrefix(int p)
{
    static const std::vector<std::pair<int, int>> ranges{
        {0, 19},    {30, 39},   {60, 139},  {300, 379}, {380, 380}, {383, 383}, {385, 385}, {387, 387},
        {389, 390}, {400, 440}, {450, 459}, {460, 469}, {470, 471}, {474, 489}, {490, 499}, {500, 509},
        {520, 521}, {528, 531}, {535, 535}, {539, 549}, {560, 560}, {569, 579}, {590, 590}, {594, 594},
        {599, 601}, {603, 609}, {611, 611}, {613, 613}, {615, 632}, {640, 649}, {680, 681}, {690, 709},
        {729, 746}, {750, 750}, {754, 755}, {759, 771}, {773, 773}, {775, 775}, {777, 780}, {784, 784},
        {786, 786}, {789, 790}, {800, 850}, {858, 860}, {865, 865}, {867, 881}, {883, 885}, {888, 888},
        {890, 890}, {893, 894}, {896, 896}, {899, 919}, {930, 955}, {958, 958}, {960, 969}, {977, 979},
    };
    for (const auto &[lo, hi] : ranges)
        if (p >= lo && p <= hi)
            return true;
    return false;
}
}

namespace DOVaValidador
{
bool ValidarCNPJ(const QString &numero)
{
    const QString s = stripped(numero);
    if (s.size() != 14 || allSame(s) || !allDigits(s.right(2)))
        return false;
    for (int i = 0; i < 12; ++i)
    {
        const QChar c = s.at(i);
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')))
            return false;
    }
    // Letters count as their code minus 48, so the same rule serves the numeric and the alphanumeric form.
    const int dv1 = dvMod11(weighted(s, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int dv2 = dvMod11(weighted(s.left(12) + QString::number(dv1), {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
    return digit(s, 12) == dv1 && digit(s, 13) == dv2;
}

bool ValidarCPF(const QString &numero)
{
    const QString s = stripped(numero);
    if (s.size() != 11 || !allDigits(s) || allSame(s))
        return false;
    const int dv1 = dvMod11(weighted(s, {10, 9, 8, 7, 6, 5, 4, 3, 2}));
    const int dv2 = dvMod11(weighted(s, {11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
    return digit(s, 9) == dv1 && digit(s, 10) == dv2;
}

bool ValidarIE(const QString &ie, const QString &uf)
{
    const QString s = stripped(ie).toUpper();
    if (s == QLatin1String("ISENTO"))
        return true;
    const QString u = uf.trimmed().toUpper();
    if (u == QLatin1String("SP") && s.startsWith(u'P'))
        return ieSP(s);
    if (!allDigits(s))
        return false;
    if (u == QLatin1String("AC")) return ieAC(s);
    if (u == QLatin1String("AL")) return ieAL(s);
    if (u == QLatin1String("AP")) return ieAP(s);
    if (u == QLatin1String("AM")) return ieAM(s);
    if (u == QLatin1String("BA")) return ieBA(s);
    if (u == QLatin1String("CE")) return ie9(s, dvMod11Zero);
    if (u == QLatin1String("DF")) return ieDF(s);
    if (u == QLatin1String("ES")) return ie9(s, dvMod11);
    if (u == QLatin1String("GO")) return ieGO(s);
    if (u == QLatin1String("MA")) return s.startsWith(QLatin1String("12")) && ie9(s, dvMod11);
    if (u == QLatin1String("MT")) return ieMT(s);
    if (u == QLatin1String("MS")) return ieMS(s);
    if (u == QLatin1String("MG")) return ieMG(s);
    if (u == QLatin1String("PA")) return iePA(s);
    if (u == QLatin1String("PB")) return ie9(s, dvMod11Zero);
    if (u == QLatin1String("PR")) return iePR(s);
    if (u == QLatin1String("PE")) return iePE(s);
    if (u == QLatin1String("PI")) return ie9(s, dvMod11Zero);
    if (u == QLatin1String("RJ")) return ieRJ(s);
    if (u == QLatin1String("RN")) return ieRN(s);
    if (u == QLatin1String("RS")) return ieRS(s);
    if (u == QLatin1String("RO")) return ieRO(s);
    if (u == QLatin1String("RR")) return ieRR(s);
    if (u == QLatin1String("SC")) return ie9(s, dvMod11);
    if (u == QLatin1String("SP")) return ieSP(s);
    if (u == QLatin1String("SE")) return ie9(s, dvMod11Zero);
    if (u == QLatin1String("TO")) return ieTO(s);
    return false;
}

bool ValidarGTIN(const QString &numero)
{
    const QString s = numero.trimmed();
    if (!allDigits(s) || (s.size() != 8 && s.size() != 12 && s.size() != 13 && s.size() != 14))
        return false;
    int sum = 0;
    for (int i = s.size() - 2, w = 3; i >= 0; --i, w = 4 - w)
        sum += digit(s, i) * w;
    return digit(s, s.size() - 1) == (10 - sum % 10) % 10;
}

bool ValidarPrefixoGTIN(const QString &numero)
{
    const QString s = numero.trimmed();
    if (!allDigits(s))
        return false;
    QString gtin13;
    switch (s.size())
    {
    case 8:
        gtin13 = s;  // GTIN-8 carries its prefix in its own first three digits
        break;
    case 12:
        gtin13 = u'0' + s;
        break;
    case 13:
        gtin13 = s;
        break;
    case 14:
        gtin13 = s.mid(1);
        break;
    default:
        return false;
    }
    return assignedPrefix(gtin13.left(3).toInt());
}
}
