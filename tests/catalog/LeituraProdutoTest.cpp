#include "catalog/dados/LeituraProduto.h"
#include "catalog/dados/ProdutosSql.h"

#include <gtest/gtest.h>

using namespace catalog::leitura;

namespace
{
Money m(const char *t)
{
    return *Money::fromString(QString::fromLatin1(t));
}

TEST(LeituraProduto, QuantityTextStatusAndConversionsThatNeverStop)
{
    const std::pair<const char *, const char *> quantidades[] = {
        {"1.00", "1"}, {"0.5", "0,5"}, {"1.000", "1,000"}, {"5", "5"}, {"1000", "1000"}, {"", "0"}, {"2.50", "2,50"}};
    for (const auto &[campo, texto] : quantidades)
        EXPECT_EQ(quantidadeTexto(campo), texto) << campo;

    const std::tuple<const char *, const char *, QColor> situacoes[] = {
        {"", "Produto Ativo", QColor(0x00, 0x8E, 0xD2)},
        {"0", "Produto Ativo", QColor(0x00, 0x8E, 0xD2)},
        {"1", "Produto Desativado", QColor(0xB8, 0x76, 0x1D)},
        {"2", "Produto EXCLUÍDO", QColor(0xD5, 0x00, 0x00)}};
    for (const auto &[campo, texto, cor] : situacoes)
    {
        EXPECT_EQ(situacaoProduto(campo).texto, QString::fromUtf8(texto)) << campo;
        EXPECT_EQ(situacaoProduto(campo).cor, cor) << campo;
    }
    EXPECT_EQ(situacaoLoja("1"), " DES");
    EXPECT_EQ(situacaoLoja("2"), " EXC");
    EXPECT_EQ(situacaoLoja("0"), "");

    EXPECT_EQ(indice("3"), 3);
    EXPECT_EQ(indice("x"), 0);
    EXPECT_EQ(indice("99999999999"), -1);
    EXPECT_EQ(hora("00:30:00"), QTime(0, 30));
    EXPECT_EQ(hora("meia hora"), QTime(0, 0));
    EXPECT_EQ(valor("12345678901234567890"), Money());
    EXPECT_EQ(data("260131"), "31/01/26");
    EXPECT_EQ(data("260"), "");
    EXPECT_EQ(dataLonga("260131"), "31/01/2026");
    EXPECT_EQ(estoqueCompra(m("36"), Money()), Money());
    EXPECT_EQ(curto(estoqueCompra(m("36"), m("24"))), "1,5");
}

TEST(LeituraProduto, PackageAndWholesalePricesMarkupAndMargin)
{
    struct Caso
    {
        const char *base, *percentual, *quantidade, *qtdAtacado;
        const char *embalagem, *atacado;
    };
    const Caso casos[] = {
        {"10", "0", "6", "0", "60", "0"},
        {"10", "10", "6", "0", "54", "0"},
        {"10", "5", "1", "12", "9,5", "9,5"},
        {"12.5", "5", "1", "12", "11,87", "11,87"}, // 11.875 cut to cents
    };
    for (const Caso &c : casos)
    {
        EXPECT_EQ(curto(precoEmbalagem(m(c.base), m(c.percentual), m(c.quantidade))), c.embalagem) << c.base;
        EXPECT_EQ(curto(precoAtacado(m(c.base), m(c.percentual), m(c.quantidade), m(c.qtdAtacado))), c.atacado);
    }
    EXPECT_EQ(curto(markup(m("12"), m("10"))), "20");
    EXPECT_EQ(curto(margem(m("12"), m("10"))), "16,6667");
    EXPECT_EQ(curto(markup(m("12"), Money())), "0");
    EXPECT_EQ(curto(margem(Money(), m("10"))), "0");
}

TEST(LeituraProduto, DamagedPackedTextsComeToAnEnd)
{
    EXPECT_EQ(linhasEspacadas("a | b * c | d * ", 2), (QList<QStringList>{{"a", "b"}, {"c", "d"}}));
    // separators missing: empty fields, three characters dropped each time
    EXPECT_EQ(linhasEspacadas("abcdefgh", 2), (QList<QStringList>{{"", ""}, {"", ""}}));
    EXPECT_EQ(linhasEspacadas("   ", 3), QList<QStringList>());
    EXPECT_EQ(registroBarra("1|2|3").value(0), "");
    EXPECT_EQ(registroBarra(" 1 |2|3 * 9|9").mid(0, 4), (QStringList{"1", "2", "3", ""}));
    EXPECT_EQ(linhasLojas("1|2| * 3|4| * "), (QStringList{"|1|2|", "|3|4|"}));
    EXPECT_EQ(linhasLojas("1|2|"), QStringList{"|1|2|"});

    catalog::SaidasProduto lixo;
    QStringList campos(18, QStringLiteral("x"));
    campos << QStringLiteral("99999999999999999999"); // the product type beyond any index
    lixo.retProduto = campos.join(u'|') + QStringLiteral(" * ");
    lixo.retEan = "|||| * ";
    lixo.retProdExt = "abc * def";
    const Produto p = le(lixo, catalog::Leitura::VariasLojas);
    EXPECT_EQ(p.tipoProduto(), -1);
    EXPECT_EQ(p.eans.size(), 1);
    EXPECT_EQ(p.lojas.size(), 2);
    EXPECT_EQ(p.lojas[0][0], "0");
}
} // namespace
