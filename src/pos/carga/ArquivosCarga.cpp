/*
 * Finds, writes and removes the load files of a folder, and substitutes characters by position for
 * the lists that go out scrambled. Lookups go through achaArquivos, which ignores case, and the
 * two writers, grava and ArquivoCarga, delete the other case variants only after the new file
 * stands under its final name. ArquivoCarga collects lines in a buffer, flushes it in blocks and
 * remembers a failure until conclui reports it. Embaralhador takes its three tables from the
 * built-in set or from a checked file and uses them by index, so the three must stay equal in
 * length.
 */
#include "pos/carga/ArquivosCarga.h"

#include "platform/sys/CodePage.h"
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
    // Trailing separators are cut before one "/" is added, so "dir//" and "dir" both give
    // "dir/nome". With an empty name the result is the folder closed by "/", the form the callers
    // use for folder checks.
    QString p = pasta.trimmed();
    while (p.size() > 1 && (p.endsWith(u'/') || p.endsWith(u'\\')))
        p.chop(1);
    return p.isEmpty() ? nome : p + u'/' + nome;
}

QStringList achaArquivos(const QString &pasta, const QString &nome)
{
    QStringList out;
    const QString dir = junta(pasta, QString());
    // Hidden and system files are listed too, so a variant with such an attribute is still found.
    // Sorting by name makes the first match the same from call to call.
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

namespace
{
// After a file was put in place: its other case variants go, so the terminal reads the new one.
void removeOutrosNomes(const QString &pasta, const QString &nome)
{
    // The comparison is exact here, so the file just written is kept and only names differing in
    // case are deleted.
    for (const QString &outro : achaArquivos(pasta, nome))
        if (QFileInfo(outro).fileName() != nome)
            QFile::remove(outro);
}

constexpr qsizetype TamanhoBloco = 256 * 1024;
} // namespace

bool grava(const QString &pasta, const QString &nome, const QStringList &linhas, QString *erro)
{
    const QString caminho = junta(pasta, nome);
    if (!textfile::writeLines(caminho, linhas, CodePage::Windows1252, LineEnd::CrLf, erro))
        return false;
    removeOutrosNomes(pasta, nome);
    return true;
}

ArquivoCarga::ArquivoCarga(const QString &pasta, const QString &nome)
    : m_pasta(pasta), m_nome(nome), m_arquivo(junta(pasta, nome))
{
    // A failed open is only remembered: linha then does nothing and conclui returns false with the
    // reason.
    m_falhou = !m_arquivo.open(QIODevice::WriteOnly);
    m_buffer.reserve(TamanhoBloco + 1024);
}

void ArquivoCarga::linha(const QString &texto)
{
    if (m_falhou)
        return;
    // ASCII is the same in the code page; any other line is encoded with its line end, as in the whole file
    const qsizetype n = texto.size(), inicio = m_buffer.size();
    // Room for the text and its two line-end bytes is made first, and d is taken after the resize
    // because the resize may move the buffer.
    m_buffer.resize(inicio + n + 2);
    char *d = m_buffer.data() + inicio;
    const char16_t *u = reinterpret_cast<const char16_t *>(texto.utf16());
    char16_t todos = 0;
    for (qsizetype i = 0; i < n; ++i)
    {
        // The OR of all units shows in one pass whether any is 0x80 or above: "AB" gives 0x41 |
        // 0x42 = 0x43, so the narrowed bytes stand.
        todos |= u[i];
        d[i] = char(u[i]);
    }
    if (todos < 0x80)
    {
        d[n] = '\r';
        d[n + 1] = '\n';
    }
    else
    {
        // The narrowed bytes of this line are wrong outside ASCII, so they are cut off before the
        // encoded line is appended.
        m_buffer.resize(inicio);
        m_buffer += codepage::encode(texto + QStringLiteral("\r\n"), CodePage::Windows1252);
    }
    if (m_buffer.size() >= TamanhoBloco)
        descarrega();
}

bool ArquivoCarga::descarrega()
{
    // A short write counts as a failure, and the flag stays set for the rest of the object's life.
    if (!m_falhou && m_arquivo.write(m_buffer) != m_buffer.size())
        m_falhou = true;
    m_buffer.resize(0);
    return !m_falhou;
}

bool ArquivoCarga::conclui(QString *erro)
{
    if (!descarrega() || !m_arquivo.commit())
    {
        // The reason is read before cancelWriting, which sets an error text of its own.
        if (erro)
            *erro = m_arquivo.errorString();
        if (m_arquivo.isOpen())
            m_arquivo.cancelWriting();
        return false;
    }
    removeOutrosNomes(m_pasta, m_nome);
    return true;
}

bool remove(const QString &pasta, const QString &nome)
{
    bool ok = true;
    // The removal stands before "&& ok" so that the remaining variants are still tried after one
    // fails. No match at all gives true.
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
        // Only the file name is upper-cased, so the marks must be passed in upper case.
        const QString alto = n.toUpper();
        for (const QString &m : marcas)
            if (alto.contains(m))
            {
                ok = QFile::remove(junta(pasta, n)) && ok;
                // One match is enough: a second mark in the same name would try to delete a file
                // already gone and turn the answer false.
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
    // Position k of m_base is replaced by position k of m_impar or m_par; all three hold 44
    // characters.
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
    // A repeated character would make the substitution irreversible, since indexOf finds only its
    // first place.
    for (const QString &l : *linhas)
        if (l.size() != 44 || !distintos(l))
            return falha(QStringLiteral("cada linha deve ter 44 caracteres distintos"));
    // Compared as sets, so the first line may hold the permitted characters in any order.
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
    // Only a missing file leads to the built-in tables; a file that is present but invalid gives
    // nullopt.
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
        // "AB" becomes "Qn" with the built-in tables: A is index 0 at position 0, m_impar[0] = Q;
        // B is index 1 at position 1, m_par[1] = n.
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
        // Parity is counted on the scrambled text, so this restores the input of EncryptSTR2 when
        // no character was dropped there.
        const QString &tabela = (p % 2 == 0) ? m_impar : m_par;
        const qsizetype k = tabela.indexOf(texto[p]);
        if (k >= 0)
            out += m_base[k];
    }
    return out;
}
} // namespace carga
