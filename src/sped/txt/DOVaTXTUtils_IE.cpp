/*
 * Decides whether a state registration number fits a given state by recomputing its check digits
 * from the other digits. funChecaIE normalises the text, settles exempt and foreign participants,
 * refuses non-digits (bar a leading P in SP) and hands the number to that state's rule. The
 * helpers at the top make the weighted sums and turn a remainder into a digit; the rules differ in
 * length, prefix, weights and modulus. Rules index characters directly, so each tests the length
 * before reading digits and relies on the digit check made before it.
 */
#include "sped/txt/DOVaTXTUtils.h"

#include <initializer_list>

// State registration (inscrição estadual) check digits, one rule per state.
namespace
{
// Neither the index nor the character is checked: a letter would give a meaningless number, not an
// error.
int digit(const QString &s, int i)
{
    return s[i].unicode() - '0';
}

// Sum of the first weights.size() digits from `start`, each times its weight.
int weighted(const QString &s, std::initializer_list<int> weights, int start = 0)
{
    int sum = 0, i = start;
    for (int w : weights)
        sum += digit(s, i++) * w;
    return sum;
}

// 9, 8, ... 2 over the first n digits.
int descending(const QString &s, int n)
{
    // The first weight is n + 1, so it is 9 only for n = 8. With n = 7 the weights run from 8 to
    // 2, and with n = 9 from 10 to 2.
    int sum = 0;
    for (int i = 0; i < n; ++i)
        sum += digit(s, i) * (n + 1 - i);
    return sum;
}

// Remainder 0 or 1 gives 0, otherwise 11 minus the remainder.
int low0(int sum)
{
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

// 11 minus the remainder; 10 and 11 give 0.
int high0(int sum)
{
    // Remainder 0 gives 11 and remainder 1 gives 10, and both become 0, so the result matches low0
    // for every sum made here.
    const int d = 11 - sum % 11;
    return d >= 10 ? 0 : d;
}

bool lastIs(const QString &s, int dv)
{
    return digit(s, int(s.size()) - 1) == dv;
}

bool ac(const QString &s)  // also DF
{
    if (s.size() != 13)
        return false;
    // The second sum takes in the first check digit, so an error in that digit upsets both
    // comparisons.
    return digit(s, 11) == high0(weighted(s, {4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2})) &&
           digit(s, 12) == high0(weighted(s, {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ap(const QString &s)
{
    if (s.size() != 9 || !s.startsWith(QLatin1String("03")))
        return false;
    const int n = s.left(8).toInt();
    // The number's range picks p, added to the sum, and d, the digit used when the result is 11.
    // For 03012345, p is 5 and the sum 74; 79 leaves 2, so the check digit is 9.
    int p = 0, d = 0;
    if (n >= 3000001 && n <= 3017000)
        p = 5;
    else if (n >= 3017001 && n <= 3019022)
    {
        p = 9;
        d = 1;
    }
    int dv = 11 - (p + descending(s, 8)) % 11;
    if (dv == 10)
        dv = 0;
    else if (dv == 11)
        dv = d;
    return lastIs(s, dv);
}

bool ba(const QString &s)
{
    const int n = int(s.size());
    if (n != 8 && n != 9)
        return false;
    // The first digit of eight, or the second of nine, chooses modulus 11 (6, 7 or 9) or modulus
    // 10.
    const int key = digit(s, n == 8 ? 0 : 1);
    const bool by11 = key == 6 || key == 7 || key == 9;
    auto dvOf = [by11](int sum) {
        if (by11)
            return low0(sum);
        const int r = sum % 10;
        return r == 0 ? 0 : 10 - r;
    };
    const int base = n - 2;
    // The last digit first, over the base; then the one before it, over the base and the last digit.
    int sum2 = 0;
    for (int i = 0; i < base; ++i)
        sum2 += digit(s, i) * (base + 1 - i);
    // For 12345663 the key is 1, so modulus 10 applies: 77 leaves 7 and gives 3 as the last digit.
    // The other sum is 98 + 3 * 2 = 104, which leaves 4 and gives 6.
    const int dv2 = dvOf(sum2);
    int sum1 = dv2 * 2;
    for (int i = 0; i < base; ++i)
        sum1 += digit(s, i) * (base + 2 - i);
    return digit(s, n - 2) == dvOf(sum1) && digit(s, n - 1) == dv2;
}

bool go(const QString &s)
{
    if (s.size() != 9)
        return false;
    const int prefix = s.left(2).toInt();
    if (prefix != 10 && prefix != 11 && prefix != 15 && (prefix < 20 || prefix > 29))
        return false;
    const int n = s.left(8).toInt();
    // This one number is accepted with either digit, so it must be settled before the general
    // rule.
    if (n == 11094402)
        return lastIs(s, 0) || lastIs(s, 1);
    const int r = descending(s, 8) % 11;
    int dv = 11 - r;
    if (r == 0)
        dv = 0;
    else if (r == 1)
        dv = (n >= 10103105 && n <= 10119997) ? 1 : 0;
    return lastIs(s, dv);
}

bool mg(const QString &s)
{
    if (s.size() != 13)
        return false;
    // The first digit is worked out on twelve digits, with a 0 put in after the third; the second
    // uses the number as it stands.
    const QString b = s.left(3) + u'0' + s.mid(3, 8);
    int sum = 0;
    for (int i = 0; i < 12; ++i)
    {
        // The digits of each product are added, so 9 * 2 = 18 counts as 9. For 0623079040081 the
        // sum is 32, which needs 8 to reach the next ten.
        const int p = digit(b, i) * (i % 2 == 0 ? 1 : 2);
        sum += p / 10 + p % 10;
    }
    const int dv1 = (10 - sum % 10) % 10;
    return digit(s, 11) == dv1 && digit(s, 12) == low0(weighted(s, {3, 2, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

bool ms(const QString &s)
{
    if (s.size() != 9 || !(s.startsWith(QLatin1String("28")) || s.startsWith(QLatin1String("50"))))
        return false;
    const int r = descending(s, 8) % 11;
    const int dv = (r == 0 || 11 - r > 9) ? 0 : 11 - r;
    return lastIs(s, dv);
}

bool pe(const QString &s)
{
    if (s.size() == 9)
        return digit(s, 7) == low0(descending(s, 7)) && digit(s, 8) == low0(descending(s, 8));
    if (s.size() == 14)
    {
        // Here 10 becomes 0 and 11 becomes 1, unlike low0, which gives 0 for both.
        int dv = 11 - weighted(s, {5, 4, 3, 2, 1, 9, 8, 7, 6, 5, 4, 3, 2}) % 11;
        if (dv > 9)
            dv -= 10;
        return lastIs(s, dv);
    }
    return false;
}

bool pr(const QString &s)
{
    return s.size() == 10 && digit(s, 8) == low0(weighted(s, {3, 2, 7, 6, 5, 4, 3, 2})) &&
           digit(s, 9) == low0(weighted(s, {4, 3, 2, 7, 6, 5, 4, 3, 2}));
}

bool rn(const QString &s)
{
    if ((s.size() != 9 && s.size() != 10) || !s.startsWith(QLatin1String("20")))
        return false;
    // Ten times the sum, modulo 11, is what the sum lacks to a multiple of 11: 13 gives 130 % 11 =
    // 9.
    int dv = descending(s, int(s.size()) - 1) * 10 % 11;
    return lastIs(s, dv == 10 ? 0 : dv);
}

bool ro(const QString &s)
{
    int sum = 0;
    if (s.size() == 14)
        sum = weighted(s, {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2});
    else if (s.size() == 9)
        sum = weighted(s, {6, 5, 4, 3, 2}, 3);
    else
        return false;
    // Nine-digit numbers leave their first three digits out of the sum. In both lengths 10 becomes
    // 0 and 11 becomes 1.
    int dv = 11 - sum % 11;
    if (dv >= 10)
        dv -= 10;
    return lastIs(s, dv);
}

bool rr(const QString &s)
{
    return s.size() == 9 && s.startsWith(QLatin1String("24")) &&
           lastIs(s, weighted(s, {1, 2, 3, 4, 5, 6, 7, 8}) % 9);
}

bool sp(const QString &s)
{
    const int head[] = {1, 3, 4, 5, 6, 7, 8, 10};
    auto headDigit = [&head](const QString &d) {
        int sum = 0;
        for (int i = 0; i < 8; ++i)
            sum += digit(d, i) * head[i];
        // For 110042490114 the sum is 164, remainder 10, so the ninth digit is 0.
        return sum % 11 % 10;
    };
    if (s.startsWith(u'P'))
    {
        // Positions are counted after the P. Only the ninth digit is checked in this form; the
        // three after it are free.
        const QString d = s.mid(1);
        return d.size() == 12 && digit(d, 8) == headDigit(d);
    }
    return s.size() == 12 && digit(s, 8) == headDigit(s) &&
           digit(s, 11) == weighted(s, {3, 2, 10, 9, 8, 7, 6, 5, 4, 3, 2}) % 11 % 10;
}

bool to(const QString &s)
{
    QString d = s;
    if (s.size() == 11)
    {
        const QString kind = s.mid(2, 2);
        if (kind != u"01" && kind != u"02" && kind != u"03" && kind != u"99")
            return false;
        // The two kind digits take no part in the sum, so dropping them leaves the same nine
        // digits as the short form.
        d = s.left(2) + s.mid(4);
    }
    return d.size() == 9 && lastIs(d, low0(descending(d, 8)));
}

// States whose nine digits end in a check digit over 9..2.
bool nine(const QString &s, const char *prefix, int (*rule)(int))
{
    return s.size() == 9 && s.startsWith(QLatin1String(prefix)) && lastIs(s, rule(descending(s, 8)));
}
}

bool funChecaIE(const QString &IE, const QString &UF)
{
    if (!funChecaUF(UF))
        return false;
    QString s = IE.trimmed().toUpper();
    if (s == u"ISENTO")
        return true;
    s.remove(u'.').remove(u'-').remove(u'/').remove(u' ');
    if (UF == u"EX")
        return true;
    const bool rural = UF == u"SP" && s.startsWith(u'P');
    for (qsizetype i = rural ? 1 : 0; i < s.size(); ++i)
        if (!s[i].isDigit())
            return false;
    // Must come before the padding for MT, which would turn an empty number into eleven zeros, and
    // those satisfy the check digit.
    if (s.isEmpty())
        return false;
    // Shorter MT numbers are filled up to eleven digits; longer ones are left whole and fail the
    // length test.
    if (UF == u"MT")
        s = s.rightJustified(11, u'0');

    if (UF == u"AC")
        return s.startsWith(QLatin1String("01")) && ac(s);
    if (UF == u"DF")
        return s.startsWith(QLatin1String("07")) && ac(s);
    if (UF == u"AL")
        return s.size() == 9 && QStringLiteral("03578").contains(s[2]) && s.startsWith(QLatin1String("24")) &&
               lastIs(s, descending(s, 8) * 10 % 11 % 10);
    if (UF == u"AP")
        return ap(s);
    if (UF == u"AM")
    {
        if (s.size() != 9)
            return false;
        // Differs from low0 only for a sum of 0: 11 matches no digit, so eight leading zeros are
        // refused.
        const int sum = descending(s, 8);
        return lastIs(s, sum < 11 ? 11 - sum : low0(sum));
    }
    if (UF == u"BA")
        return ba(s);
    if (UF == u"CE" || UF == u"PB" || UF == u"PI" || UF == u"SE")
        return nine(s, "", high0);
    if (UF == u"ES" || UF == u"SC")
        return nine(s, "", low0);
    if (UF == u"GO")
        return go(s);
    if (UF == u"MA")
        return nine(s, "12", low0);
    if (UF == u"MT")
        return s.size() == 11 && lastIs(s, low0(weighted(s, {3, 2, 9, 8, 7, 6, 5, 4, 3, 2})));
    if (UF == u"MS")
        return ms(s);
    if (UF == u"MG")
        return mg(s);
    if (UF == u"PA")
    {
        const int prefix = s.left(2).toInt();
        return (prefix == 15 || (prefix >= 75 && prefix <= 79)) && nine(s, "", low0);
    }
    if (UF == u"PR")
        return pr(s);
    if (UF == u"PE")
        return pe(s);
    if (UF == u"RJ")
        return s.size() == 8 && lastIs(s, low0(weighted(s, {2, 7, 6, 5, 4, 3, 2})));
    if (UF == u"RN")
        return rn(s);
    if (UF == u"RS")
        return s.size() == 10 && lastIs(s, high0(weighted(s, {2, 9, 8, 7, 6, 5, 4, 3, 2})));
    if (UF == u"RO")
        return ro(s);
    if (UF == u"RR")
        return rr(s);
    if (UF == u"SP")
        return sp(s);
    if (UF == u"TO")
        return to(s);
    // Reached only if a state is added to funChecaUF's list without a rule here.
    return false;
}
