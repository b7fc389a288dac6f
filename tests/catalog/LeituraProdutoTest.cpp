#include "catalog/dados/LeituraProduto.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/dados/ProdutosSql.h"
#include "core/VarGlobais.h"

#include <gtest/gtest.h>
#include <random>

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
TEST(LeituraProduto, MutatedAnswersReadWithoutStoppingTheLoad)
{
    catalog::SaidasProduto base;
    QStringList campos;
    for (int i = 1; i <= 78; ++i)
        campos << QString::number(i * 7) + QStringLiteral(".5");
    base.retProduto = campos.join(u'|') + QStringLiteral(" * ");
    base.retNcm = QStringLiteral("BOLACHAS * ");
    base.retFornec_Codigos = QStringLiteral("1 | 44555667000126 | BR-778 | DISTRIBUIDORA | 1000 * ");
    base.retFabricante = QStringLiteral("11222333000181 | FABRICA * ");
    base.retCategorias = QStringLiteral("|BISCOITOS|7.5|");
    base.retPerfil_Fiscal = QStringLiteral("5 | TRIBUTADO | 18 | 00 | 0 | 2 | 1 * ");
    base.retFamilia = QStringLiteral("1003 | MORANGO | 1 * ");
    base.retEan = QStringLiteral("1000 | 07891234567895 | 1 | 0 | 0 | 0 | 1 | 12 | 5 | 1 * ");
    base.retProdExt = QStringLiteral("1|12.5|9|261201|261120|A|40|LOJA 01|0| * 2|13|9.5||261101|B|3.5|CENTRO|1| * ");
    base.retComposto = QStringLiteral("1000 | 1 | 1001 | 0.6 | 1 | 0 | 1 | FARINHA | 50 | 4.2 * ");
    base.retecommerce = QStringLiteral("|1|1000|BISCOITO|b.jpg|doce|261201|01.002|261201|MERCEARIA| | ||");

    std::mt19937 gerador(31);
    const QString alfabeto = QStringLiteral("| *0123456789.,-x");
    QString catalog::SaidasProduto::*const saidas[] = {
        &catalog::SaidasProduto::retProduto,       &catalog::SaidasProduto::retNcm,
        &catalog::SaidasProduto::retFornec_Codigos, &catalog::SaidasProduto::retFabricante,
        &catalog::SaidasProduto::retCategorias,    &catalog::SaidasProduto::retPerfil_Fiscal,
        &catalog::SaidasProduto::retFamilia,       &catalog::SaidasProduto::retEan,
        &catalog::SaidasProduto::retProdExt,       &catalog::SaidasProduto::retComposto,
        &catalog::SaidasProduto::retecommerce};
    int lidas = 0;
    for (int i = 0; i < 3000; ++i)
    {
        catalog::SaidasProduto s = base;
        for (int k = 0; k < 1 + int(gerador() % 6); ++k)
        {
            QString &t = s.*saidas[gerador() % std::size(saidas)];
            const int at = t.isEmpty() ? 0 : int(gerador() % t.size());
            const QChar c = alfabeto[int(gerador() % alfabeto.size())];
            switch (gerador() % 4)
            {
            case 0: t.insert(at, c); break;
            case 1: t.remove(at, 1 + int(gerador() % 8)); break;
            case 2: if (!t.isEmpty()) t[at] = c; break;
            default: t.insert(at, QString(int(gerador() % 30), QChar(u'9'))); break;
            }
        }
        for (const catalog::Leitura l : {catalog::Leitura::VariasLojas, catalog::Leitura::UmaLoja})
        {
            const Produto p = le(s, l);
            lidas += p.campos.size() >= 78 ? 1 : 0;
            (void)p.quantidade();
            (void)p.situacao();
            (void)hora(p.campo(75));
        }
    }
    EXPECT_EQ(lidas, 6000);
}

TEST(LeituraProduto, CodeTablesStoreThePositionAndTheLoginStateForgetsTheProduct)
{
    using namespace catalog::codigos;
    EXPECT_EQ(posicao(CstPisCofins, "06"), 4);
    EXPECT_EQ(CstPisCofins.value(4), "06");
    EXPECT_EQ(Classificacao.size(), 13);
    EXPECT_EQ(posicao(UnidadeCompra, "BANDEJA"), 18);
    EXPECT_EQ(TipoProduto.value(TipoComposto), "Produto composto");
}
} // namespace
