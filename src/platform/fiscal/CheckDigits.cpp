/*
 * Computes the modulo 11 digits of CNPJ and CPF and the modulo 10 digit of a GTIN, and compares
 * them with those a number carries. The validators test length and characters before working out a
 * digit, because the digit functions take each character's code as it comes and refuse nothing.
 */
#include "platform/fiscal/CheckDigits.h"
#include "platform/fiscal/DigitText.h"

#include <algorithm>

namespace
{
using fiscal::digits::allDigits;
using fiscal::digits::isDigit;

bool oneRepeatedCharacter(QStringView s)
{
    return !s.isEmpty() && s.count(s.front()) == s.size();
}

int value(QChar c)
{
    return c.unicode() - u'0';
}
} // namespace

namespace fiscal
{
QString semPontuacao(const QString &numero)
{
    QString s = numero;
    s.remove(u'.').remove(u'/').remove(u'-').remove(u' ');
    return s;
}

int digitoModulo11(QStringView body, int minWeight, int maxWeight)
{
    int sum = 0;
    int weight = minWeight;
    for (qsizetype i = body.size() - 1; i >= 0; --i)
    {
        sum += value(body[i]) * weight;
        weight = weight == maxWeight ? minWeight : weight + 1;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

bool digitosCnpjConferem(QStringView cnpj)
{
    return cnpj.size() == 14 && digitoModulo11(cnpj.left(12)) == value(cnpj[12]) &&
           digitoModulo11(cnpj.left(13)) == value(cnpj[13]);
}

bool cnpjValido(QStringView cnpj)
{
    // Fourteen zeros need the refusal of a repeated character: their sum is 0, so both check
    // digits come out as 0 and hold. The last two are tested here because the shape below covers
    // only the first twelve.
    if (cnpj.size() != 14 || oneRepeatedCharacter(cnpj) || !allDigits(cnpj.right(2)))
        return false;
    const bool shape =
        std::all_of(cnpj.begin(), cnpj.begin() + 12, [](QChar c) { return isDigit(c) || (c >= u'A' && c <= u'Z'); });
    return shape && digitosCnpjConferem(cnpj);
}

bool cpfValido(QStringView cpf)
{
    // Weights 2 to 10 and 2 to 11 from the right: they never start again within eleven digits.
    return cpf.size() == 11 && allDigits(cpf) && !oneRepeatedCharacter(cpf) &&
           digitoModulo11(cpf.left(9), 2, 11) == value(cpf[9]) && digitoModulo11(cpf.left(10), 2, 11) == value(cpf[10]);
}

int digitoGtin(QStringView body)
{
    int sum = 0;
    int weight = 3;
    for (qsizetype i = body.size() - 1; i >= 0; --i, weight = 4 - weight)
        sum += value(body[i]) * weight;
    // The outer modulo turns 10 into 0: the body 17 sums to 7 * 3 + 1 = 22 and gives 8, while a
    // sum of 30 gives 0.
    return (10 - sum % 10) % 10;
}

bool gtinValido(QStringView gtin)
{
    const qsizetype n = gtin.size();
    return (n == 8 || n == 12 || n == 13 || n == 14) && allDigits(gtin) &&
           digitoGtin(gtin.left(n - 1)) == value(gtin[n - 1]);
}
} // namespace fiscal
