#include "fiscal/revisao/ArquivoCatalogo.h"
#include "fiscal/CriaZip.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace revisao;


TEST(ArquivoCatalogo, NomeDoXmlEsperado)
{
    const std::pair<const char *, const char *> casos[] = {
        {"https://srv.example/arq/PRODUTOS_2024.zip", "PRODUTOS_2024.xml"},
        {"https://srv.example/arq/produtos_loja.ZIP", "produtos_loja.xml"},
        {"https://srv.example/arq/PRODUTOS/../../etc.zip", "etc.xml"},
        {"https://srv.example/catalogo.zip", "catalogo.zip"},
    };
    for (const auto &[endereco, nome] : casos)
        EXPECT_EQ(nomeXmlEsperado(QString::fromLatin1(endereco)), QString::fromLatin1(nome)) << endereco;
}

TEST(ArquivoCatalogo, SoAEntradaEsperadaEEscrita)
{
    QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("prog"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    const QString zip = QDir(pasta).filePath(QStringLiteral("Teste2.Zip"));
    criaZip(zip, {{"PRODUTOS_2024.xml", "<produtos/>"}, {"../x", "fora"}, {"velquor", "programa"}});

    EXPECT_EQ(extraiEsperado(zip, pasta, QStringLiteral("PRODUTOS_2024.xml"), 1024), QString());
    QFile xml(QDir(pasta).filePath(QStringLiteral("PRODUTOS_2024.xml")));
    ASSERT_TRUE(xml.open(QIODevice::ReadOnly));
    EXPECT_EQ(xml.readAll(), QByteArray("<produtos/>"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
    EXPECT_FALSE(QFile::exists(QDir(pasta).filePath(QStringLiteral("velquor"))));
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files), QStringList({QStringLiteral("PRODUTOS_2024.xml"), QStringLiteral("Teste2.Zip")}));
    // only an XML entry leaves the archive, under the name the caller gives
    EXPECT_EQ(extraiEsperado(zip, pasta, QStringLiteral("velquor"), 1024),
              QStringLiteral("Arquivo velquor não encontrado no arquivo compactado"));
    EXPECT_EQ(extraiEsperado(zip, pasta, QStringLiteral("PRODUTOS_2024.xml"), 1024, QStringLiteral("Catalogo.xml")),
              QString());
    EXPECT_EQ(QDir(pasta).entryList(QDir::Files),
              QStringList({QStringLiteral("Catalogo.xml"), QStringLiteral("PRODUTOS_2024.xml"), QStringLiteral("Teste2.Zip")}));
}

TEST(ArquivoCatalogo, RecusasComTextoClaro)
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("Teste2.Zip"));
    criaZip(zip, {{"PRODUTOS.xml", std::string(5000, 'a')}, {"../x", "fora"}});

    EXPECT_EQ(extraiEsperado(zip, dir.path(), QStringLiteral("PRODUTOS.xml"), 4999),
              QStringLiteral("Arquivo PRODUTOS.xml maior que o permitido"));
    EXPECT_EQ(extraiEsperado(zip, dir.path(), QStringLiteral("OUTRO.xml"), 1 << 20),
              QStringLiteral("Arquivo OUTRO.xml não encontrado no arquivo compactado"));
    EXPECT_EQ(extraiEsperado(zip, dir.path(), QStringLiteral("../x"), 1 << 20), QStringLiteral("Nome de arquivo inválido: ../x"));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("PRODUTOS.xml"))));
    QFile ruim(dir.filePath(QStringLiteral("ruim.zip")));
    ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
    ruim.write("nao e zip");
    ruim.close();
    EXPECT_FALSE(extraiEsperado(ruim.fileName(), dir.path(), QStringLiteral("PRODUTOS.xml"), 1 << 20).isEmpty());
}
