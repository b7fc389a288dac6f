/*
 * Checks how a new product is packed into text and then saved in one go. Grids and lists become
 * strings with "|" between the fields, ProdutoNovo carries them, and gravaProduto writes the rows
 * and then the family marks on other products, returning a Gravacao with the new id or the step
 * and error that stopped it. The PacotesProduto tests look at the strings alone and need no
 * database. The GravaProduto tests save for real, read the tables back with SQL, and compare a
 * summary of them before and after a failure.
 */
#include "../ProdutoFixture.h"

#include "catalog/codigos/CodigosComum.h"
#include "catalog/inclusao/GravaProduto.h"
#include "platform/ui/StringGrid.h"
#include "support/Logado.h"

#include <gtest/gtest.h>

using namespace inclusao;

namespace
{
// A valid new product: every input as a window sends it, three stores, no packs yet.
ProdutoNovo produtoValido()
{
    ProdutoNovo p;
    // The position decides which argument a value becomes, so one inserted or removed shifts all
    // that follow. ArgProduto names the positions for tests that replace a single value. Numbers
    // are written with a decimal point here, as the database expects.
    const QStringList valores = {
        "BISCOITO TIO JOAO 200 GR LIMAO", "0000012", "0000034", "0000005", "200", "00000120000034000000520,00",
        "1", "1", "1", "1", "260301", "260331", "01.02.03.04", "11222333000181", "261214", "", "0", "12.5", "4", "1",
        "-1", "1", "007", "0", "", "0", "0", "0", "0", "1", "0", "15", "FRAGIL", "0", "11", "19053100", " ", "0",
        "5", "SP810001", "5102", "0", "3", "4", "0", "0", "0", "0", "0", "0", "0", "2", "1", "1", "1", "", "", "0",
        "4", "BISC LIMAO", "4", "1", "", " ", "CX", "24", "0.25", "10", "5", "20", "0.2", "3.5", "0", "01:30:00",
        "35"};
    for (int i = 0; i < valores.size(); ++i)
        p.campos[std::size_t(i)] = valores[i];
    // The stores count from 1, so entry 0 is an empty filler and the 3 passed below is the number
    // of stores, not the size of the list. Only the code before the first "-" reaches the package:
    // "02-LOJA CENTRO | x y" gives "02", so the bar in the text does no harm.
    QStringList lojas = {QString(), "01-LOJA UM | x y", "02-LOJA CENTRO | x y", "03-LOJA SUL | x y"};
    p.lojas = pacoteLojas(lojas, 3, "12,50", "ADMINISTRADOR", QDate(2026, 12, 14), QTime(10, 20, 30));
    p.ibscbs = "0";
    return p;
}

class GravaProduto : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as exec needs the connection it prepares.
        Logado::SetUp();
        exec(produtoFixture());
        // the fixture gives its rows their keys
        exec("SELECT setval(pg_get_serial_sequence('produtos', 'id_produto'), 2000), "
             "setval(pg_get_serial_sequence('fornec_codigos', 'id_chave'), 2), "
             "setval(pg_get_serial_sequence('composto', 'id_composto'), 2)");
    }
    // Sums up the state in one string: the number of rows in seven tables and the family marks in
    // product order. The marks are needed because changing one adds no row, and counts alone would
    // miss it.
    QString contagens()
    {
        return scalar("SELECT concat_ws(' ', (SELECT count(*) FROM produtos), (SELECT count(*) FROM ean), "
                      "(SELECT count(*) FROM fornec_codigos), (SELECT count(*) FROM composto), "
                      "(SELECT count(*) FROM prodext), (SELECT count(*) FROM ecommerce), (SELECT count(*) FROM imagens), "
                      "(SELECT string_agg(grupo_familia, '' ORDER BY id_produto) FROM produtos))");
    }
};

// Fills the row from column 0 on and leaves any cells beyond the list as they were.
void preencheEan(StringGrid &g, int linha, const QStringList &celulas)
{
    for (int c = 0; c < celulas.size(); ++c)
        g.setCells(c, linha, celulas[c]);
}

TEST(PacotesProduto, BarcodesSkipEmptyRowsAndBarsStandOnlyBetweenPackedRows)
{
    StringGrid g;
    codigos::montaGradeEan(g);
    // Rows 1 and 3 stay empty, so the package must close the gap without leaving a bar for them.
    // Eleven cells become nine fields: the price type goes last, after the web shop flag, and
    // columns 5 and 9 are not sent. A decimal comma becomes a point, as in 1,5 to 1.5.
    preencheEan(g, 2, {"07890000000017", "6", codigos::Multiplica, codigos::Desconto, "", "10,00", codigos::Nao,
                       "", "", "", codigos::Sim});
    // " Outro" is neither of the two named price types and is sent as 1, as Desconto is in the
    // other row.
    preencheEan(g, 4, {"07890000000024", "1,5", codigos::Divide, " Outro", "2,5", "", codigos::Sim, "12", "3,5",
                       "", codigos::Nao});
    EXPECT_EQ(pacoteEans(g), "07890000000017|6|0|0|0|0|0|1|1|07890000000024|1.5|1|2.5|1|12|3.5|0|1");
    // the empty numeric cells packed were written back as "0"
    EXPECT_EQ(g.Rows(2), QStringList({"07890000000017", "6", codigos::Multiplica, codigos::Desconto, "0", "10,00",
                                      codigos::Nao, "0", "0", "", codigos::Sim}));
    StringGrid vazio;
    codigos::montaGradeEan(vazio);
    EXPECT_EQ(pacoteEans(vazio), "");
}

TEST(PacotesProduto, SupplierCodesItemsStoresAndWebShop)
{
    StringGrid f;
    codigos::montaGradeFornec(f);
    // The mask of the CNPJ is stripped, and the bar inside the code becomes a blank, since it
    // would otherwise be read as the start of another field. The outer blanks go too, and the name
    // is not sent.
    f.setRows(2, {"44.555.667/0001-26", "DISTRIBUIDORA", " BR|778 "});
    EXPECT_EQ(pacoteFornec(f), "44555667000126|BR 778");

    StringGrid k;
    k.setColCount(8);
    k.setRowCount(4);
    // Each item gives five fields. "1.000,5" loses its thousands point and becomes 1000.5, and of
    // "1 Nível" and "0 Matéria" the leading digit is sent. The empty sale value of the second item
    // stays an empty field, hence the bar at the end; dropping it would leave nine fields instead
    // of ten.
    k.setRows(1, {"1001", "FARINHA TRIGO", "1.000,5", "1 Nível", "0 Matéria", "0,6", "KG", "1"});
    k.setRows(3, {"1002", "ACUCAR", "0,4", "2", "1", "", "", ""});
    EXPECT_EQ(pacoteComposto(k), "1001|1000.5|1|0|0.6|1002|0.4|2|1|");

    const QString lojas = produtoValido().lojas;
    // Three stores of 62 fields each, 3 x 62 = 186, run on without a mark between stores. Field 63
    // is therefore the second field of the second store, its code.
    EXPECT_EQ(lojas.split(u'|').size(), 186);
    EXPECT_EQ(lojas.split(u'|').mid(0, 19).join(u'|'),
              "0|01|0|0|0|12.50|0|0|0|0| |261214| |261214|0|ADMINISTRADOR|1|10:20:30| ");  // active in the store
    // 62 skips the first store and 46 + 16 = 62 reaches the end of the second one, so this slice
    // is the tail of a store's record.
    EXPECT_EQ(lojas.split(u'|').mid(62 + 46, 16).join(u'|'), "45|5|0|0| | |1|1|1| | | | | |001|0");
    EXPECT_EQ(lojas.split(u'|')[63], "02");

    // Missing texts travel as a single blank, which keeps the field count at eight, and "01.0" is
    // blanked as well. The line breaks of the detail text are kept. The one date given fills both
    // date fields, as yyMMdd.
    EXPECT_EQ(pacoteEcommerce("", "01.0", "", "", QDate(2026, 12, 14)), "0|0| | | | |261214|261214");
    EXPECT_EQ(pacoteEcommerce("BISC", "01.002", "b.jpg", "Linha 1\nLinha 2\n", QDate(2026, 12, 14)),
              "0|0|BISC|01.002|b.jpg|Linha 1\nLinha 2\n|261214|261214");
}

TEST(PacotesProduto, IdOfTheAnswer)
{
    // Zero means that no id was found. The number must be whole, so "12a" gives 0 and not 12,
    // while a text after a second " - " is ignored.
    EXPECT_EQ(idDoRetorno("Ok - 1234"), 1234);
    EXPECT_EQ(idDoRetorno("Ok - 1234 - gravado"), 1234);
    EXPECT_EQ(idDoRetorno("Ok - "), 0);
    EXPECT_EQ(idDoRetorno("Erro - 1234"), 0);
    EXPECT_EQ(idDoRetorno("Ok - 12a"), 0);
}

TEST_F(GravaProduto, EveryRowOfANewProductIsWrittenAndReadBack)
{
    // The save is followed table by table. The stores' rows get a key made of the product in ten
    // digits and the store in two: product 2001 in store 1 is 000000200101.
    ProdutoNovo p = produtoValido();
    StringGrid g;
    codigos::montaGradeEan(g);
    preencheEan(g, 1, {"07890000000017", "1", codigos::Multiplica, codigos::Proporc, "0", "", codigos::Sim, "12",
                       "5", "", codigos::Sim});
    preencheEan(g, 3, {"17890000000014", "6", codigos::Multiplica, codigos::Desconto, "10", "", codigos::Nao, "0",
                       "0", "", codigos::Nao});
    p.eans = pacoteEans(g);
    p.fornecCodigos = "44555667000126|BR-900";
    p.composto = "1001|0.6|1|0|0.3|1002|0.4|1|0|0.2";
    p.ecommerce = pacoteEcommerce("BISCOITO LIMAO", "01.002", "limao.jpg", "Crocante\n", QDate(2026, 12, 14));
    // The length is given because the data holds a zero byte, at which a plain C string would end:
    // 4 + 8 + 2 = 14 bytes.
    const QByteArray jpeg("\xff\xd8\xff\xe0 figura \x00\x01", 14);

    // The last argument pairs other products with the family mark each is to get; the read of
    // products 1000 and 1003 further down checks that true became 1 and false became 0.
    const Gravacao g1 = gravaProduto(dm.FDConnection1, p, jpeg, true, {{1003, true}, {1000, false}});
    ASSERT_TRUE(g1.ok()) << g1.erro.toStdString();
    EXPECT_EQ(g1.id, 2001);

    // concat_ws leaves out NULL arguments together with their separator. Two bars in a row in the
    // expected text thus prove an empty string, and a column that turned NULL would make the text
    // shorter and fail the test. It is also why the stores' query asks for "localizacao IS NULL"
    // instead of the value.
    EXPECT_EQ(scalar("SELECT concat_ws('|', descricao, id_nomeproduto, id_marca, id_unidade, qtd_unidade, familia, "
                     "grupo_familia, sazo_ini, sazo_fim, ini_fidel, fim_fidelizado, venda_padrao, tipo_produto, "
                     "confirma_preco, validade_dias, classificacao, cest, perfil_fiscal, benef_fiscal, mod_bcst, "
                     "nivel, gondola, cst_piscofins, cst_ipi, nat_rec, cst_30_90, unidade, qtdcaixa, peso_liq, "
                     "perda_ganho, tipo_perda, tempo_prod, markup, id_cbsibs, ativo) FROM produtos WHERE id_produto = 2001"),
              "BISCOITO TIO JOAO 200 GR LIMAO|0000012|0000034|0000005|200.0000|00000120000034000000520,00|1|260301|"
              "260331|261214||12.5000|4|-1|007|11| |5|SP810001|4|4|BISC LIMAO|4|1|| |CX|24.0000|0.2000|3.5000|0|"
              "01:30:00|35.0000|0|0");
    // Proporc is stored as price type 0 and Desconto as 1. The rows are sorted by barcode so that
    // the result does not depend on how the database returns them.
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', ean, id_prod, qtd_emb, multi_div, per_desc, tam_atac, qtd_atac, "
                     "desc_atac, ecommerce, tip_preco), ';' ORDER BY ean) FROM ean WHERE id_prod = 2001"),
              "07890000000017|2001|1.0000|0|0.0000|1|12.0000|5.0000|1|0;"
              "17890000000014|2001|6.0000|0|10.0000|0|0.0000|0.0000|0|1");
    EXPECT_EQ(scalar("SELECT string_agg(cnpj || '|' || cod_fornec, ';') FROM fornec_codigos WHERE id_prod = 2001"),
              "44555667000126|BR-900");
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', id_proditem, qtde, nivel, tipo, venda), ';' ORDER BY id_proditem) "
                     "FROM composto WHERE id_prodbase = 2001"),
              "1001|0.6000|1|0|0.3000;1002|0.4000|1|0|0.2000");
    // a new product is active in every store
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', id_prodext, ativo, id_loja, venda, dat_cad, usu_alt, alt_hora, "
                     "localizacao IS NULL, temp_max, serieu), ';' ORDER BY id_loja) FROM prodext WHERE id_prod = 2001"),
              "000000200101|0|1|12.5000|261214|ADMINISTRADOR|10:20:30|t|45.0000|001;"
              "000000200102|0|2|12.5000|261214|ADMINISTRADOR|10:20:30|t|45.0000|001;"
              "000000200103|0|3|12.5000|261214|ADMINISTRADOR|10:20:30|t|45.0000|001");
    // The detail text was sent as "Crocante" with a line break at its end and is read back without
    // it.
    EXPECT_EQ(scalar("SELECT concat_ws('|', desc_com, id_depsec, desc_img, desc_det, dat_alt_img, dat_alt) "
                     "FROM ecommerce WHERE id_prod_fk = 2001"),
              "BISCOITO LIMAO|01.002|limao.jpg|Crocante|261214|261214");
    // Compared in hex, because the picture's bytes, a zero among them, are no valid text.
    EXPECT_EQ(scalar("SELECT encode(imagem, 'hex') FROM imagens WHERE id_prod_fk = 2001"), QString(jpeg.toHex()));
    EXPECT_EQ(scalar("SELECT string_agg(id_produto || '=' || grupo_familia, ' ' ORDER BY id_produto) "
                     "FROM produtos WHERE id_produto IN (1000, 1003)"),
              "1000=0 1003=1");

    // the similar-product read gives it back whole, and finds its family by every spelling of the quantity
    const QString registro = scalar("SELECT retproduto FROM sel_produtos_006('', 2001)");
    // Every record of this read ends in " * ", so counting that mark counts the products returned,
    // which the family query below relies on.
    EXPECT_TRUE(registro.endsWith(" * "));
    EXPECT_EQ(registro.split(u'|').size(), 65);
    EXPECT_EQ(registro.split(u'|')[57], "00000120000034000000520,00");
    EXPECT_EQ(scalar("SELECT retprodext || retforcli FROM sel_produtos_006('', 2001)"), "12.5 * FABRICA DOCE LTDA * ");
    // The key asked for ends in 20,0 while 20,00 is stored; the three marks include the product
    // just saved.
    EXPECT_EQ(scalar("SELECT regexp_count(retproduto, ' \\* ') FROM sel_produtos_006('00000120000034000000520,0', 0)"),
              "3");

    // a second save is a second product (its codes must be new ones)
    p.eans.clear();
    // Besides the barcodes, the supplier's code has to go, as a pair of supplier and code may be
    // registered just once. The composition can stay: the same items may serve several products.
    p.fornecCodigos.clear();
    p.ecommerce.clear();
    const Gravacao g2 = gravaProduto(dm.FDConnection1, p, {}, false, {});
    ASSERT_TRUE(g2.ok()) << g2.erro.toStdString();
    EXPECT_EQ(g2.id, 2002);
    EXPECT_EQ(scalar("SELECT count(*) FROM prodext WHERE id_prod = 2002"), "3");
}

TEST_F(GravaProduto, AFailureAtAnyStepWritesNothing)
{
    const QString antes = contagens();
    ProdutoNovo p = produtoValido();
    // The first barcode is new and the second already taken, so the failure comes after part of
    // the work is valid. The unchanged summary shows that nothing of that part stayed.
    p.eans = "07890000000017|1|0|0|0|0|0|1|0|07891234567895|1|0|0|0|0|0|1|0";
    Gravacao g = gravaProduto(dm.FDConnection1, p, QByteArray("img"), true, {{1003, false}});
    EXPECT_EQ(g.etapa, Gravacao::Chamada);
    EXPECT_EQ(g.erro, "Código de barras 07891234567895 já cadastrado");
    EXPECT_EQ(g.id, 0);
    EXPECT_EQ(contagens(), antes);

    p = produtoValido();
    // Items are read five fields at a time, so 4 fields cannot be split into items, and the whole
    // save is refused rather than the last item cut short.
    p.composto = "1001|0.5|1|0";
    g = gravaProduto(dm.FDConnection1, p, {}, false, {});
    EXPECT_EQ(g.erro, "Texto dos itens do composto: 4 campos, que não é múltiplo de 5");

    // the family marks run after the call: a refused one takes the product back too
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$; "
         "CREATE TRIGGER recusa BEFORE UPDATE ON produtos FOR EACH ROW EXECUTE FUNCTION recusa();");
    g = gravaProduto(dm.FDConnection1, produtoValido(), QByteArray("img"), true, {{1003, false}});
    // etapa tells the two failures apart: Chamada for the call that writes the product, Familia
    // for the marks after it. The error is the bare text raised by the database.
    EXPECT_EQ(g.etapa, Gravacao::Familia);
    EXPECT_EQ(g.erro, "recusado");
    EXPECT_EQ(contagens(), antes);
}

// A manufacturer and a supplier registered by CPF, given zero-padded to 14 or masked, are kept under the
// registry's key, as every other table keeps a partner; a product without manufacturer keeps none.
TEST_F(GravaProduto, ACpfPartnerIsKeptUnderTheRegistrysKey)
{
    // The registry holds the CPF as its 11 digits. The two forms used below, three zeros before it
    // and the mask with points and dash, must both lead to this key.
    exec("INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('52998224725', 'PRODUTOR RURAL')");
    ProdutoNovo p = produtoValido();
    p[ArgProduto::cnpjfabp] = "00052998224725";
    p.fornecCodigos = "529.982.247-25|ROCA-1";
    const Gravacao g = gravaProduto(dm.FDConnection1, p, {}, false, {});
    ASSERT_TRUE(g.ok()) << g.erro.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT cnpj_fab FROM produtos WHERE id_produto = %1").arg(g.id)), "52998224725");
    EXPECT_EQ(scalar("SELECT cnpj || '|' || cod_fornec FROM fornec_codigos WHERE cod_fornec = 'ROCA-1'"),
              "52998224725|ROCA-1");
    // the same code of that supplier in another form is the same pair
    p = produtoValido();
    p.fornecCodigos = "00052998224725|ROCA-1";
    // The pair is compared by the registry's key, but the message repeats the number as it was
    // given, zeros included.
    EXPECT_EQ(gravaProduto(dm.FDConnection1, p, {}, false, {}).erro,
              "Código ROCA-1 do fornecedor 00052998224725 já cadastrado");
    p = produtoValido();
    p[ArgProduto::cnpjfabp] = "";
    const Gravacao semFabricante = gravaProduto(dm.FDConnection1, p, {}, false, {});
    ASSERT_TRUE(semFabricante.ok()) << semFabricante.erro.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT cnpj_fab FROM produtos WHERE id_produto = %1").arg(semFabricante.id)), "");
}
} // namespace
