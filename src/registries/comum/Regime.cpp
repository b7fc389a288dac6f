/*
 * Keeps two fixed lists of tax-regime texts, one for partners and one for stores, and turns a code
 * from 1 to 3 into its text. The width is measured over both lists, so one edit width suits
 * either.
 */
#include "registries/comum/Regime.h"

#include <QFontMetrics>
#include <QWidget>

namespace registries
{
const QStringList &regimes()
{
    static const QStringList r = {QStringLiteral("1=Simples Nacional"),
                                  QStringLiteral("2=Simples menos sublimite receita bruta"),
                                  QStringLiteral("3=Regime Normal")};
    return r;
}

QString textoRegime(int crt)
{
    // Codes start at 1 and positions at 0, so code 3 reads entry 2; the range test keeps 0 or 4
    // from indexing outside the list.
    return crt >= 1 && crt <= 3 ? regimes()[crt - 1] : QString();
}

namespace
{
const QString NomesLoja[] = {QStringLiteral("Simples"), QStringLiteral("Lucro Presumido"),
                             QStringLiteral("Lucro Real")};
}

const QStringList &regimesLoja()
{
    // Built from NomesLoja, which textoRegimeLoja also reads, so both keep the same wording.
    static const QStringList r = {QStringLiteral("1 - ") + NomesLoja[0], QStringLiteral("2 - ") + NomesLoja[1],
                                  QStringLiteral("3 - ") + NomesLoja[2]};
    return r;
}

QString textoRegimeLoja(int regime)
{
    return regime >= 1 && regime <= 3 ? NomesLoja[regime - 1] : QString();
}
int larguraRegime(const QWidget *campo)
{
    int largura = 0;
    for (const QString &t : regimes() + regimesLoja())
        largura = qMax(largura, campo->fontMetrics().horizontalAdvance(t));
    return largura + 16; // the edit's frame and margins
}
} // namespace registries
