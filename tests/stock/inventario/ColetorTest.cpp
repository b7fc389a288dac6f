#include "stock/inventario/Coletor.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace inventario;

namespace
{
// barcode 1-13, quantity 15-19, thousandths 20-22, date (ddmmaa) 24-29, collector 31-32
const LayoutFixo Padrao{1, 13, 15, 19, 20, 22, 3, 24, 29, 31, 32};

QString linhaFixa(const QString &ean, const QString &qtd, const QString &fra, const QString &data = "150324")
{
    return ean + u' ' + qtd + fra + u' ' + data + QStringLiteral(" 07");
}

QStringList vistas(const LeituraColetor &l)
{
    QStringList out;
    for (const LinhaColetor &c : l.linhas)
        out << QString::number(c.linha) + u'|' + c.ean + u'|' + c.quantidade + u'|' + c.qtdTela + u'|' + c.data +
                   u'|' + c.coletor;
    return out;
}
} // namespace

TEST(ColetorFixo, ReadsIntegerAndThousandthsAtTheLayoutsPositions)
{
    const auto l = leFixo({linhaFixa("7891234567895", "00012", "500"), linhaFixa("7891234567895", "00000", "  5"),
                           linhaFixa("0000000000123", "01234", "000")},
                          Padrao);
    EXPECT_TRUE(l.erros.isEmpty());
    EXPECT_EQ(vistas(l), QStringList({"1|07891234567895|12.500|      12,500|150324|07",
                                      "2|07891234567895|0.005|       0,005|150324|07",
                                      "3|00000000000123|1234.000|   1.234,000|150324|07"}));
    // without thousandths the quantity is whole; without date or collector those fields are empty
    const auto inteiros = leFixo({QStringLiteral("789123456789500007")}, {1, 13, 14, 18, 0, 0, 7, 0, 0, 0, 0});
    EXPECT_EQ(vistas(inteiros), QStringList({"1|07891234567895|7.000|       7,000||"}));
}

TEST(ColetorFixo, UnreadableLinesAreListedByLineNumber)
{
    const QStringList linhas{linhaFixa("7891234567895", "00012", "500"), linhaFixa("7891234567895", "0001A", "500"),
                             linhaFixa("78912345X7890", "00012", "500"), linhaFixa("7891234567895", "00012", "5x0"),
                             linhaFixa("7891234567895", "00012", "500", "310224"), QString()};
    const auto l = leFixo(linhas, Padrao);
    EXPECT_EQ(l.erros, QStringList({"Linha 2: quantidade ilegível", "Linha 3: código de barras ilegível",
                                    "Linha 4: fração ilegível", "Linha 5: data ilegível", "Linha 6: data ilegível"}));
    EXPECT_EQ(listaLinhas("Arquivo Recusado, Linhas Ilegíveis:", l.erros, 2),
              "Arquivo Recusado, Linhas Ilegíveis:\nLinha 2: quantidade ilegível\nLinha 3: código de barras "
              "ilegível\n... e mais 3");
}

TEST(ColetorFixo, DatesOfEveryFormat)
{
    struct Caso
    {
        int formato;
        const char *campo;
        const char *invertida; // "" when refused
        const char *tela;
    };
    const Caso casos[] = {
        {1, "240315", "240315", "15/03/24"},     {2, "20240315", "240315", "15/03/2024"},
        {3, "150324", "240315", "15/03/24"},     {4, "15032024", "240315", "15/03/2024"},
        {5, "15/03/24", "240315", "15/03/24"},   {6, "15/03/2024", "240315", "15/03/2024"},
        {3, "310224", "", "31/02/24"},           {5, "15-03-24", "", "15-03-24"},
        {1, "2403", "", ""},                     {6, "15/03/1924", "", "15/03/1924"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.campo);
        EXPECT_EQ(dataInvertida(c.campo, c.formato).value_or(""), c.invertida);
        if (*c.tela)
        {
            EXPECT_EQ(dataTela(c.campo, c.formato), c.tela);
        }
    }
    EXPECT_EQ(larguraData(7), 0);
    EXPECT_EQ(numeroFormato("6. dd/mm/aaaa dia/mês/ano"), 6);
    EXPECT_EQ(numeroFormato(""), 7);
}

TEST(ColetorDelimitado, FieldsCountFromZeroWithEitherDelimiter)
{
    const auto pv = leDelimitado({"7891234567895;12", "7891234567901;", "semdelimitador"}, {0, 1, 1, 0});
    EXPECT_TRUE(pv.erros.isEmpty());
    EXPECT_EQ(vistas(pv), QStringList({"1|07891234567895|12|12||", "2|07891234567901||||", "3|00000000000000||||"}));
    // a line that begins with the delimiter has its first value in field 1
    const auto um = leDelimitado({";7891234567895;3"}, {1, 2, 1, 0});
    EXPECT_EQ(vistas(um), QStringList({"1|07891234567895|3|3||"}));
    const auto tab = leDelimitado({"7891234567895\t12"}, {0, 1, 0, 0});
    EXPECT_EQ(vistas(tab), QStringList({"1|07891234567895|12|12||"}));
}

TEST(ColetorDelimitado, QuantitiesMustAgreeWithTheLayoutsSeparator)
{
    struct Caso
    {
        const char *qtd;
        int virgPonto;
        const char *enviada; // "" when refused
    };
    const Caso casos[] = {
        {"12,5", 0, "12.5"},    {"1.234,5", 0, "1234.5"}, {"-3", 0, "-3"},    {"12.5", 1, "12.5"},
        {"1,234.5", 1, ""},     {"12.5", 0, ""},          {"12,5", 1, ""},    {"1.234", 0, ""},
        {"1,5,2", 0, ""},       {"abc", 0, ""},           {"7", 1, "7"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.qtd);
        const auto l = leDelimitado({QStringLiteral("7891234567895|") + c.qtd}, {0, 1, 3, c.virgPonto});
        if (*c.enviada)
        {
            ASSERT_TRUE(l.erros.isEmpty()) << qPrintable(l.erros.join(u'\n'));
            EXPECT_EQ(l.linhas.first().quantidade, c.enviada);
        }
        else
            EXPECT_EQ(l.erros.size(), 1);
    }
    const auto contra = leDelimitado({"1;1", "7891234567895;12.5"}, {0, 1, 1, 0});
    EXPECT_EQ(contra.erros, QStringList({"Linha 2: quantidade contraria o separador decimal do LayOut"}));
}

TEST(ColetorLotes, FiveHundredEntriesACall)
{
    const auto tamanhos = [](int n)
    {
        QStringList e;
        for (int i = 0; i < n; ++i)
            e << QString::number(i);
        QList<int> out;
        for (const QString &t : lotes(e))
            out << int(t.count(u'|')) + 1;
        return out;
    };
    EXPECT_EQ(tamanhos(0), QList<int>());
    EXPECT_EQ(tamanhos(1000), QList<int>({500, 500}));
    EXPECT_EQ(tamanhos(1001), QList<int>({500, 500, 1}));
    EXPECT_EQ(tamanhos(1200), QList<int>({500, 500, 200}));
    EXPECT_EQ(lotes({"a", "b"}), QStringList({"a|b"}));
}

TEST(ColetorArquivo, RefusesAFileOverTheLimit)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath("01grande.txt");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(1100 * 1024, 'x') + "\r\n" + QByteArray("7891234567895\xe7\r\n"));
    f.close();
    QString erro;
    EXPECT_FALSE(leArquivo(caminho, erro, 1024 * 1024));
    EXPECT_EQ(erro, "Arquivo maior que 1 MB");
    const auto linhas = leArquivo(caminho, erro);
    ASSERT_TRUE(linhas);
    EXPECT_EQ(linhas->size(), 2);
    EXPECT_EQ(linhas->at(1), QString::fromUtf8("7891234567895ç"));
}

// Damaged collector files: every line is either read soundly or listed, never a crash.
TEST(ColetorMutacao, MutatedFilesAreReadOrRefusedLineByLine)
{
    QRandomGenerator rng(9101);
    const QStringList base{linhaFixa("7891234567895", "00012", "500"), linhaFixa("0000000000123", "00001", "  5"),
                           QStringLiteral("7891234567895;12,5"), QStringLiteral("\t7891234567895\t3")};
    const QString estranhos = QStringLiteral("0123456789 ;,.|\t-/xX\u00e7\u0000\u00ff");
    for (int i = 0; i < 3000; ++i)
    {
        QStringList linhas = base;
        for (int m = 0, n = 1 + int(rng.bounded(6)); m < n; ++m)
        {
            QString &l = linhas[int(rng.bounded(linhas.size()))];
            const int pos = l.isEmpty() ? 0 : int(rng.bounded(l.size()));
            switch (rng.bounded(4))
            {
            case 0: l.insert(pos, estranhos[int(rng.bounded(estranhos.size()))]); break;
            case 1: l.remove(pos, 1 + int(rng.bounded(4))); break;
            case 2: if (!l.isEmpty()) l[pos] = estranhos[int(rng.bounded(estranhos.size()))]; break;
            default: l = l.left(pos) + l.left(pos); break;
            }
        }
        const LayoutFixo fixo{int(rng.bounded(3)), 13, 15, 19, 20, 22, 1 + int(rng.bounded(7)), 24, 29, 31, 32};
        for (const LeituraColetor &l : {leFixo(linhas, fixo), leFixo(linhas, Padrao),
                                        leDelimitado(linhas, {int(rng.bounded(3)), int(rng.bounded(3)),
                                                              int(rng.bounded(4)), int(rng.bounded(2))})})
        {
            ASSERT_EQ(l.linhas.size() + l.erros.size(), linhas.size());
            for (const LinhaColetor &c : l.linhas)
            {
                ASSERT_EQ(c.ean.size(), 14);
                ASSERT_TRUE(c.quantidade.isEmpty() || Money::fromString(c.quantidade)) << qPrintable(c.quantidade);
            }
        }
    }
}
