/*
 * Checks the price rules first on plain values and then the complete write on a database. The
 * plain tests cover percentages, number texts, key by key typing, the choice of a default price
 * and the failure texts, with no fixture. The GravaPrecos tests send one batch of three lines
 * through gravaPrecos and read the tables back, once for a good save and once for a save that
 * breaks at the second step.
 */
#include "core/VarGlobais.h"
#include "pricing/dados/Precos.h"
#include "Precificacao.h"

#include <gtest/gtest.h>

using namespace precos;

namespace
{
// The text takes a decimal point and must be a valid number, since the result is dereferenced
// without a check.
Money m(const char *t)
{
    return *Money::fromString(QString::fromLatin1(t));
}

// Markup divides the gain by the cost and margin divides it by the price: 10 over 7.5 gives 33,33
// % and 25 %. The last cut drops digits: 3.55 / 13.55 is 26.199 %, shown as 26,19 and not 26,20. A
// zero price or cost gives 0 % and no division by zero, and trailing zeros are not shown.
TEST(Precos, MarkupAndMarginRoundThenTruncate)
{
    const struct
    {
        const char *venda, *custo, *markup, *margem;
    } casos[] = {
        {"10", "7.5", "33,33 %", "25 %"},
        {"10", "8", "25 %", "20 %"},
        {"10", "0", "0 %", "0 %"},
        {"0", "8", "0 %", "0 %"},
        {"9.1871", "10", "-8,12 %", "-8,84 %"},  // markup -8,129: cut toward zero
        {"13.55", "10", "35,5 %", "26,19 %"},
    };
    for (const auto &c : casos)
    {
        EXPECT_EQ(percentual(markup(m(c.venda), m(c.custo))), QString::fromUtf8(c.markup)) << c.venda << " " << c.custo;
        EXPECT_EQ(percentual(margem(m(c.venda), m(c.custo))), QString::fromUtf8(c.margem)) << c.venda << " " << c.custo;
    }
    // Ten percent on top of the cost: 8 + 0.8.
    EXPECT_EQ(custoOperacional(m("8"), m("10")), m("8.8"));
    // With a comma in the text the point separates thousands; without one, as in the next line,
    // the point is the decimal mark. An empty text counts as zero.
    EXPECT_EQ(numero(QStringLiteral("1.234,56")), m("1234.56"));
    EXPECT_EQ(numero(QStringLiteral("10.5000")), m("10.5"));
    EXPECT_EQ(numero(QString()), Money());
    EXPECT_EQ(venda(m("1234.56")), "1.234,56");
    EXPECT_EQ(venda(m("0.99")), "0,99");
}

TEST(Precos, TypingAPrice)
{
    // text before, key, first-digit flag -> accepted, text after
    const struct
    {
        const char *antes;
        char tecla;
        bool novo;
        bool aceita;
        const char *depois;
    } casos[] = {
        {"10,00", '7', true, true, "7"},     // the first digit starts a new price
        {"12", '.', false, true, "12,"},     // a point becomes a comma
        {"12,5", ',', false, false, "12,5"}, // a second comma
        {"12,50", '1', false, false, "12,50"},
        {"12,50", '\b', false, true, "12,5"},
        {"12", 'a', false, false, "12"},
        {"12", '-', false, false, "12"},
    };
    for (const auto &c : casos)
    {
        QString t = QString::fromLatin1(c.antes);
        bool novo = c.novo;
        EXPECT_EQ(digita(t, QChar::fromLatin1(c.tecla), novo), c.aceita) << c.antes << " " << c.tecla;
        EXPECT_EQ(t, QString::fromLatin1(c.depois)) << c.antes << " " << c.tecla;
        // An accepted digit has to clear the flag, otherwise the next digit would start the price
        // over and 12 could not be typed.
        EXPECT_FALSE(novo && c.aceita && QChar::fromLatin1(c.tecla).isDigit());
    }
    // 12.5 typed from a new row: 12,5
    QString t = QStringLiteral("9,99");
    // The flag carries over from key to key: the 1 replaces 9,99, and the rest is added to it as
    // 12, then 12 with a comma, then 12,5.
    bool novo = true;
    for (char k : {'1', '2', '.', '5'})
        digita(t, QChar::fromLatin1(k), novo);
    EXPECT_EQ(t, "12,5");
}

TEST(Precos, DistinctProductsTakeThePriceThatSortsFirst)
{
    // The lower price comes first in the list, so the result depends on the sort and not on the
    // order of the lines.
    const QList<LinhaGravacao> linhas = {linhaGravacao(100, "1", m("12"), m("9.5"), m("8")),
                                         linhaGravacao(100, "2", m("12"), m("10"), m("8")),
                                         linhaGravacao(7, "1", m("1"), m("2"), m("1"))};
    // The store given as 1 is padded to 01, and the key is the product in ten digits followed by
    // those two.
    EXPECT_EQ(linhas[0].chave, "000000010001");
    EXPECT_EQ(linhas[0].loja, "01");
    // The order is that of text, not of amount: 10 wins over 9.5 because the character 1 comes
    // before 9, yet between 12 and 12.5 it is 12 that wins.
    const QList<PadraoProduto> p = padroesDistintos(linhas);
    ASSERT_EQ(p.size(), 2);
    EXPECT_EQ(p[0].produto, 100);  // "|100|10.0000|" sorts before "|100|9.5000|" and "|7|..."
    EXPECT_EQ(p[0].venda, m("10"));
    EXPECT_EQ(p[1].produto, 7);
}

TEST(Precos, ErrorTextsAndTags)
{
    // Steps count from 1: store prices, price log, default prices, online shop. The texts are
    // compared whole because their prefixes and window names do not follow one pattern, so none
    // can be derived from another.
    EXPECT_EQ(textoFalha(2), "02-Erro de Conexão c/Banco, Tente gravar novamente por Favor");
    EXPECT_EQ(tituloFalha(2), "Erro Gravando Tabela 2, cheque Rede/Internet");
    EXPECT_EQ(textoFalha(3), "01 Erro de Conexão c/Banco, Tente gravar novamente por Favor");
    EXPECT_EQ(tituloFalha(1), "Erro Gravando Tabela, cheque Rede/Internet");
    EXPECT_EQ(tagFalha(Editor::Todas, 2), "Insert Tabela Alterados, AltPrecosTodas");
    EXPECT_EQ(tagFalha(Editor::Iguais, 1), "UpDate Preços Produtos Loja, AltPrecosIguais");
    EXPECT_EQ(tagFalha(Editor::Loja, 3), "UpDate Produtos, AltPrecosLojas");
    EXPECT_EQ(tagFalha(Editor::Produto, 4), "UpDate Preços eCommerce Produtos Loja, AltPrecosIguais");
}

class GravaPrecos : public testsupport::Precificacao
{
protected:
    // Product 100 stands in two lines with different prices, and the third line gives its store
    // unpadded. The online-shop list gets one entry for each line, so it holds product 100 twice.
    Gravacao tresLinhas()
    {
        Gravacao g;
        g.linhas = {linhaGravacao(100, "01", m("10"), m("12"), m("8")), linhaGravacao(100, "02", m("10"), m("12.5"), m("8")),
                    linhaGravacao(101, "1", m("5"), m("6"), m("3.5"))};
        g.padroes = padroesDistintos(g.linhas);
        for (const auto &l : g.linhas)
            g.ecommerce << l.produto;
        return g;
    }
};

TEST_F(GravaPrecos, StoreEntryLookup)
{
    EntradaLoja e;
    ASSERT_TRUE(buscaLoja(sessao().lojasRede, QStringLiteral("3"), e));
    EXPECT_EQ(e.nome, "SUL");
    EXPECT_EQ(e.codigo, "03");
    EXPECT_EQ(e.uf, "RJ");
    EXPECT_EQ(e.regime, "2");
    EXPECT_FALSE(buscaLoja(sessao().lojasRede, QStringLiteral("9"), e));
    // A store that is not found leaves the output argument untouched, so callers must go by the
    // returned flag.
    EXPECT_EQ(e.nome, "SUL");  // the previous results stay
}

TEST_F(GravaPrecos, SavesEveryTableInOneBatchEach)
{
    const ResultadoGravacao r = gravaPrecos(dm.FDConnection1, Editor::Produto, tresLinhas(), sessao().idUsuario,
                                            QDate(2026, 12, 14), QTime(9, 5, 7));
    // The counts are per step, with index 0 for step 1. Default prices count 2, one for each
    // product, while the online shop counts 3 because product 100 is listed twice, although just
    // two rows end up stamped.
    EXPECT_EQ(r.lotes[0], 3);
    EXPECT_EQ(r.lotes[1], 3);
    EXPECT_EQ(r.lotes[2], 2);
    EXPECT_EQ(r.lotes[3], 3);
    // The brackets make the single blank in dat_exc visible.
    EXPECT_EQ(scalar("SELECT string_agg(id_prodext || ' ' || venda || ' ' || dat_preco || ' [' || dat_exc || ']', '; ' "
                     "ORDER BY id_prodext) FROM prodext WHERE dat_preco = '261214'"),
              "000000010001 12.0000 261214 [ ]; 000000010002 12.5000 261214 [ ]; 000000010101 6.0000 261214 [ ]");
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_prod, id_loja, id_usuario, datpreco, hora, preco_ant, "
                     "preco_atu, cust_impo), '; ' ORDER BY id_prod, id_loja) FROM alt_precos"),
              "100 1 7 261214 09:05:07 10.0000 12.0000 8.0000; 100 2 7 261214 09:05:07 10.0000 12.5000 8.0000; "
              "101 1 7 261214 09:05:07 5.0000 6.0000 3.5000");
    // Product 100 takes 12 and not 12.5, by the text order, and product 102 keeps its price
    // because no line names it.
    EXPECT_EQ(scalar("SELECT string_agg(id_produto || ' ' || venda_padrao, '; ' ORDER BY id_produto) FROM produtos"),
              "100 12.0000; 101 6.0000; 102 4.0000");
    EXPECT_EQ(scalar("SELECT string_agg(id_prod_fk || ' ' || dat_preco, '; ' ORDER BY id_prod_fk) FROM ecommerce"),
              "100 261214; 101 261214");
}

TEST_F(GravaPrecos, AFailureInTheLogStepKeepsNothing)
{
    // The constraint refuses user 99, the one passed below, so the store prices go through and the
    // log insert is what fails.
    exec("ALTER TABLE alt_precos ADD CONSTRAINT falha CHECK (id_usuario <> 99)");
    try
    {
        gravaPrecos(dm.FDConnection1, Editor::Loja, tresLinhas(), 99, QDate(2026, 12, 14), QTime(9, 5, 7));
        FAIL() << "no failure";
    }
    catch (const FalhaGravacao &f)
    {
        EXPECT_EQ(f.passo, 2);
    }
    // The store prices belong to the step before the failure, so finding none dated that day shows
    // that they were rolled back.
    EXPECT_EQ(scalar("SELECT count(*) FROM prodext WHERE dat_preco = '261214'"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM alt_precos"), "0");
    EXPECT_EQ(scalar("SELECT venda_padrao FROM produtos WHERE id_produto = 100"), "9.0000");
}
} // namespace
