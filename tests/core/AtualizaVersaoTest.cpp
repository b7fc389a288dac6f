#include "support/DataModuloDb.h"
#include "support/SemBanco.h"
#include "UpdateFixtures.h"
#include "core/AtualizaVersao.h"
#include "core/janelas/FormPadrao.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using Resultado = TAtualizaVersao::Resultado;

TEST(VersaoMaior, ComparesTheDigitsAsText)
{
    const struct
    {
        const char *anunciada;
        bool maior;
    } cases[] = {
        {"01.001.260", true},  {"01.001.259", false}, {"01.001.258", false}, {"01.000.999", false},
        {"1.1.260", true},     // 11260 > 01001259 as text
        {"01.001.26", true},   // 0100126 > 01001259 as text
        {"02", true},          {"", false},           {"versão", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(TAtualizaVersao::VersaoMaior(QString::fromUtf8(c.anunciada), QStringLiteral("01.001.259")), c.maior)
            << c.anunciada;
}

class AtualizaTest : public DataModuloDbTest
{
protected:
    static void SetUpTestSuite() { s_key = updatefix::newKey(); }
    static void TearDownTestSuite() { s_key.reset(); }

    void SetUp() override
    {
        DataModuloDbTest::SetUp();
        configuracao().versaoIni = QString::fromLatin1(VersaoPrograma);
        prog = programa.path() + u'/';
        fold = pasta.path() + u'/';
        up.dirPrograma = prog;
        up.arquivoPrograma = prog + QStringLiteral("velquor");
        up.chavePublica = prog + QStringLiteral("velquor-update.pub");
        up.pidPrograma = 4242;
        up.iniciaProcesso = [this](const QString &p, const QStringList &args)
        {
            iniciados << (QStringList{p} + args);
            return true;
        };
        updatefix::writePublicKey(s_key.get(), up.chavePublica);
    }

    void versao(const QString &linha)
    {
        updatefix::writeFile(fold + QStringLiteral("Versao_Velquor.Cnf"), linha.toUtf8() + "\r\n");
    }
    // The version file inside the signed archive is what decides.
    static inline const std::pair<QString, QByteArray> Versao260{"Versao_Velquor.Cnf", "|VELQUOR|2025|01.001.260|\r\n"};
    void pacoteNaPasta(const QList<std::pair<QString, QByteArray>> &entries = {{"NovoExe.Exe", "novo"}, Versao260})
    {
        updatefix::writeSignedZip(s_key.get(), fold + QStringLiteral("NovoExe.zip"), entries);
    }
    void pacoteLocal(const QList<std::pair<QString, QByteArray>> &entries)
    {
        updatefix::writeSignedZip(s_key.get(), prog + QStringLiteral("NovoExe.Zip"), entries);
    }
    QStringList script() const
    {
        return QString::fromUtf8(updatefix::readFile(prog + QStringLiteral("Atualiza.sh"))).split(u'\n', Qt::SkipEmptyParts);
    }
    static QString q(const QString &path) { return u'\'' + path + u'\''; }

    static inline updatefix::Key s_key;
    QTemporaryDir programa;
    QTemporaryDir pasta;
    QString prog;
    QString fold;
    TFormBase form{raiz(), meios()};
    QLabel aguarde;
    TAtualizaVersao up{&form, meios().leituras, &aguarde};
    QList<QStringList> iniciados;
};

TEST_F(AtualizaTest, VersionFileThatCannotBeReadIsReported)
{
    // no file, a first line with two fields, no digits in the third field; without a folder nothing is said
    const struct
    {
        const char *linha; // nullptr: no file
        const char *pasta; // nullptr: the update folder
    } cases[] = {{nullptr, nullptr},
                 {"|VELQUOR|2025|", nullptr},
                 {"|VELQUOR|2025|versão|", nullptr},
                 {"|A|B|01.001.260|", ""},
                 {"|A|B|01.001.260|", "   "}};
    for (const auto &c : cases)
    {
        QFile::remove(fold + QStringLiteral("Versao_Velquor.Cnf"));
        if (c.linha)
            versao(QString::fromUtf8(c.linha));
        dialogs.clear();
        const QString folder = c.pasta ? QString::fromLatin1(c.pasta) : fold;
        EXPECT_EQ(up.Verifica(folder), Resultado::SemAtualizacao);
        EXPECT_EQ(dialogs.messages(),
                  c.pasta ? QStringList() : QStringList{QStringLiteral("Não pude Verificar a Versão em: ") + folder});
        EXPECT_EQ(sessao().pastaVersao, folder);
    }
    EXPECT_TRUE(iniciados.isEmpty());
}

TEST_F(AtualizaTest, SameVersionOrNoArchiveGoesOnSilently)
{
    versao(QStringLiteral("|VELQUOR|2025|01.001.259|"));
    pacoteNaPasta();
    EXPECT_EQ(up.Verifica(fold), Resultado::SemAtualizacao);
    versao(QStringLiteral("|VELQUOR|2025|01.001.260|"));
    QFile::remove(fold + QStringLiteral("NovoExe.zip"));
    EXPECT_EQ(up.Verifica(fold), Resultado::SemAtualizacao);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(iniciados.isEmpty());
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("Atualiza.sh")));
}

TEST_F(AtualizaTest, MissingParameterRowSkipsTheUpdate)
{
    exec(QStringLiteral("DELETE FROM param_nfce"));
    versao(QStringLiteral("|VELQUOR|2025|01.001.260|"));
    pacoteNaPasta();
    EXPECT_EQ(up.Verifica(fold), Resultado::SemAtualizacao);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Err"));
    EXPECT_TRUE(iniciados.isEmpty());
}

TEST_F(AtualizaTest, MissingParameterRowShowsNoEarlierFailuresText)
{
    // a failure of an earlier statement is not this read's
    EXPECT_EQ(dm.Acesso_Sql(QStringLiteral("SELECT * FROM nao_existe"), QStringLiteral("Ver")), QStringLiteral("EOF"));
    exec(QStringLiteral("DELETE FROM param_nfce"));
    versao(QStringLiteral("|VELQUOR|2025|01.001.260|"));
    pacoteNaPasta();
    EXPECT_EQ(up.Verifica(fold), Resultado::SemAtualizacao);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].text, QString());
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Err"));
}

TEST_F(AtualizaTest, FirstStartWithAGoodSignatureWritesTheCopyScript)
{
    versao(QStringLiteral("|VELQUOR|2025|01.001.260|"));
    pacoteNaPasta();
    EXPECT_EQ(up.Verifica(fold), Resultado::Iniciada);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Existe uma nova versão disponível.Ver 01.001.260 Vamos baixá-la. Pressione uma Tecla")});
    EXPECT_EQ(aguarde.text(), QStringLiteral("Atualizando Versão. Aguarde, por Favor ..."));
    const QString sh = prog + QStringLiteral("Atualiza.sh");
    ASSERT_EQ(iniciados, (QList<QStringList>{{QStringLiteral("/bin/sh"), sh, QStringLiteral("4242")}}));
    EXPECT_TRUE(QFileInfo(sh).permissions() & QFileDevice::ExeOwner);
    const QStringList lines = script();
    EXPECT_EQ(lines, up.LinhasCopia(fold + QStringLiteral("NovoExe.zip"), fold + QStringLiteral("NovoExe.zip.sig")));
    EXPECT_TRUE(lines.contains(QStringLiteral("cp -f -- ") + q(fold + QStringLiteral("NovoExe.zip")) + u' ' +
                               q(prog + QStringLiteral("NovoExe.Zip"))));
    EXPECT_TRUE(lines.contains(QStringLiteral("echo '*") + QString(30, u' ') + QStringLiteral("Aguarde, por favor...") +
                               QString(22, u' ') + QStringLiteral("*'")));
    EXPECT_EQ(lines.last(), QStringLiteral("cd ") + q(prog) + QStringLiteral(" && exec ") + q(prog + QStringLiteral("velquor")));
}

TEST_F(AtualizaTest, NoUpdateStartsWithoutAValidSignature)
{
    versao(QStringLiteral("|VELQUOR|2025|01.001.260|"));
    const QString sig = fold + QStringLiteral("NovoExe.zip.sig");
    const struct
    {
        const char *caso;
        std::function<void()> prepara;
        QString mensagem;
    } cases[] = {
        {"altered archive",
         [&] { updatefix::writeZip(fold + QStringLiteral("NovoExe.zip"), {{"NovoExe.Exe", "outro"}, Versao260}); },
         QStringLiteral("Atualização não iniciada: a assinatura do arquivo NovoExe.zip não confere; o arquivo pode ter "
                        "sido alterado.")},
        {"signature by another key",
         [&]
         {
             const updatefix::Key other = updatefix::newKey();
             updatefix::writeSignedZip(other.get(), fold + QStringLiteral("NovoExe.zip"),
                                       {{"NovoExe.Exe", "novo"}, Versao260});
         },
         QStringLiteral("Atualização não iniciada: a assinatura do arquivo NovoExe.zip não confere; o arquivo pode ter "
                        "sido alterado.")},
        {"no signature", [&] { QFile::remove(sig); },
         QStringLiteral("Atualização não iniciada: o arquivo NovoExe.zip chegou sem a assinatura NovoExe.zip.sig.")},
        {"no key", [&] { QFile::remove(up.chavePublica); },
         QStringLiteral("Atualização não iniciada: a chave pública de atualização velquor-update.pub não foi "
                        "encontrada ao lado do programa.")},
        {"not a key", [&] { updatefix::writeFile(up.chavePublica, "not a key"); },
         QStringLiteral("Atualização não iniciada: a chave pública de atualização velquor-update.pub é inválida.")},
    };
    for (const auto &c : cases)
    {
        pacoteNaPasta();
        updatefix::writePublicKey(s_key.get(), up.chavePublica);
        c.prepara();
        dialogs.clear();
        EXPECT_EQ(up.Verifica(fold), Resultado::SemAtualizacao) << c.caso;
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem}) << c.caso;
    }
    EXPECT_TRUE(iniciados.isEmpty());
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("Atualiza.sh")));
}

// The folder's announcement is not signed: an old signed archive announced as new is refused at both starts.
TEST_F(AtualizaTest, AnArchiveNotNewerThanTheProgramIsRefusedWhateverTheFolderAnnounces)
{
    versao(QStringLiteral("|VELQUOR|2025|09.999.999|"));
    const struct
    {
        const char *caso;
        QList<std::pair<QString, QByteArray>> entries;
        QString mensagem;
    } cases[] = {
        {"older", {{"NovoExe.Exe", "velho"}, {"Versao_Velquor.Cnf", "|VELQUOR|2024|01.001.250|\r\n"}},
         QStringLiteral("Atualização não iniciada: o arquivo NovoExe.zip traz a versão 01.001.250, que não é mais nova "
                        "que a versão em uso 01.001.259.")},
        {"same", {{"NovoExe.Exe", "igual"}, {"VERSAO_VELQUOR.CNF", "|VELQUOR|2025|01.001.259|"}},
         QStringLiteral("Atualização não iniciada: o arquivo NovoExe.zip traz a versão 01.001.259, que não é mais nova "
                        "que a versão em uso 01.001.259.")},
        {"without version", {{"NovoExe.Exe", "sem"}},
         QStringLiteral("Atualização não iniciada: o arquivo NovoExe.zip não traz a sua versão (Versao_Velquor.Cnf).")},
    };
    for (const auto &c : cases)
    {
        pacoteNaPasta(c.entries);
        dialogs.clear();
        EXPECT_EQ(up.Verifica(fold), Resultado::SemAtualizacao) << c.caso;
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem}) << c.caso;
    }
    EXPECT_TRUE(iniciados.isEmpty());

    // an old archive already copied beside the program is not extracted either
    pacoteNaPasta();
    pacoteLocal(cases[0].entries);
    dialogs.clear();
    EXPECT_EQ(up.Verifica(fold), Resultado::SemAtualizacao);
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Atualização não iniciada: o arquivo NovoExe.Zip traz a versão 01.001.250, "
                                         "que não é mais nova que a versão em uso 01.001.259.")});
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("NovoExe.Zip")));
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("NovoExe.Exe")));
    EXPECT_TRUE(iniciados.isEmpty());
}

TEST_F(AtualizaTest, SecondStartTakesOnlyTheProgramFileOutOfTheArchive)
{
    versao(QStringLiteral("|VELQUOR|2025|01.001.260|"));
    pacoteNaPasta();
    // an absolute entry naming a private folder of this test, so no other checkout's file can answer for it
    QTemporaryDir fora;
    const QString absoluto = fora.path() + QStringLiteral("/abs.sh");
    pacoteLocal({{"../evil.sh", "x"}, {"sub/NovoExe.Exe", "errado"}, {absoluto, "x"}, {"NovoExe.Exe", "novo"},
                 Versao260});
    EXPECT_EQ(up.Verifica(fold), Resultado::Iniciada);
    EXPECT_EQ(dialogs.messages(),
              (QStringList{QStringLiteral("Versão Baixada c/Sucesso. Vamos Descompactar... Pressione uma Tecla"),
                           QStringLiteral("Versão Descompactada c/Sucesso. Vamos Reinicar o Programa ... Pressione uma Tecla")}));
    EXPECT_EQ(updatefix::readFile(prog + QStringLiteral("NovoExe.Exe")), QByteArray("novo"));
    EXPECT_TRUE(QFileInfo(prog + QStringLiteral("NovoExe.Exe")).permissions() & QFileDevice::ExeOwner);
    // nothing else of the archive was written anywhere
    EXPECT_EQ(QDir(prog).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(), 5); // key, zip, sig, exe, script
    EXPECT_FALSE(QFile::exists(programa.path() + QStringLiteral("/../evil.sh")));
    EXPECT_FALSE(QFile::exists(absoluto));
    EXPECT_EQ(script(), up.LinhasTroca());
    EXPECT_EQ(iniciados.size(), 1);
}

TEST_F(AtualizaTest, SecondStartExtractionFailureStopsTheLogin)
{
    versao(QStringLiteral("|VELQUOR|2025|01.001.260|"));
    pacoteNaPasta();
    pacoteLocal({{"Outro.Exe", "x"}, Versao260});
    aguarde.show();
    EXPECT_EQ(up.Verifica(fold), Resultado::Interrompida);
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Versão Baixada c/Sucesso. Vamos Descompactar... Pressione uma Tecla"),
                                               QStringLiteral("Erro na Descompactação do Arquivo Baixado"),
                                               QStringLiteral("O arquivo NovoExe.Exe não está em NovoExe.Zip.")}));
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("NovoExe.Zip"))); // copied again at the next start
    EXPECT_FALSE(aguarde.isVisible());
    EXPECT_TRUE(iniciados.isEmpty());
}

TEST_F(AtualizaTest, SecondStartRefusesACopyWhoseSignatureFails)
{
    versao(QStringLiteral("|VELQUOR|2025|01.001.260|"));
    pacoteNaPasta();
    pacoteLocal({{"NovoExe.Exe", "novo"}, Versao260});
    updatefix::writeZip(prog + QStringLiteral("NovoExe.Zip"), {{"NovoExe.Exe", "trocado"}, Versao260});
    EXPECT_EQ(up.Verifica(fold), Resultado::SemAtualizacao);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Atualização não iniciada: a assinatura do arquivo NovoExe.Zip "
                                                             "não confere; o arquivo pode ter sido alterado.")});
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("NovoExe.Zip")));
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("NovoExe.Exe")));
    EXPECT_TRUE(iniciados.isEmpty());
}

// The two scripts run for real, in folders whose names need quoting.
TEST(AtualizaScript, BothScriptsRunUnderTheShell)
{
    QTemporaryDir programa(QDir::tempPath() + QStringLiteral("/prog d'água XXXXXX"));
    QTemporaryDir pasta(QDir::tempPath() + QStringLiteral("/pasta $(x) XXXXXX"));
    ASSERT_TRUE(programa.isValid() && pasta.isValid());
    const QString prog = programa.path() + u'/';
    const QString fold = pasta.path() + u'/';
    testsupport::SemBanco semBanco;
    TFormBase form(nullptr, semBanco.meios());
    TAtualizaVersao up(&form, semBanco.meios().leituras, nullptr);
    up.dirPrograma = prog;
    up.arquivoPrograma = prog + QStringLiteral("velquor");
    // the program the scripts wait for has already ended
    QProcess ended;
    ended.start(QStringLiteral("/bin/true"));
    const QString pid = QString::number(ended.processId());
    ended.waitForFinished();

    const auto run = [&](const QStringList &lines)
    {
        updatefix::writeFile(prog + QStringLiteral("Atualiza.sh"), lines.join(u'\n').toUtf8() + '\n');
        QProcess sh;
        sh.start(QStringLiteral("/bin/sh"), {prog + QStringLiteral("Atualiza.sh"), pid});
        return sh.waitForFinished(20000) && sh.exitCode() == 0;
    };
    // the "program" records that it was started again
    const QByteArray velho = "#!/bin/sh\necho velho > \"$(dirname \"$0\")/iniciado\"\n";
    const QByteArray novo = "#!/bin/sh\necho novo > \"$(dirname \"$0\")/iniciado\"\n";
    updatefix::writeFile(up.arquivoPrograma, velho);
    QFile::setPermissions(up.arquivoPrograma, QFile::permissions(up.arquivoPrograma) | QFileDevice::ExeOwner);
    updatefix::writeFile(fold + QStringLiteral("NovoExe.zip"), "zip");
    updatefix::writeFile(fold + QStringLiteral("NovoExe.zip.sig"), "sig");

    ASSERT_TRUE(run(up.LinhasCopia(fold + QStringLiteral("NovoExe.zip"), fold + QStringLiteral("NovoExe.zip.sig"))));
    EXPECT_EQ(updatefix::readFile(prog + QStringLiteral("NovoExe.Zip")), QByteArray("zip"));
    EXPECT_EQ(updatefix::readFile(prog + QStringLiteral("NovoExe.Zip.sig")), QByteArray("sig"));
    EXPECT_EQ(updatefix::readFile(prog + QStringLiteral("iniciado")), QByteArray("velho\n"));

    updatefix::writeFile(prog + QStringLiteral("NovoExe.Exe"), novo);
    QFile::setPermissions(prog + QStringLiteral("NovoExe.Exe"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                    QFileDevice::ExeOwner);
    ASSERT_TRUE(run(up.LinhasTroca()));
    EXPECT_EQ(updatefix::readFile(up.arquivoPrograma), novo);
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("NovoExe.Zip")));
    EXPECT_FALSE(QFile::exists(prog + QStringLiteral("NovoExe.Zip.sig")));
    EXPECT_EQ(updatefix::readFile(prog + QStringLiteral("iniciado")), QByteArray("novo\n"));
}
} // namespace
