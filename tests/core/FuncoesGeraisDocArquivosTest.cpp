/*
 * Exercises the file helpers of TFuncGerais on real files inside a temporary folder: binary copy,
 * line writing and reading, terminal configuration, folder checks and report templates. Most
 * helpers report failure through their return value, as a text starting with ERR, an empty
 * optional, false or zero, so the tests compare exact results and then look at the disk.
 * FilesHelpers supplies the folder with raw byte access, and ReportTemplates adds a program folder
 * selected through an environment variable.
 */
#include "core/FuncoesGerais.h"
#include "platform/sys/ProgramDir.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
using F = TFuncGerais;

// This result also starts with "ERR.", so that prefix alone does not tell a missing record from an
// access failure.
const QString NotFound = QStringLiteral("ERR.Não Encontrado");

// GoogleTest builds a new fixture object for each test, so each one starts with its own empty
// folder, which QTemporaryDir removes on destruction.
class FilesHelpers : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    void write(const QString &name, const QByteArray &bytes) const
    {
        // Creates the parent folders, so tests can write nested names directly.
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile f(path(name));
        // A failed ASSERT leaves only this helper, not the calling test; it also requires the void
        // return type. Opening without the Text flag keeps the \r\n in the test data byte for
        // byte.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    QByteArray read(const QString &name) const
    {
        QFile f(path(name));
        // A missing file and an empty one both read as an empty array, so a test that cares about
        // the difference also has to check QFile::exists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
};

TEST_F(FilesHelpers, BinaryCopy)
{
    write(QStringLiteral("src/a.bin"), QByteArray(10000, 'x') + "end");
    write(QStringLiteral("src/empty.bin"), {});
    // Longer than the empty source copied over it, so any bytes left behind by the copy would
    // show.
    write(QStringLiteral("old/target.bin"), "old content that is longer than nothing");

    // Neither new nor new/deeper exists yet; the copy creates the destination folders itself.
    EXPECT_EQ(F::lerArquivoBin(path("src/a.bin"), path("new/deeper/a.bin")), QStringLiteral("OK"));
    EXPECT_EQ(read("new/deeper/a.bin"), QByteArray(10000, 'x') + "end");
    EXPECT_EQ(F::lerArquivoBin(path("src/empty.bin"), path("old/target.bin")), QStringLiteral("OK"));
    EXPECT_EQ(read("old/target.bin"), QByteArray());

    // The missing file's finding replaces the missing folder's.
    EXPECT_EQ(F::lerArquivoBin(path("nofolder/a.bin"), path("out/a.bin")), QStringLiteral("ERR.Arquivo Não Existe"));
    EXPECT_EQ(F::lerArquivoBin(path("src/none.bin"), path("out/a.bin")), QStringLiteral("ERR.Arquivo Não Existe"));
    EXPECT_FALSE(QFile::exists(path("out/a.bin")));
    // A destination folder that cannot exist: its parent is a file.
    EXPECT_EQ(F::lerArquivoBin(path("src/a.bin"), path("src/a.bin/x/a.bin")),
              QStringLiteral("ERR.Pasta Destino Não Existe"));

    // 10000 filler bytes plus the three of "end". A missing file and a folder both count as size
    // 0.
    EXPECT_EQ(F::Calcula_Tamanho(path("src/a.bin")), 10003);
    EXPECT_EQ(F::Calcula_Tamanho(path("src/none.bin")), 0);
    EXPECT_EQ(F::Calcula_Tamanho(path("src")), 0);
}

TEST_F(FilesHelpers, LineWriters)
{
    const QString file = path("lines.txt");
    // Grava_Arq_Texto creates the file when it is absent and appends when it exists, as the next
    // call shows.
    EXPECT_EQ(F::Grava_Arq_Texto(file, QStringLiteral("Ação")), QStringLiteral("OK"));
    EXPECT_EQ(F::Grava_Arq_Texto(file, QStringLiteral("b")), QStringLiteral("OK"));
    // Each accented letter is stored as a single Latin-1 byte (E7, E3), where UTF-8 would take
    // two, and each record ends in \r\n.
    EXPECT_EQ(read("lines.txt"), QByteArray("A\xe7\xe3o\r\nb\r\n"));
    EXPECT_EQ(F::Grava_Reg_Texto(file, QStringLiteral("c")), QStringLiteral("OK"));
    // GravaRegistros signals success with an empty string, not "OK".
    EXPECT_EQ(F::GravaRegistros(file, QStringLiteral("d")), QString());
    EXPECT_EQ(F::ContaRegistros(file), 4);

    // Creating over an existing file empties it: the four records are gone, but the file stays.
    EXPECT_EQ(F::Cria_Arq_Texto(file), QStringLiteral("OK"));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(read("lines.txt"), QByteArray());

    const QString missing = path("missing.txt");
    // Unlike Grava_Arq_Texto, Grava_Reg_Texto needs an existing file and must not create one. The
    // 2 in its error text sets this failure apart from the creation failure, which carries 1.
    const QString r = F::Grava_Reg_Texto(missing, QStringLiteral("x"));
    EXPECT_TRUE(r.startsWith(QStringLiteral("ERR."))) << r.toStdString();
    EXPECT_TRUE(r.endsWith(QStringLiteral(" Grava_Arq_Texto 2 ") + missing)) << r.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

TEST_F(FilesHelpers, LineWriterFailures)
{
    const QString noFolder = path("nofolder/x.txt");
    // The digits and the system's message vary between runs, so the text is matched by pattern;
    // only the prefix, the step name and the trailing path are fixed.
    static const QRegularExpression CreateFailure(QStringLiteral(R"(^ERR\.\d\d:\d\d:\d\d-.+ Grava_Arq_Texto 1 )"));
    for (const QString &r : {F::Cria_Arq_Texto(noFolder), F::Grava_Arq_Texto(noFolder, QStringLiteral("x"))})
    {
        EXPECT_TRUE(CreateFailure.match(r).hasMatch()) << r.toStdString();
        EXPECT_TRUE(r.endsWith(noFolder));
    }
    // GravaRegistros words its failure differently, with "Err." in mixed case and no step name, so
    // callers cannot use one case-sensitive prefix test for all the writers.
    const QString r = F::GravaRegistros(noFolder, QStringLiteral("x"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^Err\.\d\d:\d\d:\d\d-.+)")).match(r).hasMatch())
        << r.toStdString();
    EXPECT_TRUE(r.endsWith(noFolder));
    EXPECT_FALSE(r.contains(QStringLiteral("Grava_Arq_Texto")));
}

TEST_F(FilesHelpers, LineReaders)
{
    write(QStringLiteral("data.txt"), "123ABC first\r\n124XYZ second\r\n999ABC third\r\n");
    const QString file = path("data.txt");

    // Records count from 1, and 0 also gives the first one. Asking for record 4 of 3 gives
    // NotFound.
    EXPECT_EQ(F::LeRegistro(file, 0), QStringLiteral("123ABC first"));
    EXPECT_EQ(F::LeRegistro(file, 2), QStringLiteral("124XYZ second"));
    EXPECT_EQ(F::LeRegistro(file, 4), NotFound);
    EXPECT_EQ(F::LeRegistro(path("none.txt"), 1), NotFound);
    // A folder exists but cannot be read as a file, so the result is an access error naming the
    // step and the path, not NotFound.
    const QString folderRead = F::LeRegistro(dir.path(), 1);
    EXPECT_TRUE(folderRead.startsWith(QStringLiteral("ERR."))) << folderRead.toStdString();
    EXPECT_TRUE(folderRead.endsWith(QStringLiteral(" LeRegistro ") + dir.path()));
    EXPECT_EQ(F::ContaRegistros(file), 3);
    EXPECT_EQ(F::ContaRegistros(path("none.txt")), 0);

    // Only the first three characters of the key are compared with the start of each line, so
    // 123456 finds the line starting with 123.
    EXPECT_EQ(F::BuscaSequencial(QStringLiteral("123456"), file, 3), QStringLiteral("123ABC first"));
    EXPECT_EQ(F::BuscaSequencial(QStringLiteral("124"), file, 3), QStringLiteral("124XYZ second"));
    EXPECT_EQ(F::BuscaSequencial(QStringLiteral("555"), file, 3), NotFound);
    EXPECT_EQ(F::BuscaSequencial(QStringLiteral("123"), path("none.txt"), 3), NotFound);

    // Position 4 counts from 1 and length 3 selects "ABC". The third line holds it there too, but
    // the first match is returned.
    EXPECT_EQ(F::BuscaSequeSub(QStringLiteral("ABC"), file, 4, 3), QStringLiteral("123ABC first"));
    EXPECT_EQ(F::BuscaSequeSub(QStringLiteral("third"), file, 8, 5), QStringLiteral("999ABC third"));
    // The key is not cut to the given length here: "ABCD" is compared with the three characters
    // "ABC" and fails, whereas BuscaSequencial shortens its key.
    EXPECT_EQ(F::BuscaSequeSub(QStringLiteral("ABCD"), file, 4, 3), NotFound);
    EXPECT_EQ(F::BuscaSequeSub(QStringLiteral("ABC"), path("none.txt"), 4, 3), NotFound);
    EXPECT_EQ(F::BuscaSequeSub(QStringLiteral("ABC"), dir.path(), 4, 3), QStringLiteral("ERRO de Acesso.") + dir.path());
}

TEST_F(FilesHelpers, TerminalConfiguration)
{
    // A decoy with a different number: the search has to pass over .ini files whose names do not
    // fit the configuration pattern.
    write(QStringLiteral("pdv/Outro.ini"), "[EMITENTE]\r\nEmit_Cnpj=99999999999962\r\n");
    // File name, section and key are in lower case here and in mixed case further down, so lookups
    // must ignore case.
    write(QStringLiteral("pdv/config_tarvela-001.ini"),
          "[emitente]\r\nemit_cnpj=12345679000130\r\n[TEF]\r\nTemTEF=1\r\n");
    const QString folder = path("pdv") + u'/';
    EXPECT_EQ(F::LeConfigPDV(folder, QStringLiteral("|a|")), QStringLiteral("|12345679000130|1|"));
    // Without the closing bar the second argument is refused, although the same folder has just
    // given a result.
    EXPECT_EQ(F::LeConfigPDV(folder, QStringLiteral("|a")), std::nullopt);
    EXPECT_EQ(F::LeConfigPDV(path("empty"), QStringLiteral("|a|")), std::nullopt);

    write(QStringLiteral("short/Config_Tarvela-2"), "[EMITENTE]\r\nEmit_Cnpj=123456789\r\n");
    EXPECT_EQ(F::LeConfigPDV(path("short"), QStringLiteral("||")), std::nullopt);

    write(QStringLiteral("Config_Tarvela-3"), "[EMITENTE]\r\nEmit_Cnpj=1234567890\r\n[TEF]\r\nTemTEF=0\r\n");
    EXPECT_EQ(F::LeIniPDVP(path("Config_Tarvela-3")), QStringLiteral("|1234567890|0|"));
    EXPECT_EQ(F::LeIniPDVP(path("none")), std::nullopt);

    // The bar separates fields in the result, so bars inside the stored number are removed:
    // 12345679|0001|30 becomes 12345679000130. The absent TemTEF reads as 0.
    write(QStringLiteral("Config_Tarvela-4"), "[EMITENTE]\r\nEmit_Cnpj=12345679|0001|30\r\n");
    EXPECT_EQ(F::LeIniPDVP(path("Config_Tarvela-4")), QStringLiteral("|12345679000130|0|"));
}

TEST_F(FilesHelpers, Folders)
{
    // An existing folder counts as success. Missing levels are created together, while an empty
    // path or a parent that is a file gives false.
    EXPECT_TRUE(F::ChecaCriaSub(dir.path()));
    EXPECT_TRUE(F::ChecaCriaSub(path("a/b/c")));
    EXPECT_TRUE(QFileInfo(path("a/b/c")).isDir());
    EXPECT_FALSE(F::ChecaCriaSub(QString()));
    write(QStringLiteral("file"), "x");
    EXPECT_FALSE(F::ChecaCriaSub(path("file/sub")));

    EXPECT_TRUE(F::DirExists(path("a/b")));
    // An existing path is not enough; it has to be a folder.
    EXPECT_FALSE(F::DirExists(path("file")));
    EXPECT_FALSE(F::DirExists(path("none")));
    EXPECT_FALSE(F::DirExists(QString()));

    // The result keeps its trailing separator, for backslashes and slashes alike. A name without
    // any separator comes back unchanged.
    EXPECT_EQ(F::RetornaDir(QStringLiteral("C:\\Dados\\Arq.txt")), QStringLiteral("C:\\Dados\\"));
    EXPECT_EQ(F::RetornaDir(QStringLiteral("Arq.txt")), QStringLiteral("Arq.txt"));
    EXPECT_EQ(F::RetornaDir(QStringLiteral("/mnt/loja01/Arq.txt")), QStringLiteral("/mnt/loja01/"));
}

class ReportTemplates : public FilesHelpers
{
protected:
    void SetUp() override
    {
        // Points programdir::path() into the temporary folder, so templates are not written to a
        // real installation. Only prog is created, which leaves Relatorios for ChecaRelatorio to
        // make.
        qputenv("VELQUOR_HOME", path("prog").toUtf8());
        QDir().mkpath(path("prog"));
        write(QStringLiteral("update/Rel_Prod.fr3"), "<report new/>");
        write(QStringLiteral("update/REL_UPPER.FR3"), "<report upper/>");
        write(QStringLiteral("update/secret.fr3"), "<report outside/>");
    }
    // The variable belongs to the whole process, so it is cleared before later tests could pick up
    // a folder that has been deleted.
    void TearDown() override { qunsetenv("VELQUOR_HOME"); }

    // Relies on programdir::path() ending in a separator.
    QString local(const QString &name) const { return programdir::path() + QStringLiteral("Relatorios/") + name; }
};

TEST_F(ReportTemplates, MissingTemplateComesFromTheUpdateFolder)
{
    F::ChecaRelatorio(local("Rel_Prod.fr3"), QStringLiteral("Rel_Prod.fr3"), path("update") + u'/');
    EXPECT_EQ(read("prog/Relatorios/Rel_Prod.fr3"), QByteArray("<report new/>"));

    // The update folder as stored may lack its trailing separator; its files may differ in letter case.
    F::ChecaRelatorio(local("Rel_Upper.fr3"), QStringLiteral("Rel_Upper.fr3"), path("update"));
    EXPECT_EQ(read("prog/Relatorios/Rel_Upper.fr3"), QByteArray("<report upper/>"));

    // A template missing from the update folder as well leaves nothing behind, not even an empty
    // file.
    F::ChecaRelatorio(local("Rel_None.fr3"), QStringLiteral("Rel_None.fr3"), path("update"));
    EXPECT_FALSE(QFile::exists(local("Rel_None.fr3")));
}

TEST_F(ReportTemplates, PresentTemplateIsKept)
{
    // The update folder holds a different text under the same name, so an overwrite would be
    // visible.
    write(QStringLiteral("prog/Relatorios/Rel_Prod.fr3"), "<report local/>");
    F::ChecaRelatorio(local("Rel_Prod.fr3"), QStringLiteral("Rel_Prod.fr3"), path("update"));
    EXPECT_EQ(read("prog/Relatorios/Rel_Prod.fr3"), QByteArray("<report local/>"));
}

TEST_F(ReportTemplates, NamesNeverLeaveTheReportFolder)
{
    // Here the target lies beside the report folder; the next call reaches the same place by
    // stepping out of it with "..".
    F::ChecaRelatorio(programdir::path() + QStringLiteral("secret.fr3"), QStringLiteral("../secret.fr3"),
                      path("update"));
    F::ChecaRelatorio(local("../secret.fr3"), QStringLiteral("../secret.fr3"), path("update"));
    // A path elsewhere with a plain name is not written either.
    F::ChecaRelatorio(path("elsewhere/Rel_Prod.fr3"), QStringLiteral("Rel_Prod.fr3"), path("update"));
    EXPECT_FALSE(QFile::exists(path("prog/secret.fr3")));
    EXPECT_FALSE(QFile::exists(path("elsewhere/Rel_Prod.fr3")));
    // The refused call for the elsewhere path must not fall back to writing into the report folder
    // either.
    EXPECT_FALSE(QFile::exists(local("Rel_Prod.fr3")));
}
}
