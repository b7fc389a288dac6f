/*
 * Calls the database functions that store, alter and delete orders, with no window involved, and
 * checks both their answers and the rows left behind. linhaInclusao() and linhaAlteracao() turn
 * each line into text, a bar joins the lines, and inclui() or altera() passes the result in a
 * single call. Since one call carries the whole order, much of the checking is that a failed call
 * leaves nothing behind. The last test compares a sales function with a direct sum over the same
 * rows.
 */
#include "purchasing/sugestao/Sugestao.h"

#include "platform/db/DbError.h"
#include "support/Cadastros.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace purchasing;

namespace
{
// Orders stored and rewritten through the server functions as the order windows call them.
class Servidor : public testdb::DbTest
{
protected:
    void SetUp() override
    {
        testdb::DbTest::SetUp();
        // the supplier and the product of the orders, registered as an order needs
        exec(QStringLiteral("INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('11222333000181', "
                            "'DISTRIBUIDORA TESTE LTDA')"));
        // Lines refer to product 123 and orders to this supplier, so both must exist before any
        // test stores an order.
        exec(testsupport::produtos({123}));
    }
    // The supplier, dates and time are also written out in inclui(), so a change here has to be
    // made there too.
    const CabecalhoPedido cab{QStringLiteral("11222333000181"), QStringLiteral("250315"), QStringLiteral("250330"),
                              QStringLiteral("10:20:30"), QStringLiteral("2")};

    // The product is always 123, so the lines of one order differ by store. Amounts are given as
    // the windows show them, with a decimal comma and a dot for thousands. idItens stays empty,
    // which makes the line a new one in an alteration.
    static LinhaPedido linha(const char *loja, const char *caixas, const char *unidades, const char *custo)
    {
        return {QString::fromLatin1(loja), QStringLiteral("123"), QStringLiteral("12"), QStringLiteral("6,06"),
                QStringLiteral("0,33"), QString::fromLatin1(caixas), QString::fromLatin1(unidades),
                QString::fromLatin1(custo), QStringLiteral("0"), {}};
    }
    // Answers the new order's number, or 0 when the text is malformed. The line count is passed
    // apart from the text, so a test can make the two disagree. The total of 90.00 is fixed and is
    // stored as sent, whatever the lines add up to.
    QString inclui(const QString &tripa, int linhas)
    {
        return scalar(QStringLiteral("SELECT ins_pedidos_001('1', '11222333000181', '0', '2', '30', '60', '', '', '', "
                                     "'', '', '250330', '', '8', '0', '20', '0', '30', '90.00', '250315', "
                                     "'10:20:30', '7', '2', ' ', ' ', '%1', %2, ' ', '00', 0, ' ', ' ', 1, '12.50')")
                          .arg(tripa)
                          .arg(linhas));
    }
    // Answers Ok, or the text of the refusal. Its values differ from those of inclui(), such as
    // total 120.00 and user 8, so a rewritten header can be told from the first one.
    QString altera(const QString &pedido, const QString &tripa)
    {
        return scalar(QStringLiteral("SELECT ins_pedidos_002('1', '1', '45', '', '', '', '', '', '', '250401', '9', "
                                     "'0', '25', '1', '30', '120.00', '250316', '11:00:00', '8', 'nova', ' ', '%1', "
                                     "%2, 0, '0')")
                          .arg(tripa, pedido));
    }
    // One entry per line as store:product:boxes:units:cost:factor:crt, ordered by store so that
    // the comparison does not depend on the order of the rows.
    QString linhas(const QString &pedido)
    {
        return scalar(QStringLiteral("SELECT string_agg(id_loja || ':' || id_prod || ':' || comp_cx::numeric(9,2) || ':' "
                                     "|| comp_unid::numeric(9,3) || ':' || vl_unit::numeric(9,2) || ':' || fator::int "
                                     "|| ':' || crt, ' ' ORDER BY id_loja) FROM pedidos_itens WHERE id_pedido_fk = ") +
                      pedido);
    }
};

TEST_F(Servidor, NewOrderForTwoStoresInOneCall)
{
    const QString tripa = linhaInclusao(cab, linha("1-MATRIZ", "1", "12,000", "2,50")) + u'|' +
                          linhaInclusao(cab, linha("02-FILIAL", "2,5", "30,000", "1.234,50"));
    const QString pedido = inclui(tripa, 2);
    ASSERT_FALSE(pedido.isEmpty());
    EXPECT_GT(pedido.toLongLong(), 0);
    // The third term was sent empty and is stored as null. Without the coalesce that null would
    // make the whole joined text null. The alteration date is blank and its user 0 until the order
    // is altered.
    EXPECT_EQ(scalar(QStringLiteral("SELECT loja || '|' || dat_imp || '|' || tot_pedido::numeric(9,2) || '|' || "
                                    "coalesce(pr3::text, 'null') || '|' || dtdga || '|' || id_usua || '|' || "
                                    "frete_seguro::numeric(9,2) FROM pedidos WHERE id_pedido_pk = ") +
                  pedido),
              QStringLiteral("00| |90.00|null| |0|12.50"));
    // "1-MATRIZ" and "02-FILIAL" are stored as 1 and 2, and "1.234,50" as 1234.50.
    EXPECT_EQ(linhas(pedido), QStringLiteral("1:123:1.00:12.000:2.50:12:2 2:123:2.50:30.000:1234.50:12:2"));
}

TEST_F(Servidor, MalformedTextStoresNothingAndAnswersZero)
{
    const QString uma = linhaInclusao(cab, linha("1", "1", "12", "2,50"));
    QString letra = uma;
    // linhaInclusao() writes the cost with a decimal point; putting the comma back gives a number
    // the server cannot read.
    letra.replace(QStringLiteral("|2.50|"), QStringLiteral("|2,50|"));
    // One line has 35 fields, but two lines are announced, which calls for 70. The next call has
    // 36 where 35 are due.
    EXPECT_EQ(inclui(uma, 2), QStringLiteral("0"));             // fewer fields than 35 x lines
    EXPECT_EQ(inclui(uma + QStringLiteral("|x"), 1), QStringLiteral("0"));
    EXPECT_EQ(inclui(QString(), 0), QStringLiteral("0"));       // no line
    EXPECT_EQ(inclui(letra, 1), QStringLiteral("0"));           // a number that does not read
    // the same store and product twice: the second line fails and takes the first and the header with it
    EXPECT_EQ(inclui(uma + u'|' + uma, 2), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pedidos")) + u' ' +
                  scalar(QStringLiteral("SELECT count(*) FROM pedidos_itens")),
              QStringLiteral("0 0"));
}

// An order for a supplier not registered (or deleted meanwhile) is refused with its reason and stores nothing.
TEST_F(Servidor, AnOrderForASupplierNotRegisteredIsRefused)
{
    exec(QStringLiteral("DELETE FROM fornecclientes"));
    try
    {
        // Unlike malformed text, which answers 0, a missing supplier raises an error. Reaching the
        // next statement therefore means the order was accepted.
        inclui(linhaInclusao(cab, linha("1", "1", "12", "2,50")), 1);
        ADD_FAILURE() << "stored";
    }
    catch (const db::DbError &e)
    {
        EXPECT_EQ(e.sqlState(), QStringLiteral("VQ001"));
        EXPECT_EQ(e.message(), QStringLiteral("Fornecedor/Cliente não cadastrado: 11222333000181"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pedidos")), QStringLiteral("0"));
}

TEST_F(Servidor, AlterationRewritesMarkedLinesAndAddsNew)
{
    const QString pedido = inclui(linhaInclusao(cab, linha("1", "1", "12", "2,50")) + u'|' +
                                      linhaInclusao(cab, linha("2", "1", "12", "2,50")),
                                  2);
    const QString loja1 = scalar(QStringLiteral("SELECT id_itens FROM pedidos_itens WHERE id_loja = 1"));
    LinhaPedido a = linha("1-MATRIZ", "3", "36", "3,00");
    // With the id of a stored line set, the alteration rewrites that line; without it, as for
    // store 3 below, it adds one.
    a.idItens = loja1;
    const LinhaPedido i = linha("3-OUTRA", "1", "12", "3,00");
    EXPECT_EQ(altera(pedido, linhaAlteracao(cab, a) + u'|' + linhaAlteracao(cab, i)), QStringLiteral("Ok"));
    // store 2 was not sent and stays as stored
    EXPECT_EQ(linhas(pedido), QStringLiteral("1:123:3.00:36.000:3.00:12:2 2:123:1.00:12.000:2.50:12:2 "
                                             "3:123:1.00:12.000:3.00:12:2"));
    // The alteration fills dtdga and the user but leaves the store and the first date, dtdg, as
    // they were.
    EXPECT_EQ(scalar(QStringLiteral("SELECT id_comprador || '|' || loja || '|' || pr1 || '|' || tot_pedido::numeric(9,2) "
                                    "|| '|' || dtdga || '|' || id_usua || '|' || obs1 || '|' || dtdg FROM pedidos")),
              QStringLiteral("1|00|45|120.00|250316|8|nova|250315"));

    // a line of another order is refused and nothing of the call is kept
    const QString outro = inclui(linhaInclusao(cab, linha("1", "1", "12", "2,50")), 1);
    LinhaPedido alheia = linha("1", "9", "108", "9,00");
    alheia.idItens = scalar(QStringLiteral("SELECT id_itens FROM pedidos_itens WHERE id_pedido_fk = ") + outro);
    // The valid new line for store 4 comes first and the other order's line second, so the refusal
    // has to undo work already done. The count stays at 4: three lines here and one in the other
    // order.
    EXPECT_EQ(altera(pedido, linhaAlteracao(cab, linha("4", "1", "12", "3,00")) + u'|' + linhaAlteracao(cab, alheia)),
              QStringLiteral("Item %1 não pertence ao pedido %2.").arg(alheia.idItens, pedido));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pedidos_itens")), QStringLiteral("4"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT tot_pedido::numeric(9,2) FROM pedidos WHERE id_pedido_pk = ") + pedido),
              QStringLiteral("120.00"));
}

TEST_F(Servidor, ClosedReceivedOrUnknownOrderRefused)
{
    const QString uma = linhaInclusao(cab, linha("1", "1", "12", "2,50"));
    const QString fechado = inclui(uma, 1);
    const QString recebido = inclui(uma, 1);
    const QString aberto = inclui(uma, 1);
    // A filled dat_imp closes an order and a filled dt_rec marks it as received. Both hold yymmdd,
    // so 250317 appears in the refusal as 17/03/25.
    exec(QStringLiteral("UPDATE pedidos SET dat_imp = '250317' WHERE id_pedido_pk = ") + fechado);
    exec(QStringLiteral("UPDATE pedidos SET dt_rec = '250320' WHERE id_pedido_pk = ") + recebido);
    const QString nova = linhaAlteracao(cab, linha("2", "1", "12", "2,50"));
    EXPECT_EQ(altera(fechado, nova), QStringLiteral("Pedido Fechado em 17/03/25 Não podemos Alterar"));
    EXPECT_EQ(altera(recebido, nova), QStringLiteral("Pedido Recebido em 20/03/25 Não podemos Alterar"));
    EXPECT_EQ(altera(QStringLiteral("999"), nova), QStringLiteral("Pedido 999 não encontrado."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT del_pedidos_001(%1)").arg(fechado)),
              QStringLiteral("Pedido Fechado em 17/03/25 Não podemos Alterar"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT del_pedidos_001(%1)").arg(recebido)),
              QStringLiteral("Pedido Recebido em 20/03/25 Não podemos Alterar"));
    // Neither the refused alterations nor the refused deletions have touched the one line of each
    // order.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pedidos_itens")), QStringLiteral("3"));

    // Only the open order can be deleted, and its line goes with it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT del_pedidos_001(%1)").arg(aberto)), QStringLiteral("Ok"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(id_pedido_fk::text, ' ' ORDER BY 1) FROM pedidos_itens")),
              fechado + u' ' + recebido);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM pedidos")), QStringLiteral("2"));
}

TEST_F(Servidor, LineSalesEqualTheDirectSum)
{
    exec(QStringLiteral(R"SQL(
INSERT INTO grlinhas (id_grlinha, descricao) VALUES (5, 'BEBIDAS'), (6, 'OUTRA');
INSERT INTO grlinhaitens (id_grlinha_fk, id_produto_fk) VALUES (5, 10), (5, 11), (6, 12);
INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend) VALUES
    (1, '250212', '001', 10, 100), (1, '250213', '001', 10, 3.5), (1, '250213', '002', 10, 1),
    (1, '250314', '001', 10, 2), (1, '250315', '001', 10, 50), (2, '250301', '001', 10, 4),
    (2, '250301', '001', 11, 7), (1, '250301', '001', 12, 9);
)SQL"));
    // The last argument is the store, with 0 for all stores. The column list after AS names and
    // types the rows the function returns.
    const QString porFuncao = QStringLiteral(
        "SELECT string_agg(id_loja || ':' || codig || ':' || total_item, ' ' ORDER BY id_loja, codig) FROM "
        "sel_pedidos_todos(5, '250213', '250314', %1) AS (id_loja integer, codig bigint, total_item numeric(14,4))");
    const QString direto = QStringLiteral(
        "SELECT string_agg(id_loja || ':' || id_prod || ':' || t, ' ' ORDER BY id_loja, id_prod) FROM (SELECT id_loja, "
        "id_prod, sum(qtd_vend)::numeric(14,4) t FROM vendas WHERE id_prod IN (10, 11) AND dat_vend BETWEEN '250213' "
        "AND '250314' %1 GROUP BY 1, 2) s");
    EXPECT_EQ(scalar(porFuncao.arg(0)), QStringLiteral("1:10:6.5000 2:10:4.0000 2:11:7.0000"));
    EXPECT_EQ(scalar(porFuncao.arg(0)), scalar(direto.arg(QString())));
    EXPECT_EQ(scalar(porFuncao.arg(2)), scalar(direto.arg(QStringLiteral("AND id_loja = 2"))));
}
} // namespace
