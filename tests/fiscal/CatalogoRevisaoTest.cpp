#include "fiscal/revisao/CatalogoRevisao.h"

#include "fiscal/CriaZip.h"
#include "fiscal/revisao/ArquivoCatalogo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <malloc.h>
#include <random>

using namespace revisao;

namespace
{
const QString Ilegivel = QStringLiteral("Arquivo XML da Revisão Fiscal ilegível, Avise ao Suporte");

const QByteArray Amostra = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<produtos>\n"
                           "  <item>\n"
                           "    <produtoCliente><codigoInterno>101</codigoInterno></produtoCliente>\n"
                           "    <produto><codigoEan>7891234567895</codigoEan></produto>\n"
                           "    <detalhes><ncm>10063021</ncm></detalhes>\n"
                           "    <saida><cest>1700100</cest><icmsCstSaida>060</icmsCstSaida><cfopOut>5405</cfopOut></saida>\n"
                           "    <entrada><mvaInterno>35</mvaInterno><icms>18</icms></entrada>\n"
                           "    <federal><piscofinsCstSaida>06</piscofinsCstSaida></federal>\n"
                           "    <IBSCBS><CST>200</CST><cClassTrib>200003</cClassTrib><CBS><pCBS>0.9</pCBS></CBS></IBSCBS>\n"
                           "  </item>\n"
                           "  <outro><produto><codigoEan>17891234567892</codigoEan></produto></outro>\n"
                           "</produtos>\n";

void grava(const QString &caminho, const QByteArray &conteudo)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(conteudo), conteudo.size());
}

QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QString celula(const RegistroRevisao &r, int coluna)
{
    for (const auto &[c, v] : r.celulas)
        if (c == coluna)
            return v;
    return QStringLiteral("<ausente>");
}
} // namespace

TEST(CatalogoRevisao, LimpezaTiraLinhasDeAtacadoEIndustriaEAcentos)
{
    QTemporaryDir dir;
    const QString origem = dir.filePath(QStringLiteral("PRODUTOS.xml")), destino = dir.filePath(QStringLiteral("XmlGerado.Xml"));
    const std::pair<QByteArray, QByteArray> casos[] = {
        // UTF-8 and the Windows code page give the same ASCII copy
        {"<a>\n<d>Feij\xc3\xa3o A\xc3\xa7\xc3\xba" "car</d>\n</a>\n", "<a>\n<d>Feijao Acucar</d>\n</a>\n"},
        {"<a>\r\n<d>Feij\xe3o A\xe7\xfa" "car</d>\r\n</a>\r\n", "<a>\r\n<d>Feijao Acucar</d>\r\n</a>\r\n"},
        // a line holding icmsAtacado loses everything on it
        {"<a>\n<x>1</x><icmsAtacado>7</icmsAtacado>\n  <icmsIndustria>\n<y>2</y>\n</a>", "<a>\n<y>2</y>\n</a>"},
    };
    for (const auto &[entrada, saida] : casos)
    {
        grava(origem, entrada);
        EXPECT_EQ(limpaXml(origem, destino), QString());
        EXPECT_EQ(le(destino), saida);
    }
    const QString erro = limpaXml(dir.filePath(QStringLiteral("nao-existe.xml")), destino);
    EXPECT_TRUE(erro.startsWith(QLatin1String("ERR."))) << erro.toStdString();
    EXPECT_TRUE(erro.endsWith(QStringLiteral(" Cria Árquivo "))) << erro.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("PRODUTOS.xml"), QStringLiteral("XmlGerado.Xml")}));
}

TEST(CatalogoRevisao, LeituraDosRegistros)
{
    const LeituraCatalogo l = leCatalogo(Amostra);
    ASSERT_EQ(l.erro, QString());
    ASSERT_EQ(l.registros.size(), 2u);
    const RegistroRevisao &r = l.registros[0];
    EXPECT_EQ(r.codigoInterno, QStringLiteral("101"));
    EXPECT_EQ(r.codigoEan, QStringLiteral("7891234567895"));
    const std::pair<int, const char *> celulas[] = {{3, "10063021"}, {5, "1700100"}, {7, "0"}, {9, "60"}, {11, "5405"},
                                                    {25, "35"},      {33, "18"},      {37, "06"}, {44, "200"}, {45, "200003"},
                                                    {46, "0.9"},     {47, ""},        {57, ""}};
    for (const auto &[c, v] : celulas)
        EXPECT_EQ(celula(r, c), QString::fromLatin1(v)) << c;
    // the record's element name is not checked
    EXPECT_EQ(l.registros[1].codigoEan, QStringLiteral("17891234567892"));
    EXPECT_EQ(l.registros[1].codigoInterno, QString());

    // a DTD, an entity and a document that is no XML are refused
    EXPECT_EQ(leCatalogo(QByteArray("<!DOCTYPE p [<!ENTITY e \"x\">]><p><i>&e;</i></p>")).erro, Ilegivel);
    EXPECT_EQ(leCatalogo(QByteArray("<p><i></p>")).erro, Ilegivel);
    EXPECT_EQ(leCatalogo(QByteArray()).erro, Ilegivel);
}

// The file is read as a stream: the memory in use while the last record is handed over is about what it was at
// the hundredth, however large the file.
TEST(CatalogoRevisao, LeituraEmFluxoNaoCresceComOArquivo)
{
    const qsizetype inicio = Amostra.indexOf("  <item>"), fim = Amostra.indexOf("  <outro>");
    const QByteArray item = Amostra.mid(inicio, fim - inicio);
    const int quantos = 30000;
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("XmlGerado.Xml"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<produtos>\n");
        for (int i = 0; i < quantos; ++i)
            f.write(item);
        f.write("</produtos>\n");
    }
    ASSERT_GT(QFileInfo(caminho).size(), 12 * 1024 * 1024);
    size_t noCentesimo = 0, noUltimo = 0;
    int vistos = 0;
    const ContagemCatalogo c = percorreCatalogo(caminho,
                                                [&](const RegistroRevisao &r)
                                                {
                                                    ++vistos;
                                                    if (vistos == 100)
                                                        noCentesimo = mallinfo2().uordblks;
                                                    if (vistos == quantos)
                                                        noUltimo = mallinfo2().uordblks;
                                                    ASSERT_EQ(r.codigoEan, QStringLiteral("7891234567895"));
                                                });
    EXPECT_EQ(c.erro, QString());
    EXPECT_EQ(c.registros, quantos);
    EXPECT_EQ(vistos, quantos);
    EXPECT_LT(noUltimo, noCentesimo + 1024 * 1024);
    // an attribute flood in the file is refused like any unreadable file
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<produtos><item" + QByteArray(" a=\"1\"").repeated(20000) + "/></produtos>");
    f.close();
    EXPECT_EQ(percorreCatalogo(caminho).erro, Ilegivel);
}

namespace
{
qint64 kbDoProcesso(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(campo))
            return linha.mid(qstrlen(campo)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
} // namespace

// One record of 16 MB (the last of the file) once took some 400 MB to expand whole: a record past the limit is
// refused while it is read, and the peak memory of the read stays small.
TEST(CatalogoRevisao, RegistroEnormeRecusadoComMemoriaLimitada)
{
    const qsizetype inicio = Amostra.indexOf("  <item>"), fim = Amostra.indexOf("  <outro>");
    const QByteArray item = Amostra.mid(inicio, fim - inicio);
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("XmlGerado.Xml"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<produtos>\n" + item + "<item>\n");
        const QByteArray campos = QByteArray("<x>1</x>").repeated(8192);
        for (int i = 0; i < 256; ++i)
            f.write(campos);
        f.write("</item>\n" + item + "</produtos>\n");
    }
    ASSERT_GT(QFileInfo(caminho).size(), 16 * 1024 * 1024);
    QFile pico(QStringLiteral("/proc/self/clear_refs"));
    ASSERT_TRUE(pico.open(QIODevice::WriteOnly));
    ASSERT_EQ(pico.write("5"), 1); // the peak starts again from here
    pico.close();
    const qint64 antes = kbDoProcesso("VmRSS:");
    int vistos = 0;
    const ContagemCatalogo c = percorreCatalogo(caminho, [&vistos](const RegistroRevisao &) { ++vistos; });
    const qint64 picoKb = kbDoProcesso("VmHWM:");
    EXPECT_EQ(c.erro, Ilegivel);
    EXPECT_EQ(vistos, 1);
    EXPECT_LT(picoKb - antes, 32 * 1024) << picoKb << " kB at the peak, " << antes << " kB before";

    // a record near the limit is still read
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QByteArray grande = item.left(item.lastIndexOf("</item>")) + QByteArray("<x>1</x>").repeated(26000) +
                                  "</item>\n";
        ASSERT_GT(grande.size(), 200 * 1024);
        f.write("<produtos>\n" + grande + item + "</produtos>\n");
    }
    std::vector<QString> eans;
    const ContagemCatalogo perto =
        percorreCatalogo(caminho, [&eans](const RegistroRevisao &r) { eans.push_back(r.codigoEan); });
    EXPECT_EQ(perto.erro, QString());
    EXPECT_EQ(eans, (std::vector<QString>{QStringLiteral("7891234567895"), QStringLiteral("7891234567895")}));
}

TEST(CatalogoRevisao, IndiceComARegraDaPrimeiraLinha)
{
    std::vector<QStringList> linhas(5, QStringList(ColunasGrade));
    const std::pair<const char *, const char *> codigos[] = {
        {"101", "07891234567895"}, {"101", "17891234567892"}, {"", ""}, {"0102", "07890000000017"}, {"102", ""}};
    for (size_t i = 0; i < linhas.size(); ++i)
    {
        linhas[i][0] = QString::fromLatin1(codigos[i].first);
        linhas[i][39] = QString::fromLatin1(codigos[i].second);
    }
    const IndiceGrade indice(linhas);
    EXPECT_EQ(indice.porCodigo(QStringLiteral("101")), 0);
    EXPECT_EQ(indice.porCodigo(QStringLiteral("102")), 3);
    EXPECT_EQ(indice.porCodigo(QStringLiteral("000102")), 3);
    EXPECT_EQ(indice.porCodigo(QString()), -1);
    EXPECT_EQ(indice.porCodigo(QStringLiteral("999")), -1);
    EXPECT_EQ(indice.porEan(QStringLiteral("7891234567895")), 0);
    EXPECT_EQ(indice.porEan(QStringLiteral("17891234567892")), 1);
    EXPECT_EQ(indice.porEan(QStringLiteral("7890000000017")), 3);
    EXPECT_EQ(indice.porEan(QString()), -1);
}

// Mutated documents: a clear refusal or a sound read, never a crash or a hang.
TEST(CatalogoRevisao, MutacoesDoArquivo)
{
    std::mt19937 gerador(20261215);
    const auto sorteio = [&gerador](int n) { return int(gerador() % unsigned(n)); };
    const char pedacos[][24] = {"<",    ">",    "</",       "&",         "&#0;", "<!--",
                                "]]>",  "<![CDATA[", "\"",     "\xc3",      "\0",   "<a>",
                                "<!DOCTYPE p SYSTEM \"[\">", "\"[\"", "<!DOCTYPE", "<?", " encoding=\"UTF-7\""};
    QTemporaryDir dir;
    int lidos = 0, recusados = 0;
    for (int i = 0; i < 3000; ++i)
    {
        QByteArray m = Amostra;
        for (int k = 1 + sorteio(4); k > 0 && !m.isEmpty(); --k)
        {
            const int pos = sorteio(int(m.size()));
            switch (sorteio(5))
            {
            case 0: m[pos] = char(sorteio(256)); break;
            case 1: m.remove(pos, 1 + sorteio(20)); break;
            case 2: m.insert(pos, pedacos[sorteio(int(std::size(pedacos)))]); break;
            case 3: m.truncate(pos); break;
            default: m.insert(pos, m.mid(sorteio(int(m.size())), sorteio(200))); break;
            }
        }
        const LeituraCatalogo l = leCatalogo(m);
        if (l.erro.isEmpty())
        {
            ++lidos;
            for (const RegistroRevisao &r : l.registros)
                ASSERT_EQ(r.celulas.size(), 32);
        }
        else
        {
            ++recusados;
            EXPECT_EQ(l.erro, Ilegivel);
            EXPECT_TRUE(l.registros.empty());
        }
        if (i % 10 == 0)
        {
            // the cleaning on the same input: a copy or a clear text
            const QString origem = dir.filePath(QStringLiteral("m.xml")), destino = dir.filePath(QStringLiteral("g.xml"));
            grava(origem, m);
            ASSERT_EQ(limpaXml(origem, destino), QString());
            const LeituraCatalogo copia = leCatalogo(destino);
            EXPECT_TRUE(copia.erro.isEmpty() || copia.registros.empty());
        }
    }
    EXPECT_GT(lidos, 0);
    EXPECT_GT(recusados, 0);
}

// Mutated archives: the expected entry within its limit, or a text; nothing else written.
TEST(CatalogoRevisao, MutacoesDoZip)
{
    QTemporaryDir dir;
    const QString zip = dir.filePath(QStringLiteral("Teste2.Zip"));
    criaZip(zip, {{"PRODUTOS.xml", Amostra.toStdString()}, {"../x", "fora"}});
    const QByteArray original = le(zip);
    const QString pasta = dir.filePath(QStringLiteral("prog"));
    ASSERT_TRUE(QDir().mkpath(pasta));
    std::mt19937 gerador(1215);
    int extraidos = 0;
    for (int i = 0; i < 1500; ++i)
    {
        QByteArray m = original;
        for (int k = 1 + int(gerador() % 3); k > 0; --k)
            m[int(gerador() % unsigned(m.size()))] = char(gerador() % 256);
        if (gerador() % 8 == 0)
            m.truncate(int(gerador() % unsigned(m.size())));
        grava(zip, m);
        const QString erro = extraiEsperado(zip, pasta, QStringLiteral("PRODUTOS.xml"), 4096);
        const QStringList escritos = QDir(pasta).entryList(QDir::Files | QDir::Hidden);
        if (erro.isEmpty())
        {
            ++extraidos;
            ASSERT_EQ(escritos, QStringList{QStringLiteral("PRODUTOS.xml")});
            EXPECT_LE(QFileInfo(QDir(pasta).filePath(escritos.first())).size(), 4096);
            QFile::remove(QDir(pasta).filePath(escritos.first()));
        }
        else
            ASSERT_TRUE(escritos.isEmpty()) << escritos.join(u',').toStdString();
        ASSERT_FALSE(QFile::exists(dir.filePath(QStringLiteral("x"))));
    }
    EXPECT_GT(extraidos, 0);
}
