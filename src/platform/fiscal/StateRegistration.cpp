#include "platform/fiscal/StateRegistration.h"
#include "platform/fiscal/DigitText.h"

#include <QString>
#include <algorithm>
#include <initializer_list>

namespace
{
int digit(QStringView s, qsizetype i)
{
    return s[i].unicode() - u'0';
}

using fiscal::digits::allDigits;

// The weights applied in order to the digits from `from` on, summed.
int weighted(QStringView s, std::initializer_list<int> weights, qsizetype from = 0)
{
    int sum = 0;
    for (const int w : weights)
        sum += digit(s, from++) * w;
    return sum;
}

// 9, 8, ... 2 on the first eight digits.
int weighted9to2(QStringView s)
{
    return weighted(s, {9, 8, 7, 6, 5, 4, 3, 2});
}

// 0 when the remainder is 0 or 1, otherwise 11 minus the remainder.
int r11(int sum)
{
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

// Ten times the sum modulo 11, 10 giving 0.
int r11x10(int sum)
{
    return sum * 10 % 11 % 10;
}

bool lastIs(QStringView s, int dv)
{
    return digit(s, s.size() - 1) == dv;
}

// The check-digit rules; each also refuses a length the state does not issue.

bool nineDigits(QStringView s) // AM, CE, ES, MA, MS, PA, PB, PI, SC, SE
{
    return s.size() == 9 && lastIs(s, r11(weighted9to2(s)));
}

bool acreOrDistritoFederal(QStringView s)
{
    return s.size() == 13 && digit(s, 11) == r11(weighted(s, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) &&
           digit(s, 12) == r11(weighted(s, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool alagoas(QStringView s)
{
    return s.size() == 9 && lastIs(s, r11x10(weighted9to2(s)));
}

bool amapa(QStringView s)
{
    if (s.size() != 9)
        return false;
    const int base = s.left(8).toInt();
    int p = 0, d = 0;
    if (base >= 3000001 && base <= 3017000)
        p = 5;
    else if (base >= 3017001 && base <= 3019022)
        p = 9, d = 1;
    int dv = 11 - (p + weighted9to2(s)) % 11;
    if (dv == 10)
        dv = 0;
    else if (dv == 11)
        dv = d;
    return lastIs(s, dv);
}

bool bahia(QStringView s)
{
    const qsizetype n = s.size();
    if (n != 8 && n != 9)
        return false;
    // The modulus comes from the first digit of eight, the second of nine: 6, 7 and 9 take 11, the others 10.
    const int key = digit(s, n == 8 ? 0 : 1);
    const bool by11 = key == 6 || key == 7 || key == 9;
    auto dvOf = [by11](int sum)
    {
        if (by11)
            return r11(sum);
        const int r = sum % 10;
        return r == 0 ? 0 : 10 - r;
    };
    // The last digit first, over the base; then the one before it, over the base and the last digit.
    const qsizetype base = n - 2;
    int sumLast = 0, sumFirst = 0;
    for (qsizetype i = 0; i < base; ++i)
    {
        sumLast += digit(s, i) * int(base + 1 - i);
        sumFirst += digit(s, i) * int(base + 2 - i);
    }
    const int last = dvOf(sumLast);
    return digit(s, n - 1) == last && digit(s, n - 2) == dvOf(sumFirst + last * 2);
}

bool goias(QStringView s)
{
    if (s.size() != 9)
        return false;
    const int base = s.left(8).toInt();
    if (base == 11094402)
        return lastIs(s, 0) || lastIs(s, 1);
    const int r = weighted9to2(s) % 11;
    int dv = 11 - r;
    if (r == 0)
        dv = 0;
    else if (r == 1)
        dv = base >= 10103105 && base <= 10119997 ? 1 : 0;
    return lastIs(s, dv);
}

bool matoGrosso(QStringView s)
{
    if (s.size() > 11)
        return false;
    const QString n = s.toString().rightJustified(11, u'0');
    return lastIs(n, r11(weighted(n, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool minasGerais(QStringView s)
{
    if (s.size() != 13)
        return false;
    // The first eleven digits with a 0 after the third, weighted 1, 2, 1, ...; a two-digit product counts as the
    // sum of its digits.
    const QString body = s.left(3).toString().append(u'0').append(s.mid(3, 8));
    int sum = 0;
    for (qsizetype i = 0; i < body.size(); ++i)
    {
        const int p = digit(body, i) * (i % 2 == 0 ? 1 : 2);
        sum += p / 10 + p % 10;
    }
    return digit(s, 11) == (10 - sum % 10) % 10 &&
           digit(s, 12) == r11(weighted(s, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool parana(QStringView s)
{
    return s.size() == 10 && digit(s, 8) == r11(weighted(s, {3, 2, 7, 6, 5, 4, 3, 2})) &&
           digit(s, 9) == r11(weighted(s, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
}

bool pernambuco(QStringView s)
{
    if (s.size() == 9)
        return digit(s, 7) == r11(weighted(s, {8, 7, 6, 5, 4, 3, 2})) && lastIs(s, r11(weighted9to2(s)));
    if (s.size() == 14) // the older registration
    {
        int dv = 11 - weighted(s, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        if (dv > 9)
            dv -= 10;
        return lastIs(s, dv);
    }
    return false;
}

bool rioDeJaneiro(QStringView s)
{
    return s.size() == 8 && lastIs(s, r11(weighted(s, {2, 7, 6, 5, 4, 3, 2})));
}

bool rioGrandeDoNorte(QStringView s)
{
    if (s.size() != 9 && s.size() != 10)
        return false;
    int sum = 0;
    for (qsizetype i = 0; i + 1 < s.size(); ++i)
        sum += digit(s, i) * int(s.size() - i);
    return lastIs(s, r11x10(sum));
}

bool rioGrandeDoSul(QStringView s)
{
    return s.size() == 10 && lastIs(s, r11(weighted(s, {2, 9, 8, 7, 6, 5, 4, 3, 2})));
}

bool rondonia(QStringView s)
{
    int sum = 0;
    if (s.size() == 14)
        sum = weighted(s, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    else if (s.size() == 9)
        sum = weighted(s, {6, 5, 4, 3, 2}, 3);
    else
        return false;
    int dv = 11 - sum % 11;
    if (dv >= 10)
        dv -= 10;
    return lastIs(s, dv);
}

bool roraima(QStringView s)
{
    return s.size() == 9 && lastIs(s, weighted(s, {1, 2, 3, 4, 5, 6, 7, 8}) % 9);
}

bool saoPaulo(QStringView s)
{
    // The rightmost digit of the remainder.
    auto head = [](QStringView d) { return weighted(d, {1, 3, 4, 5, 6, 7, 8, 10}) % 11 % 10; };
    if (s.startsWith(u'P')) // rural producer: "P", eight digits, the check digit, three digits
    {
        const QStringView d = s.mid(1);
        return d.size() == 12 && digit(d, 8) == head(d);
    }
    return s.size() == 12 && digit(s, 8) == head(s) &&
           digit(s, 11) == weighted(s, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
}

bool tocantins(QStringView s)
{
    // Eleven digits carry the kind of registration in the third and fourth, outside the check.
    if (s.size() == 11)
        return nineDigits(s.left(2).toString().append(s.mid(4)));
    return nineDigits(s);
}

// What a state's numbers carry besides their check digits; looked at after the check digits held.

bool alagoasKind(QStringView s)
{
    return QStringView(u"03578").contains(s[2]);
}

// 11 minus a sum below 11 is the digit, so a base of zeros has none.
bool amazonasBase(QStringView s)
{
    return s.left(8) != u"00000000";
}

bool tocantinsKind(QStringView s)
{
    return s.size() != 11 || QStringView(u"01 02 03 99").split(u' ').contains(s.mid(2, 2));
}

struct StateRule
{
    const char16_t *uf;
    bool (*digits)(QStringView);
    const char16_t *prefixes; // what its numbers start with, blank-separated; empty for anything
    bool (*shape)(QStringView);
};

const StateRule Rules[] = {
    {u"AC", acreOrDistritoFederal, u"01", nullptr},
    {u"AL", alagoas, u"24", alagoasKind},
    {u"AP", amapa, u"03", nullptr},
    {u"AM", nineDigits, u"", amazonasBase},
    {u"BA", bahia, u"", nullptr},
    {u"CE", nineDigits, u"", nullptr},
    {u"DF", acreOrDistritoFederal, u"07", nullptr},
    {u"ES", nineDigits, u"", nullptr},
    {u"GO", goias, u"10 11 15 2", nullptr},
    {u"MA", nineDigits, u"12", nullptr},
    {u"MT", matoGrosso, u"", nullptr},
    {u"MS", nineDigits, u"28 50", nullptr},
    {u"MG", minasGerais, u"", nullptr},
    {u"PA", nineDigits, u"15 75 76 77 78 79", nullptr},
    {u"PB", nineDigits, u"", nullptr},
    {u"PR", parana, u"", nullptr},
    {u"PE", pernambuco, u"", nullptr},
    {u"PI", nineDigits, u"", nullptr},
    {u"RJ", rioDeJaneiro, u"", nullptr},
    {u"RN", rioGrandeDoNorte, u"20", nullptr},
    {u"RS", rioGrandeDoSul, u"", nullptr},
    {u"RO", rondonia, u"", nullptr},
    {u"RR", roraima, u"24", nullptr},
    {u"SC", nineDigits, u"", nullptr},
    {u"SP", saoPaulo, u"", nullptr},
    {u"SE", nineDigits, u"", nullptr},
    {u"TO", tocantins, u"", tocantinsKind},
};

bool prefixed(QStringView s, QStringView prefixes)
{
    if (prefixes.isEmpty())
        return true;
    for (const QStringView p : prefixes.split(u' '))
        if (s.startsWith(p))
            return true;
    return false;
}

bool check(QStringView ie, QStringView uf, bool whole)
{
    const auto rule = std::find_if(std::begin(Rules), std::end(Rules), [uf](const StateRule &r) { return uf == r.uf; });
    if (rule == std::end(Rules))
        return false;
    const bool rural = uf == u"SP" && ie.startsWith(u'P');
    if (!allDigits(rural ? ie.mid(1) : ie) || !rule->digits(ie))
        return false;
    return !whole || (prefixed(ie, rule->prefixes) && (!rule->shape || rule->shape(ie)));
}
} // namespace

namespace fiscal
{
bool inscricaoEstadualValida(QStringView ie, QStringView uf)
{
    return check(ie, uf, true);
}

bool digitosInscricaoConferem(QStringView ie, QStringView uf)
{
    return check(ie, uf, false);
}
} // namespace fiscal
