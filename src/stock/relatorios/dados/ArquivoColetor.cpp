/*
 * Builds the barcode field of the collector's product file, writes the file and finds its folder.
 * celulaEan shapes the stored code for the grid, and campoEan turns that cell into the field, so
 * both need the same `treze`.
 */
#include "stock/relatorios/dados/ArquivoColetor.h"

#include "platform/sys/CodePage.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/TextFile.h"

namespace coletor
{
QString celulaEan(const QString &ean14, bool treze)
{
    return treze ? ean14.mid(1, 13) : ean14;
}

QString campoEan(const QString &celula, bool treze, bool alinhadoEsquerda)
{
    if (celula.size() <= 2)
        return {};
    if (!alinhadoEsquerda)
        return celula;
    // QChar::isDigit also accepts digits of other scripts, hence the ASCII limit.
    for (const QChar c : celula)
        if (!c.isDigit() || c.unicode() > 127)
            return {};
    qsizetype i = 0;
    while (i < celula.size() && celula[i] == u'0')
        ++i;
    if (i == celula.size())
        return {};
    // With `treze`, "0012345" becomes "12345" plus 8 blanks.
    return celula.mid(i).leftJustified(treze ? 13 : 14, u' ');
}

QString grava(const QString &caminho, const QStringList &linhas)
{
    QString erro;
    // An empty result means success, so a failure without text gets a general reason.
    if (!textfile::writeLines(caminho, linhas, CodePage::Windows1252, LineEnd::CrLf, &erro))
        return erro.isEmpty() ? QStringLiteral("falha na gravação") : erro;
    return {};
}

QString pastaExporta()
{
    const IniFile ini(programdir::file(QStringLiteral("Config_Velquor.Ini")));
    QString pasta = ini.readString(QStringLiteral("Inventario"), QStringLiteral("PastaExporta"));
    if (pasta.isEmpty())
        pasta = programdir::path() + QStringLiteral("Exporta/");
    return pasta;
}
} // namespace coletor
