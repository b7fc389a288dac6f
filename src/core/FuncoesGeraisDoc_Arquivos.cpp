/*
 * Copies files, appends to text files and looks up single lines in them, reads a terminal's
 * settings and checks folders. Text is read and written as Windows-1252: the writers go through
 * appendLine and word their result from its AppendResult, and the searches load the whole file
 * through lines() before looking at it. Most outcomes are plain text, so a caller has to look at
 * the answer to tell data from an error. No file stays open between calls.
 */
#include "core/FuncoesGeraisDoc.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"
#include "platform/sys/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTime>

namespace
{
// The same answer serves for a missing file and a missing record, so callers cannot tell the two
// apart.
const QString NotFound = QStringLiteral("ERR.Não Encontrado");

QString timeOfDay()
{
    return relogio::hora().toString(QStringLiteral("hh:mm:ss"));
}

// CreateFailed is kept for a file that did not exist and could not be opened for creation; other
// open, write and flush errors are Failed. The writers choose their message by this difference.
enum class AppendResult
{
    Ok,
    CreateFailed,
    Failed
};

// Appends one Windows-1252 line closed by CR LF; a missing file is created unless it must exist.
AppendResult appendLine(const QString &path, const QString &line, bool mustExist, QString &error)
{
    QFile f(path);
    // Asked before open, because opening in append mode may itself create the file.
    const bool existed = f.exists();
    QIODevice::OpenMode mode = QIODevice::WriteOnly | QIODevice::Append;
    // ExistingOnly makes open fail on a missing file instead of creating it.
    if (mustExist)
        mode |= QIODevice::ExistingOnly;
    if (!f.open(mode))
    {
        error = f.errorString().trimmed();
        return existed || mustExist ? AppendResult::Failed : AppendResult::CreateFailed;
    }
    const QByteArray bytes = codepage::encode(line + QStringLiteral("\r\n"), CodePage::Windows1252);
    // QFile buffers what it is given, so a full disk may only show at the flush; without that
    // check the line could be reported as written when it was not.
    if (f.write(bytes) != bytes.size() || !f.flush())
    {
        error = f.errorString().trimmed();
        return AppendResult::Failed;
    }
    return AppendResult::Ok;
}

// The number after the method name tells the two failures apart: 1 for a file that could not be
// created, with the time of day, and 2 for the rest, without it.
QString writerAnswer(AppendResult result, const QString &error, const QString &path)
{
    switch (result)
    {
    case AppendResult::Ok:
        return QStringLiteral("OK");
    case AppendResult::CreateFailed:
        return QStringLiteral("ERR.") + timeOfDay() + u'-' + error + QStringLiteral(" Grava_Arq_Texto 1 ") + path;
    case AppendResult::Failed:
        break;
    }
    return QStringLiteral("ERR.") + error + QStringLiteral(" Grava_Arq_Texto 2 ") + path;
}

// Lines of a text file; nullopt with the reason when it cannot be read.
std::optional<QStringList> lines(const QString &path, QString &error)
{
    return textfile::readLines(path, CodePage::Windows1252, &error);
}

// Characters count from position index (from 1; below 1 reads from the start); empty for a count below 1.
QString copyText(const QString &text, int index, int count)
{
    if (count <= 0)
        return {};
    // Position 2 and count 3 on "ABCDE" become mid(1, 3), which is "BCD". A text that ends early
    // gives a shorter or empty result, not an error.
    return text.mid(std::max(index, 1) - 1, count);
}

QString joinFolder(const QString &folder, const QString &name)
{
    // An empty folder leaves the bare name, which then resolves against the current directory.
    return folder.isEmpty() || folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// A file of the folder by name, found without regard to letter case when the exact name is missing.
QString findInFolder(const QString &folder, const QString &name)
{
    // The exact name goes first, so it wins where the file system holds several names that differ
    // only in case.
    const QString exact = joinFolder(folder, name);
    if (QFileInfo(exact).isFile())
        return exact;
    const QStringList entries = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return joinFolder(folder, entry);
    return {};
}

// Both separators are refused whatever the platform, and so are the two dot names, so a name
// joined to a folder cannot lead out of it.
bool isPlainFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\');
}
}

void TFuncGeraisDoc::ChecaRelatorio(const QString &cRel, const QString &cRelatorio,
                                    const QString &Public_Leitura_Versao)
{
    // Templates only ever land in the program's report folder, under their own plain name.
    if (!isPlainFileName(cRelatorio))
        return;
    // Nothing is put between the two parts, so programdir::path() has to end with a separator.
    const QString target = programdir::path() + QStringLiteral("Relatorios/") + cRelatorio;
    // Both sides are made absolute and cleaned before comparing, so a relative path or one with
    // ".." still matches when it means the same file. A cRel that points elsewhere ends the call
    // silently.
    if (QDir::cleanPath(QFileInfo(cRel).absoluteFilePath()) != QDir::cleanPath(QFileInfo(target).absoluteFilePath()))
        return;
    // A template that is already there is never replaced.
    if (QFileInfo::exists(target))
        return;
    const QString source = findInFolder(Public_Leitura_Versao, cRelatorio);
    if (!source.isEmpty())
        lerArquivoBin(source, target);
}

// Copies a file block by block, creating the target folder when needed, and answers "OK" only when
// no step failed and both files have the same size afterwards.
QString TFuncGeraisDoc::lerArquivoBin(const QString &origem, const QString &destino)
{
    QString falha; // empty while the copy can go on, otherwise its "ERR." text
    const QFileInfo source(origem);
    // Taken as an absolute path, so a destination without a folder means the current directory.
    const QString targetFolder = QFileInfo(destino).absolutePath();
    if (!QDir(source.absolutePath()).exists())
        falha = QStringLiteral("ERR.Pasta Origem Não Existe");
    if (!QDir(targetFolder).exists())
    {
        QDir().mkpath(targetFolder);
        if (!QDir(targetFolder).exists())
            falha = QStringLiteral("ERR.Pasta Destino Não Existe");
    }
    if (!source.isFile())
        falha = QStringLiteral("ERR.Arquivo Não Existe");

    // Both sizes stay 0 when a check above has already failed, so the size comparison at the end
    // passes and the text of that check is returned.
    qint64 sourceSize = 0;
    qint64 targetSize = 0;
    if (falha.isEmpty())
    {
        sourceSize = Calcula_Tamanho(origem);
        QFile in(origem);
        // Written under a temporary name: a failed copy never leaves half a file in place.
        QSaveFile out(destino);
        QString error;
        if (!in.open(QIODevice::ReadOnly))
            error = in.errorString();
        else if (!out.open(QIODevice::WriteOnly))
            error = out.errorString();
        else
        {
            char block[4096];
            for (;;)
            {
                // read gives -1 on an error and 0 at the end of the file. A file of 10000 bytes
                // arrives as 4096, 4096 and 1808 bytes, then 0.
                const qint64 n = in.read(block, sizeof block);
                if (n < 0)
                {
                    error = in.errorString();
                    break;
                }
                if (n == 0)
                    break;
                if (out.write(block, n) != n)
                {
                    error = out.errorString();
                    break;
                }
            }
            // Only commit moves the temporary file to the destination name, so it must come after
            // the last block and only when there was no error.
            if (error.isEmpty() && !out.commit())
                error = out.errorString();
        }
        if (!error.isEmpty())
        {
            out.cancelWriting();
            falha = QStringLiteral("ERR.") + error.trimmed() + QStringLiteral(" LerArquivoBin 2 ") + origem +
                    QStringLiteral(" - ") + destino;
        }
    }
    if (falha.isEmpty())
        targetSize = Calcula_Tamanho(destino);
    if (sourceSize != targetSize)
        return QStringLiteral("ERRO Tamanho Arquivos");
    return falha.isEmpty() ? QStringLiteral("OK") : falha;
}

// Answers 0 for a missing file, a folder or a file that cannot be opened, so 0 does not prove that
// the file is empty.
qint64 TFuncGeraisDoc::Calcula_Tamanho(const QString &NomeArquivo)
{
    QFile f(NomeArquivo);
    if (!QFileInfo(NomeArquivo).isFile() || !f.open(QIODevice::ReadOnly))
        return 0;
    return f.size();
}

// Leaves an empty file behind, discarding an earlier one with its content. Failures are worded by
// writerAnswer, so they carry the same label as those of Grava_Arq_Texto.
QString TFuncGeraisDoc::Cria_Arq_Texto(const QString &lArquivo)
{
    QFile f(lArquivo);
    if (f.exists() && !f.remove())
        return writerAnswer(AppendResult::Failed, f.errorString().trimmed(), lArquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return writerAnswer(AppendResult::CreateFailed, f.errorString().trimmed(), lArquivo);
    return QStringLiteral("OK");
}

QString TFuncGeraisDoc::Grava_Arq_Texto(const QString &lArquivo, const QString &lDados)
{
    QString error;
    const AppendResult r = appendLine(lArquivo, lDados, false, error);
    return writerAnswer(r, error, lArquivo);
}

// Unlike Grava_Arq_Texto, this needs the file to exist already; a missing one is answered as an
// error and is not created.
QString TFuncGeraisDoc::Grava_Reg_Texto(const QString &lArquivo, const QString &lDados)
{
    QString error;
    const AppendResult r = appendLine(lArquivo, lDados, true, error);
    return writerAnswer(r, error, lArquivo);
}

// Success is an empty string here, not "OK" as in the two writers above, so callers test for
// emptiness.
QString TFuncGeraisDoc::GravaRegistros(const QString &lArq, const QString &lDados)
{
    QString error;
    switch (appendLine(lArq, lDados, false, error))
    {
    case AppendResult::Ok:
        return {};
    case AppendResult::CreateFailed:
        return QStringLiteral("Err.") + timeOfDay() + u'-' + error + lArq;
    case AppendResult::Failed:
        break;
    }
    return QStringLiteral("ERR.") + error + lArq;
}

// Records count from 1, and a number below 1 reads the first one. In a file of three lines, record
// 4 becomes index 3, which is past the end and gives NotFound.
QString TFuncGeraisDoc::LeRegistro(const QString &wArq, int nRegistro)
{
    if (!QFileInfo::exists(wArq))
        return NotFound;
    QString error;
    const auto all = lines(wArq, error);
    if (!all)
        return QStringLiteral("ERR.") + error.trimmed() + QStringLiteral(" LeRegistro ") + wArq;
    const int index = std::max(nRegistro, 1) - 1;
    return index < all->size() ? all->at(index) : NotFound;
}

// An unreadable file counts as 0 records, the same as an empty one.
int TFuncGeraisDoc::ContaRegistros(const QString &wArq)
{
    QString error;
    const auto all = lines(wArq, error);
    return all ? int(all->size()) : 0;
}

// Returns the first line whose opening nTamChave characters equal those of the key. With length 3,
// the key "12345" finds the first line starting with "123". A length of 0 makes both sides empty,
// so the first line matches.
QString TFuncGeraisDoc::BuscaSequencial(const QString &lChave, const QString &wArq, int nTamChave)
{
    if (!QFileInfo::exists(wArq))
        return NotFound;
    QString error;
    const auto all = lines(wArq, error);
    if (!all)
        return QStringLiteral("ERR.") + error.trimmed();
    const QString key = copyText(lChave, 1, nTamChave);
    for (const QString &line : *all)
        if (copyText(line, 1, nTamChave) == key)
            return line;
    return NotFound;
}

// Looks for the key at nPosicao, counted from 1, inside each line. The key is not cut here as it
// is in BuscaSequencial, so one longer than nTamChave never matches. With position 4 and length 2,
// "AB" finds "001AB9".
QString TFuncGeraisDoc::BuscaSequeSub(const QString &lChave, const QString &wArq, int nPosicao, int nTamChave)
{
    if (!QFileInfo::exists(wArq))
        return NotFound;
    QString error;
    const auto all = lines(wArq, error);
    if (!all)
        return QStringLiteral("ERRO de Acesso.") + wArq;
    for (const QString &line : *all)
        if (copyText(line, nPosicao, nTamChave) == lChave)
            return line;
    return NotFound;
}

std::optional<QString> TFuncGeraisDoc::LeConfigPDV(const QString &lGravacao, const QString &lTripa)
{
    // The packed text only has to hold two bars; its values are not used for the search.
    if (lTripa.count(u'|') < 2)
        return std::nullopt;
    // Written by the terminals: the name is matched without regard to letter case.
    const QStringList entries = QDir(lGravacao).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // The entries come sorted by name, so the first match does not depend on the order of the
    // disk. Only that file is read: when it gives no answer, no further one is tried.
    for (const QString &entry : entries)
    {
        if (!entry.startsWith(QStringLiteral("Config_Tarvela-"), Qt::CaseInsensitive))
            continue;
        return LeIniPDVP(QDir(lGravacao).filePath(entry));
    }
    return std::nullopt;
}

std::optional<QString> TFuncGeraisDoc::LeIniPDVP(const QString &lAquivo)
{
    const IniFile ini(lAquivo);
    // Written by a terminal and answered as a packed record: a "|" in it must not forge a value.
    const QString cnpj = ini.readString(QStringLiteral("EMITENTE"), QStringLiteral("Emit_Cnpj")).remove(u'|');
    const bool tef = ini.readInteger(QStringLiteral("TEF"), QStringLiteral("TemTEF"), 0) != 0;
    const QString answer = u'|' + cnpj + u'|' + (tef ? u'1' : u'0') + u'|';
    // The bars and the flag take 4 characters, so 14 requires at least 10 for the CNPJ. A file
    // without the key gives "||0|" and is answered as nothing.
    if (answer.size() < 14)
        return std::nullopt;
    return answer;
}

bool TFuncGeraisDoc::ChecaCriaSub(const QString &lArquivo, const QString &lTipo)
{
    if (lArquivo.isEmpty())
        return false;
    if (QFileInfo(lArquivo).isDir())
        return true;
    // mkpath also creates missing parent folders. The result is judged by whether the folder
    // exists afterwards, not by what mkpath returns.
    QDir().mkpath(lArquivo);
    return QFileInfo(lArquivo).isDir();
}

bool TFuncGeraisDoc::DirExists(const QString &Name)
{
    return !Name.isEmpty() && QFileInfo(Name).isDir();
}

// The separator stays in the result: "dados/loja/a.txt" gives "dados/loja/". A name without a
// separator comes back whole, not empty.
QString TFuncGeraisDoc::RetornaDir(const QString &lArquivo)
{
    // Folders from the database are "/" paths; a "\" path from older data still splits.
    const qsizetype at = std::max(lArquivo.lastIndexOf(u'/'), lArquivo.lastIndexOf(u'\\'));
    return at < 0 ? lArquivo : lArquivo.left(at + 1);
}
