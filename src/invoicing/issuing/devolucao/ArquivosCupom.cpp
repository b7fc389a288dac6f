#include "invoicing/issuing/devolucao/ArquivosCupom.h"

#include "platform/sys/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace cupomnfce
{
namespace
{
bool digitos(const QString &texto, int tamanho)
{
    static const QRegularExpression so(QStringLiteral("^[0-9]*$"));
    return texto.size() == tamanho && so.match(texto).hasMatch();
}
} // namespace

QString achaArquivo(const QString &pasta, const QString &nome)
{
    if (pasta.isEmpty() || nome.isEmpty())
        return {};
    const QDir dir(pasta);
    for (const QString &f : dir.entryList(QDir::Files | QDir::Hidden))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(f);
    return {};
}

QString pastaDoDia(const QString &gravacao, const QString &dia)
{
    QString base = gravacao.trimmed();
    base.replace(u'\\', u'/');
    while (base.size() > 1 && base.endsWith(u'/'))
        base.chop(1);
    if (base.isEmpty())
        return {};
    const QDir dir(base);
    for (const QString &d : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (d.compare(dia, Qt::CaseInsensitive) == 0)
            return dir.filePath(d);
    return {};
}

Cabecalho buscaCabecalho(const QStringList &linhas, const QString &cupom)
{
    Cabecalho c;
    c.situacao = Cabecalho::SemCupom;
    const QString inicio = QStringLiteral("0000H") + cupom;
    for (const QString &l : linhas)
        if (l.startsWith(inicio))
        {
            c.situacao = Cabecalho::Achado;
            c.linha = l;
            c.chave = l.mid(36, 44);
            c.sufixo = l.mid(80, 3);
            break;
        }
    return c;
}

Cabecalho buscaCupom(const QString &gravacao, const QString &dia, const QString &pdv, const QString &cupom)
{
    if (!digitos(pdv, 3) || !digitos(dia, 6))
        return {};
    const QString arquivo =
        achaArquivo(pastaDoDia(gravacao, dia), QStringLiteral("Cupons_") + dia + u'_' + pdv + QStringLiteral(".Log"));
    if (arquivo.isEmpty() || QFileInfo(arquivo).size() > TamanhoMaximo)
        return {};
    const auto linhas = textfile::readLines(arquivo, CodePage::Windows1252);
    if (!linhas)
        return {};
    return buscaCabecalho(*linhas, cupom);
}

QString arquivoXml(const QString &gravacao, const QString &dia, const QString &pdv, const Cabecalho &cab)
{
    if (cab.situacao != Cabecalho::Achado || !digitos(cab.chave, 44) || !digitos(pdv, 3) || !digitos(dia, 6))
        return {};
    // The name is only compared with the folder's entries: a suffix with a separator names no file.
    return achaArquivo(pastaDoDia(gravacao, dia), cab.chave + u'-' + pdv + cab.sufixo + QStringLiteral(".xml"));
}
} // namespace cupomnfce
