/*
 * Cleans typed document numbers and passes them to the check-digit and state-registration routines
 * of the fiscal platform code. The GS1 prefix test is done here, by bringing each GTIN length to
 * its 13-digit form and looking the first three digits up in a range table. Nothing is stored
 * between calls, and a bad number gives false.
 */
#include "nfe/DOVaValidador.h"

#include "platform/fiscal/CheckDigits.h"
#include "platform/fiscal/StateRegistration.h"

#include <vector>

namespace
{
// A typed number: blanks around it, ".", "/", "-" and blanks inside it left out.
QString typed(const QString &text)
{
    return fiscal::semPontuacao(text.trimmed());
}

bool allDigitsValidador(const QString &s)
{
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    // The loop accepts an empty string, so it is refused here.
    return !s.isEmpty();
}

// GS1 prefixes (first three digits of the GTIN-13 form) of member organisations, ISSN and ISBN.
bool assignedPrefix(int p)
{
    // Both ends of a range are included, and numbers in the gaps are refused: 380 passes, 381 does
    // not.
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
    return fiscal::cnpjValido(typed(numero));
}

bool ValidarCPF(const QString &numero)
{
    return fiscal::cpfValido(typed(numero));
}

bool ValidarIE(const QString &ie, const QString &uf)
{
    const QString s = typed(ie).toUpper();
    // Tested after cleaning and upper-casing, so " Isento" passes too, whatever the state.
    if (s == QLatin1String("ISENTO"))
        return true;
    return fiscal::inscricaoEstadualValida(s, uf.trimmed().toUpper());
}

bool ValidarGTIN(const QString &numero)
{
    // Only outer blanks are removed; punctuation inside the number reaches the check as typed.
    return fiscal::gtinValido(numero.trimmed());
}

bool ValidarPrefixoGTIN(const QString &numero)
{
    const QString s = numero.trimmed();
    // Looks at digits, length and prefix only; the check digit is ValidarGTIN's task.
    if (!allDigitsValidador(s))
        return false;
    QString gtin13;
    switch (s.size())
    {
    case 8:
        gtin13 = s;  // GTIN-8 carries its prefix in its own first three digits
        break;
    case 12:
        // "012345678905" becomes "0012345678905", whose prefix 001 lies in the range 0 to 19.
        gtin13 = u'0' + s;
        break;
    case 13:
        gtin13 = s;
        break;
    case 14:
        // Drops the leading packaging digit: "17891234567895" becomes "7891234567895", prefix 789.
        gtin13 = s.mid(1);
        break;
    default:
        return false;
    }
    return assignedPrefix(gtin13.left(3).toInt());
}
}
