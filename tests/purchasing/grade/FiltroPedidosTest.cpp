/*
 * Checks how search conditions typed over the orders list become one SELECT, first by its text and
 * bound values alone, then by running it on a database. cond builds a condition from a column, an
 * operator and a typed value, and consultaPedidos turns a list of them into SQL plus name and
 * value pairs. The database suite saves orders through its fixture, binds those pairs by name and
 * compares the rows that come back. Typed text has to travel as a parameter, so the expected
 * statements show :f1 and :f2 where the value would stand.
 */
#include "Pedidos.h"
#include "platform/db/DbQuery.h"
#include "purchasing/grade/FiltroPedidos.h"

namespace
{
using purchasing::grade::consultaPedidos;

CondicaoPesquisa cond(const char *coluna, const char *op, const QString &valor)
{
    // A column missing from the search table gives a negative index, which must not be used as a
    // subscript. The fallback code lets a condition on such a column still be built and handed to
    // consultaPedidos.
    const int i = purchasing::grade::buscaPesquisa(QLatin1String(coluna));
    const QString codigo = i < 0 ? QStringLiteral("C") : purchasing::grade::pMatriz_Pesquisa()[i].codigo;
    return {QLatin1String(coluna), QLatin1String(coluna), QLatin1String(op), valor, codigo.left(1)};
}

// Each condition: the comparison placed in the statement and the value bound to it.
TEST(FiltroPedidos, ConditionsBecomeComparisonsWithBoundValues)
{
    struct Caso
    {
        CondicaoPesquisa c;
        const char *comparacao;
        QVariant valor;
    };
    // The bound value is often not the typed one. Text under = becomes a prefix pattern with % and
    // _ escaped, 200325 (day, month, year) turns into 250320 so that it sorts by date, 1.234,5
    // loses its thousands point and gets a decimal point, and 7x keeps its digit.
    const Caso casos[] = {
        {cond("nome", "=", QStringLiteral("JOAO")), "e.nome LIKE :f1 ESCAPE '\\'", QStringLiteral("JOAO%")},
        {cond("obs1", "=", QStringLiteral("10%_a")), "a.obs1 LIKE :f1 ESCAPE '\\'", QStringLiteral("10\\%\\_a%")},
        {cond("razaosocial", ">=", QStringLiteral("F")), "f.razaosocial >= :f1", QStringLiteral("F")},
        {cond("dt_limite", "=", QStringLiteral("200325")), "a.dt_limite = :f1", QStringLiteral("250320")},
        {cond("tot_pedido", ">", QStringLiteral("1.234,5")), "a.tot_pedido > CAST(:f1 AS numeric)", QStringLiteral("1234.5")},
        {cond("id_pedido_pk", "<>", QStringLiteral("7x")), "a.id_pedido_pk <> :f1", QStringLiteral("7")},
        // the supplier's number goes as typed: the database gives the registry's key of it
        {cond("cnpj_forn", "=", QStringLiteral("123.456.789-09")), "a.cnpj_forn = chave_parceiro(:f1)",
         QStringLiteral("123.456.789-09")},
    };
    for (const Caso &k : casos)
    {
        const auto c = consultaPedidos({k.c});
        EXPECT_TRUE(c.sql.contains(QStringLiteral("WHERE (") + QLatin1String(k.comparacao) +
                                   QStringLiteral(") AND a.id_comprador = e.id_comprador AND a.cnpj_forn = f.id_cnpj "
                                                  "ORDER BY a.id_pedido_pk DESC LIMIT 30")))
            << c.sql.toStdString();
        // Stops here on a wrong count, because the next line reads the first pair.
        ASSERT_EQ(c.binds.size(), 1);
        EXPECT_EQ(c.binds[0].second, k.valor) << k.comparacao;
    }
    // an unknown column or operator never reaches the statement; two conditions are joined by " and "
    EXPECT_EQ(consultaPedidos({cond("senha", "=", QStringLiteral("x"))}).sql, purchasing::grade::pSqlFixo);
    EXPECT_EQ(consultaPedidos({cond("nome", "; drop", QStringLiteral("x"))}).sql, purchasing::grade::pSqlFixo);
    EXPECT_TRUE(consultaPedidos({cond("nome", "=", QStringLiteral("A")), cond("qt_parc", "=", QStringLiteral("2"))})
                    .sql.contains(QStringLiteral("(e.nome LIKE :f1 ESCAPE '\\' and a.qt_parc = :f2)")));
}

class FiltroPedidosDb : public PedidosFixture
{
protected:
    // Returns field 6 of each row, which holds obs1, in the order the statement gives. Values are
    // bound as strings, numbers included.
    QStringList pedidos(const QList<CondicaoPesquisa> &condicoes)
    {
        const auto c = consultaPedidos(condicoes);
        db::DbQuery q(&dm.FDConnection1);
        q.setSql(c.sql);
        for (const auto &[nome, valor] : c.binds)
            q.ParamByName(nome).setAsString(valor.toString());
        q.Open();
        QStringList r;
        for (; !q.Eof(); q.Next())
            r << q.Fields(6).AsString();
        return r;
    }
};

TEST_F(FiltroPedidosDb, TypedArgumentsAreSearchedAsText)
{
    const QString a = guarda({"01:123:1:12:5.5"});
    const QString b = guarda({"01:123:1:12:5.5"});
    const QString c = guarda({"01:123:1:12:5.5"});
    // The second text is dollar-quoted because it contains a single quote itself.
    exec(QStringLiteral("UPDATE pedidos SET obs1 = 'URGENTE' WHERE id_pedido_pk = %1;"
                        "UPDATE pedidos SET obs1 = $$' or 1=1 --$$ WHERE id_pedido_pk = %2;"
                        "UPDATE pedidos SET obs1 = 'urgente' WHERE id_pedido_pk = %3;")
             .arg(a, b, c));
    ASSERT_TRUE(dm.Conecta());
    EXPECT_EQ(pedidos({cond("obs1", "=", QStringLiteral("' or 1=1 --"))}), QStringList{"' or 1=1 --"});
    // begins-with, case-sensitive
    EXPECT_EQ(pedidos({cond("obs1", "=", QStringLiteral("URG"))}), QStringList{"URGENTE"});
    EXPECT_EQ(pedidos({cond("cnpj_forn", "=", QStringLiteral("11.222.333/0001-81"))}).size(), 3);
    // Order numbers grow as orders are saved, so from b onwards there are b and c.
    EXPECT_EQ(pedidos({cond("id_pedido_pk", ">=", b)}).size(), 2);
}

TEST_F(FiltroPedidosDb, DefaultListHoldsTheTwentyLatest)
{
    // Two more than the list may hold, so a missing limit would show.
    for (int i = 0; i < 22; ++i)
        guarda({"01:123:1:12:5.5"});
    ASSERT_TRUE(dm.Conecta());
    EXPECT_EQ(pedidos({}).size(), 20);
}
} // namespace
