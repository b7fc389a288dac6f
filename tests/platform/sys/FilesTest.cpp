/*
 * Checks the bytes that code page conversion, text files and INI files leave on disk, the text
 * read back from them, and how the program folder is found. Files are built from raw bytes and
 * results are mostly compared as raw bytes, so a wrong encoding or line end can't hide behind a
 * reader that makes the same mistake. The INI tests share one path: an IniFile is constructed on a
 * file, writeString records changes, and save writes them out with the untouched lines around
 * them.
 */
#include "platform/sys/CodePage.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/TextFile.h"
#include "support/TestFiles.h"
#include "support/TextosGerados.h"
#include "../../pos/recepcao/Mutacao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <limits>

namespace
{
using namespace testfiles;

TEST(CodePage, EncodesAndDecodesTheThreeCodePages)
{
    const QString text = QStringLiteral("Ação € ç");
    EXPECT_EQ(codepage::encode(text, CodePage::Windows1252), QByteArray("A\xe7\xe3o \x80 \xe7"));
    // Latin-1 has no euro sign, so one character becomes the three letters EUR; Windows-1252 holds
    // it as the single byte 0x80.
    EXPECT_EQ(codepage::encode(text, CodePage::Latin1), QByteArray("A\xe7\xe3o EUR \xe7"));
    EXPECT_EQ(codepage::encode(text, CodePage::Utf8), text.toUtf8());
    // U+1F600 takes two UTF-16 units but must give one question mark, so replacement counts
    // characters and not units.
    EXPECT_EQ(codepage::encode(QStringLiteral("x\u4e2dy\U0001F600z"), CodePage::Windows1252), QByteArray("x?y?z"));
    // half of a pair cut off at a field's end stays one "?" and keeps the line end after it
    EXPECT_EQ(codepage::encode(QStringLiteral("a") + QChar(0xD83C) + QStringLiteral("\r\n"), CodePage::Windows1252),
              QByteArray("a?\r\n"));
    // A low surrogate with no high one before it also becomes one question mark, and the letter
    // after it is not swallowed.
    EXPECT_EQ(codepage::encode(QChar(0xDF5E) + QStringLiteral("b"), CodePage::Windows1252), QByteArray("?b"));
    EXPECT_EQ(codepage::decode(QByteArray("A\xe7\xe3o \x80"), CodePage::Windows1252), QStringLiteral("Ação €"));
    // In Latin-1 the byte 0x80 is the control character U+0080, not the euro sign it means in
    // Windows-1252.
    EXPECT_EQ(codepage::decode(QByteArray("\x80"), CodePage::Latin1), QString(QChar(0x80)));
    // a byte Windows-1252 leaves undefined keeps its value
    EXPECT_EQ(codepage::decode(QByteArray("a\x81z"), CodePage::Windows1252), QStringLiteral("a\u0081z"));
}

TEST(CodePage, TheFiveUndefinedWindows1252BytesSurviveAReadAndAWrite)
{
    // These are the five byte values with no character in Windows-1252, set between two letters so
    // that a dropped or merged byte would show.
    const QByteArray holes("a\x81\x8d\x8f\x90\x9dz", 7);
    const QString read = codepage::decode(holes, CodePage::Windows1252);
    EXPECT_EQ(read, QStringLiteral("a\u0081\u008d\u008f\u0090\u009dz"));
    EXPECT_EQ(codepage::encode(read, CodePage::Windows1252), holes);
    // every other byte still goes both ways through the code page
    QByteArray all;
    // Starting at 1 leaves NUL out; the other 255 byte values must all come back in the same
    // order.
    for (int b = 1; b < 256; ++b)
        all.append(char(b));
    EXPECT_EQ(codepage::encode(codepage::decode(all, CodePage::Windows1252), CodePage::Windows1252), all);
}

TEST(TextFile, WritesLinesWithTheLineEndAndReadsAnyLineEnd)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("carga.txt"));
    // The empty string must still produce a line of its own, and the last line gets a line end
    // like the others.
    ASSERT_TRUE(textfile::writeLines(path, {QStringLiteral("Pão"), QString(), QStringLiteral("fim")},
                                     CodePage::Windows1252, LineEnd::CrLf));
    EXPECT_EQ(readBytes(path), QByteArray("P\xe3o\r\n\r\nfim\r\n"));
    // Writing to the same path replaces the earlier content: nothing of the first three lines may
    // remain.
    ASSERT_TRUE(textfile::writeLines(path, {QStringLiteral("a"), QStringLiteral("b")}, CodePage::Utf8, LineEnd::Lf));
    EXPECT_EQ(readBytes(path), QByteArray("a\nb\n"));

    // One file mixes CR LF, a lone LF and a lone CR, and its last line has no end. Splitting on
    // one kind only would give fewer than four lines or leave a stray CR in the text.
    ASSERT_TRUE(writeBytes(path, QByteArray("um\r\ndois\ntr\xeas\rquatro")));
    const auto lines = textfile::readLines(path, CodePage::Windows1252);
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, QStringList({QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("três"),
                                   QStringLiteral("quatro")}));
}

TEST(TextFile, FailuresAreReportedAndLeaveNoPartialFile)
{
    QTemporaryDir dir;
    QString error;
    EXPECT_FALSE(textfile::readLines(dir.filePath(QStringLiteral("nada.txt")), CodePage::Utf8, &error).has_value());
    EXPECT_FALSE(error.isEmpty());

    // The folder "nao" does not exist and writeAll must not create it, which makes the write fail.
    const QString inMissingFolder = dir.filePath(QStringLiteral("nao/existe.txt"));
    // Cleared so that the message from the failed read above can't satisfy the next check.
    error.clear();
    EXPECT_FALSE(textfile::writeAll(inMissingFolder, QStringLiteral("x"), CodePage::Utf8, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(inMissingFolder));
    // Looks in the parent folder as well, where a temporary file left over from the failed write
    // would show up.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST(TextFile, OwnerOnlyPermissionsApply)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("segredo.ini"));
    ASSERT_TRUE(textfile::writeAll(path, QStringLiteral("x"), CodePage::Utf8, nullptr,
                                   QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    // The whole mode is compared, so a group or other bit added by the process defaults would fail
    // here.
    EXPECT_EQ(fileMode(path), 0600);
}

TEST(IniFile, ReadsSectionsAndKeysWithoutRegardToCase)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    // Besides plain keys, the bytes hold a key before the first section, a line with no equals
    // sign, one with an empty key, a repeated key in another case, and a header with no closing
    // bracket.
    ASSERT_TRUE(writeBytes(path, QByteArray("; comentario\r\n"
                                "orfa=sem secao\r\n"
                                "[DB]\r\n"
                                "  server = 10.0.0.5  \r\n"
                                "linha sem igual\r\n"
                                "=sem chave\r\n"
                                "Server=segunda\r\n"
                                "[ServidorLocal]\r\n"
                                "Gravacao=/mnt/Grava\xe7\xe3o/\r\n"
                                "[quebrada\r\n"
                                "perdida=1\r\n")));
    const IniFile ini(path);
    EXPECT_TRUE(ini.exists());
    // Spaces around key and value are trimmed, and the first of the two entries wins:
    // "Server=segunda" does not replace 10.0.0.5.
    EXPECT_EQ(ini.readString(QStringLiteral("Db"), QStringLiteral("SERVER")), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(ini.readString(QStringLiteral("SERVIDORLOCAL"), QStringLiteral("gravacao")),
              QStringLiteral("/mnt/Gravação/"));
    EXPECT_EQ(ini.readString(QStringLiteral("Db"), QStringLiteral("Porta"), QStringLiteral("5432")),
              QStringLiteral("5432"));
    EXPECT_EQ(ini.readString(QStringLiteral("Nada"), QStringLiteral("x"), QStringLiteral("d")), QStringLiteral("d"));
    // A key that stands before the first header belongs to no section, so it must not turn up in
    // Db.
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Db"), QStringLiteral("orfa")));
    // The repeated key is listed once, in the spelling of its first appearance; the lines without
    // a usable key add nothing.
    EXPECT_EQ(ini.keys(QStringLiteral("db")), QStringList({QStringLiteral("server")}));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Db"), QStringLiteral("server"), 7), 7);
}

// Generated values never forge a key or a line: each reads back as the file's conversion of it.
TEST(IniFile, ValoresGeradosFicamNaSuaChave)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("g.ini"));
    gerados::Gerador g(169);
    QStringList valores;
    {
        IniFile ini(path);
        for (int i = 0; i < 500; ++i)
        {
            // The first value is written by hand to forge both a section header and a key; the
            // other 499 are generated.
            valores << (i == 0 ? QStringLiteral("a\r\n[Outra]\nInjetada=1") : g.texto(g.tamanho(40)));
            ini.writeString(QStringLiteral("Gerados"), QStringLiteral("K%1").arg(i), valores.last());
        }
        ASSERT_TRUE(ini.save());
    }
    // Reads through a new object, so the checks see what reached the disk and not what the writer
    // still held.
    const IniFile lido(path);
    EXPECT_EQ(lido.sections(), QStringList{QStringLiteral("Gerados")});
    EXPECT_EQ(lido.keys(QStringLiteral("Gerados")).size(), valores.size());
    // One line end for each of the 500 keys and one for the header make 501; a line break that got
    // out of a value would raise the count.
    EXPECT_EQ(readBytes(path).count("\r\n"), valores.size() + 1);
    // The expected text is trimmed because reading trims values, so spaces at the ends of a
    // generated text do not come back.
    for (qsizetype i = 0; i < valores.size(); ++i)
        EXPECT_EQ(lido.readString(QStringLiteral("Gerados"), QStringLiteral("K%1").arg(i)),
                  gerados::modelo(valores[i], {}, 0).trimmed())
            << valores[i].toStdString();
}

TEST(IniFile, SaveKeepsOtherKeysWritesWindows1252AndCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    ASSERT_TRUE(writeBytes(path, QByteArray("[Db]\r\nDb=Retaguarda\r\n[Outra]\r\nChave=1\r\n")));
    IniFile ini(path);
    // "db" and "DB" must find the existing entry. Its section and key keep the spelling they have
    // in the file; only the value changes.
    ini.writeString(QStringLiteral("db"), QStringLiteral("DB"), QStringLiteral("Loja São"));
    // The CR LF inside the value becomes a single space, so "Injetada=1" stays part of K's value
    // instead of starting a line.
    ini.writeString(QStringLiteral("Novo"), QStringLiteral("K"), QStringLiteral("a\r\nInjetada=1"));
    ASSERT_TRUE(ini.save());
    // The new section goes to the end of the file, with a blank line before it.
    EXPECT_EQ(readBytes(path),
              QByteArray("[Db]\r\nDb=Loja S\xe3o\r\n[Outra]\r\nChave=1\r\n\r\n[Novo]\r\nK=a Injetada=1\r\n"));
    EXPECT_FALSE(IniFile(path).hasKey(QStringLiteral("Novo"), QStringLiteral("Injetada")));
}

// A file saved by an editor as UTF-8 with a byte order mark reads whole; a save changes only the keys written and
// keeps comments, blank lines, lines before the first section, unknown and repeated keys where they stood, byte
// for byte. It stays UTF-8 with its mark; lines end with CR LF.
TEST(IniFile, AByteOrderMarkIsReadAndASaveKeepsWhatItDidNotUnderstand)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Config_Velquor.Ini"));
    // The literal is broken before the "d" because d is a hex digit: joined to \xb3 it would be
    // read as part of the same escape.
    ASSERT_TRUE(writeBytes(path, QByteArray("\xEF\xBB\xBF; instalado pela TI\n"
                                            "solta=1\n"
                                            "[Db]\n"
                                            "Server = 10.0.0.5 ; principal\n"
                                            "Ps=abc\n"
                                            "# reserva\n"
                                            "Ps=repetida\n"
                                            "Desconhecida=S\xc3\xa3o\n"
                                            "Pasta=C:\\Vendas\\\xc5\x81\xc3\xb3" "d\xc5\xba\n"
                                            "\n"
                                            "[Quebrada\n"
                                            "perdida=1\n"
                                            "[SERVIDORLOCAL]\n"
                                            "Gravacao=/mnt/a/\n")));
    IniFile ini(path);
    // A semicolon starts a comment only at the head of a line; after a value it is part of the
    // value.
    EXPECT_EQ(ini.readString(QStringLiteral("Db"), QStringLiteral("Server")), QStringLiteral("10.0.0.5 ; principal"));
    EXPECT_EQ(ini.readString(QStringLiteral("Db"), QStringLiteral("Ps")), QStringLiteral("abc"));
    EXPECT_EQ(ini.readString(QStringLiteral("Db"), QStringLiteral("Desconhecida")), QStringLiteral("São"));
    EXPECT_EQ(ini.sections(), QStringList({QStringLiteral("Db"), QStringLiteral("SERVIDORLOCAL")}));
    // "perdida" is absent: the broken header "[Quebrada" ends Db, so keys below it are not
    // credited to the section above.
    EXPECT_EQ(ini.keys(QStringLiteral("Db")),
              QStringList({QStringLiteral("Server"), QStringLiteral("Ps"), QStringLiteral("Desconhecida"),
                           QStringLiteral("Pasta")}));
    // Ł and ź do not exist in Windows-1252, so this value comes back only if the mark made the
    // reader use UTF-8.
    EXPECT_EQ(ini.readString(QStringLiteral("Db"), QStringLiteral("Pasta")), QStringLiteral("C:\\Vendas\\Łódź"));
    // A broken header, a loose key and a repeated key are passed over without being reported as an
    // error.
    EXPECT_TRUE(ini.erro().isEmpty());
    ini.writeString(QStringLiteral("SERVIDORLOCAL"), QStringLiteral("Gravacao"), QStringLiteral("/mnt/b/"));
    ini.writeString(QStringLiteral("SERVIDORLOCAL"), QStringLiteral("Leitura"), QStringLiteral("/mnt/c/"));
    // A new key in an existing section lands after its last key, Pasta, and before the blank line
    // that follows, so the file keeps its visual grouping.
    ini.writeString(QStringLiteral("Db"), QStringLiteral("Porta"), QStringLiteral("5433"));
    ini.writeString(QStringLiteral("Sistema"), QStringLiteral("Versao"), QStringLiteral("1"));
    ini.writeString(QStringLiteral("Sistema"), QStringLiteral("Nome"), QStringLiteral("Łódź"));
    ASSERT_TRUE(ini.save());
    EXPECT_EQ(readBytes(path), QByteArray("\xEF\xBB\xBF; instalado pela TI\r\n"
                                          "solta=1\r\n"
                                          "[Db]\r\n"
                                          "Server = 10.0.0.5 ; principal\r\n"
                                          "Ps=abc\r\n"
                                          "# reserva\r\n"
                                          "Ps=repetida\r\n"
                                          "Desconhecida=S\xc3\xa3o\r\n"
                                          "Pasta=C:\\Vendas\\\xc5\x81\xc3\xb3" "d\xc5\xba\r\n"
                                          "Porta=5433\r\n"
                                          "\r\n"
                                          "[Quebrada\r\n"
                                          "perdida=1\r\n"
                                          "[SERVIDORLOCAL]\r\n"
                                          "Gravacao=/mnt/b/\r\n"
                                          "Leitura=/mnt/c/\r\n"
                                          "\r\n"
                                          "[Sistema]\r\n"
                                          "Versao=1\r\n"
                                          "Nome=\xc5\x81\xc3\xb3" "d\xc5\xba\r\n"));
    // read again, saved untouched: the same bytes
    const QByteArray salvo = readBytes(path);
    // With no writeString before it, save has nothing to change, and the line ends are already CR
    // LF, so a second pass must be stable.
    ASSERT_TRUE(IniFile(path).save());
    EXPECT_EQ(readBytes(path), salvo);
}

// A NUL byte in a line (a file cut by a crash, a copy gone wrong) never cuts a value: the line is not read, its key
// reads as missing, the first such line is told, and a save keeps the line as it stood.
TEST(IniFile, ALineWithANulByteIsNotReadAndIsTold)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Config_Tarvela-001.Ini"));
    // The length of 89 is passed because the constructor would otherwise stop at the first NUL.
    // The literal is broken after \0 since the digits 67 would be taken as part of an octal
    // escape. Lengths must be recounted if the text changes.
    const QByteArray bytes("[EMITENTE]\r\nEmit_Cnpj=12345\0" "678000190\r\nEmit_IE=isento\r\n[TEF\0]\r\nTemTEF=1\r\n"
                           "[Depois]\r\nA=1\0\r\n",
                           89);
    ASSERT_TRUE(writeBytes(path, bytes));
    IniFile ini(path);
    EXPECT_FALSE(ini.hasKey(QStringLiteral("EMITENTE"), QStringLiteral("Emit_Cnpj")));
    EXPECT_EQ(ini.readString(QStringLiteral("EMITENTE"), QStringLiteral("Emit_IE")), QStringLiteral("isento"));
    // The NUL is in the header line itself, so the section is not opened at all.
    EXPECT_FALSE(ini.hasSection(QStringLiteral("TEF")));
    EXPECT_FALSE(ini.hasKey(QStringLiteral("Depois"), QStringLiteral("A")));
    EXPECT_EQ(ini.erro(), QStringLiteral("Config_Tarvela-001.Ini: a linha 2 tem um byte nulo e não foi lida"));
    ini.writeString(QStringLiteral("Depois"), QStringLiteral("B"), QStringLiteral("2"));
    ASSERT_TRUE(ini.save());
    // B is placed after the unread "A=1" line, which still holds its place in Depois although its
    // key reads as missing.
    EXPECT_EQ(readBytes(path), QByteArray(bytes).append("B=2\r\n"));
}

TEST(IniFile, MissingFileReadsDefaultsAndFailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    const IniFile missing(dir.filePath(QStringLiteral("nao.ini")));
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.readString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")), QStringLiteral("c"));

    // The folder "sem" does not exist, so the change is accepted by writeString and the failure
    // appears only at save, with a message.
    IniFile nowhere(dir.filePath(QStringLiteral("sem/pasta.ini")));
    nowhere.writeString(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"));
    QString error;
    EXPECT_FALSE(nowhere.save(&error));
    EXPECT_FALSE(error.isEmpty());
}

// Tens of thousands of keys cost about what as many comment lines do (each key is found by hash, not compared with
// every earlier one); a file over the limit is not read.
TEST(IniFile, ManyKeysReadInLinearTimeAndAnOversizedFileIsNotRead)
{
    QTemporaryDir dir;
    const int count = 80000;
    QByteArray keys = "[Sec]\r\n", comments = "[Sec]\r\n";
    for (int i = 0; i < count; ++i)
    {
        // Counting from 100000 keeps every number at six digits, so key lines and comment lines
        // have the same length and both files the same size.
        const QByteArray n = QByteArray::number(100000 + i);
        keys += "k" + n + "=v\r\n";
        comments += ";" + n + "=v\r\n";
    }
    // At 11 bytes a line the file has 880007 bytes; were it over the limit it would not be read,
    // and the timing below would measure nothing.
    ASSERT_LE(keys.size(), IniFile::MaxBytes);
    const QString keysPath = dir.filePath(QStringLiteral("chaves.ini"));
    const QString commentsPath = dir.filePath(QStringLiteral("comentarios.ini"));
    writeBytes(keysPath, keys);
    writeBytes(commentsPath, comments);
    const auto timed = [](const QString &path)
    {
        // Keeps the shortest of three runs, the one least disturbed by other work on the machine;
        // the starting maximum makes the first run always count.
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 3; ++run)
        {
            QElapsedTimer t;
            t.start();
            const IniFile ini(path);
            best = std::min(best, t.nsecsElapsed());
        }
        return best;
    };
    const qint64 withKeys = timed(keysPath);
    const qint64 withComments = timed(commentsPath);
    // The factor of 50 leaves room for the real cost of storing a key. Comparing each key with all
    // earlier ones would take about 3.2 billion comparisons for 80000 keys, far beyond it.
    EXPECT_LT(withKeys, 50 * withComments);
    const IniFile ini(keysPath);
    EXPECT_EQ(ini.keys(QStringLiteral("sec")).size(), count);
    // This is the last key written, 100000 + 79999, asked for in another case.
    EXPECT_EQ(ini.readString(QStringLiteral("SEC"), QStringLiteral("K179999")), QStringLiteral("v"));

    const QString bigPath = dir.filePath(QStringLiteral("grande.ini"));
    // The two leading lines put the file 12 bytes over the limit. They are valid, so finding A
    // would show that part of the file had been read.
    writeBytes(bigPath, "[Sec]\r\nA=1\r\n" + QByteArray(IniFile::MaxBytes, ';'));
    const IniFile big(bigPath);
    // exists() is false though the file is on disk; tooLarge() is what tells this case from a
    // missing file.
    EXPECT_FALSE(big.exists());
    EXPECT_TRUE(big.tooLarge());
    EXPECT_EQ(big.readString(QStringLiteral("Sec"), QStringLiteral("A")), QString());
}

// Mutated configuration files (bytes changed, NUL bytes and byte order marks among them, cuts, repeats): never a
// crash or a hang; what a file without a mark reads survives a save unchanged.
TEST(IniFile, MutatedFilesReadAndSaveWhatTheyRead)
{
    const QByteArray fonte("; configuracao\r\n[Db]\r\nDb=Retaguarda\r\nUs=postgres\r\nPs=Kx9\r\nServer=10.0.0.5\r\n"
                           "Porta=5432\r\n\r\n[SERVIDORLOCAL]\r\nGravacao=/mnt/Grava\xe7\xe3o/\r\nLeitura=/mnt/L/\r\n"
                           "[EMITENTE]\r\nEmit_Cnpj=12.345.679/0001-30\r\n");
    // The bytes that carry meaning for the parser, handed to the mutation so that it hits
    // structure and not only plain text. The length is explicit because a NUL stands in the
    // middle.
    const QByteArray especiais("[]=;#\r\n\0\xEF\xBB\xBF ", 13);
    // in memory where there is such a folder: thousands of truncations of a disk file cost seconds
    QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/velquor-ini-XXXXXX")
                                                                  : QDir::tempPath() + QStringLiteral("/ini-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("m.ini"));
    // Flattens what the reader exposes into "section/key=value" lines, so two readings can be
    // compared with one equality, order included.
    const auto conteudo = [](const IniFile &ini)
    {
        QStringList out;
        for (const QString &s : ini.sections())
            for (const QString &k : ini.keys(s))
                out << s + u'/' + k + u'=' + ini.readString(s, k);
        return out;
    };
    // A fixed seed gives the same engine sequence on each run, so a failing case can be
    // reproduced.
    std::mt19937 rng(141);
    int comErro = 0;
    for (int run = 0; run < 3000; ++run)
    {
        QByteArray b = muta(rng, fonte, especiais);
        // Every fifth file gets a byte order mark in front, which sends the mutated bytes down the
        // UTF-8 path too.
        if (run % 5 == 0)
            b.prepend("\xEF\xBB\xBF");
        ASSERT_TRUE(writeBytes(path, b));
        const IniFile ini(path);
        comErro += !ini.erro().isEmpty();
        const QStringList lido = conteudo(ini);
        for (const QString &l : lido)
            ASSERT_FALSE(l.contains(QChar(u'\0')));
        // A quarter of the runs also save. Run 5 passes this test and the one for the mark, so
        // some marked files are saved as well.
        if (run % 4 == 1)
        {
            // a save that writes nothing keeps every line's bytes; read again, the same keys
            ASSERT_TRUE(ini.save());
            ASSERT_EQ(conteudo(IniFile(path)), lido) << b.toHex().toStdString();
        }
    }
    // Guards the test itself: if the mutations seldom led to a reported error, the loop would be
    // exercising little more than valid files.
    EXPECT_GT(comErro, 100);
}

TEST(ProgramDir, EnvironmentOverridesTheProgramFolder)
{
    // The doubled slash and the missing final one are deliberate: path() must collapse the first
    // and add the second, so a file name can be appended directly.
    qputenv("VELQUOR_HOME", "/opt/velquor//teste");
    EXPECT_EQ(programdir::path(), QStringLiteral("/opt/velquor/teste/"));
    // Only the last part of the name is kept, so "../" steps can't lead out of the program folder.
    EXPECT_EQ(programdir::file(QStringLiteral("../../etc/passwd")), QStringLiteral("/opt/velquor/teste/passwd"));
    // The variable belongs to the whole process; left set, it would move the program folder for
    // tests that run later.
    qunsetenv("VELQUOR_HOME");
    EXPECT_TRUE(programdir::path().endsWith(u'/'));
    EXPECT_NE(programdir::path(), QStringLiteral("/opt/velquor/teste/"));
}
}
