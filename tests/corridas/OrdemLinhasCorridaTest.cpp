/*
 * Races two database connections through testsupport::tresTempos: the first runs a step and keeps
 * its transaction open, the second starts a write that has to wait for it, and the first then runs
 * one more step. The answers come back in the order of the steps and are compared with the
 * expected ones, followed by a select of what was stored. One test feeds a table of different
 * writers through this sequence, the other sends two changes of one document that start from the
 * same earlier read. Each race has a fresh database, so keys and transfer numbers start over.
 */
#include "catalog/kits/dados/KitsSql.h"
#include "catalog/lojas/dados/ProdLojasSql.h"
#include "finance/titulos/dados/TitulosSql.h"
#include "platform/db/DbTransaction.h"
#include "pricing/etiquetas/dados/EtiquetasSql.h"
#include "pricing/ofertas/dados/TrocaOfertas.h"
#include "reports/estatistica/dados/EstatisticaSql.h"
#include "support/Corrida.h"
#include "support/TestDb.h"

#include <functional>
#include <gtest/gtest.h>

// Two workstations on the same store rows: every writer of several of them takes them in product and then store
// order, so it never deadlocks with a note, a transfer or an end of day that holds some of them. And two
// alterations of one document's installments at once: the second is refused, the first's change kept.
namespace
{
// The rows lie in the table in the reverse of the lock order, so a writer that takes them as it finds them would
// take the last one first.
const QString Lojas = QStringLiteral(
    "INSERT INTO produtos (id_produto, descricao) VALUES (100, 'ARROZ 5KG'), (101, 'FEIJAO 1KG');"
    "INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, venda, dat_preco, ult_compra, dat_cad) VALUES "
    "('000000010102', 101, 2, 50, 5, '261210', '261001', '260101'), "
    "('000000010101', 101, 1, 50, 5, '261210', '261001', '260101'), "
    "('000000010002', 100, 2, 50, 10, '261210', '261001', '260101'), "
    "('000000010001', 100, 1, 50, 10, '261210', '261001', '260101');"
    "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend, dat_atu) "
    "VALUES (1, '261215', '001', 101, 30, 30, 150, '261215'), (1, '261215', '001', 100, 60, 60, 600, '261215');"
    "INSERT INTO grupoofertas (id_oferta, desc_grup, data_ini, data_fim, tipo, loja) "
    "VALUES (7, 'NATAL', '261218', '261231', 1, '01');"
    "INSERT INTO itensoferta (id_grupooferta_fk, id_produto, data_ini, data_fim, venda_promo, venda_retorno, loja, "
    "ini_real, fim_real) VALUES (7, 101, '261218', '261231', 4, 5, '01', ' ', ' '), "
    "(7, 100, '261218', '261231', 9, 10, '01', ' ', ' ');");

// One unit of a product out of a store by a transfer: it holds that store row to the end of its transaction.
QString transfere(db::DbConnection &c, int produto, int loja)
{
    // QString::arg fills the lowest marker first, whatever its place in the text: the product goes
    // into %1, inside the item list, and the store into both %2, the function's store argument and
    // the item's last field. Swapping the two arg calls would lock another row without any error
    // here.
    return testsupport::valorDe(c, QStringLiteral("SELECT ins_transferencia_001('1', 'DEPOSITO', 'quilpo', '261218', "
                                                  "'10:00:00', '%2', '%1|1|1|261218|10:00:00||5.00|%2')")
                                       .arg(produto)
                                       .arg(loja));
}

// Runs one step in a transaction of its own and hands back its answer. The answer is taken before
// the commit, and an exception from the step leaves without committing. It serves the save after
// the race, where no transaction is already held open on the connection.
QString emTransacao(db::DbConnection &c, const std::function<QString()> &passo)
{
    db::DbTransaction tx(c);
    const QString resposta = passo();
    tx.commit();
    return resposta;
}

// How a wrong order shows: the first workstation holds product 100 in store 1, and the writer
// needs that row and a later one, say 101 in store 1. A writer in lock order stops at 100 and
// holds nothing the first still wants, so the second transfer goes through. One that took 101
// first would wait for 100 while the first waits for 101, and PostgreSQL would abort one of the
// two.
TEST(OrdemLinhasCorrida, StoreRowWritersNeverDeadlockWithAnotherDocument)
{
    using Escritor = std::function<QString(db::DbConnection &)>;
    // Makes a writer of a server function call. The pointer is captured, not the text, so pass
    // string literals only, which outlive the table.
    const auto funcao = [](const char *sql)
    { return [sql](db::DbConnection &b) { return testsupport::valorDe(b, QString::fromUtf8(sql)); }; };
    const struct
    {
        const char *nome;
        int depoisProduto, depoisLoja; // the other store row the first workstation takes once the second waits
        QString antes;                 // the case's own rows
        Escritor escritor;
        // The writer's own answer, then a select that gathers the rows into one text, then that
        // text. The selects order by id_prodext, as string_agg would otherwise follow whatever
        // order the rows are read in.
        QString resposta, guardado, esperado;
    } casos[] = {
        {"the label clearing",
         101,
         1,
         {},
         [](db::DbConnection &b)
         { return QString::number(etiquetas::EtiquetasSql(b).marcaEtiquetados(1, "261201", "261231", {})); },
         "2",
         "SELECT string_agg(id_prodext || '=' || dat_exc, ' ' ORDER BY id_prodext) FROM prodext WHERE id_loja = 1",
         "000000010001=010101 000000010101=010101"},
        {"the offer switch",
         101,
         1,
         {},
         [](db::DbConnection &b)
         {
             // Both items begin on 261218, and 101 was inserted before 100, so applying them in
             // table order would lock the wrong row first. The offer is for store 01 alone: its
             // prices become 9 and 4, while store 2 keeps 10 and 5.
             const auto itens = ofertas::pendentes(b, ofertas::Troca::Entrada, "261218");
             return QString::number(ofertas::aplica(b, ofertas::Troca::Entrada, itens, "261218", "10:00:00"));
         },
         "2",
         "SELECT string_agg(id_prodext || '=' || trim_scale(venda), ' ' ORDER BY id_prodext) FROM prodext",
         "000000010001=9 000000010002=10 000000010101=4 000000010102=5"},
        {"the daily averages",
         101,
         1,
         {},
         [](db::DbConnection &b)
         { return QString::number(catalog::ProdLojasSql(b).recalculaMedias(1, "261201", "261230", 30)); },
         "2",
         "SELECT string_agg(id_prodext || '=' || trim_scale(media_dia), ' ' ORDER BY id_prodext) FROM prodext "
         "WHERE id_loja = 1",
         "000000010001=2 000000010101=1"},
        {"the ABC classes",
         101,
         1,
         {},
         [](db::DbConnection &b)
         { return QString::number(catalog::ProdLojasSql(b).recalculaAbc(1, "261201", "261230")); },
         "2",
         "SELECT string_agg(id_prodext || '=' || abc, ' ' ORDER BY id_prodext) FROM prodext WHERE id_loja = 1",
         "000000010001=A 000000010101=C"},
        {"a product's status in its stores",
         100,
         2,
         {},
         [](db::DbConnection &b)
         {
             bool gravadas = false;
             // The stores are passed as 2 and then 1 on purpose. Writing them in list order would
             // hold store 2, the row the first workstation asks for next, while waiting for store
             // 1.
             estatistica::gravaStatus(b, 100, {{2, 1, "0 -> 1", "Loja 02"}, {1, 1, "0 -> 1", "Loja 01"}}, std::nullopt,
                                      "261218", "10:00:00", "quilpo", gravadas);
             return QString::fromLatin1(gravadas ? "gravado" : "não gravado");
         },
         "gravado",
         "SELECT string_agg(id_prodext || '=' || ativo, ' ' ORDER BY id_prodext) FROM prodext",
         "000000010001=1 000000010002=1"},
        {"the status by purchase dates",
         101,
         1,
         {},
         [](db::DbConnection &b)
         {
             bool alterado = false;
             // All four rows have 261001 as last purchase, earlier than 261101, so all four are
             // expected to change, those of store 2 included.
             estatistica::alteraPorDatas(b, 1, "261101", {"261218", "10:00:00", "quilpo", "0 -> 1", "Compra"},
                                         alterado);
             return QString::fromLatin1(alterado ? "alterado" : "não alterado");
         },
         "alterado",
         "SELECT string_agg(id_prodext || '=' || ativo, ' ' ORDER BY id_prodext) FROM prodext",
         "000000010001=1 000000010002=1 000000010101=1 000000010102=1"},
        {"the collector counts",
         101,
         1,
         {},
         funcao("SELECT ins_invprodext_001('0', '000000010101|5|000000010001|7')"),
         "Ok",
         "SELECT string_agg(id_prodext || '=' || trim_scale(qtd_inv), ' ' ORDER BY id_prodext) FROM prodext "
         "WHERE fl_inv = '1'",
         "000000010001=7 000000010101=5"},
        {"the counts applied to stock", 101, 1,
         "UPDATE prodext SET fl_inv = '1', qtd_inv = CASE id_prod WHEN 100 THEN 7 ELSE 5 END WHERE id_loja = 1",
         funcao("SELECT sel_inventatu_002('1', '261218', 'quilpo', NULL, NULL, '0')"), "Ok",
         "SELECT string_agg(id_prodext || '=' || trim_scale(qtest), ' ' ORDER BY id_prodext) FROM prodext",
         "000000010001=7 000000010002=50 000000010101=5 000000010102=50"},
        {"an offer item deleted while in force", 100, 2,
         // in force in every store, at its promotional price
         "UPDATE itensoferta SET ini_real = '261218', loja = '00' WHERE id_produto = 100;"
         "UPDATE prodext SET venda = 9 WHERE id_prod = 100",
         funcao("SELECT del_ofertas_001((SELECT min(id_itensoferta)::text FROM itensoferta WHERE id_produto = 100))"),
         "Ok", "SELECT string_agg(id_prodext || '=' || trim_scale(venda), ' ' ORDER BY id_prodext) FROM prodext",
         "000000010001=10 000000010002=10 000000010101=5 000000010102=5"},
        {"a kit's cost summed from its items, the kit put into another", 101, 1,
         "INSERT INTO produtos (id_produto, descricao, tipo_produto) VALUES (102, 'CESTA', 4), (103, 'CESTA 2', 4);"
         "UPDATE produtos SET nivel = '1' WHERE id_produto IN (100, 101);"
         "UPDATE prodext SET custunit = CASE id_prod WHEN 100 THEN 2 ELSE 3 END;"
         "INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest) VALUES ('000000010201', 102, 1, 0);"
         "INSERT INTO composto (id_prodbase, id_proditem, qtde, nivel, tipo, venda) "
         "VALUES (102, 101, 1, '1', 0, 0), (102, 100, 1, '1', 0, 0)",
         [](db::DbConnection &b)
         {
             // Kit 102 goes into kit 103, and its cost is summed from its items' rows in store 1:
             // 2 for product 100 plus 3 for 101 gives 5. Its items were inserted with 101 first,
             // against the lock order.
             const QString recusa = kits::KitsSql(b).incluiItem({103, 102, Money(1), "2", 0, Money(5)});
             // An empty refusal means the item was stored. Passing a refusal on as the answer puts
             // its text in the failed comparison.
             return recusa.isEmpty() ? QStringLiteral("incluído") : recusa;
         },
         "incluído", "SELECT trim_scale(custunit) FROM prodext WHERE id_prod = 102", "5"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const testdb::FreshDatabase base;
        db::DbConnection a;
        a.setParams(base.params());
        a.open();
        a.execScript(Lojas);
        // Runs after the common rows because several cases update them.
        if (!c.antes.isEmpty())
            a.execScript(c.antes);
        QStringList r;
        const bool esperou = testsupport::tresTempos(
            a, base.params(), [&] { return transfere(a, 100, 1); }, [&](db::DbConnection &b) { return c.escritor(b); },
            [&] { return transfere(a, c.depoisProduto, c.depoisLoja); }, r);
        // Without this a writer that never met the held row would pass as free of deadlock, though
        // nothing had been raced.
        EXPECT_TRUE(esperou) << "the writer never waited on the first workstation's row";
        EXPECT_EQ(r, (QStringList{"Ok - 1", c.resposta, "Ok - 2"}));
        // The writer finishes after both transfers, so its values are the ones left: the counts
        // give a stock of 7 and 5, not one less. For the daily averages, 60 and 30 units sold over
        // 30 days give 2 and 1.
        EXPECT_EQ(testsupport::valorDe(a, c.guardado), c.esperado);
    }
}

// Two workstations alter one document's installments, each from its own read: the first adds one, the second
// (which never saw it) raises the first installment. Today's last save would remove the added one.
TEST(OrdemLinhasCorrida, InstallmentsAlteredOnTwoWorkstationsRefuseTheSecond)
{
    const testdb::FreshDatabase base;
    db::DbConnection a;
    a.setParams(base.params());
    a.open();
    a.execScript("INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, vlpago, desp_rec, id_loja, "
                 "condicao) VALUES ('P', '11222333000181', '000000010', '001', '001', '270115', 100, 0, '02.01.01', "
                 "1, 1)");
    // The database assigns the id, and the alteration has to name it to change this installment
    // instead of adding another.
    const QString id = testsupport::valorDe(a, "SELECT id_parc FROM parcelas");
    // Builds one installment of 20 fields, the last being its id, or 0 for a new one. Several are
    // joined with the same bar that parts the fields, so a field more or less would shift all that
    // follow.
    const auto registro = [&](const char *numero, const char *vencto, const char *valor, const QString &parc)
    {
        return QStringLiteral("P|11222333000181|000000010|001|%1|%2|%3| | | | | |0|02.01.01|261218|10:00:00|quilpo|"
                              "01|1|%4")
            .arg(QLatin1String(numero), QLatin1String(vencto), QLatin1String(valor), parc);
    };
    // Reads the document's installments as they are now and turns them into the text that altera
    // passes back as the state its change started from.
    const auto le = [](db::DbConnection &c)
    {
        return finance::titulos::parcelasLidas(finance::titulos::TitulosSql(c).parcelas(
            QStringLiteral("11222333000181"), QStringLiteral("000000010"), QStringLiteral("001")));
    };
    const auto altera = [](db::DbConnection &c, const QString &texto, const QString &lidas)
    {
        return finance::titulos::TitulosSql(c)
            .altParcelas(QStringLiteral("11222333000181"), QStringLiteral("000000010"), QStringLiteral("001"), texto,
                         lidas)
            .text;
    };
    // Read once, before the race, and given to both alterations, as if both windows had been
    // opened before either saved. Reading again inside the second step would defeat the test.
    const QString lidas = le(a);
    QStringList r;
    // The third step touches no row; it only fills the third place in the answers.
    const bool esperou = testsupport::tresTempos(
        a, base.params(),
        [&] {
            // Keeps 001 as it was, under its id, and adds 002 with id 0.
            return altera(a, registro("001", "270115", "100.00", id) + u'|' + registro("002", "270215", "50.00", "0"),
                          lidas);
        },
        // the second read the installments before the first stored its change
        [&](db::DbConnection &b) { return altera(b, registro("001", "270115", "120.00", id), lidas); },
        [] { return QStringLiteral("-"); }, r);
    EXPECT_TRUE(esperou) << "the second alteration never waited on the first";
    EXPECT_EQ(r, (QStringList{"OK",
                              "As parcelas deste documento foram alteradas em outra estação. Nada foi gravado; "
                              "consulte novamente.",
                              "-"}));
    // 001 is still 100.00, not the second's 120.00, and 002 is still there. The cast fixes two
    // decimals, whatever scale the column has.
    EXPECT_EQ(testsupport::valorDe(a, "SELECT string_agg(parcela || '=' || valor::numeric(18,2), ' ' ORDER BY parcela) "
                                      "FROM parcelas"),
              "001=100.00 002=50.00");
    // read again, the second workstation's alteration is stored
    EXPECT_EQ(emTransacao(a,
                          [&]
                          {
                              // 002 was stored last, so the highest id is its own. Sent with that
                              // id instead of 0, it is kept and not added again, and le(a) now
                              // gives a state that matches the stored one.
                              return altera(a,
                                            registro("001", "270115", "120.00", id) + u'|' +
                                                registro("002", "270215", "50.00",
                                                         testsupport::valorDe(a, "SELECT max(id_parc) FROM parcelas")),
                                            le(a));
                          }),
              "OK");
}
} // namespace
