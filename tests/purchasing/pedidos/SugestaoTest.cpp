#include "purchasing/sugestao/Sugestao.h"

#include "platform/sys/BrFormat.h"

#include <gtest/gtest.h>

using namespace purchasing;

namespace
{
Money m(const char *t)
{
    return *Money::fromString(QString::fromLatin1(t));
}

TEST(Sugestao, CaseTable)
{
    struct Caso
    {
        const char *vendido;
        int dias, giro, prazo, tipo;
        const char *estoque, *porCaixa;
        const char *media, *diasEstoque, *caixas, *unidades;
    };
    const Caso casos[] = {
        // 10 sold in 30 days: A 0,33; need 28 x 0,33 - 2 = 7,24 gives 8 units, 0,6667 box shown as one box
        {"10", 30, 20, 8, 0, "2", "12", "0,33", "6,06", "1,00", "8,00"},
        // turnover only: need 9,24 gives 10
        {"10", 30, 20, 8, 1, "2", "12", "0,33", "6,06", "1,00", "10,00"},
        // need 10,05 keeps 10 units; 10,10 is 11; boxes keep their fraction
        {"201", 20, 1, 0, 1, "0", "4", "10,05", "0,00", "2,50", "10,00"},
        {"202", 20, 1, 0, 1, "0", "4", "10,10", "0,00", "2,75", "11,00"},
        // stock above the need: nothing to buy
        {"10", 30, 20, 8, 0, "50", "12", "0,33", "151,51", "0,00", "0,00"},
        // an average that truncates to 0: no days of stock, no suggestion
        {"1", 300, 20, 8, 0, "5", "12", "0,00", "0,00", "0,00", "0,00"},
        // no units per box counts as one; nothing sold
        {"12", 4, 2, 0, 0, "1", "0", "3,00", "0,33", "5,00", "5,00"},
        {"0", 30, 20, 8, 0, "0", "12", "0,00", "0,00", "0,00", "0,00"},
    };
    for (const Caso &c : casos)
    {
        const Sugestao s = sugere(m(c.vendido), c.dias, c.giro, c.prazo, c.tipo, m(c.estoque), m(c.porCaixa));
        const QString visto = br::formatMoney(s.media) + u' ' + br::formatMoney(s.diasEstoque) + u' ' +
                              br::formatMoney(s.caixas) + u' ' + br::formatMoney(s.unidades);
        EXPECT_EQ(visto, QString::fromLatin1(c.media) + u' ' + QString::fromLatin1(c.diasEstoque) + u' ' +
                             QString::fromLatin1(c.caixas) + u' ' + QString::fromLatin1(c.unidades))
            << c.vendido << " / " << c.dias << " tipo " << c.tipo;
    }
}

TEST(Sugestao, StatisticsWindowIsDDaysEndingYesterday)
{
    const JanelaEstatistica j = janelaEstatistica(30, QDate(2025, 3, 15));
    EXPECT_EQ(j.inicio, QStringLiteral("250213"));
    EXPECT_EQ(j.fim, QStringLiteral("250314"));
    const JanelaEstatistica um = janelaEstatistica(1, QDate(2025, 1, 1));
    EXPECT_EQ(um.inicio + u' ' + um.fim, QStringLiteral("241231 241231"));
}

TEST(Sugestao, PackedLines)
{
    const CabecalhoPedido c{QStringLiteral("11222333000181"), QStringLiteral("250315"), QStringLiteral("250330"),
                            QStringLiteral("10:20:30"), QStringLiteral("3")};
    struct Caso
    {
        LinhaPedido linha;
        const char *esperado;
    };
    const Caso casos[] = {
        // the grid's store text before "-", without leading zeros; fator 0 goes as 1; 1.234,50 as 1234.50
        {{QStringLiteral("03-LOJA TRES"), QStringLiteral("123"), QStringLiteral("0"), QStringLiteral("12,50"),
          QStringLiteral("0,33"), QStringLiteral("2,5"), QStringLiteral("30,000"), QStringLiteral("1.234,50"),
          QStringLiteral("1"), {}},
         "0|11222333000181|3|123|250315|250330| |0| |10:20:30| |1|12.5|0.33|2.5|30.000|1234.50|0|0| |0|0|0|3| |0|0|0"
         "| | | | |0|0|1"},
        // days and average truncated to two decimals without trailing zeros; empty values are 0
        {{QStringLiteral("12"), QStringLiteral("7"), QStringLiteral("12"), QStringLiteral("0,00"),
          QStringLiteral("1.000,129"), QStringLiteral(""), QStringLiteral(""), QStringLiteral("2,5"), QString(), {}},
         "0|11222333000181|12|7|250315|250330| |0| |10:20:30| |12|0|1000.12|0|0|2.5|0|0| |0|0|0|3| |0|0|0"
         "| | | | |0|0|0"},
    };
    for (const Caso &k : casos)
        EXPECT_EQ(linhaInclusao(c, k.linha), QString::fromLatin1(k.esperado));

    LinhaPedido guardada = casos[1].linha;
    guardada.idItens = QStringLiteral("45");
    LinhaPedido nova = casos[1].linha;
    EXPECT_TRUE(linhaAlteracao(c, guardada).endsWith(QStringLiteral("| | | | |0|0|45|A")));
    EXPECT_TRUE(linhaAlteracao(c, nova).endsWith(QStringLiteral("| | | | |0|0|0|I")));
    EXPECT_EQ(linhaAlteracao(c, nova).split(u'|').size(), 36);
}
} // namespace
