#include "stock/relatorios/dados/ArquivoColetor.h"

#include "platform/sys/CodePage.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramDir.h"

#include <QSaveFile>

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
    for (const QChar c : celula)
        if (!c.isDigit() || c.unicode() > 127)
            return {};
    qsizetype i = 0;
    while (i < celula.size() && celula[i] == u'0')
        ++i;
    if (i == celula.size())
        return {};
    return celula.mid(i).leftJustified(treze ? 13 : 14, u' ');
}

QString grava(const QString &caminho, const QStringList &linhas)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return f.errorString();
    for (const QString &l : linhas)
    {
        const QByteArray bytes = codepage::encode(l, CodePage::Windows1252) + "\r\n";
        if (f.write(bytes) != bytes.size())
        {
            const QString erro = f.errorString();
            f.cancelWriting();
            return erro;
        }
    }
    if (!f.commit())
        return f.errorString();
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
