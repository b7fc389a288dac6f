/*
 * Runs the product read and write statements on a test database and compares the packed text they
 * answer, and the lists the reader splits it into, with exact values. The first suite loads the
 * product fixture once and shares it, so its tests must not write. The second suite writes picture
 * and web-shop rows, then reads the tables back. The expected values are those of the fixture
 * rows, so a change to the fixture has to be carried into these lists.
 */
#include "ProdutoFixture.h"

#include "catalog/dados/LeituraProduto.h"
#include "catalog/dados/ProdutosSql.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace catalog;

namespace
{
// The whole-product reads only read: one database for the suite.
class LeituraInteira : public testdb::SharedDbTest
{
protected:
    // The base set-up runs first because conn() is used right after it to load the fixture, once
    // for the whole suite.
    static void SetUpTestSuite()
    {
        SharedDbTest::SetUpTestSuite();
        conn().execScript(produtoFixture());
    }
    // Hands the same Leitura to the statement and to the parser. The two shapes differ (one fills
    // lojas, the other loja), so a mismatch would cut the record at the wrong fields.
    static leitura::Produto le(qint64 id, Leitura l)
    {
        return leitura::le(ProdutosSql(conn()).leProduto(id, l), l);
    }
};

TEST_F(LeituraInteira, ProductRecordPositions)
{
    const SaidasProduto s = ProdutosSql(conn()).leProduto(1000, Leitura::VariasLojas);
    ASSERT_TRUE(s.retProduto.endsWith(" * "));
    const QStringList campos = leitura::registroBarra(s.retProduto);
    // 77 bars separate 78 fields, the highest position checked below. A bar left inside a value
    // would raise the count and shift what follows it.
    EXPECT_EQ(s.retProduto.count(u'|'), 77);
    // Positions count from 1. Field 2 is stored as "BISCOITO | RECHEADO * CHOC"; each separator
    // becomes one space, which with its two neighbours gives three.
    const std::pair<int, const char *> posicoes[] = {
        {1, "1000"}, {2, "BISCOITO   RECHEADO   CHOC"}, {3, "0000012"}, {6, "00000120000034000000520"},
        {7, "1"}, {11, ""}, {13, "01.02.03.04"}, {14, "11222333000181"}, {16, "260131"}, {17, "9.9"},
        {18, "12.5"}, {19, "4"}, {23, "030"}, {28, "2.5"}, {33, "FRAGIL"}, {36, "19053100"}, {38, "0"},
        {39, "5"}, {41, "5102"}, {49, "35.5"}, {53, "1"}, {56, "260201"}, {59, "4"}, {60, "BISC RECHEADO"},
        {61, "4"}, {62, "6"}, {64, ""}, {65, "CX"}, {66, "24"}, {67, "0.25"}, {71, "20"}, {73, "0"}, {74, "5"},
        {75, "00:30:00"}, {76, "35"}, {77, ""}, {78, "3"}};
    // value() answers an empty string past the end, so a short record shows up as a mismatch and
    // not as an access out of range.
    for (const auto &[pos, esperado] : posicoes)
        EXPECT_EQ(campos.value(pos - 1), esperado) << "position " << pos;

    // The change log pairs the table's columns with the record by position.
    EXPECT_EQ(ColunasProdutos.size(), NumColunasProdutos);
    // The column order comes from the database itself, so a column added to or moved in produtos
    // fails here until ColunasProdutos follows.
    EXPECT_EQ(scalar("SELECT string_agg(column_name::text, ' ' ORDER BY ordinal_position) FROM "
                     "information_schema.columns WHERE table_name = 'produtos'"),
              ColunasProdutos.join(u' '));
    // The raw row arrives as a list and needs no separators, so the description keeps its bar and
    // asterisk. An unknown id gives an empty list.
    const QStringList registro = ProdutosSql(conn()).registro(1000);
    ASSERT_EQ(registro.size(), NumColunasProdutos);
    EXPECT_EQ(registro[1], "BISCOITO | RECHEADO * CHOC");
    EXPECT_EQ(registro[77], "261201");
    EXPECT_TRUE(ProdutosSql(conn()).registro(999).isEmpty());
}

TEST_F(LeituraInteira, EveryListOfTheMultiStoreRead)
{
    const leitura::Produto p = le(1000, Leitura::VariasLojas);
    EXPECT_EQ(p.descNcm, "BISCOITOS E BOLACHAS");
    EXPECT_EQ(p.fornecedores, (QList<QStringList>{{"44555667000126", "DISTRIBUIDORA   NORTE", "BR-778"},
                                                  {"11222333000181", "FABRICA DOCE LTDA", "FD 12"}}));
    EXPECT_EQ(p.cnpjFab, "11.222.333/0001-81");
    EXPECT_EQ(p.razaoFab, "FABRICA DOCE LTDA");
    EXPECT_EQ(p.descCategoria, "BISCOITOS");
    EXPECT_EQ(p.custoOperacionalTexto, "7.5 %");
    EXPECT_EQ(p.custoOperacional, *Money::fromString("7.5"));
    EXPECT_EQ(p.perfil, (QStringList{"5", "TRIBUTADO 18", "18", "00", "0", "2", "1"}));
    EXPECT_EQ(p.familia, (QList<QStringList>{{"1003", "BISCOITO RECHEADO MORANGO", "OK"}}));
    // base price 12,50: the first barcode 12,5 and wholesale 11,87; six at 10 % off 67,5, no wholesale
    EXPECT_EQ(p.eans, (QList<QStringList>{
                          {"07891234567895", "1", " Multiplica", " Proporcional", "0", "12,5", "       Sim", "12",
                           "5", "11,87", "       Sim"},
                          {"17891234567892", "6", " Multiplica", " Desconto", "10", "67,5", "       Não", "0", "0",
                           "0", "       Não"}}));
    // every store in store order; a composite leaves cost, markup and margin empty
    EXPECT_EQ(p.lojas, (QList<QStringList>{
                           {"1", "LOJA 01", "", "12,5", "", "", "", "01/12/26", "20/11/26", "A", "40"},
                           {"2", "LOJA CENTRO", " DES", "13", "", "", "", " ", "01/11/26", "B", "3,5"},
                           {"3", "LOJA   SUL", " EXC", "12", "", "", "", " ", " ", "C", "0"}}));
    // items priced with store 1; the weight is each line's (item weight x quantity)
    EXPECT_EQ(p.composto, "1000 | 1 | 1001 | 0.6 | 1 | 0 | 0.6 | FARINHA TRIGO | 50 | 4.2 * "
                          "1000 | 2 | 1002 | 0.4 | 1 | 0 | 0.2 | ACUCAR REFINADO | 30 | 3 * ");
    EXPECT_EQ(p.descEcommerce, "BISCOITO CHOC");
    EXPECT_EQ(p.detalheEcommerce, "Crocante   doce");
    EXPECT_EQ(p.deptoEcommerce, "01.002 MERCEARIA");
    EXPECT_EQ(p.quantidade(), "20");
    EXPECT_EQ(p.situacao().texto, "Produto Ativo");
    EXPECT_TRUE(p.kitOuComposto());

    // a plain product shows markup and margin of its store
    const leitura::Produto simples = le(1003, Leitura::VariasLojas);
    // Price 12 over cost 10: the markup is 2/10 = 20 %, the margin 2/12 = 16,6667 %.
    EXPECT_EQ(simples.lojas, (QList<QStringList>{{"1", "LOJA 01", "", "12", "10", "20", "16,6667", " ", " ", "", "7"}}));
    EXPECT_EQ(simples.familia, (QList<QStringList>{{"1000", "BISCOITO   RECHEADO   CHOC", "OK"}}));

    // An unknown product answers empty texts, not an error; joining the four checks them in one
    // go.
    const SaidasProduto nada = ProdutosSql(conn()).leProduto(999, Leitura::VariasLojas);
    EXPECT_EQ(nada.retProduto + nada.retEan + nada.retProdExt + nada.retComposto, "");
}

TEST_F(LeituraInteira, SingleStoreRecordAndItemsOfAnotherStore)
{
    const leitura::Produto p = le(1000, Leitura::UmaLoja);
    EXPECT_TRUE(p.lojas.isEmpty());
    ASSERT_EQ(p.loja.size(), 41);
    const std::pair<int, const char *> posicoes[] = {
        {1, "1"}, {2, "12.5"}, {3, "9"}, {4, "261201"}, {6, "A"}, {7, "40"}, {8, "9.2"}, {9, "9.1"}, {10, "8.8"},
        {11, "1.25"}, {16, "6"}, {17, "2"}, {18, "BISC   CHOC"}, {19, "1.2"}, {36, "RUA 4"}, {41, "1"}};
    for (const auto &[pos, esperado] : posicoes)
        EXPECT_EQ(p.loja.value(pos - 1), esperado) << "position " << pos;
    EXPECT_EQ(p.eans.size(), 2);
    EXPECT_EQ(p.campo(2), "BISCOITO   RECHEADO   CHOC");

    // The second argument is the store. Only the last two figures of each line depend on it: 50
    // and 4.2 at store 1 become 8 and 4.5 at store 2.
    EXPECT_EQ(ProdutosSql(conn()).leComposto(1000, 2),
              "1000 | 1 | 1001 | 0.6 | 1 | 0 | 0.6 | FARINHA TRIGO | 8 | 4.5 * "
              "1000 | 2 | 1002 | 0.4 | 1 | 0 | 0.2 | ACUCAR REFINADO | 1 | 3.1 * ");
    // A store without rows for the items keeps the lines and leaves those two figures blank, so
    // the composition still reads whole.
    EXPECT_EQ(ProdutosSql(conn()).leComposto(1000, 9),
              "1000 | 1 | 1001 | 0.6 | 1 | 0 | 0.6 | FARINHA TRIGO |  |  * "
              "1000 | 2 | 1002 | 0.4 | 1 | 0 | 0.2 | ACUCAR REFINADO |  |  * ");
}

TEST_F(LeituraInteira, SeparatorsInsideValuesNeverShiftAField)
{
    // A bar becomes a space wherever it stands, an asterisk only when spaces or the ends of the
    // text surround it: "2*3" and "A ** B" stay. In "A * * B" both asterisks share the middle
    // space and both must go.
    const std::pair<const char *, const char *> casos[] = {
        {"A|B", "A B"}, {"A | B", "A   B"}, {"A * B", "A   B"}, {"A * * B", "A     B"}, {"x *", "x  "},
        {"* x", "  x"}, {"2*3", "2*3"}, {"A ** B", "A ** B"}, {"*", " "}};
    for (const auto &[valor, limpo] : casos)
        EXPECT_EQ(scalar(QStringLiteral("SELECT campo_tripa('%1')").arg(QString::fromLatin1(valor))), limpo) << valor;
}

// Picture and web-shop rows: one each per product.
class RegistroCompanheiro : public testdb::DbTest
{
};

TEST_F(RegistroCompanheiro, ANewPictureReplacesTheOldAndTheWebShopRowIsKeptSingle)
{
    ProdutosSql dados(conn);
    EXPECT_FALSE(dados.leImagem(1000).has_value());
    // The lengths are given by hand because the second picture holds a zero byte, at which a plain
    // C string would end.
    dados.gravaImagem(1000, QByteArray("\xff\xd8velha", 7));
    dados.gravaImagem(1000, QByteArray("\xff\xd8nova\x00!", 8));
    EXPECT_EQ(scalar("SELECT count(*) FROM imagens WHERE id_prod_fk = 1000"), "1");
    EXPECT_EQ(dados.leImagem(1000), QByteArray("\xff\xd8nova\x00!", 8));

    dados.gravaEcommerce(1000, {"BISCOITO", "", "Linha 1\nLinha 2", "01.0"}, "261201");
    // Marks the row as exported, so the next write can be seen to blank both export fields again.
    exec("UPDATE ecommerce SET dat_exp = '261202', hora_exp = '10:00:00'");
    dados.gravaEcommerce(1000, {"BISCOITO CHOC", "b.jpg", "", "01.002"}, "261203");
    EXPECT_EQ(scalar("SELECT count(*) FROM ecommerce"), "1");
    // concat_ws leaves NULLs out, so the blanks between the semicolons are stored spaces. The
    // empty detail passed above is one of them.
    EXPECT_EQ(scalar("SELECT concat_ws(';', desc_com, desc_img, desc_det, dat_alt_img, id_depsec, dat_alt, "
                     "dat_exp, hora_exp) FROM ecommerce"),
              "BISCOITO CHOC;b.jpg; ;261203;01.002;261203; ; ");
}
} // namespace
