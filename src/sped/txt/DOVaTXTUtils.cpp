/*
 * Tests single field values (state, postal code, taxpayer numbers, municipality, code lists) and
 * answers each with a plain true or false. The tables at the top hold the states and their postal
 * ranges; check-digit arithmetic goes to the fiscal functions once punctuation is stripped.
 * Nothing is kept between calls, so they may come in any order. An empty CNPJ or CPF passes, so a
 * caller that requires one must test for that itself.
 */
#include "sped/txt/DOVaTXTUtils.h"

#include "platform/fiscal/CheckDigits.h"
#include "platform/fiscal/Municipalities.h"
#include "platform/fiscal/StateRegistration.h"

#include <QStringList>

namespace
{
const QStringList kUFs = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA", "MT", "MS", "MG", "PA",
                          "PB", "PR", "PE", "PI", "RJ", "RN", "RS", "RO", "RR", "SC", "SP", "SE", "TO", "EX"};

// Only 0 to 9 in ASCII count, and an empty string fails, so a true answer means there is something
// to convert.
bool allDigits(const QString &s)
{
    for (QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return !s.isEmpty();
}

struct CepRange
{
    const char *uf;
    int from, to;  // first five digits
};

// The numbers drop leading zeros, so SP's 01000 is 1000. AM, DF and GO have two ranges each; "EX"
// has none, so no postal code passes for it.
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
    // "01310-100" becomes 01310100, whose prefix 1310 lies within SP's 1000 to 19999.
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
    return numero.isEmpty() || fiscal::cnpjValido(fiscal::semPontuacao(numero));
}

bool funChecaCPF(const QString &numero)
{
    return numero.isEmpty() || fiscal::cpfValido(fiscal::semPontuacao(numero));
}

bool funChecaIE(const QString &IE, const QString &UF)
{
    if (!funChecaUF(UF))
        return false;
    const QString s = IE.trimmed().toUpper();
    if (s == u"ISENTO")
        return true;
    // A participant abroad has no Brazilian registration to check.
    if (UF == u"EX")
        return true;
    return fiscal::inscricaoEstadualValida(fiscal::semPontuacao(s), UF);
}

bool funChecaMUN(int COD_MUN)
{
    // 9999999 stands for abroad, outside the official table.
    return COD_MUN == 9999999 || fiscal::municipioPorCodigo(COD_MUN) != nullptr;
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
    // Models without a list above accept any code, even an empty one.
    return true;
}

QString funStrZero(const QString &Zeros, int Quant)
{
    // Nothing is cut: "7" with 3 gives "007", while "1234" with 3 stays as it is.
    return Zeros.size() >= Quant ? Zeros : QString(Quant - Zeros.size(), u'0') + Zeros;
}
