// The income statement computation (sel_dre_001) of one store over a year: 200,000 bank movements and 1,000,000
// sales rows, with every kind of layout line. Built with the tests, run by hand against the test server (the
// VELQUOR_TEST_* variables of scripts/test.sh):
//   build/tests/finance/dre/bench_sel_dre [runs]

#include "platform/db/DbConnection.h"
#include "platform/db/DbQuery.h"
#include "support/Bench.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

// Seeds the data, stores a layout, works out the expected result and then times the computation.
// It returns 2 when a database function does not answer OK, and 1 when a result is wrong or
// acimaDoTeto answers true for the median.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = bench::rodadas(argc, argv, 3);
    // Declared before the connection, so it is destroyed after it and the database outlives its
    // user.
    testdb::FreshDatabase database;
    db::DbConnection c;
    c.setParams(database.params());
    c.open();
    // two stores, so the store condition has rows to leave out; 20 expense and 10 revenue categories
    c.execScript(QStringLiteral(
        "INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'LOJA 2');"
        "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_unid, val_vend, custmed, custunit)"
        " SELECT 1 + g % 2, to_char(date '2024-01-01' + (g / 2 % 366), 'YYMMDD'), '001', g, 2, 10, 3, 4"
        " FROM generate_series(1, %1) g;"
        "INSERT INTO bco_extrato (datamov, valor, tipo, desprec, idloja)"
        " SELECT to_char(date '2024-01-01' + (g % 366), 'YYMMDD'), 5, CASE WHEN g % 3 = 0 THEN 'R' ELSE 'P' END,"
        " '03.01.' || lpad((g % 20 + 1)::text, 2, '0'), 1 + g % 2 FROM generate_series(1, %2) g;"
        "INSERT INTO prod_estatico (id_estatico, id_loja, dat_fim, qtest, custunit)"
        " SELECT 'e' || g, 1, CASE WHEN g % 2 = 0 THEN '240101' ELSE '241231' END, 3, 2"
        " FROM generate_series(1, 20000) g;"
        "INSERT INTO nota (id_nf, loja, emissao, vltotal, tipo_nf)"
        " SELECT 'n' || g, '01', to_char(date '2024-01-01' + (g % 366), 'YYMMDD'), 10,"
        " CASE WHEN g % 2 = 0 THEN 'd' ELSE 'D' END FROM generate_series(1, 5000) g;"
        "ANALYZE vendas; ANALYZE bco_extrato; ANALYZE prod_estatico; ANALYZE nota;")
                     .arg(bench::tamanho(1000000, 5000))
                     .arg(bench::tamanho(200000, 2000)));
    // A layout line is five fields parted by bars: key, group, name or source, mark and kind.
    // Blank or empty fields must stay, since the lines are later joined into one text and a
    // missing field would shift those after it.
    QStringList linhas = {QStringLiteral("01|RECEITA| |T| "), QStringLiteral("01.01|Vendas| |S| "),
                          QStringLiteral("01.01VENDAS|Vendas|Vendas||V"), QStringLiteral("01.02|Outras| |S| ")};
    // The key is the subgroup followed by the category. For i = 1 both markers become 01, giving
    // key 01.0203.01.01 and name R01.
    for (int i = 1; i <= 10; ++i)
        linhas << QStringLiteral("01.0203.01.%1|Outras|R%1|R|C").arg(i, 2, 10, QLatin1Char('0'));
    linhas << QStringLiteral("02|CUSTOS| |T| ");
    const QStringList variaveis = {QStringLiteral("ESTO_INI"), QStringLiteral("ESTO_FIM"), QStringLiteral("CMV"),
                                   QStringLiteral("DEV_VEND"), QStringLiteral("DEV_FORN")};
    // Each variable gets a subgroup of its own and a line below it: the first pass adds 02.01 and
    // 02.01ESTO_INI.
    for (int i = 0; i < variaveis.size(); ++i)
    {
        const QString sub = QStringLiteral("02.%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        linhas << sub + QStringLiteral("|Sub| |S| ") << sub + variaveis[i] + QStringLiteral("|Sub|x||V");
    }
    linhas << QStringLiteral("02.06|Despesas| |S| ");
    for (int i = 1; i <= 20; ++i)
        linhas << QStringLiteral("02.0603.01.%1|Despesas|D%1|D|C").arg(i, 2, 10, QLatin1Char('0'));
    linhas << QStringLiteral("03|RESULTADO| |T| ") << QStringLiteral("0301|RESULTADO|RECEITA|+|F")
           << QStringLiteral("0302|RESULTADO|CUSTOS|-|F");
    db::DbQuery q(&c);
    q.setSql(QStringLiteral("SELECT ins_dre_001(0, 'ANUAL', :t)"));
    q.ParamByName(QStringLiteral("t")).setAsString(linhas.join(u'|'));
    q.Open();
    if (q.Fields(0).AsString() != u"OK")
        return 2;
    // The result line (RECEITA less CUSTOS) summed in plain SQL: the store's sales and its receipts of the ten
    // revenue categories; the stock at both ends, the cost of goods sold, both returns and the payments of the twenty
    // expense categories.
    q.Open(QStringLiteral(
        "SELECT (SELECT sum(val_vend) FROM vendas WHERE id_loja = 1 AND dat_vend BETWEEN '240101' AND '241231')"
        " + (SELECT coalesce(sum(valor), 0) FROM bco_extrato WHERE idloja = 1 AND tipo = 'R'"
        "    AND desprec BETWEEN '03.01.01' AND '03.01.10' AND datamov BETWEEN '240101' AND '241231')"
        " - (SELECT sum(custmed * qtd_unid) FROM vendas WHERE id_loja = 1 AND dat_vend BETWEEN '240101' AND '241231')"
        " - (SELECT sum(custunit * qtest) FROM prod_estatico WHERE id_loja = 1 AND dat_fim IN ('240101', '241231'))"
        " - (SELECT sum(vltotal) FROM nota WHERE loja = '01' AND tipo_nf IN ('d', 'D'))"
        " - (SELECT coalesce(sum(valor), 0) FROM bco_extrato WHERE idloja = 1 AND tipo = 'P'"
        "    AND desprec BETWEEN '03.01.01' AND '03.01.20' AND datamov BETWEEN '240101' AND '241231')"));
    // With 1,000,000 sales and 200,000 movements the seed gives 5,000,000 of sales plus 83,330 of
    // receipts, less 3,000,000 of cost, 120,000 of stock, 50,000 of returns and 333,335 of
    // payments: 1,579,995.
    const Money esperado = q.Fields(0).AsCurrency();
    int falhas = 0;
    std::vector<qint64> tempos;
    QString resultado;
    for (int i = 0; i < runs; ++i)
    {
        // Every run works under its own key, such as Bench0xx, and the same key with a percent
        // sign finds its rows through LIKE.
        const QString chave = QStringLiteral("Bench%1xx").arg(i);
        QElapsedTimer t;
        t.start();
        q.setSql(QStringLiteral("SELECT sel_dre_001(:p, :k, 1, '240101', '241231', "
                                "(SELECT max(id_dre) FROM dre_pai))"));
        q.ParamByName(QStringLiteral("p")).setAsString(chave + u'%');
        q.ParamByName(QStringLiteral("k")).setAsString(chave);
        q.Open();
        // Taken before the result is read back, so that query is not part of the time.
        tempos.push_back(t.elapsed());
        if (q.Fields(0).AsString() != u"OK")
            return 2;
        // Key 03 is the RESULTADO line of the layout stored above.
        q.setSql(QStringLiteral("SELECT valor FROM dre_trab WHERE id_trab LIKE :p AND chave = '03'"));
        q.ParamByName(QStringLiteral("p")).setAsString(chave + u'%');
        q.Open();
        resultado = q.Fields(0).AsString();
        if (q.Fields(0).AsCurrency() != esperado)
        {
            std::printf("FAIL: result %s, the year's figures give %s\n", qPrintable(resultado),
                        qPrintable(esperado.toString()));
            ++falhas;
        }
        // Empties the work table outside the timed part, so a later run does not start with the
        // rows of an earlier one.
        c.execScript(QStringLiteral("DELETE FROM dre_trab"));
    }
    std::sort(tempos.begin(), tempos.end());
    // With an even number of runs this is the upper of the two middle times: for four runs, the
    // third.
    const qint64 mediana = tempos[tempos.size() / 2];
    std::printf(
        "sel_dre_001, one store, a year (result %s): median %lld ms, worst %lld ms (ceiling 5000 ms, %d runs)\n",
        qPrintable(resultado), static_cast<long long>(mediana), static_cast<long long>(tempos.back()), runs);
    return falhas == 0 && !bench::acimaDoTeto(mediana > 5000) ? 0 : 1;
}
