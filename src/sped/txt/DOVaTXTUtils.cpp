#include "sped/txt/DOVaTXTUtils.h"

#include <QStringList>

namespace
{
const QStringList kUFs = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                          "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO", "EX"};

bool allDigits(const QString &s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

bool sameChar(const QString &s)
{
    return s.count(s[0]) == s.size();
}

// Check digit by weights counting down to 2 (wrapping after maxWeight): remainder below 2 gives 0.
int mod11Digit(const QString &base, int maxWeight)
{
    int sum = 0, w = 2;
    for (qsizetype i = base.size() - 1; i >= 0; --i)
    {
        // Letters of the alphanumeric CNPJ count as their code minus 48.
        sum += (base[i].unicode() - 48) * w;
        w = w == maxWeight ? 2 : w + 1;
    }
    const int r = sum % 11;
    return r < 2 ? 0 : 11 - r;
}

bool checkDigits(const QString &v, int len, int maxWeight)
{
    QString base = v.left(len - 2);
    for (int k = 0; k < 2; ++k)
        base += QChar(u'0' + mod11Digit(base, maxWeight));
    return base == v;
}

// Punctuation of a typed number is left out, as the document validator does.
QString bare(const QString &number)
{
    QString s = number;
    s.remove(u'.').remove(u'/').remove(u'-').remove(u' ');
    return s;
}

struct CepRange
{
    const char *uf;
    int from, to;  // first five digits
};

const CepRange kCeps[] = {
    {"SP", 1000, 19999},  {"RJ", 20000, 28999}, {"ES", 29000, 29999}, {"MG", 30000, 39999}, {"BA", 40000, 48999},
    {"SE", 49000, 49999}, {"PE", 50000, 56999}, {"AL", 57000, 57999}, {"PB", 58000, 58999}, {"RN", 59000, 59999},
    {"CE", 60000, 63999}, {"PI", 64000, 64999}, {"MA", 65000, 65999}, {"PA", 66000, 68899}, {"AP", 68900, 68999},
    {"AM", 69000, 69299}, {"RR", 69300, 69399}, {"AM", 69400, 69899}, {"AC", 69900, 69999}, {"DF", 70000, 72799},
    {"GO", 72800, 72999}, {"DF", 73000, 73699}, {"GO", 73700, 76799}, {"RO", 76800, 76999}, {"TO", 77000, 77999},
    {"MT", 78000, 78899}, {"MS", 79000, 79999}, {"PR", 80000, 87999}, {"SC", 88000, 89999}, {"RS", 90000, 99999},
};
}

bool funChecaUF(const QString &UF)
{
    return kUFs.contains(UF);
}

bool funChecaCEP(const QString &CEP, const QString &UF)
{
    QString digits = CEP;
    digits.remove(u'-').remove(u'.');
    if (digits.size() != 8 || !allDigits(digits))
        return false;
    const int prefix = digits.left(5).toInt();
    for (const CepRange &r : kCeps)
        if (UF == QLatin1String(r.uf) && prefix >= r.from && prefix <= r.to)
            return true;
    return false;
}

bool funChecaCNPJ(const QString &numero)
{
    if (numero.isEmpty())
        return true;
    const QString CNPJ = bare(numero);
    if (CNPJ.size() != 14 || !allDigits(CNPJ.right(2)) || sameChar(CNPJ))
        return false;
    for (QChar c : CNPJ)
        if (!((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')))
            return false;
    return checkDigits(CNPJ, 14, 9);
}

bool funChecaCPF(const QString &numero)
{
    if (numero.isEmpty())
        return true;
    const QString CPF = bare(numero);
    return CPF.size() == 11 && allDigits(CPF) && !sameChar(CPF) && checkDigits(CPF, 11, 11);
}

bool funChecaGENERO(const QString &GENERO)
{
    return GENERO.size() == 2 && allDigits(GENERO);
}

bool funChecaCOD_CONS(const QString &COD_MOD, const QString &COD_CONS)
{
    const QString mod = COD_MOD.toUpper();
    if (mod == u"06" || mod == u"28")
        return QStringList{"01", "02", "03", "04", "05", "06", "07", "08"}.contains(COD_CONS);
    if (mod == u"29")
        return QStringList{"00", "01", "02", "03", "04", "05", "06", "07", "20", "21", "22", "23", "24",
                           "25", "26", "27", "80", "90", "91", "92", "93", "94", "95", "96", "97", "99"}
            .contains(COD_CONS);
    return true;
}

QString funStrZero(const QString &Zeros, int Quant)
{
    return Zeros.size() >= Quant ? Zeros : QString(Quant - Zeros.size(), u'0') + Zeros;
}
