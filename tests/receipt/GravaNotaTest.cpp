/*
 * Checks how a goods note is packed into 54 text arguments and what storing it does to the note,
 * its items, its installments, the stores' product rows and the price history. The database tests
 * take a ready note from the fixture, change a few fields, store it and read the tables back as
 * one joined text per query. Well-formed notes go through gravaNota, while texts that must arrive
 * damaged are bound straight to ins_Nota_001. Rows stay between calls inside a test, so loops that
 * store the same note again first clear the note tables and reset the stock, or undo the try.
 * Refusals are judged by their exact message and by table snapshots that must not change.
 */
#include "Recebimento.h"

#include "core/VarGlobais.h"
#include "receipt/dados/GravaNota.h"

#include <gtest/gtest.h>
#include <random>

using namespace receipt;

namespace
{
// grava takes the normal path from a structured note, gravaBruto takes the argument texts already
// packed, and confereLinha compares a stored row with what was sent. Both store calls answer with
// a FunctionAnswer that tests as true for an "Ok - key" reply and otherwise holds the refusal's
// text.
class GravaNota : public testsupport::Recebimento
{
protected:
    db::FunctionAnswer grava(const NotaParaGravar &n) { return gravaNota(dm.FDConnection1, n); }

    // Each column of the note's row (or item's) against what was sent: numbers as numbers, texts as sent.
    // The statement with the 54 values as given, for texts no caller helper would build.
    db::FunctionAnswer gravaBruto(const QStringList &valores)
    {
        // The placeholders come from nomesArgumentos(), so valores must follow that same order and
        // hold one text per name.
        QStringList marcas;
        for (const QString &n : nomesArgumentos())
            marcas << ":" + n;
        db::DbQuery q(&dm.FDConnection1);
        q.setSql("SELECT ins_Nota_001(" + marcas.join(u',') + ")");
        // Numbers and dates are bound as text too, so a value such as "45,5" reaches the function
        // unchanged and is refused there.
        for (int i = 0; i < valores.size(); ++i)
            q.ParamByName(nomesArgumentos()[i]).setAsString(valores[i]);
        q.Open();
        return db::answerOf(q.Fields(0).AsString());
    }

    // nomes and enviado run in parallel: entry k of one is the column for entry k of the other,
    // and both need at least campos entries. valorChave has to pick a single row, since one value
    // is read per column.
    void confereLinha(const QString &tabela, const QString &chave, const QString &valorChave,
                      const QStringList &nomes, const QStringList &enviado, int campos)
    {
        for (int k = 0; k < campos; ++k)
        {
            const QString tipo = scalar(QStringLiteral("SELECT data_type FROM information_schema.columns WHERE "
                                                       "table_name = '%1' AND column_name = '%2'")
                                            .arg(tabela, nomes[k]));
            const QString lido = scalar(QStringLiteral("SELECT %1::text FROM %2 WHERE %3 = '%4'")
                                            .arg(nomes[k], tabela, chave, valorChave));
            const QString esperado = enviado[k];
            // The column's own type decides the comparison. A numeric column gives back "4.5000"
            // for a sent "4.5", which is equal as Money but not as text; codes and dates must
            // match character by character, leading zeros included.
            if (tipo == u"numeric" || tipo == u"integer" || tipo == u"bigint")
                EXPECT_EQ(Money::fromString(lido), Money::fromString(esperado)) << nomes[k].toStdString();
            else
                EXPECT_EQ(lido, esperado) << nomes[k].toStdString();
        }
    }
};

// Expanding the field list itself keeps the names in the same order as ItemNota's campos, which
// confereLinha relies on when it pairs them by position.
const QStringList NomesItem = {
#define VELQUOR_NOME(n) QStringLiteral(#n),
    VELQUOR_ITEM_CAMPOS(VELQUOR_NOME)
#undef VELQUOR_NOME
};

// Needs no database: it looks only at the texts built from a note in memory.
TEST(Empacotamento, FieldsSeparatorsAndForms)
{
    struct Caso
    {
        const char *nome;
        QString texto;
        QString esperado;
    };
    // For kind X an item takes 88 fields, so three items make 3 x 88 = 264 fields with 263 bars
    // between them. An installment takes 19, so two make 38 fields and 37 bars.
    NotaParaGravar tres;
    tres.cabecalho[ArgNota::tipo_lanc] = "X";
    tres.itens.resize(3);
    tres.parcelas.resize(2);
    NotaParaGravar bonificacao = tres;
    bonificacao.parcelas.clear();
    // Gives "fields/bars". A bar left at the end of the text, or one let through from a value,
    // would raise both numbers.
    const auto conta = [](const QString &t)
    { return QString::number(t.split(u'|').size()) + "/" + QString::number(t.count(u'|')); };
    const auto pontas = [](const QString &t) { return t.startsWith(u'|') || t.endsWith(u'|') ? "sim" : "não"; };
    // An unreplaced bar would split its value in two and push the later fields one place on. Each
    // bar becomes a blank instead, so "CAIXA | 12" arrives with three blanks and the total stays
    // at 264 fields.
    NotaParaGravar comBarra = tres;
    comBarra.itens[0][CampoItem::xprod] = "CAIXA | 12";
    comBarra.itens[0][CampoItem::cprod] = "A|B";
    // The entry kind sets the number of fields per item: 86 for N gives 258 in all, 84 for M gives
    // 252, against 88 for X.
    NotaParaGravar emitida = tres;
    emitida.cabecalho[ArgNota::tipo_lanc] = "N";
    NotaParaGravar manual = tres;
    manual.cabecalho[ArgNota::tipo_lanc] = "M";
    // Blanks around the key do not count towards its length: this text has nine characters but a
    // key of seven, and goes as a single blank. Eight characters are enough for the key to be
    // sent.
    NotaParaGravar semChave = tres;
    semChave.cabecalho[ArgNota::chave_nfe] = " 1234567 ";
    NotaParaGravar comChave = tres;
    comChave.cabecalho[ArgNota::chave_nfe] = "12345678";
    // Money's raw value counts ten-thousandths, so 125000 is 12.5 and 12345678 is 1234.5678.
    // Trailing zeros are dropped and the separator is a point. In the bar cases, positions 60 and
    // 61 are cprod and xprod of the first item.
    const Caso casos[] = {
        {"3 items of the XML receipt", conta(tripaItens(tres)), "264/263"},
        {"2 installments", conta(tripaParcelas(tres)), "38/37"},
        {"no bar at either end (items)", pontas(tripaItens(tres)), "não"},
        {"no bar at either end (installments)", pontas(tripaParcelas(tres)), "não"},
        {"an empty field goes as one blank", tripaParcelas(tres).left(4), " | |"},
        {"bonus note: no installment text", tripaParcelas(bonificacao), ""},
        {"issued notes: stride 86", conta(tripaItens(emitida)), "258/257"},
        {"manual entry: stride 84", conta(tripaItens(manual)), "252/251"},
        {"a bar inside a value keeps the fields in place", conta(tripaItens(comBarra)), "264/263"},
        {"the description loses its bar", tripaItens(comBarra).split(u'|')[61], "CAIXA   12"},
        {"the supplier code loses its bar", tripaItens(comBarra).split(u'|')[60], "A B"},
        {"short key", argumentos(semChave)[int(ArgNota::chave_nfe)], " "},
        {"key of 8 characters", argumentos(comChave)[int(ArgNota::chave_nfe)], "12345678"},
        {"54 arguments", QString::number(argumentos(tres).size()), "54"},
        {"money zero", valorTripa(Money()), "0"},
        {"money shortest", valorTripa(Money::fromRaw(125000)), "12.5"},
        {"money four decimals", valorTripa(Money::fromRaw(12345678)), "1234.5678"},
        {"money negative", valorTripa(-Money::fromRaw(5000)), "-0.5"},
        {"no condition counts as 1", condicaoParaEnvio(-1), "1"},
        {"condition 9", condicaoParaEnvio(9), "9"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(c.texto, c.esperado) << c.nome;
    // Values are paired with names by position, so the order is part of the contract; the tests
    // below count on the two packed texts being at 52 and 53.
    EXPECT_EQ(nomesArgumentos().first(), "id_nf");
    EXPECT_EQ(nomesArgumentos()[29], "tipo_lanc");
    EXPECT_EQ(nomesArgumentos().last(), "tripa_parcelas");
}

TEST_F(GravaNota, AnXmlNoteIsReadBackFieldByField)
{
    NotaParaGravar n = nota("X");
    n.itens[0][CampoItem::xprod] = "CAIXA | 12 UN";
    const db::FunctionAnswer r = grava(n);
    ASSERT_TRUE(r) << r.text.toStdString();
    EXPECT_EQ(r.text, "Ok - " + IdNf);

    // The first 52 arguments are header values with a column of the same name in nota. The last
    // two are the packed items and installments, checked through their own tables.
    const QStringList nomesNota = nomesArgumentos().mid(0, 52);
    confereLinha("nota", "id_nf", IdNf, nomesNota, argumentos(n), 52);
    n.itens[0][CampoItem::xprod] = "CAIXA   12 UN"; // the bar became a blank; the later fields stay in place
    for (const ItemNota &i : n.itens)
        confereLinha("nota_items", "id_nfi", i[CampoItem::id_nfi], NomesItem,
                     QStringList(i.campos.begin(), i.campos.end()), 86);
    // concat_ws leaves NULLs out, and a lone blank is easy to miss; the brackets around datpag
    // make the stored blank visible.
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(',', tipo, cnpj, nota, serie, parcela, vencto, valor, "
                     "'[' || datpag || ']', vlpago, dat_alt, usuario, id_loja, condicao), ';' ORDER BY parcela) "
                     "FROM parcelas"),
              "P,11222333000181,000000123,001,001,270111,72.5000,[ ],0.0000,261214,ADMINISTRADOR,1,1;"
              "P,11222333000181,000000123,001,002,270112,72.5000,[ ],0.0000,261214,ADMINISTRADOR,1,1");
}

TEST_F(GravaNota, ReceivedGoodsUpdateTheStoresProductRows)
{
    // Item 1 carries a price change: the mark, the price the window had read (8, equal to the
    // stored one) and the new price 8.99. Item 2 has no mark, so its price 6 and its price date
    // 261101 must survive while its stock and costs change.
    NotaParaGravar n = nota("X");
    n.itens[0][CampoItem::preco_alterado] = "1";
    n.itens[0][CampoItem::venda_lida] = "8";
    n.itens[0][CampoItem::venda2] = "8.99";
    // The average cost weighs old stock against new: (5 x 4 + 10 x 4.5) / 15 = 4.3333 for 1001.
    // With no stock before, 1002 takes the purchase cost of 5 as its average. custunit becomes the
    // latest cost in both rows.
    ASSERT_TRUE(grava(n));
    // 1001: 5 in stock at 4 plus 10 at 4.5; price changed by the clerk. 1002: first purchase, price kept.
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(',', id_prod, qtest, custunit, custmed, custimpo, custfisc, venda, "
                     "dat_preco, '[' || dat_exc || ']', cgcu, notau, serieu, ult_compra, alt_custo, hora_custo, "
                     "usu_custo), ';' ORDER BY id_prod) FROM prodext"),
              "1001,15.0000,4.5000,4.3333,5.2000,3.9000,8.9900,261214,[ ],11222333000181,000000123,001,261212,"
              "261214,10:30:00,ADMINISTRADOR;"
              "1002,20.0000,5.0000,5.0000,5.6000,3.9000,6.0000,261101,[ ],11222333000181,000000123,001,261212,"
              "261214,10:30:00,ADMINISTRADOR");
    // The price change also leaves a history row with the price before, the price after and the
    // new custimpo of 5.2.
    EXPECT_EQ(scalar("SELECT concat_ws(',', id_prod, id_loja, id_usuario, datpreco, hora, preco_ant, preco_atu, "
                     "cust_impo) FROM alt_precos"),
              "1001,1,1,261214,10:30:00,8.0000,8.9900,5.2000");
}

TEST_F(GravaNota, EachKindOfEntry)
{
    struct Caso
    {
        const char *tipo;
        QString estoque;  // qtest of 1001 and 1002 afterwards
        QString ibs;      // cst_ibs/class_ibs of the first item
    };
    const Caso casos[] = {
        {"X", "15.0000/20.0000", "000/000001"},
        {"M", "15.0000/20.0000", "/"},
        {"I", "15.0000/20.0000", "/"},
        {"N", "15.0000/20.0000", "000/000001"}, // an entry the store issues
        {"S", "5.0000/0.0000", "/"},
    };
    for (const Caso &c : casos)
    {
        // The same note key is stored in each round, so without the deletes the second round would
        // be refused as already registered. Stock goes back to 5 and 0 because the expected totals
        // build on it.
        exec("DELETE FROM nota; DELETE FROM nota_items; DELETE FROM parcelas; "
             "UPDATE prodext SET qtest = CASE id_prod WHEN 1001 THEN 5 ELSE 0 END");
        const db::FunctionAnswer r = grava(nota(c.tipo));
        EXPECT_TRUE(r) << c.tipo << ": " << r.text.toStdString();
        EXPECT_EQ(scalar("SELECT count(*) FROM nota_items"), "2") << c.tipo;
        EXPECT_EQ(scalar("SELECT string_agg(qtest::text, '/' ORDER BY id_prod) FROM prodext"), c.estoque) << c.tipo;
        EXPECT_EQ(scalar("SELECT coalesce(cst_ibs, '') || '/' || coalesce(class_ibs, '') FROM nota_items "
                         "ORDER BY id_nfi LIMIT 1"),
                  c.ibs)
            << c.tipo;
    }
    // a SPED input may carry an item without product
    exec("DELETE FROM nota; DELETE FROM nota_items; DELETE FROM parcelas");
    // The blank product code of the second item must end up as NULL in id_prod.
    NotaParaGravar s = nota("S");
    s.itens[1][CampoItem::id_prod] = "";
    EXPECT_TRUE(grava(s));
    EXPECT_EQ(scalar("SELECT count(*) FROM nota_items WHERE id_prod IS NULL"), "1");
}

// The store's own notes move its stock by their direction, item by item; cancelling one (del_nota_where_001)
// gives back exactly what it moved, once. Stock before: 5 of 1001, 0 of 1002; the note has 10 of 1001, 20 of 1002.
TEST_F(GravaNota, TheStoresOwnNotesMoveStockUntilCancelled)
{
    struct Caso
    {
        const char *nome, *tpnf, *finalidade, *tipo;
        std::function<void(NotaParaGravar &)> muda;
        QString estoque; // qtest of 1001 and 1002 once stored
        QString movido;  // qtd_estoque of the two items
    };
    const auto nada = [](NotaParaGravar &) {};
    // Direction 1 takes goods out and 0 brings them in, and stock may go below zero: 5 - 10 = -5.
    // Purpose 3 moves nothing, nor does an item with CFOP 5929, though the other item of that note
    // still does. Product 1003 has no row in the store; here its item is stored without a
    // movement, whereas a received note of kind X is refused for it.
    const Caso casos[] = {
        {"sale", "1", "1", "V", nada, "-5.0000/-20.0000", "-10.0000/-20.0000"},
        {"return to supplier", "1", "4", "D", nada, "-5.0000/-20.0000", "-10.0000/-20.0000"},
        {"customer's return", "0", "4", "d", nada, "15.0000/20.0000", "10.0000/20.0000"},
        {"tax complement", "1", "3", "I", nada, "5.0000/0.0000", "-/-"},
        {"goods the terminals sold", "1", "1", "L", [](NotaParaGravar &n) { n.itens[0][CampoItem::cfop] = "5929"; },
         "5.0000/-20.0000", "-/-20.0000"},
        {"product without its store row", "1", "1", "V",
         [](NotaParaGravar &n) { n.itens[1][CampoItem::id_prod] = "1003"; }, "-5.0000/0.0000", "-10.0000/-"},
    };
    const QString exclui = "SELECT del_nota_where_001('" + Cnpj + "', '" + Numero + "', '" + Serie + "')";
    const QString estoque = "SELECT string_agg(qtest::text, '/' ORDER BY id_prod) FROM prodext";
    for (const Caso &c : casos)
    {
        exec("DELETE FROM nota; DELETE FROM nota_items; DELETE FROM parcelas; "
             "UPDATE prodext SET qtest = CASE id_prod WHEN 1001 THEN 5 ELSE 0 END");
        NotaParaGravar n = nota("N");
        // The direction is written to the header and to the items so that the two agree. The
        // case's own change runs last and can override anything set here.
        n.cabecalho[ArgNota::tpnf] = c.tpnf;
        n.cabecalho[ArgNota::finfnfe] = c.finalidade;
        n.cabecalho[ArgNota::tipo_nf] = c.tipo;
        for (ItemNota &i : n.itens)
            i[CampoItem::tpnf] = c.tpnf;
        c.muda(n);
        const db::FunctionAnswer r = grava(n);
        ASSERT_TRUE(r) << c.nome << ": " << r.text.toStdString();
        EXPECT_EQ(scalar(estoque), c.estoque) << c.nome;
        // qtd_estoque keeps the signed quantity an item moved, NULL when it moved none. string_agg
        // would skip a NULL, so it is shown as "-" to keep the items in their places.
        EXPECT_EQ(scalar("SELECT string_agg(coalesce(qtd_estoque::text, '-'), '/' ORDER BY id_nfi) FROM nota_items"),
                  c.movido)
            << c.nome;
        // The first cancellation returns stock to 5 and 0. The second must find no note and leave
        // stock as it is, or the goods would be given back twice.
        EXPECT_EQ(scalar(exclui), "Ok - " + IdNf) << c.nome;
        EXPECT_EQ(scalar(estoque), "5.0000/0.0000") << c.nome;
        EXPECT_EQ(scalar(exclui), "Nota não encontrada: " + Cnpj + " " + Numero + "/" + Serie) << c.nome;
        EXPECT_EQ(scalar(estoque), "5.0000/0.0000") << c.nome;
    }
    // a received note's deletion leaves its stock and costs as they are
    exec("DELETE FROM nota; DELETE FROM nota_items; DELETE FROM parcelas");
    // The loop's last cancellation left stock at 5 and 0, so the received 10 and 20 give 15 and 20
    // without another reset.
    ASSERT_TRUE(grava(nota("X")));
    EXPECT_EQ(scalar(exclui), "Ok - " + IdNf);
    EXPECT_EQ(scalar(estoque), "15.0000/20.0000");
}

// The mark in xped names the earlier note by its number without leading zeros, and nlote carries
// the unit cost to give it. Ten paid units at 4.5 cost 45; with two free ones that is 45 / 12 =
// 3.75. Only the marked product is affected, so the earlier note's second item stays at 5.
TEST_F(GravaNota, ABonusLineLowersTheEarlierNotesCost)
{
    ASSERT_TRUE(grava(nota("X"))); // the paid note: 10 of 1001 at 4.5
    NotaParaGravar b = nota("X", 0);
    const QString outra = Cnpj + "000000124" + Serie;
    // Number and key change in both header and item, because an item key must begin with the key
    // of its note.
    b.cabecalho[ArgNota::id_nf] = outra;
    b.cabecalho[ArgNota::nota] = "000000124";
    b.itens.removeLast();
    b.itens[0][CampoItem::id_nfi] = outra + "001";
    b.itens[0][CampoItem::nota] = "000000124";
    b.itens[0][CampoItem::qtd_entrada] = "2";
    b.itens[0][CampoItem::xped] = "Bonif.123";
    b.itens[0][CampoItem::nlote] = "3.75"; // 45 / 12
    const db::FunctionAnswer r = grava(b);
    ASSERT_TRUE(r) << r.text.toStdString();
    EXPECT_EQ(scalar("SELECT custunit FROM nota_items WHERE id_nfi = '" + IdNf + "001'"), "3.7500");
    EXPECT_EQ(scalar("SELECT custunit FROM nota_items WHERE id_nfi = '" + IdNf + "002'"), "5.0000");
    // Stock grows to 15 + 2 = 17 at the lowered cost, but the last purchase still points to the
    // paid note. The installment count below stays at two, as the bonus note was built with none.
    EXPECT_EQ(scalar("SELECT qtest || ',' || custunit || ',' || notau FROM prodext WHERE id_prod = 1001"),
              "17.0000,3.7500,000000123");
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas"), "2");
}

TEST_F(GravaNota, ARefusalWritesNothing)
{
    // This stored note is what the repeated-note case collides with. The snapshot is taken after
    // it, so the cases are measured against a database that already holds one note.
    ASSERT_TRUE(grava(nota("X")));
    exec("UPDATE prodext SET qtest = 1");
    const QString antes = contagens();
    struct Caso
    {
        const char *nome;
        // muda edits the structured note before packing; bruto edits the packed texts afterwards,
        // for damage that packing would not produce.
        std::function<void(NotaParaGravar &)> muda;
        QString resposta;
        std::function<void(QStringList &)> bruto = {}; // changes the 54 values as sent
    };
    const QString outra = Cnpj + "000000999" + Serie;
    // Gives the note a new key, so that a case meets its own refusal and not the one for a
    // repeated note. Item keys are rebuilt from it, since a key outside the note is itself
    // refused.
    const auto outraNota = [&](NotaParaGravar &n)
    {
        n.cabecalho[ArgNota::id_nf] = outra;
        for (ItemNota &i : n.itens)
            i[CampoItem::id_nfi] = outra + i[CampoItem::sequencia];
    };
    const Caso casos[] = {
        {"repeated note", [](NotaParaGravar &) {}, "Nota já cadastrada: " + IdNf},
        {"short item text",
         [&](NotaParaGravar &n)
         {
             // Two items make 176 fields; cutting the last one leaves 175, which 88 does not
             // divide.
             outraNota(n);
         },
         "Texto dos itens: 175 campos, que não é múltiplo de 88",
         [](QStringList &v) { v[52] = v[52].section(u'|', 0, -2); }},
        {"unknown product",
         [&](NotaParaGravar &n)
         {
             outraNota(n);
             n.itens[1][CampoItem::id_prod] = "4242";
         },
         "Produto não cadastrado do item 2: 4242"},
        {"product without a row in the store",
         [&](NotaParaGravar &n)
         {
             outraNota(n);
             // 1003 is a registered product but has no row in store 01, so its message differs
             // from the one for 4242, which is not registered at all.
             n.itens[1][CampoItem::id_prod] = "1003";
         },
         "Produto 1003 sem cadastro na loja 01 do item 2"},
        {"unknown store",
         [&](NotaParaGravar &n)
         {
             outraNota(n);
             n.cabecalho[ArgNota::loja] = "07";
         },
         "Loja não cadastrada: 07"},
        {"number with a comma",
         [&](NotaParaGravar &n)
         {
             outraNota(n);
             // Numbers travel with a point, so a decimal comma is refused. Messages count items
             // from 1, which makes index 1 "item 2".
             n.itens[1][CampoItem::vprod] = "45,5";
         },
         "Valor inválido em vprod do item 2: \"45,5\""},
        {"impossible date",
         [&](NotaParaGravar &n)
         {
             outraNota(n);
             // Dates are YYMMDD, and 30 February does not exist although all its digits are
             // plausible.
             n.parcelas[1][CampoParcela::vencto] = "270230";
         },
         "Data inválida em vencto da parcela 2: \"270230\""},
        {"header date never converted",
         [&](NotaParaGravar &n)
         {
             outraNota(n);
             n.cabecalho[ArgNota::emissao] = "000000";
         },
         "Data inválida em emissao: \"000000\""},
        {"item of another note",
         [&](NotaParaGravar &n)
         {
             outraNota(n);
             n.itens[0][CampoItem::id_nfi] = IdNf + "009";
         },
         "Chave do item 1 não pertence à nota: \"" + IdNf + "009\""},
        {"bonus mark naming no note",
         [&](NotaParaGravar &n)
         {
             outraNota(n);
             n.itens[0][CampoItem::xped] = "Bonif.555";
             n.itens[0][CampoItem::nlote] = "3";
         },
         "Nota de origem da bonificação não encontrada do item 1: 555"},
        {"unknown kind",
         [&](NotaParaGravar &n)
         {
             outraNota(n);
             n.cabecalho[ArgNota::tipo_lanc] = "Z";
         },
         "Tipo de lançamento inválido: \"Z\""},
        {"partner not registered",
         [&](NotaParaGravar &n)
         {
             outraNota(n);
             n.cabecalho[ArgNota::cnpj] = "99888777000100";
         },
         "Fornecedor/Cliente não cadastrado: 99888777000100"},
        {"a price saved by someone else since the window read it",
         [&](NotaParaGravar &n)
         {
             outraNota(n);
             // Replaces the matching 8 set by the loop with 7.5, so the price read no longer
             // equals the stored one. Item 2 is marked with a correct reading of 6, and the whole
             // note is still refused for product 1001 alone.
             n.itens[0][CampoItem::venda_lida] = "7.5";
             n.itens[1][CampoItem::preco_alterado] = "1";
             n.itens[1][CampoItem::venda_lida] = "6";
         },
         "Preço Alterado por Outro Usuário depois da Leitura: Produto 1001 Loja 01 de 7,50 para 8,00. A Nota não "
         "foi Gravada: Estoque, Custos, Preços e Parcelas sem Alteração. Carregue a Nota Novamente e Confira os "
         "Preços"},
    };
    for (const Caso &c : casos)
    {
        NotaParaGravar n = nota("X");
        // A price change with a correct reading gives the refused note something more to write,
        // and lets the other cases get past the price check. It is set before muda so that the
        // last case can spoil it.
        n.itens[0][CampoItem::preco_alterado] = "1";
        n.itens[0][CampoItem::venda_lida] = "8";
        c.muda(n);
        QStringList valores = argumentos(n);
        if (c.bruto)
            c.bruto(valores);
        const db::FunctionAnswer r = gravaBruto(valores);
        EXPECT_FALSE(r) << c.nome;
        EXPECT_EQ(r.text, c.resposta) << c.nome;
        EXPECT_EQ(contagens(), antes) << c.nome;
    }
}

// Random damage to the two packed texts must end either in a stored note or in a refusal that has
// a message and changes nothing. The fixed seed makes the same 100 tries come up on every run, so
// the index printed on failure is enough to repeat one.
TEST_F(GravaNota, MutatedTextsAreStoredWholeOrRefused)
{
    const QStringList base = argumentos(nota("X"));
    const QString letras = QStringLiteral("|0123456789.,- aZ");
    std::mt19937 sorteio(43);
    int aceitas = 0;
    int recusadas = 0;
    for (int i = 0; i < 100; ++i)
    {
        QStringList valores = base;
        // Even tries damage the items text, odd ones the installments text.
        QString &texto = valores[i % 2 == 0 ? 52 : 53];
        // n is drawn once, in the initialiser, giving one to three edits per try.
        for (int m = 0, n = 1 + int(sorteio() % 3); m < n; ++m)
        {
            const qsizetype pos = qsizetype(sorteio() % std::uint32_t(texto.size()));
            const QChar letra = letras[qsizetype(sorteio() % std::uint32_t(letras.size()))];
            switch (sorteio() % 3)
            {
            case 0: texto.insert(pos, letra); break;
            case 1: texto.remove(pos, 1); break;
            default: texto[pos] = letra;
            }
        }
        // With no commit, the rows go when tx leaves scope, also through the continue below.
        // Otherwise the first accepted note would make later ones fail as repeated.
        db::DbTransaction tx(dm.FDConnection1); // every try is undone
        const QString antes = contagens();
        const db::FunctionAnswer r = gravaBruto(valores);
        if (r)
        {
            ++aceitas;
            EXPECT_EQ(r.text, "Ok - " + IdNf);
            continue;
        }
        ++recusadas;
        EXPECT_FALSE(r.text.isEmpty()) << i;
        EXPECT_EQ(contagens(), antes) << i << ": " << r.text.toStdString();
    }
    // If one outcome did not occur at all, its checks in the loop would have proved nothing.
    EXPECT_GT(aceitas, 0);
    EXPECT_GT(recusadas, 0);
}

TEST_F(GravaNota, AnOrdersReceiptColumns)
{
    exec("INSERT INTO pedidos (id_pedido_pk, cnpj_forn, dt_rec, dat_imp) VALUES (55, '" + Cnpj + "', ' ', '261201');"
         "INSERT INTO pedidos_itens (id_pedido_fk, cnpj_for, id_loja, id_prod, comp_unid, vl_unit) VALUES "
         "(55, '" + Cnpj + "', 1, 1001, 12, 4.4), (55, '" + Cnpj + "', 1, 1002, 20, 5), "
         "(55, '" + Cnpj + "', 2, 1001, 7, 4.4)");
    // A line of store 1 that the receipt below does not mention, to show what happens to goods
    // that were ordered but not brought.
    exec("INSERT INTO pedidos_itens (id_pedido_fk, cnpj_for, id_loja, id_prod, comp_unid, vl_unit) VALUES "
         "(55, '" + Cnpj + "', 1, 1003, 3, 1)");
    ItemPedido i;
    const QList<std::pair<CampoPedido, QString>> valores = {
        {CampoPedido::dt_recebp, "261212"}, {CampoPedido::id_usu_recp, "1"},  {CampoPedido::dtrecp, "261214"},
        {CampoPedido::hora_recp, "10:30:00"}, {CampoPedido::rec_unidp, "10"}, {CampoPedido::rec_vlp, "4.5"},
        {CampoPedido::icms_recp, "12"},      {CampoPedido::cnpj_recp, Cnpj},  {CampoPedido::nota_recp, Numero},
        {CampoPedido::serie_recp, Serie},    {CampoPedido::dt_emisp, "261210"}, {CampoPedido::cust_imp_presp, "5.2"},
        {CampoPedido::id_itensp, "1001"}};
    for (const auto &[c, v] : valores)
        i[c] = v;
    // Copied after i is complete, so only units, value and product differ. id_itensp holds the
    // product code by which the order line is found.
    ItemPedido j = i;
    j[CampoPedido::rec_unidp] = "20";
    j[CampoPedido::rec_vlp] = "5";
    j[CampoPedido::id_itensp] = "1002";
    const db::FunctionAnswer r = gravaRecebimentoPedido(dm.FDConnection1, 1, {i, j}, 55, "261214");
    ASSERT_TRUE(r) << r.text.toStdString();
    EXPECT_EQ(r.text, "Ok - 55");
    // concat_ws drops NULL columns, which is why the rows differ in length: 1003 gets the receipt
    // date, user and time but no supplier or note data, and store 2 shows just its two zeros.
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(',', id_loja, id_prod, dt_receb, id_usu_rec, dtrec, hora_rec, "
                     "rec_unid, rec_vl, icms_rec, cnpj_rec, nota_rec, serie_rec, dt_emis, cust_imp_pres), ';' "
                     "ORDER BY id_loja, id_prod) FROM pedidos_itens"),
              "1,1001,261212,1,261214,10:30:00,10.0000,4.5000,12.0000,11222333000181,000000123,001,261210,5.2000;"
              "1,1002,261212,1,261214,10:30:00,20.0000,5.0000,12.0000,11222333000181,000000123,001,261210,5.2000;"
              // not brought by the note: received with 0 units
              "1,1003,261212,1,261214,10:30:00,0.0000,0.0000;"
              // another store's line is untouched
              "2,1001,0.0000,0.0000");
    EXPECT_EQ(scalar("SELECT dt_rec FROM pedidos"), "261214");

    const db::FunctionAnswer nenhum = gravaRecebimentoPedido(dm.FDConnection1, 1, {i}, 56, "261214");
    EXPECT_EQ(nenhum.text, "Pedido não encontrado: 56");
    i[CampoPedido::rec_unidp] = "1,5";
    // The date differs from the one already stored, so the last check would notice if the refused
    // call had still written dt_rec.
    const db::FunctionAnswer ruim = gravaRecebimentoPedido(dm.FDConnection1, 1, {i}, 55, "261215");
    EXPECT_EQ(ruim.text, "Valor inválido em rec_unidp do item 1: \"1,5\"");
    EXPECT_EQ(scalar("SELECT dt_rec FROM pedidos"), "261214");
}
} // namespace
