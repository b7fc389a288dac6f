#include "pos/carga/ArquivosCarga.h"

#include "platform/sys/ProgramDir.h"
#include "platform/sys/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace carga
{
QString junta(const QString &pasta, const QString &nome)
{
    QString p = pasta.trimmed();
    while (p.size() > 1 && (p.endsWith(u'/') || p.endsWith(u'\\')))
        p.chop(1);
    return p.isEmpty() ? nome : p + u'/' + nome;
}

QStringList achaArquivos(const QString &pasta, const QString &nome)
{
    QStringList out;
    const QString dir = junta(pasta, QString());
    const QStringList nomes = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &n : nomes)
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            out << junta(pasta, n);
    return out;
}

QString achaArquivo(const QString &pasta, const QString &nome)
{
    const QStringList achados = achaArquivos(pasta, nome);
    return achados.isEmpty() ? junta(pasta, nome) : achados.first();
}

bool existe(const QString &pasta, const QString &nome)
{
    return !achaArquivos(pasta, nome).isEmpty();
}

bool grava(const QString &pasta, const QString &nome, const QStringList &linhas, QString *erro)
{
    const QString caminho = junta(pasta, nome);
    if (!textfile::writeLines(caminho, linhas, CodePage::Windows1252, LineEnd::CrLf, erro))
        return false;
    for (const QString &outro : achaArquivos(pasta, nome))
        if (QFileInfo(outro).fileName() != nome)
            QFile::remove(outro);
    return true;
}

bool remove(const QString &pasta, const QString &nome)
{
    bool ok = true;
    for (const QString &c : achaArquivos(pasta, nome))
        ok = QFile::remove(c) && ok;
    return ok;
}

bool removeContendo(const QString &pasta, const QStringList &marcas)
{
    bool ok = true;
    const QStringList nomes =
        QDir(junta(pasta, QString())).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &n : nomes)
    {
        const QString alto = n.toUpper();
        for (const QString &m : marcas)
            if (alto.contains(m))
            {
                ok = QFile::remove(junta(pasta, n)) && ok;
                break;
            }
    }
    return ok;
}

namespace
{
const QString Permitidos = QStringLiteral(".,- ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789:;ÇÃ");

bool distintos(const QString &t)
{
    return QSet<QChar>(t.begin(), t.end()).size() == t.size();
}
} // namespace

Embaralhador Embaralhador::padrao()
{
    Embaralhador e;
    e.m_base = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-:;ÇÃ");
    e.m_impar = QStringLiteral("QWERTYUIOPASDFGHJKLZXCVBNM9876543210!#$%&*+=");
    e.m_par = QStringLiteral("mnbvcxzlkjhgfdsapoiuytrewq0123456789@?/<>()[");
    return e;
}

std::optional<Embaralhador> Embaralhador::le(const QString &caminho, QString *erro)
{
    const auto falha = [&](const QString &motivo) -> std::optional<Embaralhador>
    {
        if (erro)
            *erro = QStringLiteral("Tabela de Embaralhamento Inválida: ") + caminho + QStringLiteral(" - ") + motivo;
        return std::nullopt;
    };
    if (QFileInfo(caminho).size() > 4096)
        return falha(QStringLiteral("arquivo grande demais"));
    const auto linhas = textfile::readLines(caminho, CodePage::Windows1252);
    if (!linhas)
        return falha(QStringLiteral("não pude ler o arquivo"));
    if (linhas->size() != 3)
        return falha(QStringLiteral("são esperadas 3 linhas"));
    for (const QString &l : *linhas)
        if (l.size() != 44 || !distintos(l))
            return falha(QStringLiteral("cada linha deve ter 44 caracteres distintos"));
    if (QSet<QChar>(linhas->at(0).begin(), linhas->at(0).end()) != QSet<QChar>(Permitidos.begin(), Permitidos.end()))
        return falha(QStringLiteral("a primeira linha deve ter os caracteres de uma linha de carga"));
    Embaralhador e;
    e.m_base = linhas->at(0);
    e.m_impar = linhas->at(1);
    e.m_par = linhas->at(2);
    return e;
}

std::optional<Embaralhador> Embaralhador::doPrograma(QString *erro)
{
    const QString dir = programdir::path();
    const QStringList achados = achaArquivos(dir, QString::fromLatin1(NomeArquivo));
    if (achados.isEmpty())
        return padrao();
    return le(achados.first(), erro);
}

QString Embaralhador::EncryptSTR2(const QString &texto) const
{
    QString out;
    out.reserve(texto.size());
    for (qsizetype p = 0; p < texto.size(); ++p)
    {
        const qsizetype k = m_base.indexOf(texto[p]);
        if (k >= 0) // the parity is the input position's, a dropped character included
            out += (p % 2 == 0) ? m_impar[k] : m_par[k];
    }
    return out;
}

QString Embaralhador::DecryptSTR2(const QString &texto) const
{
    QString out;
    out.reserve(texto.size());
    for (qsizetype p = 0; p < texto.size(); ++p)
    {
        const QString &tabela = (p % 2 == 0) ? m_impar : m_par;
        const qsizetype k = tabela.indexOf(texto[p]);
        if (k >= 0)
            out += m_base[k];
    }
    return out;
}
} // namespace carga
